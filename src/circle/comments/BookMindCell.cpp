/*
 * Shows one comment record and sends its like. The type fixes the buttons at construction: none
 * for "com", a like button otherwise, and a reply count besides for "bp". show() stores the
 * record, fills the views and lays them out at once, since the heights depend on the text; it can
 * run again with another record on the same cell. like() changes the shared record before it
 * posts, so whoever else holds that record sees the new state.
 */
#include "circle/comments/BookMindCell.h"

#include "circle/comments/CommentList.h"
#include "foundation/Notifications.h"
#include "foundation/records/CommentModel.h"
#include "navigation/Router.h"
#include "platform/core/NotificationCenter.h"
#include "platform/standins/Analytics.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "services/network/NetWorkTools.h"

namespace {

constexpr double textLeft = 67;
const QColor nameColor = ui::rgb(0x323232);
const QColor timeColor = ui::rgb(0xB2B2B2);
const QColor countColor = ui::rgb(0xC8C8C8);
const QColor likedColor = ui::rgb(0xFF6464);

} // namespace

BookMindCell::BookMindCell(const QString &type) : ui::View(theme::white), m_type(type)
{
    m_avatar = add<ui::ImageView>({14, 15, 40, 40}, "common_morentouxiang");
    m_avatar->setCornerRadius(20, true);
    m_avatar->setBackgroundColor(theme::line);
    m_avatar->setTouches(Touches::Takes);
    m_avatar->onTap({this, [this](QPointF) { openAuthor(); }});
    m_level = add<ui::ImageView>({42, 43, 12, 12});
    m_name = add<ui::Label>({textLeft, 15, ui::screenWidth - textLeft - 55, 17}, QString(), ui::font(14),
                            nameColor);
    m_time = add<ui::Label>({textLeft, 35, 200, 13}, QString(), ui::font(11), timeColor);
    m_content = add<ui::Label>({textLeft, 53, ui::screenWidth - 77, 0});
    m_content->setNumberOfLines(0);
    m_content->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_quoteBox = add<ui::View>({textLeft, 0, ui::screenWidth - 77, 0}, theme::background);
    m_quote = m_quoteBox->add<ui::Label>({8, 5, ui::screenWidth - 93, 0});
    m_quote->setNumberOfLines(0);
    m_quote->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    // For "com" both m_like and m_replies stay null, which is why show() tests each of them.
    if (m_type == "com")
        return;
    m_like = add<ui::Button>({ui::screenWidth - 55, 0, 55, 55});
    m_like->setImage("common_digg_normal");
    m_like->setImage("common_digg_selected", ui::Button::Selected);
    m_like->setFont(ui::font(12));
    m_like->setTitleColor(countColor);
    m_like->setTitleColor(likedColor, ui::Button::Selected);
    m_like->setImagePlacement(Qt::LeftEdge, 3);
    m_like->onTap({this, [this](QPointF) { like(); }});
    if (m_type == "bp") {
        // Two buttons, each 55 wide, sit side by side here, so the name ends 110 from the right
        // edge instead of 55.
        m_name->setWidth(ui::screenWidth - 177);
        m_replies = add<ui::Button>({ui::screenWidth - 110, 0, 55, 35});
        m_replies->setImage("book_comment");
        m_replies->setFont(ui::font(12));
        m_replies->setTitleColor(countColor);
        m_replies->setImagePlacement(Qt::LeftEdge, 3);
        m_replies->setTouches(Touches::Ignores);
        m_like->setSize({55, 35});
    }
}

QString BookMindCell::timeText(const CommentModel &comment)
{
    return comment.create_time.isEmpty() ? "30分钟前" : comment.create_time;
}

QString BookMindCell::countTitle(const QString &count)
{
    return count.isEmpty() || count == "0" ? QString() : count;
}

