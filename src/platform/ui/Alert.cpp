#include "platform/ui/Alert.h"

#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Popup.h"
#include "platform/ui/TextField.h"

namespace ui {
namespace {

constexpr QColor lightBackdrop = rgb(0x000000, 0.4);
constexpr QColor ruleColor = rgb(0xDCDCDC);
constexpr double panelRadius = 13;

bool isCancel(const AlertAction &action)
{
    return action.style == AlertAction::Style::Cancel;
}

QColor titleColorOf(const AlertAction &action)
{
    if (action.style == AlertAction::Style::Destructive)
        return rgb(0xFF3B30);
    return isCancel(action) ? theme::greyText : theme::deepGreen;
}

// Adds a centred text of several lines at `top`, and gives its bottom.
double addText(View &panel, double top, const StyledText &text, double maxHeight)
{
    constexpr double margin = 16;
    const double width = panel.width() - 2 * margin;
    auto *label = panel.add<Label>({margin, top, width, std::ceil(text.size(width, maxHeight).height())});
    label->setAlignment(Qt::AlignHCenter);
    label->setNumberOfLines(0);
    label->setText(text);
    return label->bottom();
}

// What the alert and the sheet share: the first choice closes them, and Esc chooses to cancel.
class ChoicePopup : public Popup
{
public:
    void goBack() override
    {
        if (m_cancel)
            choose(*m_cancel);
        else
            Popup::goBack();
    }

protected:
    ChoicePopup(Style style, const QList<AlertAction> &actions) : Popup(style, lightBackdrop)
    {
        for (const AlertAction &action : actions) {
            if (isCancel(action) && !m_cancel)
                m_cancel = action;
            else
                m_others.append(action);
        }
    }

    // A row below the panel's top gets a rule above it.
    void addButton(View &panel, const Rect &frame, const AlertAction &action, const QFont &font)
    {
        auto *button = panel.add<Button>(frame, action.title, font, titleColorOf(action));
        button->setContentInsets({8, 0, 8, 0});
        button->onTap({this, [this, action] { choose(action); }});
        if (frame.top() > 0)
            button->insertTopLine(0, ruleColor);
    }

    std::optional<AlertAction> m_cancel;
    QList<AlertAction> m_others;

private:
    void choose(const AlertAction &action)
    {
        if (isDismissed())
            return;
        dismiss();
        action.run();
    }
};

class AlertPopup : public ChoicePopup
{
public:
    AlertPopup(const QString &title, const QString &message, const QList<AlertAction> &actions)
        : ChoicePopup(Style::Fade, actions)
    {
        card()->setBackgroundColor(theme::white);
        card()->setCornerRadius(panelRadius);
        card()->setWidth(cardWidth);
        const double textsBottom = addTexts(title, message);
        card()->setHeight(actions.size() == 2 ? addPair(textsBottom) : addColumn(textsBottom));
    }

protected:
    void willShow() override { card()->setCenter(bounds().center()); }

private:
    static constexpr double cardWidth = 270;
    static constexpr double rowHeight = 44;

    double addTexts(const QString &title, const QString &message)
    {
        constexpr double padding = 20;
        double bottom = padding;
        if (!title.isEmpty())
            bottom =
                addText(*card(), bottom, StyledText(title, {.font = boldFont(17)}).setLineSpacing(2), 110);
        if (!message.isEmpty()) {
            const StyledText text =
                StyledText(message, {.font = ui::font(title.isEmpty() ? 15 : 13)}).setLineSpacing(3);
            bottom = addText(*card(), bottom + (title.isEmpty() ? 0 : 6), text, 330);
        }
        return bottom + padding;
    }

    double addPair(double top)
    {
        const double half = cardWidth / 2;
        addButton(*card(), {0, top, half, rowHeight}, m_cancel.value_or(m_others.first()), ui::font(17));
        addButton(*card(), {half, top, half, rowHeight}, m_others.last(), ui::font(17));
        card()->add({half, top, hairline, rowHeight}, ruleColor);
        return top + rowHeight;
    }

