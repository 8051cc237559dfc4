/*
 * Schedules notifications, moves the test's clock to their moments and looks at which list holds
 * them. One that falls due leaves the pending list for the delivered one, while a weekly one also
 * stays pending with its next date. The presented signal fires only with the app in the
 * foreground, and opening a notification hands over its user info and takes it off the delivered
 * list.
 */
#include "platform/system/LocalNotifications.h"
#include "platform/system/AppLifecycle.h"
#include "support/EnvironmentTest.h"

class LocalNotificationsTest : public EnvironmentTest
{
protected:
    static QStringList identifiers(const QList<LocalNotification> &notifications)
    {
        QStringList found;
        for (const LocalNotification &notification : notifications)
            found.append(notification.identifier);
        return found;
    }

    static QStringList pendingIdentifiers()
    {
        QStringList found;
        for (const LocalNotifications::Pending &pending : LocalNotifications::pending())
            found.append(pending.notification.identifier);
        return found;
    }
};

TEST_F(LocalNotificationsTest, ABannerShowsWhenItsMomentComesAndTellsTheForegroundApp)
{
    QStringList presented;
    shared<LocalNotifications>().presented.add(
        {this, [&](const LocalNotification &notification) { presented.append(notification.identifier); }});
    LocalNotifications::scheduleAfter(90, {"read", "该读书了", "今天还没有打卡 <b>", Dict{{"id", "3"}}});
    LocalNotifications::scheduleAfter(30, {"quiet", "", "", {}});

    // The clock stops one second short of the 30, so the next single second is the exact moment.
    advance(29);
    EXPECT_TRUE(LocalNotifications::delivered().isEmpty());
    shared<AppLifecycle>().enterBackground();
    advance(1);
    EXPECT_EQ(identifiers(LocalNotifications::delivered()), QStringList{"quiet"});
    EXPECT_TRUE(presented.isEmpty()) << "in the background there is only the banner";

    shared<AppLifecycle>().enterForeground();
    // 29, 1 and 59 seconds make 89, which leaves the 90 second one pending; the following second
    // delivers it.
    advance(59);
    EXPECT_EQ(pendingIdentifiers(), QStringList{"read"});
    advance(1);
    EXPECT_EQ(presented, QStringList{"read"});
    EXPECT_TRUE(LocalNotifications::pending().isEmpty());
    EXPECT_EQ(LocalNotifications::delivered().last().userInfo["id"].text(), "3");

    Value opened;
    shared<LocalNotifications>().opened.add(
        {this, [&](const LocalNotification &notification) { opened = notification.userInfo; }});
    LocalNotifications::open("read");
    EXPECT_EQ(opened["id"].text(), "3");
    EXPECT_EQ(identifiers(LocalNotifications::delivered()), QStringList{"quiet"});
}

TEST_F(LocalNotificationsTest, AWeeklyOneComesBackEveryWeek)
{
    shared<Clock>().setNow(QDateTime(QDate(2026, 12, 28), QTime(8, 0))); // a Monday
    LocalNotifications::scheduleWeekly({Qt::Monday, 8, 30}, {"weekly", "周一", "", {}});
    // Hour 25 does not exist, so this call must add nothing, and the list below holds the valid
    // one alone.
    LocalNotifications::scheduleWeekly({Qt::Monday, 25, 0}, {"no such hour", "", "", {}});
    ASSERT_EQ(pendingIdentifiers(), QStringList{"weekly"});
    EXPECT_EQ(LocalNotifications::pending()[0].due, QDateTime(QDate(2026, 12, 28), QTime(8, 30)));

    advance(30 * 60);
    EXPECT_EQ(identifiers(LocalNotifications::delivered()), QStringList{"weekly"});
    // The next date is seven days on at the same time of day, here across the turn of the year
    // from 28 December to 4 January.
    EXPECT_EQ(LocalNotifications::pending()[0].due, QDateTime(QDate(2027, 1, 4), QTime(8, 30)));

    // One call takes the notification from both lists: its coming date and the banner already
    // shown.
    LocalNotifications::remove("weekly");
    EXPECT_TRUE(LocalNotifications::pending().isEmpty());
    EXPECT_TRUE(LocalNotifications::delivered().isEmpty());
}

TEST_F(LocalNotificationsTest, PendingOnesOutlastARestartUnlessTheirMomentPassedMeanwhile)
{
    LocalNotifications::scheduleAfter(600, {"soon", "十分钟", "", {}});
    LocalNotifications::scheduleAfter(7200, {"later", "两小时", "", {}});
    LocalNotifications::setBadge(3);
    EXPECT_EQ(LocalNotifications::badge(), 3);
    advance(0);

    const QDateTime stopped = Clock::now();
    restart();
    // An hour passes while the app is stopped. The one due after 600 seconds is dropped without
    // being shown late, and the one due after 7200 still has 3600 to go.
    shared<Clock>().setNow(stopped.addSecs(3600));
    EXPECT_EQ(pendingIdentifiers(), QStringList{"later"});

    LocalNotifications::setAllowed(false);
    // The moment comes just as the hour ends: the notification leaves the pending list although it
    // may not be shown.
    advance(3600);
    EXPECT_TRUE(LocalNotifications::delivered().isEmpty()) << "not allowed, nothing shows";
    EXPECT_TRUE(LocalNotifications::pending().isEmpty());
}
