// What the tests of the home tab's views share: a window with one plain screen in a stack, and ways to
// find what shows.
#pragma once

#include "navigation/BaseController.h"
#include "navigation/RootNavigationController.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Window.h"

#include <QApplication>

namespace home_test {

// The screen at the root of a stack that fills the window.
inline BaseController *showPlainScreen()
{
    auto stack = std::make_unique<RootNavigationController>(std::make_unique<BaseController>());
    auto *screen = static_cast<BaseController *>(stack->rootViewController());
    ui::keyWindow().setRootViewController(std::move(stack));
    ui::keyWindow().makeVisible();
    return screen;
}

// Every view of type T that the window shows, back to front.
template <class T>
QList<T *> shown()
{
    QList<T *> found;
    for (QWidget *widget : QApplication::allWidgets())
        if (auto *view = dynamic_cast<T *>(widget);
            view && view->isVisibleTo(view->window()) && view->window() == &ui::keyWindow())
            found << view;
    return found;
}

inline QStringList shownTexts()
{
    QStringList texts;
    for (const ui::Label *label : shown<ui::Label>())
        texts << label->text();
    return texts;
}

inline ui::Label *labelWith(const QString &text)
{
    for (ui::Label *label : shown<ui::Label>())
        if (label->text() == text)
            return label;
    return nullptr;
}

// The button that shows this title, or with "#NAME" that accessible name or picture.
inline ui::Button *buttonWith(const QString &wanted)
{
    for (ui::Button *button : shown<ui::Button>()) {
        const bool named = wanted.startsWith('#') && (button->accessibleName() == wanted.mid(1) ||
                                                      button->shownImageName() == wanted.mid(1));
        if (named || button->title() == wanted)
            return button;
    }
    return nullptr;
}

} // namespace home_test
