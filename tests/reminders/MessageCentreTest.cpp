/*
 * Follows messages from the local store, or from a push by the test backend, through the message
 * centre, its lists and the pages that they open. Most tests fill the inbox with message()
 * dictionaries, open the centre through the Router and then compare three things: the controllers'
 * dataSource, the unread counts and the last opened route. The inbox is one shared DBManager, so
 * the order of inserting, marking read and opening decides what each list shows. Leaving a page
 * goes through back(), because marking messages read depends on it.
 */
#include "foundation/widgets/HeaderImageView.h"
#include "foundation/widgets/controls/BadgeButton.h"
#include "navigation/Router.h"
#include "navigation/Routes.h"
#include "platform/system/LocalNotifications.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"
#include "reminders/RemindersApp.h"
#include "reminders/messages/DiggAndCommentController.h"
#include "reminders/messages/NofiticationCell.h"
#include "reminders/messages/NotificationController.h"
#include "reminders/messages/NotificationDetailTableViewCell.h"
#include "reminders/messages/XiaozhushouCell.h"
#include "services/storage/DBManager.h"

#include <QJsonDocument>

namespace {

// Builds a message in the form that the inbox takes. `source` chooses the list it belongs to,
// while `type`, `id` and `href` decide where a tap leads; an empty `id` or `href` stands for a
// message without that target.
Value message(const QString &source, const QString &id, const QString &type = "note",
              const QString &href = {})
{
    return Dict{{"notify_user_id", "2"},
                {"name", "沈知秋"},
                {"avatar", ""},
                {"sex", "1"},
                {"level", "9"},
                {"id", id},
                {"content", "写得真好[点个赞]"},
                {"right", "笔记的开头"},
                {"create_time", "2026-12-01 08:00:00"},
                {"source", source},
                {"type", type},
                {"href", href},
                {"ext", ""}};
}

// The first of that class among the widgets under `parent`, its own class or a subclass.
template <class T>
T *childOf(const QWidget *parent)
{
    // dynamic_cast asks for the C++ class itself, so T needs no meta-object of its own. `parent`
    // is not considered, and the result is null when nothing matches.
    for (QWidget *widget : parent->findChildren<QWidget *>())
        if (auto *found = dynamic_cast<T *>(widget))
            return found;
    return nullptr;
}

class MessageCentreTest : public RemindersApp
{
protected:
    static DBManager &inbox() { return DBManager::shareInstance(); }

    NotificationController *openCentre()
    {
        shared<Router>().open(route::MessageCentre{}, top());
        settle();
        return topAs<NotificationController>();
    }

