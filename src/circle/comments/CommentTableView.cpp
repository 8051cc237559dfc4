/*
 * Lists hot comments in section 0 and the newest in section 1, and keeps both lists and the
 * subject's comment count in step. A null list differs from an empty one: section 1 exists once
 * m_newest is set, and no footer shows without m_hot. The source lambdas read the lists, m_showAll
 * and m_showMore whenever the table asks, so a change to any of these needs reloadData() after it.
 * A tap goes through select() to a page, a reply or a deletion, while changes made elsewhere
 * arrive through the notifications taken in observe(). m_type decides which of these paths apply.
 */
#include "circle/comments/CommentTableView.h"

#include "circle/comments/BookMindCell.h"
#include "circle/composer/EmojiInputView.h"
#include "foundation/Notifications.h"
#include "foundation/records/BookBagModel.h"
#include "foundation/widgets/Messages.h"
#include "foundation/widgets/alerts/CustomAlertView.h"
#include "navigation/Router.h"
#include "platform/core/NotificationCenter.h"
#include "platform/standins/Analytics.h"
#include "platform/ui/Alert.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Window.h"
#include "services/network/NetWorkTools.h"
#include "services/session/SaveInfo.h"

namespace {

// Also the least number of hot comments that brings up the "more" footer in footerFor().
constexpr int hotRowsFolded = 6;

// The record that a composer announces: shared as the payload, or as plain data.
std::shared_ptr<CommentModel> announcedComment(const Notification &notification)
{
    // The shared record is preferred because adding it keeps one object for everyone who holds it;
    // plain data makes a separate copy. With neither, the callers drop the notification.
    if (auto shared = notification.get<std::shared_ptr<CommentModel>>())
        return shared;
    if (notification.userInfo["model"].isDict())
        return std::make_shared<CommentModel>(CommentModel::from(notification.userInfo["model"]));
    return nullptr;
}

} // namespace

CommentTableView::CommentTableView(const QString &type) : m_type(type)
{
    setBackgroundColor(theme::white);
    setSeparator(theme::line, 0);
    setPinsHeaders(false);
    setSource(
        {.owner = this,
         .sections = [this] { return m_newest ? 2 : 1; },
         .rows =
             [this](int section) {
                 if (section == 1)
                     return m_newest ? int(m_newest->size()) : 0;
                 // Folding limits only the rows counted here; m_hot itself keeps all its comments.
                 return m_hot ? hotRowsShown(m_hot->size(), m_showAll) : 0;
             },
         .height =
             [this](ui::IndexPath at) {
                 const auto comment = commentAt(at);
                 // The extra 40 makes room for the buttons that BookMindCell sets along the bottom
                 // of a "bp" row.
                 return comment ? comment->cellHeight() + (m_type == "bp" ? 40 : 0) : 0.0;
             },
         .cell =
             [this](ui::IndexPath at) {
                 auto *cell = dequeue<BookMindCell>(m_type)->show(commentAt(at));
                 // Set both ways each time, since a reused cell may still have the setting of an
                 // earlier row. A "com" cell has no like button.
                 if (cell->likeButton())
                     cell->likeButton()->setTouches(refusesTrial() ? Touches::Ignores : Touches::Takes);
                 return cell;
             },
         .headerHeight = [this](int section) { return section == 0 && hasHeader() ? 44.0 : 0.0; },
         .header = [this](int section) { return section == 0 && hasHeader() ? sectionHeader() : nullptr; },
         .footerHeight =
             [this](int section) {
                 return section == 0 && m_hot &&
                                footerFor(m_hot.get(), m_newest.get(), m_showMore) != Footer::None
                            ? 44.0
                            : 0.0;
             },
         .footer = [this](int section) { return section == 0 ? sectionFooter() : nullptr; },
         .select = [this](ui::IndexPath at) { select(at); }});
    didScroll.add({this, [this] {
                       if (m_delegate.didScroll)
                           m_delegate.didScroll();
                   }});
    didEndDragging.add({this, [this] {
                            if (m_delegate.didEndDragging)
                                m_delegate.didEndDragging();
                        }});
    observe();
}

// The order of the tests decides the footer. While showMore is set, the offer to load the newest
// wins, even over empty lists. The text for no comments needs both lists present and empty, so it
// does not appear while the newest list is null. With that list present, 6 hot comments give
// MoreHot and 5 give None.
CommentTableView::Footer CommentTableView::footerFor(const CommentList *hot, const CommentList *newest,
                                                     bool showMore)
{
    if (!hot)
        return Footer::None;
    if (showMore)
        return Footer::LoadNewest;
    if (newest && newest->isEmpty() && hot->isEmpty())
        return Footer::NoComments;
    if (hot->size() >= hotRowsFolded && newest)
        return Footer::MoreHot;
    return Footer::None;
}

