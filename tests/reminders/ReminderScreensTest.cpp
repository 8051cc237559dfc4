/*
 * Drives the reminder screens by taps and follows what they cause: requests to the sandbox,
 * pending notifications and stored settings. The path runs from the settings screen to the editor
 * of one reminder and back; "确定" in the editor changes the settings screen, and "确定" there
 * schedules the notifications and sends "set/time". The helpers open the screens, turn the time
 * wheels and look up requests, notifications and the alert. Time passes through advance(), so a
 * reminder can fall due without waiting for it.
 */
#include "navigation/Router.h"
#include "navigation/Routes.h"
#include "platform/system/AppLifecycle.h"
#include "platform/system/LocalNotifications.h"
#include "platform/system/OutsideCalls.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/PickerView.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Switch.h"
#include "platform/ui/TableView.h"
#include "reminders/RemindersApp.h"
#include "reminders/editor/MusicController.h"
#include "reminders/editor/RemindSetingController.h"
#include "reminders/editor/SelectTimePickView.h"
#include "reminders/settings/RemindCell.h"
#include "reminders/settings/RemindController.h"
#include "services/config/ConfigModel.h"
#include "services/scheduling/NotificationManage.h"
#include "shell/popups/ReadAlertView.h"

namespace {

class ReminderScreensTest : public RemindersApp
{
protected:
    // Settling waits until the screen's own requests are answered, so the caller sees it filled.
    // The result is null when another kind of screen is on top, hence the assertions in the tests
    // that use it.
    RemindController *openSettings(route::ReminderSettings route = {})
    {
        shared<Router>().open(route, top());
        settle();
        return topAs<RemindController>();
    }

    RemindSetingController *openEditor(const QString &rowTitle)
    {
        tap(rowTitle);
        return topAs<RemindSetingController>();
    }

    // Turns a wheel of the editor's picker row by row, by taps on the row next to the chosen one, the
    // shorter way round, until it shows `target`.
    static void turnWheel(RemindSetingController *editor, int component, int target)
    {
        ui::PickerView *picker = editor->timePickView()->picker();
        const int modulus = component == 0 ? 24 : 60;
        // The distance is read afresh before each tap, so a tap that does not move the wheel is
        // simply tried again. The shorter way needs at most half the rows; the larger bound ends
        // the loop when the wheel is stuck.
        for (int turns = 0; turns < modulus; ++turns) {
            // The picker's row number may run past one round of the wheel, so it is reduced to the
            // hour or minute it stands for.
            const int shown = picker->selectedRow(component) % modulus;
            // From 22 to 5 on the hour wheel this gives (5 - 22 + 24) % 24 = 7, so seven taps
            // forward. From 5 to 22 it gives 17, more than half of 24, so the wheel goes seven
            // rows back instead.
            const int ahead = (target - shown + modulus) % modulus;
            if (ahead == 0)
                return;
            const int direction = ahead <= modulus / 2 ? 1 : -1;
            QWidget *wheel = picker->wheel(component);
            // One row height below the centre lies the next row, one above it the previous row.
            tapOn(wheel, wheel->rect().center() + QPoint(0, int(SelectTimePickView::rowHeight) * direction));
            advance(1);
        }
        FAIL() << "the wheel does not come to " << target;
    }

    // The server records paths with the "/m/" prefix, while callers name them without it, as in
    // "set/time".
    static QStringList requestsTo(sandbox::Server &server, const QString &path)
    {
        QStringList found;
        for (const sandbox::Request &request : server.requests())
            if (request.path == "/m/" + path)
                found << request.path;
        return found;
    }

    // The matches come as a list so that a test can tell a missing notification and a doubled one
    // from the single one it expects.
    static QList<LocalNotifications::Pending> pendingWith(const QString &identifier)
    {
        QList<LocalNotifications::Pending> found;
        for (const LocalNotifications::Pending &pending : LocalNotifications::pending())
            if (pending.notification.identifier == identifier)
                found << pending;
        return found;
    }

