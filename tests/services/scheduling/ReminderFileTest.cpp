/*
 * Checks how daily reading reminders become weekly banners and how both are stored. Records go in
 * through NotificationManage or, as at a real start, through ConfigModel; the results are read
 * from three places: the property list file, the pending notifications and the settings entry that
 * holds them. Scheduling takes effect at once in the pending list, while the file is written
 * later, so the tests call advance(0) before they look at it. Identifiers join the half of the day
 * with the weekday's index, "am0" being Monday morning.
 */
#include "platform/system/Files.h"
#include "platform/system/LocalNotifications.h"
#include "platform/system/PropertyList.h"
#include "platform/system/UserDefaults.h"
#include "services/config/ConfigModel.h"
#include "services/scheduling/NotificationManage.h"
#include "support/EnvironmentTest.h"

#include <sys/stat.h>

namespace {

// A complete record that is switched on for all seven days. The comparison is with a QString, so
// it goes by the text and not by the pointer.
Value reminder(const char *apm, const char *time)
{
    return Dict{{"key", apm == QString("am") ? "0" : "1"},
                {"isOn", "1"},
                {"apm", apm},
                {"sound", "lingling"},
                {"content", "开始读书吧"},
                {"week", List(7, 1)},
                {"time", time}};
}

// What the configuration does at each start.
void configure(const char *morning, const char *evening)
{
    // Everything is removed first, so a second call with the same times passes through an empty
    // state before it arrives at the same result. The tests below rely on that.
    NotificationManage &scheduler = NotificationManage::shareNotificationManage();
    scheduler.removeAll();
    // Morning is entry 0 and evening entry 1, the order in which the stored list is read back.
    scheduler.creatNotificationIndex(0, reminder("am", morning));
    scheduler.creatNotificationIndex(1, reminder("pm", evening));
}

QString reminderFile()
{
    return files::documentsPath("localNotification.plist");
}

// Changes with every write, which replaces the file.
ino_t fileIdentity()
{
    // The word struct is required: the function stat hides the type of the same name.
    struct stat status {
    };
    // 0 stands for a file that does not exist, which is how the first test sees that nothing has
    // been written yet.
    return ::stat(QFile::encodeName(reminderFile()).constData(), &status) == 0 ? status.st_ino : 0;
}

} // namespace

class ReminderFileTest : public EnvironmentTest
{
};

TEST_F(ReminderFileTest, TheFileTakesTheOutcomeOfARebuildOnceAndOnlyWhenItChanged)
{
    configure("7:05", "21:30");
    EXPECT_EQ(fileIdentity(), 0u) << "nothing is written while the handler runs";
    advance(0);
    const List stored = propertyList::read(reminderFile()).list();
    ASSERT_EQ(stored.size(), 2);
    // An entry holds its record seven times, so any index from 0 to 6 would do; 3 and 6 show that
    // the later copies are filled in as well.
    EXPECT_EQ(stored[0][3]["time"].text(), "7:05");
    EXPECT_EQ(stored[1][6]["apm"].text(), "pm");
    // Two records on seven weekdays each make 14 banners.
    EXPECT_EQ(LocalNotifications::pending().size(), 14);

    const ino_t written = fileIdentity();
    // Removes and recreates everything. If the empty state in between were written, or the result
    // written without a comparison, the inode would change.
    configure("7:05", "21:30");
    advance(0);
    EXPECT_EQ(fileIdentity(), written) << "the same reminders are not written again";

    // Switching off the evening keeps its entry in the file, now with isOn "0", and takes its
    // seven banners away: 14 - 7 = 7.
    NotificationManage::shareNotificationManage().removeUserNotificationIndex(1);
    advance(0);
    EXPECT_NE(fileIdentity(), written);
    EXPECT_EQ(propertyList::read(reminderFile())[1][0]["isOn"].text(), "0");
    EXPECT_EQ(LocalNotifications::pending().size(), 7);
}

TEST_F(ReminderFileTest, ARestartReadsWhatTheLastRunLeftEvenAChangeJustBeforeQuitting)
{
    configure("8:00", "22:00");
    restart(); // Before the write was due.
    // Asked for again after the restart, so the entries come from the file and not from the
    // manager that was configured above.
    const List entries = NotificationManage::shareNotificationManage().getAllNotification();
    ASSERT_EQ(entries.size(), 2);
    EXPECT_EQ(entries[0][0]["time"].text(), "8:00");
    EXPECT_EQ(entries[1][0]["time"].text(), "22:00");
}

