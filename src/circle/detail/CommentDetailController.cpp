/*
 * Gives a thread page what is particular to a comment: the request parameters, the reading of the
 * reply, the head above the replies, and the actions of the bar and the menu. The record comes
 * from a request, so replying, sharing and the menu do nothing until it is there, while deleting
 * and reporting need only the page's id. A deletion is announced by a notification before the page
 * closes itself.
 */
#include "circle/detail/CommentDetailController.h"

#include "circle/composer/EmojiInputView.h"
#include "circle/detail/DetailContentView.h"
#include "circle/note/UserHeadView.h"
#include "foundation/Notifications.h"
#include "foundation/records/BookBagModel.h"
#include "foundation/text/Format.h"
#include "foundation/widgets/alerts/CustomAlertView.h"
#include "platform/core/NotificationCenter.h"
#include "platform/standins/Analytics.h"
#include "platform/system/Addresses.h"
#include "platform/ui/Alert.h"
#include "platform/ui/Button.h"
#include "platform/ui/Hud.h"
#include "platform/ui/Images.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"
#include "services/bridges/UMManage.h"
#include "services/network/NetWorkTools.h"
#include "services/session/SaveInfo.h"
#include "sharing/sheets/WeChatShareView.h"

namespace {

const ThreadPage::Kind commentKind{.title = "评论详情",
                                   .recordPath = "comment/comInfo",
                                   .commentsPath = "comment/comList",
                                   .commentsKey = "comment_list",
                                   .tableType = "com",
                                   .barMode = OperationBar::Mode::Comment};

} // namespace

CommentDetailController::CommentDetailController(const route::CommentDetail &route)
    : ThreadPage(commentKind, route.id, false), m_pack(route.pack)
{}

void CommentDetailController::viewDidLoad()
{
    ThreadPage::viewDidLoad();
    NotificationCenter::observe(notice::comCommentNotification,
                                {this, [this](const Notification &) { scrollToCommentIndex(); }});
    // A notification without a scope is answered by any comment page; one with a scope only by the
    // page whose bar it names, so that a press in one page does not open the sheet of another.
    NotificationCenter::observe(notice::ComShareNotification, {this, [this](const Notification &n) {
                                                                   if (!n.scope || n.scope == bar())
                                                                       shareAction();
                                                               }});
}

Dict CommentDetailController::recordParameters() const
{
    return {{"bpc_id", id()}};
}

Dict CommentDetailController::commentParameters() const
{
    return {{"bpc_id", id()}};
}

std::shared_ptr<QuestionModel> CommentDetailController::commentRecord(const Value &reply,
                                                                      const QString &commentId)
{
    const Value data = reply["data"];
    // The reply holds the author beside the comment, not inside it, so "user" is put in as
    // "user_data" before the record is read. Without this the record would lack its author, and
    // the head and the test for one's own comment both need one.
    auto record = std::make_shared<QuestionModel>(
        QuestionModel::from(data["comm_info"].with("user_data", data["user"])));
    // Set after reading, so the record carries the id that the caller asked for, whatever the
    // reply held.
    record->forum_id = commentId;
    return record;
}

std::shared_ptr<QuestionModel> CommentDetailController::readRecord(const Value &reply)
{
    return commentRecord(reply, id());
}

QString CommentDetailController::shareLink() const
{
    return formatText("%@/%@?bpc_id=%@", SaveInfo::getHost(), "share/comment", addresses::urlPart(id()));
}

QString CommentDetailController::bookTitle() const
{
    // Empty when the page was opened without a pack; buildHead then leaves the book line out.
    return m_pack ? m_pack->book_title : QString();
}

double CommentDetailController::headHeight(const QuestionModel &comment, bool hasBookLine)
{
    // Must agree with the frames in buildHead, which takes its whole height from here. The book
    // line moves the content from 15 to 50 below the author (30 above it, 15 for itself, 5 under
    // it), hence the 35. A content of 200 gives 285 without the line and 320 with it.
    return 40 + DetailContentView::heightFor(comment) + 45 + (hasBookLine ? 35 : 0);
}

