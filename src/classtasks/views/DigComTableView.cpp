/*
 * Fills the grey block under an answer with one likes row, if there is a likes text, and one row
 * for each comment. `setInfo` keeps a copy of the block, matches the number of rows to it and has
 * them stacked from the top. A tap carries its row's index to `selectComment`, which turns it into
 * a comment and offers deletion or opens a reply composer. A deletion changes no row here: it is
 * announced once the request is answered, and the rows stay until `setInfo` is called again.
 */
#include "classtasks/views/DigComTableView.h"

#include "classtasks/views/TaskEmojiInputView.h"
#include "foundation/Notifications.h"
#include "navigation/BaseController.h"
#include "navigation/Routes.h"
#include "platform/core/Environment.h"
#include "platform/core/NotificationCenter.h"
#include "platform/ui/Alert.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Window.h"
#include "services/network/NetWorkTools.h"
#include "services/session/SaveInfo.h"

DigComTableViewCell::DigComTableViewCell() : ui::View(rowColor)
{
    m_likes = add<TavroLabel>(ui::Rect{});
    m_likes->setBackgroundColor(rowColor);
    // A tapped name opens that user's page, and does nothing while the row is in no
    // `BaseController` screen.
    m_likes->setTouchBingoBlock({this, [this](const QString &userId) {
                                     if (BaseController *screen = screenOf(this))
                                         screen->push(route::OtherUser{.id = userId});
                                 }});
    m_icon = add<ui::ImageView>(ui::Rect{}, "group_digg_select");
    m_comment = add<ui::Label>(ui::Rect{});
    m_comment->setNumberOfLines(0);
    m_comment->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_comment->setBackgroundColor(rowColor);
    // The label covers nearly the whole row, so it must let touches through to the tap handler
    // that `setInfo` puts on the row.
    m_comment->setTouches(ui::View::Touches::Ignores);
    m_line = add<ui::View>(ui::Rect{}, theme::line);
}

// Rows are reused, so a row that held a comment must drop it here and swap which labels are
// hidden.
void DigComTableViewCell::setDiggInfo(const AnswerBlock &block)
{
    m_commentModel.reset();
    m_comment->setHidden(true);
    m_likes->setHidden(false);
    m_icon->setHidden(false);
    m_line->setHidden(false);
    m_likes->setRefArr(block.ref);
    m_likes->setText(block.text.value_or(ui::StyledText()));
}

void DigComTableViewCell::setComModel(const TaskCommentPointer &comment)
{
    if (!comment)
        return;
    m_commentModel = comment;
    m_likes->setHidden(true);
    m_icon->setHidden(true);
    m_line->setHidden(true);
    m_comment->setHidden(false);
    m_comment->setText(comment->content_mustr());
}

void DigComTableViewCell::layoutSubviews()
{
    // The insets match the row heights given by the block: a comment 40 high gets a row of 45, and
    // 2.5 off each end leaves its label the full 40.
    m_likes->setFrame({10, 5, std::max(0.0, width() - 20), std::max(0.0, height() - 10)});
    m_icon->setFrame({m_likes->left(), m_likes->top() + 7.5, 15, 12.5});
    m_comment->setFrame({10, 2.5, std::max(0.0, width() - 20), std::max(0.0, height() - 5)});
    m_line->setFrame({0, height() - 1, width(), 1});
}

// Goes by whether the list is present, not by its length: a likes text with an empty comment list
// is still 0.
int DigComTableView::typeOf(const AnswerBlock &block)
{
    if (block.text && block.com)
        return 0;
    if (block.text)
        return 1;
    return block.com ? 2 : 3;
}

DigComTableView::DigComTableView() : ui::View(DigComTableViewCell::rowColor) {}

