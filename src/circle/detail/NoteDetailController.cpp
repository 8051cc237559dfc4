/*
 * Gives a thread page what is particular to a note: its requests, the head with the author, text,
 * buttons and likers, and the actions of the bar, the share menu and the preview. The note comes
 * from a request, so most actions return at once while there is none. buildHead keeps pointers to
 * the parts of the head that change later, and the actions and notifications update those in
 * place. Requests whose result matters beyond the page are bound to the app and look at a Ref
 * before they touch the page.
 */
#include "circle/detail/NoteDetailController.h"

#include "circle/comments/CommentTableView.h"
#include "circle/composer/EmojiInputView.h"
#include "circle/detail/DetailContentView.h"
#include "circle/detail/NoteDiggView.h"
#include "circle/detail/NoteShareTexts.h"
#include "circle/note/BookInternalView.h"
#include "circle/note/NoteActions.h"
#include "circle/note/UserHeadView.h"
#include "foundation/Notifications.h"
#include "foundation/text/Format.h"
#include "foundation/widgets/alerts/CustomAlertView.h"
#include "platform/core/NotificationCenter.h"
#include "platform/standins/Analytics.h"
#include "platform/system/Addresses.h"
#include "platform/ui/Alert.h"
#include "platform/ui/Button.h"
#include "platform/ui/Hud.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"
#include "services/bridges/UMManage.h"
#include "services/network/NetWorkTools.h"
#include "services/session/SaveInfo.h"
#include "sharing/sheets/WeChatShareView.h"

namespace {

const ThreadPage::Kind noteKind{.title = "随笔详情",
                                .recordPath = "bp/info",
                                .commentsPath = "comment/list",
                                .commentsKey = "data",
                                .tableType = "note",
                                .barMode = OperationBar::Mode::Note,
                                .loadMoreEvent = "Session_loadMoreComment"};

ui::Button *pillButton(ui::View *head, const ui::Rect &frame, const QString &title, const QString &image)
{
    auto *button = head->add<ui::Button>(frame, title, ui::font(14), theme::lightText);
    button->setImage(image);
    button->setImagePlacement(Qt::LeftEdge, 5);
    // Half of the 35 points of height that the callers pass, which makes the ends round.
    button->setCornerRadius(17.5);
    button->setBorder(0.5, theme::line);
    button->setBackgroundColor(theme::white);
    return button;
}

} // namespace

NoteDetailController::NoteDetailController(const route::NoteDetail &route)
    : ThreadPage(noteKind, route.id, route.scrollsToComments), m_userId(route.userId)
{}

void NoteDetailController::viewDidLoad()
{
    ThreadPage::viewDidLoad();
    NotificationCenter::observe(notice::CommentAddNotification,
                                {this, [this](const Notification &) { scrollToCommentIndex(); }});
    NotificationCenter::observe(notice::DiggNotification,
                                {this, [this](const Notification &n) { diggNotification(n); }});
    NotificationCenter::observe(notice::NoteZhuanfaNotification,
                                {this, [this](const Notification &n) {
                                     // Both tests are needed: the notification must be about this
                                     // note, and if it has a scope, that must be this page's own
                                     // bar. Otherwise a forward asked for elsewhere would be
                                     // opened from here as well.
                                     if (isAbout(n) && (!n.scope || n.scope == bar()))
                                         forwardAction();
                                 }});
}

Dict NoteDetailController::recordParameters() const
{
    return {{"id", id()}, {"type", "note"}};
}

Dict NoteDetailController::commentParameters() const
{
    return {{"id", id()}, {"type", "note"}};
}

std::shared_ptr<QuestionModel> NoteDetailController::readRecord(const Value &reply)
{
    return std::make_shared<QuestionModel>(QuestionModel::from(reply["data"]));
}

void NoteDetailController::recordLoaded(const Value &reply)
{
    // The likers stand beside "data" in the reply, so the record does not hold them. They have to
    // be stored before buildHead, which fills the row of likers from this list.
    m_likerList = reply["digg_user"].list();
}

