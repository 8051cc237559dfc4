// The growth rewards of the achievements page: up to four tiles; one whose level the reader has reached
// opens its page, a locked one wears "v…可领" and says which level it needs.
#pragma once

#include "platform/core/Value.h"
#include "platform/ui/View.h"

#include <array>

namespace ui {
class Button;
class ImageView;
} // namespace ui

class AwardView : public ui::View
{
public:
    static constexpr int tileCount = 4;
    // The side of a tile, and the height of the view for it.
    static double tileSide(double width = ui::screenWidth) { return (width - 75) / 4; }
    static double heightFor(double width = ui::screenWidth) { return tileSide(width) + 70; }

    AwardView();

    // Before setArray(): the reader's experience, from which the current level comes.
    void setExpStr(const QString &experience);
    // Fills the first four tiles in the server's order; a list has no tile for a fifth and later reward.
    void setArray(const List &rewards);

    // A tap on tile `index`: an open reward goes to tapBlock, a locked one's message to toastBlock.
    void tapTile(int index);

    Callback<const Value &> tapBlock;
    Callback<const QString &> toastBlock;

    int currentLevel() const { return m_currentLevel; }
    ui::ImageView *tile(int index) const { return m_tiles.at(index); }
    ui::Button *lockBadge(int index) const { return m_badges.at(index); }

protected:
    void layoutSubviews() override;

private:
    List m_rewards;
    int m_currentLevel = 0;
    std::array<ui::ImageView *, tileCount> m_tiles{};
    std::array<ui::Button *, tileCount> m_badges{};
};