// Needs the record to be there, as it is read here without a test. The parts are placed from the
// top down, each from the bottom of the one before.
std::unique_ptr<ui::View> CommentDetailController::buildHead()
{
    const double W = ui::screenWidth;
    const bool hasBook = !bookTitle().isEmpty();
    const double H = headHeight(*record(), hasBook);
    auto head = std::make_unique<ui::View>(theme::white);
    head->setFrame({0, 0, W, H});
    auto *author = head->add<UserHeadView>({0, 14, W, UserHeadView::height});
    author->setModel(record());
    author->setShowReadCount(true);
    double top = author->bottom() + 15;
    if (hasBook) {
        auto *book = head->add<ui::Button>({14, author->bottom() + 30, W - 28, 15},
                                           formatText("《%@》", bookTitle()), ui::font(11), theme::lightText);
        book->setImage("book_bookname");
        book->setImagePlacement(Qt::LeftEdge, 5);
        book->setContentAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        // The book line is a button only for its picture beside the text; it has no action.
        book->setTouches(ui::View::Touches::Ignores);
        top = book->bottom() + 5;
    }
    // Kept in a member because editAction hands this view to the editor.
    m_content = head->add<DetailContentView>({0, top, W, DetailContentView::heightFor(*record())});
    m_content->setModel(record());
    // The last 10 points are a band in the background colour that sets the head apart from the
    // replies.
    head->add<ui::View>({0, H - 10, W, 10}, theme::background);
    return head;
}

void CommentDetailController::barPressed(int)
{
    if (!record())
        return;
    // forForum may give no composer, and then nothing opens. The reply is addressed to the author
    // of the comment.
    if (EmojiInputView *composer = EmojiInputView::forForum(InputViewTypeComment, id(), this)) {
        composer->setUser_id(record()->user_data.user_id);
        composer->setModel(nullptr);
        composer->showInView(&ui::keyWindow());
    }
}

void CommentDetailController::editAction()
{
    editInWriter(m_content);
}

void CommentDetailController::rightItemAction()
{
    if (!record())
        return;
    // Worked out once and captured, so that the title of the second item and what it does always
    // match.
    const bool own = record()->user_data.user_id == SaveInfo::getLoginID();
    ui::showActionSheet({}, {{"分享", {this, [this] { shareAction(); }}},
                             {own ? "删除" : "举报",
                              {this,
                               [this, own] {
                                   if (own)
                                       deleteAction();
                                   else
                                       reportAction();
                               }}},
                             ui::cancelAction()});
}

void CommentDetailController::deleteAction()
{
    const QString commentId = id();
    // The answer is bound to the app and not to the page, so the deletion is announced even if the
    // user has left meanwhile. The id is copied for the same reason, and the page is touched only
    // after its Ref shows that it still exists.
    NetWorkTools::postRequest("comment/del", {{"cid", commentId}, {"type", "bp"}},
                              {app(), [this, commentId, page = Ref(this)](const Value &) {
                                   NotificationCenter::post(notice::ComDetailDelComNotification,
                                                            {.userInfo = Dict{{"comment_id", commentId}}});
                                   if (!page)
                                       return;
                                   ui::Hud::show(this, ui::Hud::Mode::Text, "删除成功")->dismiss(1.5);
                                   pop();
                               }});
}

void CommentDetailController::reportAction()
{
    // Nothing is sent until the user confirms. Both callbacks are bound to the page, since the
    // answer only leads to a message shown on it.
    CustomAlertView::confirm("请确定是否要举报", {},
                             {this, [this] {
                                  NetWorkTools::postRequest(
                                      "bpc/jubao", {{"id", id()}},
                                      {this, [this](const Value &) {
                                           ui::Hud::show(this, ui::Hud::Mode::Text, "举报成功")->dismiss(1.5);
                                       }});
                              }});
}

void CommentDetailController::shareAction()
{
    if (!record())
        return;
    // Put together before the sheet opens and captured by value, so what is shared is the comment
    // as it was when the user asked, whatever happens to the record afterwards.
    const PageShare page{.url = shareLink(),
                         .title = {},
                         .content = record()->content,
                         .imageUrl = record()->user_data.avatar,
                         .placeholderImage = ui::image("logo").toImage(),
                         .type = SharedItem::Other};
    // The sheet lies over the navigation controller if the page is in one, and else over the page
    // itself.
    ui::View *over = navigationController();
    WeChatShareView::showInView(over ? over : this,
                                {this, [page](int platform) {
                                     // The sheet's number is cast as it is, so it has to follow
                                     // the numbering of SocialPlatform.
                                     UMManage::shareToSocialPlatform(SocialPlatform(platform), page);
                                     Analytics::event("Com_Share");
                                 }});
}