QString NoteDetailController::shareLink() const
{
    return formatText("%@/share/note?note_id=%@", SaveInfo::getHost(), addresses::urlPart(id()));
}

bool NoteDetailController::offersFollow(const QuestionModel &note, const QString &loginId)
{
    // Only an explicit "0" offers the button; an empty or different value does not, and neither
    // does one's own note.
    return note.is_follow == "0" && note.user_data.user_id != loginId;
}

double NoteDetailController::headHeight(const QuestionModel &note)
{
    // Must agree with buildHead, which places the author and the text from the top but the buttons
    // and likers from the bottom of this height. The 90 makes room for the forward card and the
    // gap above it, the 35 for the book line. A content of 200 in a forward with a book gives 40 +
    // 200 + 185 + 90 + 35 = 550.
    return 40 + DetailContentView::heightFor(note) + 185 + (note.isForward() ? 90 : 0) +
           (note.book_title.isEmpty() ? 0 : 35);
}

std::unique_ptr<ui::View> NoteDetailController::buildHead()
{
    const QuestionModel &note = *record();
    const double W = ui::screenWidth;
    const double H = headHeight(note);
    auto head = std::make_unique<ui::View>(theme::white);
    head->setFrame({0, 0, W, H});

    auto *author = head->add<UserHeadView>({0, 14, W, UserHeadView::height});
    author->setModel(record());
    author->setShowReadCount(true);
    // Cleared first, because a new head may have no follow button; followAction takes null to mean
    // that there is none.
    m_follow = nullptr;
    if (offersFollow(note, SaveInfo::getLoginID())) {
        m_follow = author->add<ui::Button>({W - 14 - 60, 5, 60, 30}, "关注", ui::font(13), theme::green);
        m_follow->setTitle("已关注", ui::Button::Selected);
        // The button carries both looks, and followAction switches between them by selecting it.
        // The border and the picture are not tied to the state here and are changed there by hand.
        m_follow->setTitleColor(theme::lightText, ui::Button::Selected);
        m_follow->setImage("session_folloeadd");
        m_follow->setImagePlacement(Qt::LeftEdge, 2);
        m_follow->setBorder(1, theme::green);
        m_follow->setCornerRadius(3);
        m_follow->onTap({this, [this](QPointF) { followAction(); }});
    }

    double top = author->bottom() + 15;
    if (!note.book_title.isEmpty()) {
        auto *book =
            head->add<ui::Button>({14, author->bottom() + 30, W - 28, 15},
                                  formatText("《%@》", note.book_title), ui::font(11), theme::lightText);
        book->setImage("book_bookname");
        book->setImagePlacement(Qt::LeftEdge, 5);
        book->setContentAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        book->setTouches(ui::View::Touches::Ignores);
        top = book->bottom() + 5;
    }
    m_content = head->add<DetailContentView>({0, top, W, DetailContentView::heightFor(note)});
    m_content->setModel(record());

    // The card hangs from the content and does not move the buttons below it; headHeight has
    // already added its room.
    if (note.isForward()) {
        auto *card =
            head->add<BookInternalView>({14, m_content->bottom() + 10, W - 28, BookInternalView::height});
        card->setShare_type(note.share_type);
        card->setData(note.share_data);
    }

    // The 68 is two margins of 14 and two gaps of 20. On a screen 375 wide each button is about
    // 102.3 wide, and the third ends at 361, which is 14 from the edge.
    const double pill = (W - 68) / 3;
    // Counted from the bottom: the 35 is the height of the buttons, and the 90 under them is a gap
    // of 30, the likers' 50 and the closing band of 10. In a head of 550 the buttons stand at 425,
    // the likers at 490 and the band at 540.
    const double pillTop = H - 90 - 35;
    m_favourite = pillButton(head.get(), {14, pillTop, pill, 35}, "收藏", "session_collect");
    m_favourite->setImage("session_collectafter", ui::Button::Selected);
    m_favourite->setSelected(note.is_fav == "1");
    m_favourite->onTap({this, [this](QPointF) { collecAction(); }});
    pillButton(head.get(), {14 + pill + 20, pillTop, pill, 35}, "微信", "share_wechat")
        ->onTap({this, [this](QPointF) { shareHandle(1); }});
    pillButton(head.get(), {14 + 2 * (pill + 20), pillTop, pill, 35}, "朋友圈", "share_pengyouquan")
        ->onTap({this, [this](QPointF) { shareHandle(2); }});

    // Kept so that diggNotification can change the count and the faces without building the head
    // again.
    m_likers = head->add<NoteDiggView>({0, pillTop + 35 + 30, W, 50});
    m_likers->setNoteId(id());
    m_likers->setCount(note.digg_count);
    m_likers->setUserDatas(m_likerList);
    head->add<ui::View>({0, H - 10, W, 10}, theme::background);
    return head;
}

