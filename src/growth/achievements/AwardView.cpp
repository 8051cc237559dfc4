/*
 * Shows rewards on a fixed row of tiles that are created once and refilled for each list.
 * setExpStr() sets the level, setArray() stores the list and decides which tiles and lock badges
 * show, and tapTile() repeats the lock test on the stored list to choose the callback. A level set
 * after setArray() changes what a tap does but leaves the badges as they were.
 */
#include "growth/achievements/AwardView.h"

#include "growth/GrowthRules.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

AwardView::AwardView() : ui::View(theme::white)
{
    add<ui::ImageView>({14, 10, 20, 20}, "mine_reward");
    add<ui::Label>({44, 0, 200, 39}, "成长奖励", ui::font(14), ui::rgb(0x666666));
    add<ui::View>({0, 39.5, ui::screenWidth, 0.5}, theme::line);
    for (int index = 0; index < tileCount; ++index) {
        // The frame stays empty here because layoutSubviews() places the tiles from the view's
        // size.
        auto *tile = add<ui::ImageView>(ui::Rect{});
        tile->setBackgroundColor(theme::background);
        tile->setContentMode(ui::ImageView::ContentMode::AspectFill);
        tile->setTouches(Touches::Takes);
        tile->onTap({this, [this, index](QPointF) { tapTile(index); }});
        auto *badge = tile->add<ui::Button>({0, 0, 57, 16});
        badge->setFont(ui::font(11));
        badge->setTitleColor(theme::white);
        badge->setBackgroundImage("mine_award_normal");
        badge->setTitleInsets({0, 0, 10, 0});
        // Lets a tap on the badge count as a tap on the tile beneath it.
        badge->setTouches(Touches::Ignores);
        badge->setHidden(true);
        m_tiles[index] = tile;
        m_badges[index] = badge;
    }
}

void AwardView::layoutSubviews()
{
    // At a width of 375 the side is 75, so the tiles start at 15, 105, 195 and 285 and the last
    // ends 15 before the edge. With heightFor() their top is 145 - 15 - 75 = 55, below the title
    // line.
    const double side = tileSide(width());
    for (int index = 0; index < tileCount; ++index) {
        m_tiles[index]->setFrame({15 + index * (side + 15), height() - 15 - side, side, side});
        m_badges[index]->setFrame({0, side - 5 - 16, 57, 16});
    }
}

void AwardView::setExpStr(const QString &experience)
{
    if (const auto standing = growth::levelProgress(experience))
        m_currentLevel = standing->currentLevel;
}

void AwardView::setArray(const List &rewards)
{
    m_rewards = rewards;
    for (int index = 0; index < tileCount; ++index) {
        const bool shown = index < rewards.size();
        m_tiles[index]->setHidden(!shown);
        // Skips tiles past the end of the list, where rewards[index] would be out of range.
        if (!shown)
            continue;
        const Value &reward = rewards[index];
        m_tiles[index]->setImageUrl(reward["img"].text());
        const bool locked = growth::rewardLocked(m_currentLevel, reward["need_level"]);
        m_badges[index]->setHidden(!locked);
        if (locked)
            m_badges[index]->setTitle(QString("v%1可领").arg(reward["need_level"].text()));
    }
}

void AwardView::tapTile(int index)
{
    // The list may hold fewer rewards than there are tiles, and callers can pass any index, so
    // both limits are checked.
    if (index < 0 || index >= tileCount || index >= m_rewards.size())
        return;
    const Value &reward = m_rewards[index];
    if (growth::rewardLocked(m_currentLevel, reward["need_level"]))
        toastBlock(QString("等级达到v%1才可以领取哟！").arg(reward["need_level"].text()));
    else
        tapBlock(reward);
}
