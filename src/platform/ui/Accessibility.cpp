#include "platform/ui/Accessibility.h"

#include "platform/ui/Button.h"
#include "platform/ui/PageDots.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Spinner.h"
#include "platform/ui/Switch.h"
#include "platform/ui/TextInput.h"

#include <QAccessibleWidget>

namespace ui {
namespace {

class AccessibleView : public QAccessibleWidget
{
public:
    explicit AccessibleView(View *view) : QAccessibleWidget(view) {}

    QAccessible::Role role() const override
    {
        if (widget()->isWindow())
            return QAccessible::Window;
        if (as<TextInput>())
            return QAccessible::EditableText;
        if (as<Slider>())
            return QAccessible::Slider;
        if (as<Spinner>())
            return QAccessible::Animation;
        if (as<Switch>())
            return QAccessible::CheckBox;
        if (as<PageDots>())
            return QAccessible::Indicator;
        if (as<Button>())
            return QAccessible::Button;
        if (!shownText().isEmpty())
            return QAccessible::StaticText;
        if (!shownImageName().isEmpty())
            return QAccessible::Graphic;
        if (isPressable())
            return QAccessible::Button;
        return shownValue().isEmpty() ? QAccessible::Pane : QAccessible::ProgressBar;
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        if (const auto *button = as<Button>())
            state.selected = button->isSelected();
        if (const auto *control = as<Switch>()) {
            state.checkable = true;
            state.checked = control->isOn();
        }
        if (const auto *input = as<TextInput>()) {
            state.editable = true;
            state.focused = input->isEditing();
        }
        return state;
    }

    QString text(QAccessible::Text kind) const override
    {
        const QString own = QAccessibleWidget::text(kind);
        if (!own.isEmpty())
            return own;
        switch (kind) {
        case QAccessible::Name:
            return shownText();
        case QAccessible::Description:
            return shownImageName();
        case QAccessible::Value:
            return as<TextInput>() ? shownText() : shownValue();
        default:
            return {};
        }
    }

    QStringList actionNames() const override
    {
        return isPressable() ? QStringList{pressAction()} : QStringList();
    }

    void doAction(const QString &name) override
    {
        if (name == pressAction() && isPressable())
            as<View>()->gestures()->tap(as<View>()->bounds().center());
    }

private:
    // Null too for a view that is being destroyed.
    template <class T>
    T *as() const
    {
        return dynamic_cast<T *>(object());
    }

    QString shownText() const { return as<View>() ? as<View>()->shownText() : QString(); }
    QString shownImageName() const { return as<View>() ? as<View>()->shownImageName() : QString(); }
    QString shownValue() const { return as<View>() ? as<View>()->shownValue() : QString(); }

    bool isPressable() const
    {
        const View *view = as<View>();
        return view && view->isEnabled() && view->touches() != View::Touches::Ignores && view->gestures() &&
               view->gestures()->tap;
    }
};

// The web engine's own objects are built without type information, which the sanitizer's check of dynamic
// types would take for a broken object; only the flag of a widget is asked of them here.
__attribute__((no_sanitize("vptr"))) QAccessibleInterface *makeInterface(const QString &, QObject *object)
{
    // Only widgets can be views; the web engine asks about objects of its own that are no widgets.
    auto *view = object && object->isWidgetType() ? dynamic_cast<View *>(object) : nullptr;
    return view ? new AccessibleView(view) : nullptr;
}

} // namespace

void installAccessibility()
{
    QAccessible::installFactory(makeInterface);
}

} // namespace ui