void NoteDetailController::barPressed(int index)
{
    // Only the first two places of the bar are handled here; another index does nothing. A forward
    // from the bar reaches the page as a notification instead.
    if (index == 0) {
        Analytics::event("Session_writeComment");
        if (EmojiInputView *composer = EmojiInputView::forForum(InputViewTypeNote, id(), this)) {
            composer->setModel(nullptr);
            composer->showInView(&ui::keyWindow());
        }
    } else if (index == 1) {
        Analytics::event("Session_clickComment");
        scrollToCommentIndex();
    }
}

void NoteDetailController::diggNotification(const Notification &notification)
{
    // Skips likes of other notes, and those that come before there is a record or a row to update.
    if (!record() || notification.userInfo["noteId"].text() != record()->forum_id || !m_likers)
        return;
    // The count is taken from the notification, not worked out from the list.
    m_likers->setCount(notification.userInfo["count"].text());
    const QString me = SaveInfo::getLoginID();
    // The user's own entry goes out in either case, so that a like told twice does not list them
    // twice. From B, me, C a like makes me, B, C, and taking it back leaves B, C.
    m_likerList.removeIf([&](const Value &liker) { return liker["user_id"].text() == me; });
    if (notification.userInfo["is_digg"].text() == "1")
        m_likerList.prepend(SaveInfo::getLoginInfo());
    m_likers->setUserDatas(m_likerList);
}

// The two buttons of the head pass 1 and 2, the share menu passes its own number. The number is
// used twice, as the SocialPlatform and to choose what noteShare puts together.
void NoteDetailController::shareHandle(int platform)
{
    if (!record())
        return;
    UMManage::shareToSocialPlatform(SocialPlatform(platform), noteShare(platform, *record(), shareLink()));
}

void NoteDetailController::rightItemAction()
{
    if (!record())
        return;
    // Decides which menu is shown and is captured for menuItemChosen, because the same tag means
    // different things in the two menus.
    const bool own = record()->user_data.user_id == SaveInfo::getLoginID();
    using Type = ShareMenuView::Type;
    auto menu = std::make_unique<ShareMenuView>(
        own ? Type::OwnNote : Type::OtherNote,
        Callback<int>{this, [this](int platform) { shareHandle(platform); }},
        Callback<int>{this, [this, own](int tag) { menuItemChosen(own, tag); }});
    // Set before the menu is shown, so that it opens with the note's present state.
    menu->setCollButtonStatu(record()->is_fav == "1");
    ui::View *over = navigationController();
    // Kept so that showFavourite can also change a menu that is still open.
    m_menu = ShareMenuView::showInView(over ? over : this, std::move(menu));
}

// The tags only have a meaning together with own: 210 edits one's own note but keeps another's,
// and 220 deletes one's own but reports another's. Keeping one's own note is 230. A tag that fits
// no case does nothing.
void NoteDetailController::menuItemChosen(bool own, int tag)
{
    if (own && tag == 210)
        editAction();
    else if (own && tag == 220)
        deleteAction();
    else if ((own && tag == 230) || (!own && tag == 210))
        collecAction();
    else if (own && tag == 240)
        tougaoAction();
    else if (!own && tag == 220)
        reportAction();
}

