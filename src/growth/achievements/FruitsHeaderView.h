// The head of the achievements page over the blurred avatar: the avatar with the level badge, the
// caption that leads to the ranking, and today's experience beside the share of readers it surpassed.
#pragma once

#include "platform/core/Value.h"
#include "platform/ui/View.h"

namespace ui {
class Button;
class ImageView;
class Label;
} // namespace ui

class FruitsHeaderView : public ui::View
{
public:
    static constexpr double headerHeight = 282;

    FruitsHeaderView();

    // Fills it from the "data" of "user/cj".
    void setResourceDic(const Value &data);
    void setAvatarStr(const QString &url);

    // Any tap on the header.
    Callback<> tapBlock;

    ui::ImageView *badgeView() const { return m_badge; }
    ui::Label *bottomLeftLabel() const { return m_bottomLeft; }
    ui::Label *bottomRightLabel() const { return m_bottomRight; }

private:
    ui::ImageView *m_avatar;
    ui::ImageView *m_badge;
    ui::Button *m_ranking;
    ui::Label *m_bottomLeft;
    ui::Label *m_bottomRight;
};