// Rows are made for what the block holds and laid out at once; the block does not scroll.
void DigComTableView::setInfo(const std::optional<AnswerBlock> &block)
{
    m_info = block;
    m_type = block ? typeOf(*block) : 3;
    m_comments = block && block->com ? *block->com : QList<TaskCommentPointer>();
    // Holds heights of comments only, so its indexes follow `m_comments` and not `m_rows`, which
    // may start with the likes row.
    m_rowHeights.clear();
    // A likes text and three comments want four rows; a block that had six loses its last two and
    // refills the rest.
    const qsizetype wanted = (block && block->text ? 1 : 0) + m_comments.size();
    while (m_rows.size() > wanted)
        m_rows.takeLast()->removeFromSuperview();
    while (m_rows.size() < wanted) {
        auto *row = add<DigComTableViewCell>(ui::Rect{});
        // Read before the row is appended, so it equals the row's position. It stays right because
        // rows are only ever removed from the end.
        const auto index = m_rows.size();
        row->onTap({this, [this, index](QPointF) { selectComment(int(index)); }});
        m_rows.append(row);
    }
    int at = 0;
    if (block && block->text)
        m_rows[at++]->setDiggInfo(*block);
    for (const TaskCommentPointer &comment : m_comments) {
        m_rows[at++]->setComModel(comment);
        m_rowHeights.append(comment->content_Height() + 5);
    }
    layoutSubviews();
}

void DigComTableView::layoutSubviews()
{
    double y = 0;
    for (qsizetype i = 0; i < m_rows.size(); ++i) {
        // The likes row has no comment model, so its height must come from the block instead.
        const bool likes = i == 0 && m_info && m_info->text;
        const double rowHeight =
            likes ? m_info->lab_height + 10 : m_rows[i]->comModel()->content_Height() + 5;
        m_rows[i]->setFrame({0, y, width(), rowHeight});
        y += rowHeight;
    }
}

// A row index among the rows shown; the likes line takes no tap of the block's own.
void DigComTableView::selectComment(int index)
{
    // With a likes row, row 2 is comment 1, and row 0 becomes -1 and is ignored below.
    const int first = m_info && m_info->text ? 1 : 0;
    const int commentIndex = index - first;
    if (commentIndex < 0 || commentIndex >= m_comments.size())
        return;
    m_selected = m_comments[commentIndex];
    if (m_selected->send_user == SaveInfo::getLoginID()) {
        // The action holds its own pointer to the comment, so a later tap that changes
        // `m_selected` cannot change what is deleted.
        ui::showActionSheet({}, {ui::cancelAction(),
                                 {"删除",
                                  {this, [this, comment = m_selected] { deleteComment(comment); }},
                                  ui::AlertAction::Style::Destructive}});
        return;
    }
    // Each reply has a composer of its own; the one before goes.
    if (m_reply)
        m_reply->removeFromSuperview();
    auto *composer = TaskEmojiInputView::make(&ui::keyWindow());
    m_reply = composer;
    // Both are set before the composer is shown, since `showOver` takes the "@name" placeholder
    // from the comment replied to.
    composer->setTres_id(m_selected->tres_id);
    composer->setReplyTo(m_selected);
    composer->showOver(&ui::keyWindow());
    // The composer goes with the block, or when it closes and is shown no more.
    connect(this, &QObject::destroyed, composer, [composer] { composer->removeFromSuperview(); });
    if (m_scroll) {
        double below = 0;
        for (qsizetype i = commentIndex; i < m_rowHeights.size(); ++i)
            below += m_rowHeights[i];
        // The sum starts with the tapped row, whose own height is taken off again here. With rows
        // of 25, 45 and 25 and a tap on the second, `below` is 70, and less 40 and 5 it leaves the
        // 25 under that row. `bgTop` is read only after the composer is shown.
        m_scroll(below + composer->bgTop() - 97.5 - 54 - m_selected->content_Height() - 5 - 64 - 44);
    }
}

TaskEmojiInputView *DigComTableView::replyComposer() const
{
    return m_reply;
}

void DigComTableView::deleteComment(const TaskCommentPointer &comment)
{
    if (!comment)
        return;
    // The callback is tied to the application and holds the comment itself, so the notice goes out
    // even if this block is gone by then.
    NetWorkTools::postRequest("task/deltaskcom", {{"comment_id", comment->com_id}},
                              {app(), [comment] {
                                   Notification notification;
                                   notification.userInfo = Dict{{"tresId", comment->tres_id}};
                                   notification.payload = comment;
                                   NotificationCenter::post(notice::DelTaskCommentNotification, notification);
                               }});
}
