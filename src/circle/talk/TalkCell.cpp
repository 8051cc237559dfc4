/*
 * Builds the avatar and the bubble once for a side, then sizes the bubble for each line from the
 * measures the line supplies. The avatar's picture comes separately, through setUser().
 */
#include "circle/talk/TalkCell.h"

#include "circle/talk/TalkModel.h"
#include "foundation/records/UserModel.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

TalkCell::TalkCell(Side side) : View(theme::background), m_side(side)
{
    const bool sends = side == Side::Send;
    m_avatar =
        add<ui::ImageView>({sends ? width() - 54 : 15.0, 10, 40, 40}, sends ? "gongxiIcon" : QString());
    m_avatar->setBackgroundColor(theme::line);
    m_avatar->setCornerRadius(20, true);
    m_bubble = add<ui::ImageView>({}, sends ? "session_duihua_green" : "session_duihua_bai");
    m_bubble->setContentMode(ui::ImageView::ContentMode::Fill);
    m_content = m_bubble->add<ui::Label>(ui::Rect{});
    m_content->setNumberOfLines(0);
    m_content->setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

void TalkCell::setModel(const TalkModel &line)
{
    // A cell not yet given a width is laid out for 375 points.
    const double screenWidth = width() > 0 ? width() : 375;
    const bool sends = m_side == Side::Send;
    m_avatar->setLeft(sends ? screenWidth - 54 : 15);
    // A sent text 100 wide on 375 points gives a bubble from 180 to 310, just left of the avatar
    // at 321. The 30 extra points hold the label's insets, 12 and 18, mirrored between the sides.
    m_bubble->setFrame(
        {sends ? screenWidth - line.labelWid() - 95 : 65, 10, line.labelWid() + 30, line.labelHei() + 20});
    m_content->setFrame({sends ? 12.0 : 18.0, 10, line.labelWid(), line.labelHei()});
    m_content->setText(line.contentmuStr());
}

void TalkCell::setUser(const UserModel &user)
{
    m_userId = user.user_id;
    m_avatar->setImageUrl(user.avatar, "common_morentouxiang");
}
