// The lesson page's tab bar: "领读", "讨论" and "笔记" over a sliding green line, and "帮助" at the right.
#pragma once

#include "platform/ui/View.h"

namespace ui {
class Button;
}

class PackTabBar : public ui::View
{
public:
    static constexpr double barHeight = 44;

    // As wide as the screen; each tab takes a fifth of it.
    PackTabBar();

    // Told of the tab tapped, and of a tap on the help button.
    Callback<int> onSelect;
    Callback<> onHelp;

    void highlight(int index);
    // The line follows the pager below, which is five times as wide as a tab.
    void followPager(double x);

    const QList<ui::Button *> &tabs() const { return m_tabs; }

private:
    QList<ui::Button *> m_tabs;
    ui::View *m_underline;
};