    // Gives null when no alert is visible; one that still exists but is hidden does not count.
    static const ReadAlertView *shownAlert()
    {
        for (const QWidget *widget : ui::keyWindow().findChildren<QWidget *>())
            if (const auto *alert = dynamic_cast<const ReadAlertView *>(widget); alert && alert->isVisible())
                return alert;
        return nullptr;
    }
};

// The morning reminder set by taps a minute ahead, without Sunday: it reaches the server, fires as a banner
// and an alert, snoozes, and survives a restart together with its snooze.
TEST_F(ReminderScreensTest, AMorningReminderIsSetFiresSnoozesAndOutlivesARestart)
{
    // The test takes Sunday out of the reminder and then waits for it to fire, which it would not
    // do on a Sunday, so the clock first moves on to Monday.
    if (Clock::now().date().dayOfWeek() == Qt::Sunday)
        advance(24 * 3600);
    RemindController *settings = openSettings();
    ASSERT_TRUE(settings);
    EXPECT_TRUE(settings->switchView()->isOn()) << "the reader's set-up has both on";

    RemindSetingController *editor = openEditor("早读提醒时间");
    ASSERT_TRUE(editor);
    EXPECT_TRUE(shownTexts().contains("早读提醒开关"));
    // This is the full minute after the next one: at 10:15:20 it adds 100 s and gives 10:17:00. At
    // least 61 s remain, so the taps that follow, which move the clock too, do not overtake the
    // reminder.
    const QDateTime fires = Clock::now().addSecs(60 - Clock::now().time().second() + 60);
    const QString chosen = fires.toString("HH:mm");
    turnWheel(editor, 0, fires.time().hour());
    turnWheel(editor, 1, fires.time().minute());
    EXPECT_EQ(editor->timePickView()->timeStr(), chosen);
    // The weekdays are section 2 of the table, with Sunday as row 6. A tap needs the row on
    // screen, so it is scrolled into view first.
    editor->tableView()->scrollToRow({2, 6}, Qt::AlignBottom);
    advance(0);
    tap("每周日");
    // The list runs from Monday to Sunday, with 1 for a chosen day.
    EXPECT_EQ(editor->weeks(), List({1, 1, 1, 1, 1, 1, 0}));
    tap("确定");
    ASSERT_EQ(top(), settings) << "the editor went back";
    EXPECT_EQ(settings->remindCell(0)->timeLabel()->text(), chosen);
    EXPECT_TRUE(requestsTo(backend(), "set/time").isEmpty()) << "nothing before the settings' 确定";
    tap("确定");

    const sandbox::Request sent = lastRequest("set/time");
    EXPECT_EQ(sent.field("atime"), chosen);
    EXPECT_EQ(sent.field("is_tishi"), "1");
    EXPECT_EQ(query("SELECT atime FROM reminder_times WHERE reader = '1'")[0]["atime"].text(), chosen);
    EXPECT_EQ(top()->className(), "ReadController") << "the settings closed";
    EXPECT_EQ(pendingWith("am6").size(), 0) << "no Sunday";
    // Identifiers join "am" or "pm" with a weekday counted from 0 for Monday. Qt counts from 1,
    // hence the subtraction: a Wednesday is 3 in Qt and "am2" here.
    ASSERT_EQ(pendingWith("am" + QString::number(fires.date().dayOfWeek() - 1)).size(), 1);

    // One second past the due time, so that the notification has been delivered when the checks
    // run.
    advance(Clock::now().secsTo(fires) + 1);
    bool bannerShown = false;
    for (const LocalNotification &banner : LocalNotifications::delivered())
        bannerShown |= banner.title == "早读提醒" && banner.body == "开始读书吧";
    EXPECT_TRUE(bannerShown);
    ASSERT_TRUE(shownAlert());
    EXPECT_TRUE(shownTexts().contains("开始读书吧"));
    // Taken before the tap, because tap() settles and thereby moves the clock by a second. The
    // tolerance of 2 s below covers that.
    const QDateTime pressed = Clock::now();
    tap("10分钟后提醒");
    EXPECT_EQ(shownAlert(), nullptr);
    const QList<LocalNotifications::Pending> snoozes = pendingWith("amAfter10");
    ASSERT_EQ(snoozes.size(), 1);
    EXPECT_NEAR(pressed.secsTo(snoozes[0].due), 600, 2);

    restart();
    // Entry 0 is the morning reminder and entry 1 the evening one. Each is a list whose first
    // element holds the record.
    const List entries = NotificationManage::shareNotificationManage().getAllNotification();
    ASSERT_EQ(entries.size(), 2);
    EXPECT_EQ(entries[0][0]["time"].text(), chosen);
    EXPECT_EQ(entries[0][0]["week"], Value(List({1, 1, 1, 1, 1, 1, 0})));
    ASSERT_EQ(pendingWith("amAfter10").size(), 1) << "the start's rebuild kept the snooze";
    // The due time is compared with the one from before the restart: the ten minutes must go on
    // running and not begin again.
    EXPECT_EQ(pendingWith("amAfter10")[0].due, snoozes[0].due);
}

TEST_F(ReminderScreensTest, TheMasterSwitchTurnsBothOffAndBackToTheirOwnState)
{
    RemindController *settings = openSettings();
    ASSERT_TRUE(settings);
    RemindSetingController *editor = openEditor("晚读提醒时间");
    // Only the evening reminder is switched off here, so that the two differ when the master
    // switch later brings them back.
    tapOn(editor->switchView());
    advance(1);
    EXPECT_TRUE(editor->timePickView()->isHidden() || editor->timePickView()->height() == 0);
    tap("确定");
    EXPECT_EQ(settings->remindCell(1)->timeLabel()->text(), "") << "a reminder that is off shows no time";

    // Switching the master off sets both records to off and hides the cells. The state that each
    // had before must be remembered apart from "isOn", or switching back could not tell them
    // apart.
    tapOn(settings->switchView());
    advance(1);
    EXPECT_EQ(settings->record(0)["isOn"].text(), "0");
    EXPECT_EQ(settings->record(1)["isOn"].text(), "0");
    EXPECT_EQ(settings->remindCell(0)->alpha(), 0);
    tapOn(settings->switchView());
    advance(1);
    EXPECT_EQ(settings->record(0)["isOn"].text(), "1") << "the morning one was on";
    EXPECT_EQ(settings->record(1)["isOn"].text(), "0") << "the evening one was switched off in its editor";

    // Off once more, so that "确定" confirms the state with no reminder: both times go out empty and
    // "is_tishi" as "0".
    tapOn(settings->switchView());
    advance(1);
    tap("确定");
    const sandbox::Request sent = lastRequest("set/time");
    EXPECT_EQ(sent.field("atime"), "");
    EXPECT_EQ(sent.field("ptime"), "");
    EXPECT_EQ(sent.field("is_tishi"), "0");
    // Goes through the 14 identifiers from "am0" to "pm6", since a reminder is scheduled
    // separately for each weekday.
    for (const char *apm : {"am", "pm"})
        for (int weekday = 0; weekday < 7; ++weekday)
            EXPECT_TRUE(pendingWith(apm + QString::number(weekday)).isEmpty());
    const List entries = NotificationManage::shareNotificationManage().getAllNotification();
    ASSERT_EQ(entries.size(), 2);
    EXPECT_EQ(entries[0][0]["isOn"].text(), "0");
    // List(7, 1) is seven entries of 1. Switching a reminder off keeps its weekdays for the next
    // time it is switched on.
    EXPECT_EQ(UserDefaults::get("KEveningWeek"), Value(List(7, 1)));
}

// Nothing takes effect before "确定": a cancelled editor or settings screen leaves everything as it was.
TEST_F(ReminderScreensTest, CancellingTheEditorClosesTheWholeFlowAndStoresNothing)
{
    bool dismissed = false;
    openSettings({.rightEnable = true, .onDismiss = {this, [&] { dismissed = true; }}});
    // A copy from before any change, to compare with at the end.
    const Value before = NotificationManage::shareNotificationManage().getAllNotification();
    RemindSetingController *editor = openEditor("早读提醒时间");
    // A tap on a weekday toggles it. The seven start out chosen, so one tap on each leaves none,
    // which the editor refuses to confirm.
    for (int row = 0; row < 7; ++row) {
        editor->tableView()->scrollToRow({2, row}, Qt::AlignBottom);
        advance(0);
        tap(RemindSetingController::weekdayTitle(row));
    }
    tap("确定");
    EXPECT_EQ(top(), editor) << "no weekday is chosen";
    EXPECT_TRUE(shownTexts().contains("你还未选择重复的日期"));
    // The scrolling above moved the switch away, so the table returns to its top before the switch
    // is tapped.
    editor->tableView()->setContentOffset({0, 0});
    advance(2);
    tapOn(editor->switchView());
    advance(2);
    tap("确定");
    EXPECT_EQ(top(), editor) << "also with the switch off";
    advance(2);

    tap("取消");
    // Qt runs deleteLater() calls from the event loop. Sending these events now finishes any such
    // deletion of the closed screens before the checks.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(top()->className(), "ReadController");
    EXPECT_TRUE(dismissed);
    EXPECT_EQ(Value(NotificationManage::shareNotificationManage().getAllNotification()), before);
    EXPECT_TRUE(requestsTo(backend(), "set/time").isEmpty());
}

// After a logout the reminder file is empty: both reminders show as off, and one can be set.
TEST_F(ReminderScreensTest, AnEmptyReminderFileShowsBothOffAndAReminderWithoutATimeGetsTheShownOne)
{
    NotificationManage::shareNotificationManage().removeAll();
    advance(0);
    RemindController *settings = openSettings();
    ASSERT_TRUE(settings);
    EXPECT_FALSE(settings->switchView()->isOn());
    EXPECT_EQ(settings->remindCell(0)->alpha(), 0);
    // The counts are asked for only when a reminder is on, so an empty file must cause no
    // "user/ctime" request.
    EXPECT_TRUE(requestsTo(backend(), "user/ctime").isEmpty()) << "no reminder to count";
    // The cells are invisible while the master switch is off, so it is switched on to reach the
    // editor. With no earlier state to bring back, the morning reminder itself stays off.
    tapOn(settings->switchView());
    advance(1);

    RemindSetingController *editor = openEditor("早读提醒时间");
    EXPECT_FALSE(editor->switchView()->isOn());
    tapOn(editor->switchView());
    advance(1);
    EXPECT_TRUE(shownTexts().contains("09")) << "the wheels show 09:00";
    // The reminder has no stored time, so confirming must take over the time on the wheels
    // although no wheel was turned.
    tap("确定");
    EXPECT_EQ(settings->remindCell(0)->timeLabel()->text(), "09:00");
    tap("确定");
    EXPECT_EQ(lastRequest("set/time").field("atime"), "09:00");
    EXPECT_EQ(pendingWith("am0").size(), 1) << "the reminder that the server is told of is scheduled";
}

TEST_F(ReminderScreensTest, WithoutPermissionConfirmingOnlyAsksForIt)
{
    LocalNotifications::setAllowed(false);
    RemindController *settings = openSettings({.rightEnable = true});
    ASSERT_TRUE(settings);
    EXPECT_TRUE(shownTexts().contains("未开启"));
    tap("确定");
    EXPECT_TRUE(shownTexts().contains("还差一步！"));
    tap("知道了");
    EXPECT_EQ(top(), settings);
    EXPECT_TRUE(requestsTo(backend(), "set/time").isEmpty());

    // The screen stays open while the permission changes. The notice that the app became active is
    // what makes it read the permission again.
    LocalNotifications::setAllowed(true);
    shared<AppLifecycle>().didBecomeActive.notify();
    advance(0);
    EXPECT_TRUE(shownTexts().contains("已开启"));

    // Opened from a pack, its own "取消" is counted under the pack's name.
    tap("取消");
    EXPECT_EQ(top()->className(), "ReadController");
    QStringList events;
    // The same button reports under different names depending on where the screen was opened from,
    // here chosen by `rightEnable`, so the test checks that one name was sent and the other was
    // not.
    for (const Value &call : OutsideCalls::of("analytics", "event"))
        events << call["name"].text();
    EXPECT_TRUE(events.contains("Book_Remind_close"));
    EXPECT_FALSE(events.contains("Mine_Remind_close"));
}

TEST_F(ReminderScreensTest, AFailedSetTimeKeepsTheScreenAfterTheLocalRescheduling)
{
    // From here on the sandbox answers this call with a refusal, while other calls keep their
    // usual replies.
    backend().answer("set/time", R"({"code": "0", "msg": "服务器忙"})");
    RemindController *settings = openSettings();
    // Shows that a Monday reminder was pending, so that its absence at the end is the effect of
    // "确定".
    ASSERT_EQ(pendingWith("am0").size(), 1);
    tapOn(settings->switchView());
    advance(1);
    tap("确定");
    EXPECT_EQ(top(), settings);
    EXPECT_TRUE(pendingWith("am0").isEmpty()) << "switched off here all the same";
    // Local notifications change before the answer arrives, but the configuration in memory
    // changes only on success. After a refusal the two therefore differ, and the open screen lets
    // the reader confirm again.
    EXPECT_EQ(ConfigModel::shareInstance().isOpen(), "1") << "the stored set-up waits for the server";
}

} // namespace

namespace {

TEST_F(ReminderScreensTest, TheSoundListMovesItsCheckAndHandsBackTheChosenName)
{
    QString chosen;
    // The list is opened through the router without the editor, so the callback shows directly
    // what it hands back. It starts with its check on the name given as `musicStr`.
    shared<Router>().open(
        route::Music{.musicStr = "默认", .onSelect = {this, [&](const QString &name) { chosen = name; }}},
        top());
    settle();
    auto *sounds = topAs<MusicController>();
    ASSERT_TRUE(sounds);
    EXPECT_EQ(sounds->selected(), "默认");
    tap("human after all");
    EXPECT_EQ(sounds->selected(), "human after all");
    EXPECT_TRUE(chosen.isEmpty()) << "nothing before 确定";
    tap("确定");
    EXPECT_EQ(chosen, "human after all");
    EXPECT_EQ(top()->className(), "ReadController");
}

} // namespace