    double addColumn(double top)
    {
        for (const AlertAction &action : m_cancel ? m_others + QList{*m_cancel} : m_others) {
            addButton(*card(), {0, top, cardWidth, rowHeight}, action, ui::font(17));
            top += rowHeight;
        }
        return top;
    }
};

class SheetPopup : public ChoicePopup
{
public:
    SheetPopup(const QString &title, const QList<AlertAction> &actions) : ChoicePopup(Style::Sheet, actions)
    {
        constexpr double roomForRows = 540;
        const double rowHeight =
            std::min(54.0, std::floor(roomForRows / std::max<double>(actions.size(), 1)));
        card()->setBackgroundColor(theme::clear);

        View *panel = addPanel(0);
        if (!title.isEmpty())
            panel->setHeight(addText(*panel, 14, StyledText(title, {ui::font(13), theme::lightText}), 64) +
                             14);
        for (const AlertAction &action : m_others)
            addRow(*panel, action, rowHeight);
        if (m_cancel) {
            panel = addPanel(panel->bottom() + 8);
            addRow(*panel, *m_cancel, rowHeight);
        }
        card()->setHeight(panel->bottom() + margin);
    }

protected:
    void willShow() override
    {
        for (View *panel : card()->subviews())
            panel->setCenterX(width() / 2);
    }

private:
    static constexpr double margin = 10;

    View *addPanel(double top)
    {
        View *panel = card()->add({margin, top, screenWidth - 2 * margin, 0}, theme::white);
        panel->setCornerRadius(panelRadius);
        return panel;
    }

    void addRow(View &panel, const AlertAction &action, double height)
    {
        addButton(panel, {0, panel.height(), panel.width(), height}, action, ui::font(18));
        panel.setHeight(panel.height() + height);
    }
};

// The alert with text fields: a column of fields between the texts and its one button.
class FieldsPopup : public Popup
{
public:
    FieldsPopup(const QString &title, const QString &message, const QList<AlertField> &fields,
                const QString &buttonTitle, Callback<const QStringList &> done)
        : Popup(Style::Fade, lightBackdrop), m_done(std::move(done))
    {
        card()->setBackgroundColor(theme::white);
        card()->setCornerRadius(panelRadius);
        card()->setWidth(cardWidth);
        double bottom = 20;
        if (!title.isEmpty())
            bottom = addText(*card(), bottom, StyledText(title, {.font = boldFont(17)}), 110);
        if (!message.isEmpty())
            bottom = addText(*card(), bottom + 6, StyledText(message, {.font = ui::font(13)}), 330);
        bottom += 14;
        for (const AlertField &each : fields) {
            auto *field = card()->add<TextField>({16, bottom, cardWidth - 32, fieldHeight}, each.placeholder,
                                                 ui::font(14));
            field->setBorder(hairline, rgb(0xC8C8C8));
            field->setBackgroundColor(theme::white);
            field->setTextInsets({6, 0, 6, 0});
            field->setSecure(each.secure);
            field->onReturn({this, [this, field] { next(field); }});
            m_fields.append(field);
            bottom += fieldHeight - hairline;
        }
        bottom += 16;
        auto *button = card()->add<Button>({0, bottom, cardWidth, rowHeight}, buttonTitle, ui::font(17),
                                           theme::deepGreen);
        button->insertTopLine(0, ruleColor);
        button->onTap({this, [this] { finish(); }});
        card()->setHeight(button->bottom());
    }

protected:
    void willShow() override
    {
        card()->setCenter(bounds().center());
        if (!m_fields.isEmpty())
            m_fields.first()->beginEditing();
    }

private:
    static constexpr double cardWidth = 270;
    static constexpr double rowHeight = 44;
    static constexpr double fieldHeight = 30;

    void next(TextField *field)
    {
        if (field->text().isEmpty())
            return;
        const qsizetype at = m_fields.indexOf(field);
        if (at + 1 < m_fields.size())
            m_fields[at + 1]->beginEditing();
        else
            finish();
    }

    void finish()
    {
        if (isDismissed())
            return;
        QStringList texts;
        for (const TextField *field : m_fields)
            texts << field->text();
        dismiss();
        m_done(texts);
    }

    QList<TextField *> m_fields;
    Callback<const QStringList &> m_done;
};

} // namespace

void showAlertWithFields(const QString &title, const QString &message, const QList<AlertField> &fields,
                         const QString &buttonTitle, Callback<const QStringList &> done)
{
    Popup::show(std::make_unique<FieldsPopup>(title, message, fields, buttonTitle, std::move(done)));
}

void showAlert(const QString &title, const QString &message, const QList<AlertAction> &actions)
{
    Popup::show(std::make_unique<AlertPopup>(title, message,
                                             actions.isEmpty() ? QList{cancelAction("确定")} : actions));
}

void showActionSheet(const QString &title, const QList<AlertAction> &actions)
{
    Popup::show(std::make_unique<SheetPopup>(title, actions));
}

} // namespace ui
