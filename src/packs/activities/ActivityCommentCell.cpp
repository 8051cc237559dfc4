/*
 * Lays out one comment row in one of two variants, fixed by the constructor's flag. show() stores
 * the shared record, fills the views and ends in layoutSubviews(), which derives the text height
 * from the record's cellHeight(). A tap on the like button posts to the server; the answer edits
 * that shared record and redraws the button through showLike().
 */
#include "packs/activities/ActivityCommentCell.h"

#include "circle/comments/CommentList.h"
#include "foundation/widgets/Messages.h"
#include "packs/activities/ActivityRecords.h"
#include "platform/core/Environment.h"
#include "platform/standins/Analytics.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "services/network/NetWorkTools.h"
#include "services/session/SaveInfo.h"

namespace {

constexpr QColor countGrey = ui::rgb(0xC8C8C8);
constexpr QColor likedRed = ui::rgb(0xFF6464);

} // namespace

ActivityCommentCell::ActivityCommentCell(bool isNotice) : ui::View(theme::white), m_notice(isNotice)
{
    const double w = ui::screenWidth;
    const double avatarLeft = m_notice ? 15 : 19;
    const double avatarTop = m_notice ? 20 : 22;
    m_avatar = add<ui::ImageView>({avatarLeft, avatarTop, 40, 40}, "common_morentouxiang");
    m_avatar->setCornerRadius(20, true);
    m_avatar->setTouches(Touches::Takes);
    m_avatar->onTap({this, [this](QPointF) {
                         if (m_toOtherUser)
                             m_toOtherUser();
                     }});
    // m_level exists only in the notice layout and m_tag only in the other, so show() tests each
    // pointer before using it.
    if (m_notice) {
        m_level = add<ui::ImageView>({m_avatar->right() - 12, m_avatar->bottom() - 12, 12, 12});
        m_name = add<ui::Label>({70, 20, w - 84, 21}, QString(), ui::font(14), theme::darkText);
        m_time = add<ui::Label>({70, 44, w - 84, 16}, QString(), ui::font(11), ui::rgb(0xB2B2B2));
        m_content = add<ui::Label>({70, 75, w - 84, 0}, QString(), ui::font(15), theme::greyText);
    } else {
        m_name = add<ui::Label>({69, 22, w - 83, 14}, QString(), ui::font(14), theme::greyText);
        m_time = add<ui::Label>({69, 46, w - 83, 10}, QString(), ui::font(10), theme::greyText);
        m_content = add<ui::Label>({19, 77, w - 33, 0}, QString(), ui::font(14), theme::greyText);
        m_tag = add<ui::Label>({19, 78, 0, 14}, QString(), ui::font(12), theme::greyText, Qt::AlignCenter);
        m_tag->setCornerRadius(3, true);
    }
    m_content->setNumberOfLines(0);
    m_content->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_like = add<ui::Button>({0, 0, m_notice ? 50.0 : 52.0, m_notice ? 40.0 : 32.0});
    m_like->setFont(ui::font(12));
    m_like->setTitleColor(countGrey);
    m_like->setTitleColor(likedRed, ui::Button::Selected);
    m_like->setImage("common_digg_normal");
    m_like->setImage("common_digg_selected", ui::Button::Selected);
    m_like->setImagePlacement(Qt::LeftEdge, 6);
    m_like->setContentAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_like->onTap({this, [this](QPointF) { like(); }});
}

double ActivityCommentCell::tagWidth(const QString &name)
{
    return ui::textSize(name, ui::font(12), 0, 14).width() + 8;
}

ActivityCommentCell *ActivityCommentCell::show(const std::shared_ptr<PrivateCommentModel> &comment)
{
    m_comment = comment;
    // With a null record the views keep what they last showed, while layoutSubviews() and like()
    // return early.
    if (!comment)
        return this;
    m_avatar->setImageUrl(comment->user_data.avatar, "common_morentouxiang");
    m_name->setText(comment->user_data.name());
    m_time->setText(comment->create_time);
    if (m_level)
        m_level->setImage(comment->user_data.levelImgName());
    // The text leaves room for the tag in front of it: a name that measures 24 gives a tag 32 wide
    // and an indent of 42.
    const bool tagged = m_tag && !comment->name.isEmpty();
    const double indent = tagged ? tagWidth(comment->name) + 10 : 0;
    m_content->setText(PrivateCommentModel::rowText(comment->content, m_notice, indent));
    if (m_tag) {
        // A reused cell may still carry the tag of its previous comment, so an untagged comment
        // has to hide it.
        m_tag->setHidden(!tagged);
        if (tagged) {
            const QColor color = colorWithHexString(comment->color);
            m_tag->setText(comment->name);
            m_tag->setTextColor(color);
            m_tag->setBorder(0.5, color);
            m_tag->setWidth(tagWidth(comment->name));
        }
    }
    showLike(*comment);
    // A new comment can need another text height although the cell itself keeps its size, so the
    // layout is run directly.
    layoutSubviews();
    return this;
}

void ActivityCommentCell::showLike(const PrivateCommentModel &comment)
{
    // Exactly the text "1" counts as liked; an empty field shows the normal state.
    m_like->setSelected(comment.is_digg == "1");
    m_like->setTitle(comment.digg_count);
}

void ActivityCommentCell::layoutSubviews()
{
    if (!m_comment)
        return;
    // The base is the part of the row that is not this label: a notice row 200 high leaves 72 for
    // the text, and the button starts 3 below it. The max keeps a row shorter than its base from
    // giving a negative height.
    const double base = m_notice ? 128 : 120;
    const double text = std::max(0.0, m_comment->cellHeight() - base);
    m_content->setHeight(text);
    m_like->setTop(m_content->bottom() + (m_notice ? 3 : 0));
    m_like->setRight(ui::screenWidth - 28);
}

// The answer changes the comment that was tapped, even after its row has gone, and the button only
// while the row still shows that one.
void ActivityCommentCell::like()
{
    if (!m_comment)
        return;
    // The request holds its own pointer to the record, since show() can put another one into
    // m_comment before the answer arrives.
    const std::shared_ptr<PrivateCommentModel> comment = m_comment;
    const QString me = SaveInfo::getLoginID();
    // Without the empty test, a reader with no login ID would be taken for the author of a comment
    // whose user_id is empty.
    if (!me.isEmpty() && me == comment->user_data.user_id) {
        hud::show("不能给自己点赞");
        return;
    }
    Analytics::event("Home_voteAndpk_digg");
    NetWorkTools::postRequest("pack/act_comment_digg", {{"comment_id", comment->comment_id}},
                              {app(), [cell = QPointer(this), comment](const Value &) {
                                   // The direction is read from the record when the answer comes:
                                   // "0" turns into "1" and addedTo() gets 1, while "1" turns into
                                   // "0" and it gets -1.
                                   const bool liked = comment->is_digg == "1";
                                   comment->is_digg = liked ? "0" : "1";
                                   comment->digg_count =
                                       comments::addedTo(comment->digg_count, liked ? -1 : 1);
                                   if (cell && cell->m_comment == comment)
                                       cell->showLike(*comment);
                               }});
}
