// Banners that the app schedules for itself, shown by the desktop while the app runs, and the icon's badge.
#pragma once

#include "platform/core/Clock.h"
#include "platform/core/Listeners.h"
#include "platform/core/Value.h"

class DesktopNotifier;

struct LocalNotification {
    QString identifier;
    QString title;
    QString body;
    Value userInfo;
};

struct WeeklyTime {
    Qt::DayOfWeek day = Qt::Monday;
    int hour = 0;
    int minute = 0;

    bool operator==(const WeeklyTime &) const = default;
};

// Pending notifications are kept in the profile, so they go on after a restart; one whose moment
// passed while the app was not running is skipped.
class LocalNotifications : public Owner
{
public:
    struct Pending {
        LocalNotification notification;
        QDateTime due;
        std::optional<WeeklyTime> weekly;
    };

    // While one is held, changes reach the stored list and the timer once, as the last one goes: a
    // rebuild of many notifications writes the list once, and not at all when it leaves it as it was.
    class Batch
    {
    public:
        Batch();
        ~Batch();
        Batch(const Batch &) = delete;
        Batch &operator=(const Batch &) = delete;

    private:
        LocalNotifications &m_notifications;
    };

    LocalNotifications();
    ~LocalNotifications() override;

    // Both replace a pending notification of the same identifier. A time that no day has is ignored.
    static void scheduleAfter(double seconds, const LocalNotification &notification);
    static void scheduleWeekly(const WeeklyTime &time, const LocalNotification &notification);
    // Both take away pending and delivered ones.
    static void remove(const QString &identifier);
    static void removeAll();

    // By identifier.
    static QList<Pending> pending();
    // Those delivered in this run that the user has not opened, oldest first.
    static QList<LocalNotification> delivered();
    // What a click on a delivered banner does.
    static void open(const QString &identifier);

    // Whether banners may show. A desktop asks for no permission, so this holds unless a test has taken
    // it away.
    static bool isAllowed();
    static void setAllowed(bool allowed);

    static int badge();
    static void setBadge(int count);

    // One fell due while the app is in the foreground. Its banner shows either way.
    Listeners<const LocalNotification &> presented;
    Listeners<const LocalNotification &> opened;

private:
    void add(const Pending &pending);
    void changed();
    void arm();
    void deliverDue();
    void deliver(const LocalNotification &notification);
    void withdraw(const QString &identifier);
    DesktopNotifier &desktop();

    QMap<QString, Pending> m_pending;
    QList<LocalNotification> m_delivered;
    bool m_allowed = true;
    int m_badge = 0;
    Timer m_timer;
    int m_batches = 0;
    bool m_changedInBatch = false;
    std::unique_ptr<DesktopNotifier> m_desktop;
};
