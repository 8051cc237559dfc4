// Two titles for the middle of a navigation bar, with a line under the selected one.
#pragma once

#include "platform/ui/View.h"

namespace ui {
class Button;
}

class TitleSwitch : public ui::View
{
public:
    // `onSwitch` is told whether the left title has become the selected one.
    TitleSwitch(const QString &leftTitle, const QString &rightTitle, bool selectsRight,
                Callback<bool> onSwitch);

    void select(bool left);

private:
    ui::Button *addTitle(const QString &title, bool left);
    void mark(bool left);
    void underline(bool left);

    Callback<bool> m_onSwitch;
    ui::Button *m_left;
    ui::Button *m_right;
    ui::View *m_underline;
};
