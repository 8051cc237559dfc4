/*
 * Lays out three tabs and the help button and passes their taps on. A tap changes nothing in the
 * bar itself: the selected look comes from highlight and the line's place from highlight or
 * followPager, both called from outside.
 */
#include "packs/page/PackTabBar.h"

#include "platform/ui/Button.h"
#include "platform/ui/Geometry.h"

PackTabBar::PackTabBar() : ui::View(theme::white)
{
    const double W = ui::screenWidth;
    setFrame({0, 0, W, barHeight});
    const QStringList titles{"领读", "讨论", "笔记"};
    for (int i = 0; i < 3; ++i) {
        auto *tab =
            add<ui::Button>({i * W / 5, 0, W / 5, barHeight}, titles[i], ui::font(14), theme::darkText);
        tab->setTitleColor(ui::rgb(0x17C052), ui::Button::Selected);
        tab->onTap({this, [this, i](QPointF) { onSelect(i); }});
        m_tabs.append(tab);
    }
    auto *help = add<ui::Button>({W - 60, 0, 60, barHeight}, "帮助", ui::font(14), theme::darkText);
    help->onTap({this, [this](QPointF) { onHelp(); }});
    // The hairline lies below everything; the underline, centred on the height 43, lies whole over it.
    add<ui::View>({0, 43.5, W, 0.5}, theme::line);
    m_underline = add<ui::View>({0, 42, W / 5, 2}, theme::green);
    // Marks the first tab without calling onSelect.
    highlight(0);
}

void PackTabBar::highlight(int index)
{
    for (int i = 0; i < m_tabs.size(); ++i) {
        m_tabs[i]->setSelected(i == index);
        m_tabs[i]->setFont(i == index ? ui::boldFont(14) : ui::font(14));
    }
    m_underline->setLeft(index * ui::screenWidth / 5);
}

void PackTabBar::followPager(double x)
{
    // On a screen 375 wide a tab takes 75, so a pager scrolled by 375 puts the line at 75, just
    // where highlight(1) does.
    m_underline->setLeft(x / 5);
}
