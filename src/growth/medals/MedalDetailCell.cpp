/*
 * Lays out the row that leads to the medals, with a count that setMedalSum replaces and an arrow
 * placed from the current size.
 */
#include "growth/medals/MedalDetailCell.h"

#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

MedalDetailCell::MedalDetailCell() : ui::View(theme::white)
{
    add<ui::ImageView>({14, 10, 20, 20}, "mine_medal");
    add<ui::Label>({44, 0, 150, rowHeight}, "我的勋章", ui::font(14), ui::rgb(0x666666));
    m_count = add<ui::Label>(ui::Rect{}, "5", ui::font(17), ui::rgb(0x333333), Qt::AlignRight);
    m_arrow = add<ui::ImageView>(ui::Rect{}, "mine_arrow");
}

MedalDetailCell *MedalDetailCell::setMedalSum(const QString &count)
{
    m_count->setText(count);
    return this;
}

void MedalDetailCell::layoutSubviews()
{
    // The arrow goes first because the count is placed from its left edge, ending 10 before it.
    m_arrow->setFrame({width() - 14 - 11, (height() - 11) / 2, 11, 11});
    m_count->setFrame({m_arrow->left() - 10 - 120, 0, 120, height()});
}