BookMindCell *BookMindCell::show(const std::shared_ptr<CommentModel> &comment)
{
    // A null record leaves the cell as it was.
    if (!comment)
        return this;
    m_comment = comment;
    m_avatar->setImageUrl(comment->user_data.avatar, "common_morentouxiang");
    m_level->setImage(comment->user_data.levelImgName());
    m_name->setText(comment->user_data.name());
    m_time->setText(timeText(*comment));
    m_content->setText(comment->contentmustr());
    m_quote->setText(comment->reply_contentmustr());
    if (m_replies)
        m_replies->setTitle(countTitle(comment->comment_count));
    if (m_like) {
        m_like->setTitle(countTitle(comment->digg_count));
        m_like->setSelected(comment->is_digg == "1");
        // A cell shown again while its like is unanswered must keep the button off, or another tap
        // could send a second request before the first is settled.
        m_like->setEnabled(comment != m_pendingLike);
    }
    layoutSubviews();
    return this;
}

void BookMindCell::layoutSubviews()
{
    if (!m_comment)
        return;
    const bool quotes = m_comment->hasQuote();
    // The time ends at y 48, so the text starts at 53, or at 58 when the comment has a quote.
    m_content->setFrame(
        {textLeft, m_time->bottom() + (quotes ? 10 : 5), ui::screenWidth - 77, m_comment->contentHeight()});
    m_quoteBox->setHidden(!quotes);
    if (quotes) {
        // A reply height of 50 gives a box of 40 and a label of 30 inside it, with 5 above and
        // below; the clamps keep small heights from going negative.
        const double quoteHeight = std::max(0.0, m_comment->reply_contentHeight() - 10);
        m_quoteBox->setFrame({textLeft, m_content->bottom() + 5, ui::screenWidth - 77, quoteHeight});
        m_quote->setFrame({8, 5, ui::screenWidth - 93, std::max(0.0, quoteHeight - 10)});
    }
    if (m_type == "bp") {
        // The buttons are 35 high, so 10 stays free beneath them, within the 40 that the table
        // adds to a "bp" row.
        m_replies->setTop(height() - 45);
        m_like->setTop(height() - 45);
    }
}

// The like shows at once; the button waits for the answer, whatever it is, and a failure keeps the flip.
// A pack comment may show in two lists and on more than one page: each record of it hears of the like.
void BookMindCell::like()
{
    if (!m_comment || m_comment->commentId.isEmpty())
        return;
    // The cell may show another comment by the time the answer comes, so the callbacks hold this
    // record instead of reading m_comment.
    const std::shared_ptr<CommentModel> comment = m_comment;
    const bool liked = comment->is_digg == "1";
    // An unliked record at "5" goes to "6" with is_digg "1"; the next accepted tap takes it back
    // to "5" and "0".
    comment->digg_count = comments::addedTo(comment->digg_count, liked ? -1 : 1);
    comment->is_digg = liked ? "0" : "1";
    m_like->setSelected(!liked);
    m_like->setTitle(comment->digg_count);
    m_like->setEnabled(false);
    // Set before the notification goes out: a table that reloads on it calls show() again, which
    // reads m_pendingLike to keep the button off.
    m_pendingLike = comment;
    const auto done = [this, comment] {
        // By now m_pendingLike may belong to a later like and the button to another comment, so
        // each is touched only while it still matches.
        if (m_pendingLike == comment)
            m_pendingLike.reset();
        if (m_comment == comment)
            m_like->setEnabled(true);
    };
    if (m_type == "bp") {
        NotificationCenter::post(notice::ComDiggNotification,
                                 {.userInfo = Dict{{"count", comment->digg_count},
                                                   {"is_digg", comment->is_digg},
                                                   {"comment_id", comment->commentId}}});
        Analytics::event("Home_comment_digg");
        NetWorkTools::postRequest("comment/comdigg", {{"bpc_id", comment->commentId}},
                                  {this, [done](const Value &) { done(); }},
                                  {this, [done](const RequestFailure &) { done(); }});
    } else {
        NetWorkTools::postRequest("note/notecomdigg", {{"notec_id", comment->commentId}},
                                  {this, [done](const Value &) { done(); }},
                                  {this, [done](const RequestFailure &) { done(); }});
    }
}

void BookMindCell::openAuthor()
{
    if (m_comment && !m_comment->user_data.user_id.isEmpty())
        openRoute(route::OtherUser{m_comment->user_data.user_id}, this);
}