// Each start rebuilds the weekly reminders; a snooze and a pushed message's banner that are due stay.
TEST_F(ReminderFileTest, TheConfigurationsRebuildKeepsOneOffRemindersAndALogoutTakesEverything)
{
    configure("7:05", "21:30");
    NotificationManage &scheduler = NotificationManage::shareNotificationManage();
    // The record has an "apm", so this one is named "amAfter10"; the message after it has none and
    // becomes plain "After10".
    scheduler.remindAfterTenMinuteWithDictionary(reminder("am", "7:05"), 600);
    scheduler.remindAfterTenMinuteWithDictionary(Dict{{"content", "新消息"}}, 1);
    const auto identifiers = [] {
        QStringList found;
        for (const LocalNotifications::Pending &pending : LocalNotifications::pending())
            found << pending.notification.identifier;
        // Sorted, because the comparison below is about which banners exist and not about their
        // order.
        found.sort();
        return found;
    };
    // 14 weekly banners and the two one-offs.
    ASSERT_EQ(identifiers().size(), 16);

    // Rebuilds the weekly banners from the configuration. The identifiers have to come out as the
    // same 16, one-offs included.
    ConfigModel::shareInstance().configureAlarm();
    advance(0);
    QStringList expected{"After10", "amAfter10"};
    for (const char *apm : {"am", "pm"})
        for (int weekday = 0; weekday < 7; ++weekday)
            expected << apm + QString::number(weekday);
    expected.sort();
    EXPECT_EQ(identifiers(), expected);
    const List stored = propertyList::read(reminderFile()).list();
    ASSERT_EQ(stored.size(), 2);
    EXPECT_EQ(stored[0].size(), 7);

    // Unlike the rebuild through the configuration, a direct removeAll also takes the one-offs,
    // and it leaves an empty list in the file, not two empty entries.
    scheduler.removeAll();
    advance(0);
    EXPECT_TRUE(identifiers().isEmpty());
    EXPECT_EQ(propertyList::read(reminderFile()), Value(List()));
}

// The rebuild at each start takes away and schedules fourteen weekly banners: the pending list is
// written once when that changes it, and not at all when it comes out as it was.
TEST_F(ReminderFileTest, TheConfigurationsRebuildWritesThePendingListOnceAndOnlyWhenItChanged)
{
    int writes = 0;
    // The comparison yields 0 or 1, so the counter goes up by one for a write of the pending list
    // and stays put for other keys.
    UserDefaults::watch([&writes](const QString &key) { writes += key == "pendingLocalNotifications"; });
    ConfigModel &config = ConfigModel::shareInstance();
    const auto setTimes = [&config](const char *morning, const char *evening) {
        config.updateAlarmWithDictionary(
            Dict{{"is_tishi", "1"}, {"atime", morning}, {"ptime", evening}, {"atitle", "早读"}});
    };
    struct Step {
        const char *morning;
        const char *evening;
        int writes;
    };
    // The first times are new and cost one write, the same times again cost none, and moving the
    // morning from 7:05 to 7:10 costs one more.
    const Step steps[] = {{"7:05", "21:30", 1}, {"7:05", "21:30", 0}, {"7:10", "21:30", 1}};
    for (const Step &step : steps) {
        setTimes(step.morning, step.evening);
        // Reset after the times are set, so that the count covers the rebuild alone.
        writes = 0;
        config.configureAlarm();
        advance(0);
        EXPECT_EQ(writes, step.writes) << step.morning;
        EXPECT_EQ(LocalNotifications::pending().size(), 14);
    }
    const Value stored = UserDefaults::get("pendingLocalNotifications");
    // Stored as weekday, hour, minute. Index 0 is Monday, so "am0" holds the morning's last time,
    // 7:10; index 6 is Sunday.
    EXPECT_EQ(stored["am0"]["weekly"], Value(List{int(Qt::Monday), 7, 10}));
    EXPECT_EQ(stored["pm6"]["weekly"], Value(List{int(Qt::Sunday), 21, 30}));
    // The configured title ends up as the text of the banner.
    EXPECT_EQ(stored["am3"]["body"].text(), "早读");
}