// With 9 hot comments this gives 6 while folded and 9 once showAll is set; with 4 it gives 4
// either way.
int CommentTableView::hotRowsShown(qsizetype hot, bool showAll)
{
    return int(showAll ? hot : std::min<qsizetype>(hot, hotRowsFolded));
}

QString CommentTableView::actionFor(const CommentModel &comment, const QString &loginId)
{
    // With no login id nothing counts as the reader's own, not even a comment whose user_id is
    // empty too.
    return !loginId.isEmpty() && comment.user_data.user_id == loginId ? "删除" : "回复";
}

std::shared_ptr<CommentModel> CommentTableView::commentAt(ui::IndexPath at) const
{
    // Any section but 1 reads the hot list. A missing list or a row out of range gives null, which
    // the height lambda, BookMindCell::show() and select() all accept.
    const CommentList *list = at.section == 1 ? m_newest.get() : m_hot.get();
    return list && at.row >= 0 && at.row < list->size() ? list->at(at.row) : nullptr;
}

// The two lists may hold the same object or separate copies with one id. contains() compares
// pointers, so a shared object is returned once and a caller that adds 1 to its count does not add
// 2, while separate copies are each returned and each updated. An empty id finds nothing.
QList<std::shared_ptr<CommentModel>> CommentTableView::recordsOf(const QString &commentId) const
{
    QList<std::shared_ptr<CommentModel>> found;
    for (const CommentList *list : {m_hot.get(), m_newest.get()})
        if (list && !commentId.isEmpty())
            for (const auto &each : *list)
                if (each && each->commentId == commentId && !found.contains(each))
                    found.append(each);
    return found;
}

bool CommentTableView::hasHeader() const
{
    return m_hot && m_showsHeading;
}

bool CommentTableView::refusesTrial() const
{
    return m_type == "bp" && m_pack && m_pack->tryRead;
}

ui::View *CommentTableView::sectionHeader()
{
    auto *header = dequeue<ui::View>(theme::white);
    // A reused header still carries the views added last time; without clearing, they would pile
    // up.
    header->removeAllSubviews();
    // Without a subject the header stays a blank strip.
    if (m_subject) {
        header->add<ui::View>({14, 15, 2, 14}, theme::green);
        header->add<ui::Label>({20, 0, 200, 44}, "评论", ui::font(16), ui::rgb(0x323232));
        header->add<ui::View>({0, 43.5, ui::screenWidth, 0.5}, theme::line);
    }
    return header;
}

ui::View *CommentTableView::sectionFooter()
{
    const Footer kind = footerFor(m_hot.get(), m_newest.get(), m_showMore);
    if (kind == Footer::None)
        return nullptr;
    auto *footer = dequeue<ui::View>(theme::white);
    footer->removeAllSubviews();
    if (kind == Footer::NoComments) {
        footer->add<ui::Label>({0, 0, ui::screenWidth, 44}, "还没有评论，快来抢沙发！", ui::font(16),
                               theme::lightText, Qt::AlignCenter);
        return footer;
    }
    // The two kinds left, LoadNewest and MoreHot, share one button and differ in its title and
    // action.
    const bool reloads = kind == Footer::LoadNewest;
    if (reloads)
        footer->add<ui::View>({50, 21.5, ui::screenWidth - 100, 1}, theme::line);
    const QString title = reloads ? "点击查看最新评论" : "查看更多热门评论";
    // Under a pack's hot comments the button fills the footer's height, in a smaller type.
    const bool packsMore = !reloads && m_type == "bp";
    const ui::Rect frame = packsMore ? ui::Rect{(ui::screenWidth - 130) / 2, 0, 130, 44}
                                     : ui::Rect{(ui::screenWidth - 150) / 2, 7, 150, 30};
    auto *button = footer->add<ui::Button>(frame, title, ui::font(packsMore ? 13 : 14),
                                           packsMore ? ui::rgb(0x989898) : theme::lightText);
    button->setBackgroundColor(theme::white);
    button->onTap({this, [this, reloads](QPointF) {
                       if (reloads) {
                           if (m_delegate.loadNewest)
                               m_delegate.loadNewest();
                       } else if (!m_showAll) {
                           // The first tap unfolds the hot comments already held and asks nothing
                           // of the delegate. m_showAll is then true, so the next tap goes on to
                           // loadMoreHot.
                           m_showAll = true;
                           reloadData();
                       } else {
                           if (m_delegate.loadMoreHot)
                               m_delegate.loadMoreHot();
                           Analytics::event("Book_readDetailShowMore");
                       }
                   }});
    return footer;
}

