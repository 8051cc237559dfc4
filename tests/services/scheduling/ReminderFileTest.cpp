#include "platform/system/Files.h"
#include "platform/system/LocalNotifications.h"
#include "platform/system/PropertyList.h"
#include "services/config/ConfigModel.h"
#include "services/scheduling/NotificationManage.h"
#include "support/EnvironmentTest.h"

#include <sys/stat.h>

namespace {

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
    NotificationManage &scheduler = NotificationManage::shareNotificationManage();
    scheduler.removeAll();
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
    struct stat status {
    };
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
    EXPECT_EQ(stored[0][3]["time"].text(), "7:05");
    EXPECT_EQ(stored[1][6]["apm"].text(), "pm");
    EXPECT_EQ(LocalNotifications::pending().size(), 14);

    const ino_t written = fileIdentity();
    configure("7:05", "21:30");
    advance(0);
    EXPECT_EQ(fileIdentity(), written) << "the same reminders are not written again";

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
    scheduler.remindAfterTenMinuteWithDictionary(reminder("am", "7:05"), 600);
    scheduler.remindAfterTenMinuteWithDictionary(Dict{{"content", "新消息"}}, 1);
    const auto identifiers = [] {
        QStringList found;
        for (const LocalNotifications::Pending &pending : LocalNotifications::pending())
            found << pending.notification.identifier;
        found.sort();
        return found;
    };
    ASSERT_EQ(identifiers().size(), 16);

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

    scheduler.removeAll();
    advance(0);
    EXPECT_TRUE(identifiers().isEmpty());
    EXPECT_EQ(propertyList::read(reminderFile()), Value(List()));
}