    static void back()
    {
        top()->navigationController()->popViewController();
        settle();
        // deleteLater() takes effect only when such events are delivered, which the test's own
        // flow may not do. Delivering them here destroys what the pop released before the next
        // check runs.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // A drag to the left across a row shows its "删除", which is then tapped.
    static void swipeToDelete(ui::View *cell)
    {
        // The events go to the native window rather than to the cell, so they take the same path
        // as real input. That is why the start point is mapped to the window's coordinates.
        QWindow *window = ui::keyWindow().windowHandle();
        const QPoint from = cell->mapTo(&ui::keyWindow(), QPoint(300, int(cell->height() / 2)));
        QTest::mousePress(window, Qt::LeftButton, {}, from);
        // Ten moves of 15 pixels take the pointer from x = 300 to 150. The clock advances 16 ms
        // before each move, so the gesture is seen as a drag spread over time and not as one jump.
        for (int step = 1; step <= 10; ++step) {
            advance(0.016);
            QTest::mouseMove(window, from - QPoint(15 * step, 0));
        }
        QTest::mouseRelease(window, Qt::LeftButton, {}, from - QPoint(150, 0));
        // Lets the row come to rest with its button uncovered before the tap looks for it.
        advance(1);
        tap("删除");
    }

    // Finds the button by its picture, and only if it is visible, so that one on a covered screen
    // is not taken. Returns null when there is none.
    static BadgeButton *circleMessageButton()
    {
        for (QWidget *widget : ui::keyWindow().findChildren<QWidget *>())
            if (auto *button = dynamic_cast<BadgeButton *>(widget);
                button && button->isVisible() && button->shownImageName() == "session_notice_bottom")
                return button;
        return nullptr;
    }
};

// Pushed from the sandbox: one message of each kind. The circle tab's button shows them, the centre counts
// them, a list marks its kind read, a note message opens its note and a swipe deletes a system message.
TEST_F(MessageCentreTest, PushedMessagesAreCountedListedReadOpenedAndDeleted)
{
    // Messages can be pushed only to a client that the backend knows, so this waits for reader 1
    // to be registered. The clock is moved inside the condition because registration may hang on
    // timers.
    ASSERT_TRUE(eventually([&] {
        advance(0.1);
        return !query("SELECT cid FROM push_clients WHERE reader = '1'").list().isEmpty();
    }));
    const HttpResponse sent =
        send(HttpRequest::get(QUrl(backend().url("/control/messages")), {{"each", "1"}}));
    ASSERT_TRUE(sent.ok());
    // One for each of the three kinds plus one system message.
    EXPECT_EQ(Value::fromJson(sent.body).value_or(Value())["sent"].integer(), 4);
    // The reply to the request says only that the messages were sent; they reach the store later
    // and by another way.
    ASSERT_TRUE(eventually([] { return DBManager::shareInstance().allunReadCount() == 4; }));

    // Set before the tab is selected, or the guide would lie over the button that is to be tapped.
    UserDefaults::set("guide_session_" + app()->deployment().appVersion, "1"); // The coach marks were seen.
    selectTab(route::Session::screen);
    settle();
    BadgeButton *button = circleMessageButton();
    ASSERT_TRUE(button);
    // The button counts the system message too, which makes 4, while the application's badge
    // checked below stays at 3.
    EXPECT_EQ(button->badgeNum(), "4");
    tapOn(button);
    settle();
    auto *centre = topAs<NotificationController>();
    ASSERT_TRUE(centre);
    EXPECT_EQ(centre->title(), "消息");
    for (int row = 0; row < 3; ++row)
        EXPECT_EQ(centre->kindCell(row)->badge()->text(), "1") << row;
    ASSERT_EQ(centre->dataSource().size(), 1);
    // A copy, because its note_id is compared later, after other pages have been opened and closed
    // over the centre.
    const SystemModel system = centre->dataSource()[0];
    EXPECT_TRUE(system.hasPicture());
    EXPECT_EQ(LocalNotifications::badge(), 3) << "system messages do not count";
    auto *systemCell = childOf<XiaozhushouCell>(centre);
    ASSERT_TRUE(systemCell);
    EXPECT_FALSE(systemCell->picture()->isHidden());

    tap("点赞");
    auto *likes = topAs<DiggAndCommentController>();
    ASSERT_TRUE(likes);
    EXPECT_EQ(likes->title(), "赞");
    ASSERT_EQ(likes->dataSource().size(), 1);
    auto *likeRow = childOf<NotificationDetailTableViewCell>(likes);
    ASSERT_TRUE(likeRow);
    EXPECT_FALSE(likeRow->diggMark()->isHidden());
    EXPECT_TRUE(likeRow->commentLabel()->isHidden());
    // Opening the list is enough to take the like off the badge, 3 to 2. The count in the store is
    // checked after back().
    EXPECT_EQ(LocalNotifications::badge(), 2) << "the other two kinds";
    back();
    ASSERT_EQ(top(), centre);
    // Row 1 of the centre is the likes, although DiggAndCommentController numbers likes 0 and
    // comments 1. Row and type numbers are not interchangeable.
    EXPECT_TRUE(centre->kindCell(1)->badge()->isHidden());
    EXPECT_EQ(inbox().unreadCountWithType("digg"), 0);
    EXPECT_EQ(inbox().unreadCountWithType("comment"), 1);

    // The system message points to a note.
    tapOn(systemCell, QPoint(100, int(systemCell->height()) - 20));
    settle();
    EXPECT_EQ(shared<Router>().lastOpenedClass(), "NoteDetailController");
    // lastOpened() gives a pointer, and null would crash the next line, hence the fatal check.
    ASSERT_NE(shared<Router>().lastOpened<route::NoteDetail>(), nullptr);
    EXPECT_EQ(shared<Router>().lastOpened<route::NoteDetail>()->id, system.note_id);
    back();
    ASSERT_EQ(top(), centre);

    swipeToDelete(systemCell);
    EXPECT_TRUE(centre->dataSource().isEmpty());
    // Section 0 holds the three kinds and section 1 the system messages; with none left the
    // section takes no room.
    EXPECT_EQ(centre->tableView()->rectForSection(1).height(), 0);
    EXPECT_TRUE(inbox().arrayOfSystemType("system", false).isEmpty());
}

TEST_F(MessageCentreTest, AListShowsTheUnreadFirstAndTheEarlierOnesOnRequest)
{
    // The order makes the split: ids 10 to 14 are stored and then marked read, so only 20 and 21,
    // added afterwards, stay unread.
    for (int index = 0; index < 5; ++index)
        inbox().insertSystemContentWithDic(message("comment", QString::number(10 + index)));
    inbox().setReadSystemType("comment");
    inbox().insertSystemContentWithDic(message("comment", "20"));
    inbox().insertSystemContentWithDic(message("comment", "21"));
    inbox().insertSystemContentWithDic(message("digg", "30"));
    inbox().insertSystemContentWithDic(message("group", "40", "group_apply"));
    inbox().insertSystemContentWithDic(message("group", "41", "group_info"));
    inbox().insertSystemContentWithDic(message("group", "42", "group_info"));

    NotificationController *centre = openCentre();
    ASSERT_TRUE(centre);
    EXPECT_EQ(centre->kindCell(0)->badge()->text(), "2");
    EXPECT_EQ(centre->tableView()->rectForSection(0).height(), 3 * NofiticationCell::height + 10);
    // Row 1, the likes. The badge drops from 2 + 1 + 3 = 6 to 5 as soon as their list is open.
    centre->openKind(1);
    settle();
    EXPECT_EQ(LocalNotifications::badge(), 5) << "2 comments and 3 group messages";
    back();

    centre->openKind(0);
    settle();
    auto *comments = topAs<DiggAndCommentController>();
    ASSERT_TRUE(comments);
    EXPECT_EQ(comments->title(), "评论");
    // Only the two unread comments at first; the five read ones join them after the tap, which
    // makes 7. Nothing earlier is left then, so the button and the footer that held it go.
    ASSERT_EQ(comments->dataSource().size(), 2);
    EXPECT_EQ(comments->dataSource()[0].note_id, "21") << "newest first";
    EXPECT_TRUE(comments->loadMoreButton());
    EXPECT_FALSE(childOf<NotificationDetailTableViewCell>(comments)->commentLabel()->isHidden());
    tap("查看更多更早的消息...");
    EXPECT_EQ(comments->dataSource().size(), 7);
    EXPECT_FALSE(comments->loadMoreButton());
    EXPECT_EQ(comments->tableView()->tableFooterView(), nullptr);

    // The message's own `id` arrives as note_id, whereas a stored row is deleted by its sid. The
    // sid is noted before the swipe, since row 0 is another message afterwards.
    const QString sid = comments->dataSource()[0].sid;
    swipeToDelete(comments->tableView()->cellAt({0, 0}));
    EXPECT_EQ(comments->dataSource().size(), 6);
    const List left = inbox().arrayOfSystemType("comment", true);
    EXPECT_EQ(left.size(), 6);
    for (const Value &row : left)
        EXPECT_NE(row["sid"].text(), sid);

    // These two models are made directly and not stored, so the inbox counts checked later are not
    // touched.
    comments->openMessage(SystemModel::from(message("comment", "")));
    advance(0);
    EXPECT_EQ(top(), comments) << "a message without an id leads nowhere";
    comments->openMessage(SystemModel::from(message("group", "41", "group_info")));
    EXPECT_EQ(shared<Router>().lastOpenedClass(), "GroupSessionController");
    settle();
    // The first back() leaves the group page, the second the comments list, which returns to the
    // centre.
    back();
    back();

    // A kind with unread messages and no read ones has no button; one with none shows its picture.
    centre->openKind(2);
    settle();
    EXPECT_EQ(topAs<DiggAndCommentController>()->dataSource().size(), 3);
    EXPECT_FALSE(topAs<DiggAndCommentController>()->loadMoreButton());
    back();
    ASSERT_EQ(inbox().arrayOfSystemType("digg", true).size(), 1)
        << "the likes were read on leaving their list";
    // Removes the only like, so that the list opened next has neither unread nor read messages.
    inbox().deleteSystemContentforType("digg", inbox().arrayOfSystemType("digg", true)[0]["sid"].text());
    centre->openKind(1);
    settle();
    EXPECT_TRUE(topAs<DiggAndCommentController>()->dataSource().isEmpty());
    bool emptyShown = false;
    // One visible picture of that name is enough. isVisible() is false when a parent is hidden, so
    // a prepared but unshown picture does not count.
    for (const QWidget *widget : top()->findChildren<QWidget *>())
        if (const auto *image = dynamic_cast<const ui::ImageView *>(widget))
            emptyShown |= image->isVisible() && image->shownImageName() == "mine_digg_none";
    EXPECT_TRUE(emptyShown);
    back();
    EXPECT_EQ(centre->kindCell(0)->badge()->isHidden(), true) << "the comments were read";
}

TEST_F(MessageCentreTest, ASystemMessageOpensTheShopByItsHostAnotherCentreOrNothing)
{
    const QString shop = backend().shopUrl("/shop/goods/1");
    // The newest message comes first, so the indexes run against the order of insertion: this one
    // is dataSource()[2] and the last one inserted is [0].
    inbox().insertSystemContentWithDic(message("system", "3", "pack", shop));
    inbox().insertSystemContentWithDic(message("system", "", "msg"));
    // The same type as the first message and with a shop word in its path, but on a host that is
    // not the shop's.
    inbox().insertSystemContentWithDic(message("system", "", "pack", backend().url("/pages/koudaitong")));
    NotificationController *centre = openCentre();
    ASSERT_EQ(centre->dataSource().size(), 3);

    centre->openMessage(centre->dataSource()[0]);
    EXPECT_EQ(shared<Router>().lastOpenedClass(), "BookPackController")
        << "a shop word in another host's address is no shop link";
    settle();
    back();
    centre->openMessage(centre->dataSource()[1]);
    // The class is the same as the page below it: a second centre is opened, and back() returns to
    // the first.
    EXPECT_EQ(shared<Router>().lastOpenedClass(), "NotificationController");
    settle();
    back();
    centre->openMessage(centre->dataSource()[2]);
    EXPECT_EQ(shared<Router>().lastOpenedClass(), "TRProductController");
    EXPECT_EQ(shared<Router>().lastOpened<route::Product>()->url, shop);
    settle();
    back();

    EXPECT_EQ(inbox().unreadCountWithType("system"), 0) << "leaving marks the system messages read";
}

TEST_F(MessageCentreTest, AWebPageMessageOpensOnlyAnHttpAddress)
{
    inbox().insertSystemContentWithDic(message("system", "", "h5", "javascript:alert(1)"));
    inbox().insertSystemContentWithDic(message("system", "", "h5", backend().url("/pages/about")));
    NotificationController *centre = openCentre();
    ASSERT_EQ(centre->dataSource().size(), 2);
    // Index 0 is the http address, inserted last. It goes first to show that this type does open a
    // page, without which the second half would prove little.
    centre->openMessage(centre->dataSource()[0]);
    ASSERT_NE(shared<Router>().lastOpened<route::WebPage>(), nullptr);
    EXPECT_EQ(shared<Router>().lastOpened<route::WebPage>()->url, backend().url("/pages/about"));
    EXPECT_TRUE(shared<Router>().lastOpened<route::WebPage>()->addUserID);
    settle();
    back();
    // The last check compares with the centre, so the web page must be gone before the script
    // address is tried.
    ASSERT_EQ(top(), centre);
    centre->openMessage(centre->dataSource()[1]);
    settle();
    EXPECT_EQ(top(), centre) << "a script address opens nothing";
}

} // namespace