void CommentTableView::select(ui::IndexPath at)
{
    const auto comment = commentAt(at);
    if (!comment)
        return;
    if (m_type == "bp") {
        // The refusal comes before m_selected changes, so a refused tap leaves the earlier
        // selection in place.
        if (refusesTrial()) {
            hud::show("您还未加入该共读计划");
            return;
        }
        // Remembered for a reply notification that names no parent: observe() then raises the
        // count of this comment.
        m_selected = comment;
        openRoute(route::CommentDetail{comment->commentId, m_pack}, this);
        Analytics::event("Home_clickComment");
        return;
    }
    m_selected = comment;
    const bool own = actionFor(*comment, SaveInfo::getLoginID()) == "删除";
    // The handler holds the record itself and not its row, because rows may move or go while the
    // sheet is open.
    ui::showActionSheet({}, {{own ? "删除" : "回复",
                              {this,
                               [this, comment, own] {
                                   if (own)
                                       deleteComment(comment);
                                   else
                                       replyTo(comment);
                               }}},
                             ui::cancelAction()});
}

void CommentTableView::replyTo(const std::shared_ptr<CommentModel> &comment)
{
    if (EmojiInputView *composer =
            EmojiInputView::forForum(m_type, m_subject ? m_subject->forum_id : QString(), this)) {
        // Clears any receiver set on the composer before, so that the comment passed next is what
        // says who is answered.
        composer->setUser_id({});
        composer->setModel(comment);
        composer->showInView(&ui::keyWindow());
    }
}

void CommentTableView::showTalk()
{
    // A tap on a row sets m_selected and the removal of that comment clears it; without a
    // selection this does nothing.
    if (m_selected)
        openRoute(route::Talk{.id = m_subject ? m_subject->forum_id : QString(),
                              .type = m_type,
                              .comment = m_selected},
                  this);
}

void CommentTableView::updateNoteAction()
{
    if (m_delegate.loadMoreNote)
        m_delegate.loadMoreNote();
}

void CommentTableView::complainAbout(const std::shared_ptr<CommentModel> &comment)
{
    if (!comment)
        return;
    NetWorkTools::postRequest("comment/tousu", {{"cid", comment->commentId}},
                              {this, [this](const Value &) { hud::show("投诉成功", this); }});
}

void CommentTableView::deleteComment(const std::shared_ptr<CommentModel> &comment)
{
    ui::showAlert("是否要删除这条评论", {},
                  {ui::cancelAction(), {"确定", {this, [this, comment] { sendDelete(comment); }}}});
}

void CommentTableView::sendDelete(const std::shared_ptr<CommentModel> &comment)
{
    const bool isReply = m_type == "com";
    // Replies to a pack comment and the other comments go to different endpoints with different
    // keys: "id" alone for "com", "cid" with the type otherwise.
    const Dict parameters =
        isReply ? Dict{{"id", comment->commentId}} : Dict{{"cid", comment->commentId}, {"type", m_type}};
    // Both ids are copied now, so the answer reports the subject and comment the request was made
    // for, even if m_subject changes meanwhile.
    const QString subjectId = m_subject ? m_subject->forum_id : QString();
    const QString commentId = comment->commentId;
    // The count and the lists change as the app: a page that has gone still hears of it.
    NetWorkTools::postRequest(isReply ? "comment/comDel" : "comment/del", parameters,
                              {this, [this, isReply, subjectId, commentId](const Value &) {
                                   // The row leaves only once the request has succeeded, and the
                                   // lists and count are corrected before the post, so an observer
                                   // that reads them finds the new state.
                                   removeEverywhere(commentId);
                                   reloadData();
                                   Notification notification;
                                   notification.userInfo = Dict{{"comment_id", commentId},
                                                                {isReply ? "bpc_id" : "note_id", subjectId}};
                                   // Marks this table as the sender; its own observer of
                                   // ComDeleteNotification skips such a notification, as the
                                   // comment has been removed here already.
                                   notification.scope = this;
                                   NotificationCenter::post(isReply ? notice::ComDeleteNotification
                                                                    : notice::CommentDeleteNotification,
                                                            notification);
                               }});
}