// The head's button and the open menu show the same state and are changed together; either may be
// absent.
void NoteDetailController::showFavourite(bool kept)
{
    if (m_favourite)
        m_favourite->setSelected(kept);
    if (m_menu)
        m_menu->setCollButtonStatu(kept);
}

void NoteDetailController::collecAction()
{
    if (!record())
        return;
    // Copied, since the callbacks below may run when the page and its record are gone.
    const QString noteId = record()->forum_id;
    // One request serves both ways. Success is taken as "now kept". A failure that is not one of
    // transport is taken as "no longer kept", so the failure callback is also the normal path for
    // removing a favourite. A transport failure changes nothing and announces nothing.
    NetWorkTools::postRequest(
        "note/fav", {{"id", noteId}},
        {app(),
         [this, noteId, page = Ref(this)](const Value &reply) {
             ui::Hud::show(nullptr, ui::Hud::Mode::Text, "收藏成功")->dismiss(1.5);
             Analytics::event("NoteCollect");
             // Only the page's own controls depend on the page still being there; the notification
             // goes out in any case.
             if (page)
                 showFavourite(true);
             NotificationCenter::post(notice::CollectNotification, {.userInfo = Dict{{"note_id", noteId}}});
             if (reply["level_is_up"].text() == "1")
                 NotificationCenter::post(notice::levelUp);
         }},
        {app(), [this, noteId, page = Ref(this)](const RequestFailure &failure) {
             if (failure.isTransport())
                 return;
             if (page)
                 showFavourite(false);
             NotificationCenter::post(notice::CancleCollectNotification,
                                      {.userInfo = Dict{{"note_id", noteId}}});
         }});
}

void NoteDetailController::followAction()
{
    if (!record() || !m_follow)
        return;
    // The button's selected state is what says whether the user follows now, so a second tap turns
    // it back. The look changes before the request is sent and does not wait for the answer.
    const bool follows = !m_follow->isSelected();
    m_follow->setSelected(follows);
    m_follow->setBorder(1, follows ? theme::line : theme::green);
    // The picture belongs to the offer to follow and is dropped once the button says "已关注".
    m_follow->setImage(follows ? QString() : QString("session_folloeadd"));
    if (follows)
        Analytics::event("AddFollow");
    NetWorkTools::postRequest("user/follow", {{"fuser_id", record()->user_data.user_id}});
}

void NoteDetailController::deleteAction()
{
    if (!record())
        return;
    // Copied for the callbacks, which are bound to the app: the deletion is carried through and
    // announced even if the page closes after the alert appears.
    const QString noteId = record()->forum_id;
    ui::showAlert(
        "是否要删除随笔", {},
        {ui::cancelAction(),
         {"删除",
          {app(), [this, noteId, page = Ref(this)] {
               NetWorkTools::postRequest(
                   "note/del", {{"id", noteId}},
                   {app(), [this, noteId, page](const Value &) {
                        // Comes before any test of the page, so the rest of the app learns of the
                        // deletion whether or not the page is still open.
                        circle::postNoteDeleted(noteId);
                        // The order matters: navigationController() is a call on the page, so it
                        // may run only after the Ref has shown that the page exists. If the page
                        // is gone or no longer in a navigation controller, the message is shown
                        // without it and nothing is popped.
                        const bool stays = page && navigationController();
                        ui::Hud::show(stays ? this : nullptr, ui::Hud::Mode::Text, "删除成功")->dismiss(1.5);
                        if (stays)
                            pop();
                    }});
           }}}});
}

void NoteDetailController::reportAction()
{
    CustomAlertView::confirm("请确定是否要举报", {},
                             {this, [this] {
                                  // Tested when the user confirms, not when the alert opens,
                                  // because the id is read from the record only now.
                                  if (!record())
                                      return;
                                  NetWorkTools::postRequest(
                                      "note/jubao", {{"id", record()->forum_id}},
                                      {this, [this](const Value &) {
                                           Analytics::event("NoteJubao");
                                           ui::Hud::show(this, ui::Hud::Mode::Text, "举报成功")->dismiss(1.5);
                                       }});
                              }});
}