// Each selected weekday is one weekly banner at the record's time, and a one-off reminder is named and
// titled by its kind; the entry keeps the record once per weekday whatever is scheduled.
TEST_F(ReminderFileTest, WeekdaysTimesAndOneOffsAreScheduledAsTheRecordSays)
{
    NotificationManage &scheduler = NotificationManage::shareNotificationManage();
    // Returns a copy, which remains usable after the pending list changes, or nothing if no banner
    // has that name.
    const auto pendingOf = [](const QString &identifier) -> std::optional<LocalNotifications::Pending> {
        for (const LocalNotifications::Pending &pending : LocalNotifications::pending())
            if (pending.notification.identifier == identifier)
                return pending;
        return std::nullopt;
    };
    const auto weeklyCount = [] {
        int count = 0;
        for (const LocalNotifications::Pending &pending : LocalNotifications::pending())
            count += pending.weekly.has_value();
        return count;
    };

    // Sunday alone, at 7:35: one banner, on Sundays, titled by the morning.
    scheduler.creatNotificationIndex(1, reminder("am", "7:35").with("week", List{0, 0, 0, 0, 0, 0, 1}));
    advance(0);
    EXPECT_EQ(weeklyCount(), 1);
    const auto sunday = pendingOf("am6");
    // Both levels are checked before they are dereferenced: the banner exists, and it is a weekly
    // one.
    ASSERT_TRUE(sunday && sunday->weekly);
    EXPECT_EQ(*sunday->weekly, (WeeklyTime{Qt::Sunday, 7, 35}));
    EXPECT_EQ(sunday->notification.title, "早读提醒");
    EXPECT_EQ(sunday->notification.body, "开始读书吧");
    List stored = propertyList::read(reminderFile()).list();
    ASSERT_EQ(stored.size(), 2);
    EXPECT_EQ(stored[0], Value(List())) << "a file of nothing starts from two empty entries";
    // One weekday is scheduled, yet the record is stored seven times.
    EXPECT_EQ(stored[1].size(), 7);

    // Rebuilt without Sunday and with Monday, in the evening form: Sunday's banner goes.
    scheduler.creatNotificationIndex(1, reminder("pm", "21:00").with("week", List{1, 0, 0, 0, 0, 0, 0}));
    advance(0);
    EXPECT_EQ(weeklyCount(), 1);
    EXPECT_FALSE(pendingOf("am6"));
    ASSERT_TRUE(pendingOf("pm0"));
    EXPECT_EQ(*pendingOf("pm0")->weekly, (WeeklyTime{Qt::Monday, 21, 0}));
    EXPECT_EQ(pendingOf("pm0")->notification.title, "晚读提醒");

    // No weekday, no time, or switched off: nothing scheduled, the record kept seven times.
    for (const Value &record : {reminder("am", "7:05").with("week", List(7, 0)), reminder("am", ""),
                                reminder("am", "7:05").with("isOn", "0")}) {
        // Puts seven morning banners in place first, so each round proves that the record after it
        // cancels them and does not merely add none.
        scheduler.creatNotificationIndex(0, reminder("am", "7:05"));
        ASSERT_TRUE(pendingOf("am0"));
        scheduler.creatNotificationIndex(0, record);
        advance(0);
        // The one left is Monday evening's "pm0" from the step before, under index 1; rebuilding
        // index 0 must not touch it.
        EXPECT_EQ(weeklyCount(), 1) << record["time"].text().toStdString();
        stored = propertyList::read(reminderFile()).list();
        ASSERT_EQ(stored.size(), 2);
        EXPECT_EQ(stored[0].size(), 7);
        EXPECT_EQ(stored[0][6], record);
    }
    // Without an index the entry goes after the others.
    scheduler.creatNotificationIndex(std::nullopt, reminder("am", "8:00"));
    advance(0);
    EXPECT_EQ(propertyList::read(reminderFile()).list().size(), 3);

    // One-offs: by "apm", or a pushed message's own title and text.
    struct Case {
        Value content;
        const char *identifier;
        const char *title;
        const char *body;
    };
    // With an "apm" the title follows the half of the day, even if an empty push_header is
    // present. Without one the title is push_header, and the text is push_title, or content where
    // push_title is empty.
    const Case cases[] = {
        {reminder("pm", "21:00").with("push_header", ""), "pmAfter10", "晚读提醒", "开始读书吧"},
        {reminder("am", "7:05"), "amAfter10", "早读提醒", "开始读书吧"},
        {Dict{{"content", "林小满评论了你"}, {"push_title", ""}, {"push_header", "Tavro共读"}}, "After10",
         "Tavro共读", "林小满评论了你"},
        {Dict{{"content", "林小满评论了你"}, {"push_title", "有人评论了你"}, {"push_header", ""}}, "After10",
         "", "有人评论了你"},
    };
    for (const Case &each : cases) {
        scheduler.remindAfterTenMinuteWithDictionary(each.content, 600);
        const auto oneOff = pendingOf(each.identifier);
        ASSERT_TRUE(oneOff) << each.identifier;
        EXPECT_FALSE(oneOff->weekly);
        EXPECT_EQ(oneOff->notification.title, each.title) << each.identifier;
        EXPECT_EQ(oneOff->notification.body, each.body) << each.identifier;
        EXPECT_EQ(oneOff->notification.userInfo, each.content);
        // Due ten minutes from now, with a second's tolerance for the time that passes between
        // scheduling and checking.
        EXPECT_NEAR(Clock::now().secsTo(oneOff->due), 600, 1);
    }
    // The second of one name replaces the first.
    int oneOffs = 0;
    for (const LocalNotifications::Pending &pending : LocalNotifications::pending())
        oneOffs += pending.notification.identifier.endsWith("After10");
    // Four were scheduled under three names: "pmAfter10", "amAfter10", and "After10" for both
    // messages.
    EXPECT_EQ(oneOffs, 3);
}
