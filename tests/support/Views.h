// Finding what shows in a test. The kit's views declare no meta-objects of their own, so they are found
// by their C++ type: QObject's own search would take any widget for such a class.
#pragma once

#include "platform/ui/Button.h"
#include "platform/ui/Hud.h"
#include "platform/ui/Label.h"

#include <QApplication>
#include <QList>
#include <QWidget>

// The views of that class below `root`, its own class or a subclass, and with that object name if one is
// given.
template <class T>
QList<T *> viewsOf(const QObject *root, const QString &name = {})
{
    QList<T *> found;
    for (QWidget *widget : root->findChildren<QWidget *>(name))
        if (T *view = dynamic_cast<T *>(widget))
            found << view;
    return found;
}

template <class T>
T *viewOf(const QObject *root, const QString &name = {})
{
    return viewsOf<T>(root, name).value(0);
}

// Whether a label below `root` that shows under it has this text.
inline bool showsText(const QWidget *root, const QString &text)
{
    for (const ui::Label *label : viewsOf<ui::Label>(root))
        if (label->text() == text && label->isVisibleTo(root))
            return true;
    return false;
}

// The button on screen that shows this title, the topmost one if there are several.
inline ui::Button *buttonTitled(const QString &title)
{
    ui::Button *found = nullptr;
    for (QWidget *widget : QApplication::allWidgets())
        if (auto *button = dynamic_cast<ui::Button *>(widget);
            button && button->title() == title && button->isVisibleTo(button->window()))
            found = button;
    return found;
}

// What the huds on screen say, each of their texts in turn.
inline QStringList hudTexts()
{
    QStringList texts;
    for (QWidget *widget : QApplication::allWidgets())
        if (auto *hud = dynamic_cast<ui::Hud *>(widget))
            for (const ui::View *view : viewsOf<ui::View>(hud))
                if (!view->shownText().isEmpty())
                    texts << view->shownText();
    return texts;
}