// A comment may stand in both lists; it leaves both, and the count falls once.
void CommentTableView::removeEverywhere(const QString &commentId)
{
    // Both removals run before the test: joined directly with ||, a hit in the hot list would skip
    // the newest list.
    const bool inHot = comments::removeById(m_hot.get(), commentId);
    const bool inNewest = comments::removeById(m_newest.get(), commentId);
    if (inHot || inNewest)
        changeCount(-1);
    // A removed comment must not stay the target of showTalk() or of a reply notification without
    // a parent.
    if (m_selected && m_selected->commentId == commentId)
        m_selected.reset();
}

void CommentTableView::changeCount(int delta)
{
    if (m_subject)
        m_subject->comment_count = comments::addedTo(m_subject->comment_count, delta);
}

void CommentTableView::observe()
{
    NotificationCenter::observe(notice::CommentAddNotification,
                                {this, [this](const Notification &notification) {
                                     if (!m_subject ||
                                         notification.userInfo["note_id"].text() != m_subject->forum_id)
                                         return;
                                     const auto comment = announcedComment(notification);
                                     if (!comment)
                                         return;
                                     // While the newest are still to be loaded, a new comment goes
                                     // to the end of the hot list; otherwise it heads the newest.
                                     // With neither list the return comes before changeCount(), so
                                     // the count does not rise for a row that was not added.
                                     if (m_showMore && m_hot)
                                         m_hot->append(comment);
                                     else if (m_newest)
                                         m_newest->prepend(comment);
                                     else
                                         return;
                                     changeCount(1);
                                     reloadData();
                                 }});
    NotificationCenter::observe(notice::comCommentNotification,
                                {this, [this](const Notification &notification) {
                                     const QString parent = notification.userInfo["bpc_id"].text();
                                     if (m_type == "com") {
                                         const auto comment = announcedComment(notification);
                                         // A reply that names no parent is taken as belonging
                                         // here; one that names a different parent is dropped.
                                         if (!comment || !m_newest || !m_subject ||
                                             (!parent.isEmpty() && parent != m_subject->forum_id))
                                             return;
                                         m_newest->prepend(comment);
                                         changeCount(1);
                                     } else if (m_type == "bp") {
                                         // A composer that names the comment replied under is followed; else
                                         // the one last opened.
                                         const auto targets = parent.isEmpty() && m_selected
                                                                  ? recordsOf(m_selected->commentId)
                                                                  : recordsOf(parent);
                                         if (targets.isEmpty())
                                             return;
                                         // A "bp" row shows the number of replies and not the
                                         // replies themselves, so only the count changes: two
                                         // copies at "4" both become "5".
                                         for (const auto &target : targets)
                                             target->comment_count =
                                                 comments::addedTo(target->comment_count, 1);
                                     } else {
                                         return;
                                     }
                                     reloadData();
                                 }});
    NotificationCenter::observe(notice::ComDeleteNotification,
                                {this, [this](const Notification &notification) {
                                     if (notification.scope == this)
                                         return;
                                     const QString commentId = notification.userInfo["comment_id"].text();
                                     const QString parent = notification.userInfo["bpc_id"].text();
                                     if (m_type == "com") {
                                         // The parent has to match this table's subject; unlike
                                         // with an added reply, a missing one is not taken to mean
                                         // this subject.
                                         if (!m_subject || parent != m_subject->forum_id)
                                             return;
                                         removeEverywhere(commentId);
                                     } else if (m_type == "bp") {
                                         const auto targets = recordsOf(parent);
                                         if (targets.isEmpty())
                                             return;
                                         for (const auto &target : targets)
                                             target->comment_count =
                                                 comments::addedTo(target->comment_count, -1);
                                     } else {
                                         return;
                                     }
                                     reloadData();
                                 }});
    NotificationCenter::observe(notice::ComDiggNotification,
                                {this, [this](const Notification &notification) {
                                     if (m_type != "bp")
                                         return;
                                     const auto targets =
                                         recordsOf(notification.userInfo["comment_id"].text());
                                     if (targets.isEmpty())
                                         return;
                                     for (const auto &target : targets) {
                                         // The values are set, not added: the record that
                                         // BookMindCell::like() has already changed can be among
                                         // the targets, and adding would count the like twice. A
                                         // like that took "5" to "6" leaves "6" in each copy.
                                         target->digg_count = notification.userInfo["count"].text();
                                         target->is_digg = notification.userInfo["is_digg"].text();
                                     }
                                     reloadData();
                                 }});
    NotificationCenter::observe(notice::ComDetailDelComNotification,
                                {this, [this](const Notification &notification) {
                                     if (m_type != "bp")
                                         return;
                                     // The count falls only if one of the lists held the comment,
                                     // so a notification about a comment not listed here leaves it
                                     // alone.
                                     removeEverywhere(notification.userInfo["comment_id"].text());
                                     reloadData();
                                 }});
}
