/*
 * Presents one message in a reusable cell of fixed height. show sets every text, image and hidden
 * state anew, since the cell may have held a message of another kind before. The comment text and
 * the like mark occupy the same area, and the message's source decides which of them is visible.
 * Positions on the left are fixed in the constructor; what depends on the width or on the
 * right-hand text is placed in layoutSubviews.
 */
#include "reminders/messages/NotificationDetailTableViewCell.h"

#include "foundation/dates/DateTexts.h"
#include "foundation/dates/RelativeDates.h"
#include "foundation/widgets/HeaderImageView.h"
#include "platform/ui/Label.h"

namespace {

constexpr double avatarLeft = 14;
constexpr double avatarSide = 48;
constexpr double textLeft = avatarLeft + avatarSide + 14;

} // namespace

NotificationDetailTableViewCell::NotificationDetailTableViewCell()
    : ui::View(theme::white), m_avatar(add<HeaderImageView>({avatarLeft, 10, avatarSide, avatarSide})),
      m_level(add<ui::ImageView>({avatarLeft + avatarSide - 12, 10 + avatarSide - 12, 12, 12})),
      m_name(
          add<ui::Label>({avatarLeft + avatarSide + 13, 10, 0, 15}, QString(), ui::font(14), theme::green)),
      m_time(add<ui::Label>({textLeft, 33, 0, 12}, QString(), ui::font(11), ui::rgb(0x989898))),
      m_comment(add<ui::Label>({textLeft, 49, 0, 20})),
      m_digg(add<ui::ImageView>({80, 53, 14, 14}, "common_digg_selected")),
      m_right(add<ui::Label>({}, QString(), ui::font(13), ui::rgb(0x646464))),
      m_line(add({}, ui::rgb(0xF0F0F0)))
{
    m_avatar->setCornerRadius(avatarSide / 2, true);
    m_right->setNumberOfLines(0);
    m_right->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_comment->setNumberOfLines(0);
}

NotificationDetailTableViewCell *NotificationDetailTableViewCell::show(const SystemModel &message)
{
    const bool isGroup = message.source == "group";
    const bool isDigg = message.source == "digg";
    m_avatar->setImageUrl(message.avatar, isGroup ? "session_head-protrait" : "common_morentouxiang");
    m_level->setImage("common_level_" + message.level);
    // Without a level the image name would end at "common_level_", so the mark is hidden.
    m_level->setHidden(message.level.isEmpty());
    m_name->setText(message.name);
    m_time->setText(perfectDate(parseServerTime(message.create_time)));
    m_comment->setText(message.conmustr());
    m_comment->setHidden(isDigg);
    m_digg->setHidden(!isDigg);
    m_right->setText(message.right);
    // Called directly because the right-hand text's height depends on the new message even if the
    // cell's size stays the same.
    layoutSubviews();
    return this;
}

void NotificationDetailTableViewCell::layoutSubviews()
{
    // 156 is the text's left edge 76, a gap of 10, and 70 for the right-hand column with its
    // margin. At a width of 375 the texts end at 295 and the column starts at 305.
    const double textWidth = width() - 156;
    m_name->setWidth(textWidth);
    m_time->setWidth(textWidth);
    m_comment->setWidth(textWidth);
    // Long text is cut off at 66, so that with the top offset of 5 it ends at 71, inside the
    // height of 78.
    const double rightHeight = std::min(66.0, m_right->sizeThatFits(56).height());
    m_right->setFrame({width() - 14 - 56, 5, 56, rightHeight});
    m_line->setFrame({0, height - 0.5, width(), 0.5});
}
