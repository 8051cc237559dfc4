// What the HUDs on screen say.
#pragma once

#include "platform/ui/Hud.h"

#include <QApplication>
#include <QStringList>

// The non-empty texts of every HUD, in no particular order; without a window a HUD is never visible.
inline QStringList hudTexts()
{
    QStringList texts;
    for (QWidget *widget : QApplication::allWidgets())
        if (auto *hud = dynamic_cast<ui::Hud *>(widget))
            for (const ui::View *view : hud->findChildren<ui::View *>())
                if (!view->shownText().isEmpty())
                    texts << view->shownText();
    return texts;
}
