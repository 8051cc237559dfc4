/*
 * Builds a 64-high ranking row and fills it from one record. The constructor sets the frames that
 * suit another reader's row; a record with "paihang" counts as the reader's own, and
 * setResourceDic then fits the name and the own rank side by side. The place label is not filled
 * here but handed out through rankLabel().
 */
#include "growth/chart/FruitsCell.h"

#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

namespace {

constexpr double avatarRight = 42 + 40;

} // namespace

FruitsCell::FruitsCell() : ui::View(theme::white)
{
    const double W = ui::screenWidth;
    m_rank = add<ui::Label>({0, 0, 38, 64}, QString(), ui::font(15), ui::rgb(0x333333), Qt::AlignCenter);
    m_avatar = add<ui::ImageView>({42, 12, 40, 40});
    m_avatar->setCornerRadius(20, true);
    m_name = add<ui::Label>({avatarRight + 10, 0, 200, 64}, QString(), ui::font(15), ui::rgb(0x333333));
    m_value =
        add<ui::Label>({W - 84, 0, 70, 64}, QString(), ui::boldFont(15), ui::rgb(0x333333), Qt::AlignRight);
    m_ownRank = add<ui::Label>(ui::Rect{}, QString(), ui::boldFont(15), theme::green);
    m_ownRank->setHidden(true);
}

std::pair<double, double> FruitsCell::nameAndRankWidths(double name, double rank, double screenWidth)
{
    // The room from the name's left edge to the value label: 199 on a width of 375. A name of 200
    // and a rank of 50 need 260 with their gap, so the name shrinks to 139 while the rank keeps
    // its full width.
    const double room = screenWidth - avatarRight - 94;
    return {rank + name + 10 > room ? room - rank - 10 : name, rank};
}

FruitsCell *FruitsCell::setResourceDic(const Value &row)
{
    const QString name = row["user_data"]["name"].text();
    m_name->setText(name.isEmpty() ? "佚名" : name);
    m_avatar->setImageUrl(row["user_data"]["avatar"].text(), "common_morentouxiang");
    m_value->setText(row["r"].text());
    const bool own = row.has("paihang");
    m_ownRank->setHidden(!own);
    if (!own) {
        // Undoes the narrowing that an own record shown earlier in this row may have left.
        m_name->setWidth(200);
        return this;
    }
    const QString rank = QString("第%1名").arg(row["paihang"].text());
    m_ownRank->setText(rank);
    const auto [nameWidth, rankWidth] = nameAndRankWidths(ui::textSize(m_name->text(), ui::font(15)).width(),
                                                          ui::textSize(rank, ui::boldFont(15)).width());
    m_name->setWidth(nameWidth);
    m_ownRank->setFrame({m_name->right() + 10, 0, rankWidth, 64});
    return this;
}