// A forward is edited with its card; any other note in the note editor.
void NoteDetailController::editAction()
{
    if (!record())
        return;
    if (record()->isForward()) {
        openRoute(route::NoteShare{.isEdit = true,
                                   .note = record(),
                                   .shareData = record()->share_data,
                                   .shareType = "note",
                                   .bookId = record()->book_id},
                  opener());
        return;
    }
    // The editor is given the content view of the head, which is null until a head has been built.
    editInWriter(m_content);
}

void NoteDetailController::forwardAction()
{
    circle::forwardNote(record(), opener());
}

void NoteDetailController::tougaoAction()
{
    if (!record())
        return;
    // The conditions are tested one after the other and the first that fails is told, so a private
    // note without a title first hears about the title.
    if (record()->title.isEmpty()) {
        ui::Hud::show(nullptr, ui::Hud::Mode::Text, "投稿随笔需要有标题哟")->dismiss(1.5);
        return;
    }
    if (record()->isPrivate()) {
        ui::Hud::show(nullptr, ui::Hud::Mode::Text, "随笔需要设为“公开”才能投稿")->dismiss(1.5);
        return;
    }
    // The next page gets the small version of the first picture, or an empty address when the note
    // has none; the test comes first because first() must not be called on an empty list.
    openRoute(route::PublishSuccess{.note = record(),
                                    .pictureUrl = record()->img.isEmpty()
                                                      ? QString()
                                                      : record()->img.first()["small"].text(),
                                    .isFirstPub = false},
              opener());
}

// The like of a preview: the note flips at once and the lists are told, whatever the answer.
void NoteDetailController::diggAction()
{
    if (record())
        circle::toggleLike(*record(), "note", {app(), [] {}});
}

// The sheet of share targets, over the window; the note is taken along, so the page may go meanwhile.
void NoteDetailController::shareSheet()
{
    if (!record())
        return;
    const std::shared_ptr<QuestionModel> note = record();
    // Worked out now, as it needs the page's id and the callback does not hold the page.
    const QString link = shareLink();
    WeChatShareView::showInView(&ui::keyWindow(),
                                {app(), [note, link](int platform) {
                                     UMManage::shareToSocialPlatform(SocialPlatform(platform),
                                                                     noteShare(platform, *note, link));
                                 }});
}

// The titles follow the record at the moment of the call, so the list has to be asked for again
// after a like or a favourite changes.
QList<NoteDetailController::PreviewAction> NoteDetailController::previewActionItems()
{
    // Wraps a method of the page as the action of an item, bound to the page; the pointer to the
    // method is copied into the callback, as this helper is gone when the item is chosen.
    const auto action = [this](const QString &title, void (NoteDetailController::*run)(),
                               bool destructive = false) {
        return PreviewAction{
            .title = title, .destructive = destructive, .run = {this, [this, run] { (this->*run)(); }}};
    };
    // Without a record the second list is given, with the titles of a note neither liked nor kept.
    if (record() && record()->user_data.user_id == SaveInfo::getLoginID())
        return {action("编辑", &NoteDetailController::editAction),
                action("分享", &NoteDetailController::shareSheet),
                action("投稿到精选", &NoteDetailController::tougaoAction),
                action("删除", &NoteDetailController::deleteAction, true)};
    const bool liked = record() && record()->is_digg == "1";
    const bool kept = record() && record()->is_fav == "1";
    return {action(liked ? "取消点赞" : "点赞", &NoteDetailController::diggAction),
            action(kept ? "取消收藏" : "收藏", &NoteDetailController::collecAction),
            action("转发", &NoteDetailController::forwardAction),
            action("分享", &NoteDetailController::shareSheet)};
}
