/*
 * Keeps the scheduled notifications in a map by identifier, saves them in the user defaults and
 * shows each when its time comes. Changes to the map end in changed(), which saves it and sets the
 * one timer through arm(); the timer runs deliverDue(), which calls changed() again and so keeps
 * the cycle going. What has been shown is listed in m_delivered until it is opened, removed or
 * replaced. The static methods all work on the one shared instance.
 */
#include "platform/system/LocalNotifications.h"

#include "platform/core/Environment.h"
#include "platform/desktop/DesktopNotifier.h"
#include "platform/system/AppLifecycle.h"
#include "platform/system/UserDefaults.h"

#include <utility>

namespace {

using Pending = LocalNotifications::Pending;

constexpr char pendingKey[] = "pendingLocalNotifications";
// Timers stand still while the computer sleeps, and the time of day can be changed.
constexpr double longestWait = 60;

QDateTime nextOccurrence(const WeeklyTime &time)
{
    const QDateTime now = Clock::now();
    // The days until the wanted weekday, 0 to 6: from Wednesday (3) to Monday (1) it is (1 - 3 +
    // 7) % 7 = 5.
    QDate day = now.date().addDays((time.day - now.date().dayOfWeek() + 7) % 7);
    // Counted from the day's start where a change to summer time skips the minute.
    const auto moment = [&time](QDate on) {
        // Where the clock jumps from 2:00 to 3:00, 2:30 is 9000 seconds after midnight and so
        // becomes 3:30.
        const QDateTime exact(on, QTime(time.hour, time.minute));
        return exact.isValid() ? exact : on.startOfDay().addSecs(time.hour * 3600 + time.minute * 60);
    };
    // Today's time counts only while it is still ahead. The exact moment itself already gives next
    // week, so a notification just delivered is not due again at once.
    return moment(day) > now ? moment(day) : moment(day.addDays(7));
}

// The identifier is left out because it is the key under which this is stored. A weekly one stores
// its rule instead of a date, as the next date is worked out on reading.
Value toValue(const Pending &pending)
{
    const LocalNotification &content = pending.notification;
    Dict stored{{"title", content.title}, {"body", content.body}, {"userInfo", content.userInfo}};
    if (const auto &weekly = pending.weekly)
        stored["weekly"] = List{int(weekly->day), weekly->hour, weekly->minute};
    else
        stored["due"] = pending.due;
    return stored;
}

Pending fromValue(const QString &identifier, const Value &stored)
{
    Pending pending{
        .notification = {identifier, stored["title"].text(), stored["body"].text(), stored["userInfo"]},
        .due = stored["due"].date()};
    if (const Value weekly = stored["weekly"]; weekly.isList()) {
        // A stored day outside 1 to 7 is moved to the nearest valid one.
        const auto day = Qt::DayOfWeek(std::clamp<qint64>(weekly[0].integer(), Qt::Monday, Qt::Sunday));
        pending.weekly = WeeklyTime{day, int(weekly[1].integer()), int(weekly[2].integer())};
        pending.due = nextOccurrence(*pending.weekly);
    }
    return pending;
}

} // namespace

// While a batch lives, the map changes at once but saving and the timer wait. Batches may nest;
// the last to go calls changed() once, and only if something changed.
LocalNotifications::Batch::Batch() : m_notifications(shared<LocalNotifications>())
{
    ++m_notifications.m_batches;
}

LocalNotifications::Batch::~Batch()
{
    if (--m_notifications.m_batches == 0 && std::exchange(m_notifications.m_changedInBatch, false))
        m_notifications.changed();
}

LocalNotifications::LocalNotifications()
{
    const Dict stored = UserDefaults::get(pendingKey).dict();
    const QDateTime now = Clock::now();
    // A single notification whose time passed while the app was not running is dropped. A weekly
    // one has just been given its next date.
    for (const auto &[identifier, entry] : stored.asKeyValueRange())
        if (const Pending pending = fromValue(identifier, entry); pending.due > now)
            m_pending.insert(identifier, pending);
    arm();
}

LocalNotifications::~LocalNotifications() = default;

void LocalNotifications::scheduleAfter(double seconds, const LocalNotification &notification)
{
    // An identifier that is already pending is replaced, not added a second time.
    shared<LocalNotifications>().add({notification, Clock::now().addMSecs(qRound64(seconds * 1000))});
}

void LocalNotifications::scheduleWeekly(const WeeklyTime &time, const LocalNotification &notification)
{
    // A time that does not exist, such as 24:00, is ignored without notice.
    if (QTime::isValid(time.hour, time.minute, 0))
        shared<LocalNotifications>().add({notification, nextOccurrence(time), time});
}

void LocalNotifications::remove(const QString &identifier)
{
    LocalNotifications &self = shared<LocalNotifications>();
    // Takes it off the desktop if it is shown, and below also stops it from coming, or coming
    // again.
    self.withdraw(identifier);
    self.m_pending.remove(identifier);
    self.changed();
}

void LocalNotifications::removeAll()
{
    LocalNotifications &self = shared<LocalNotifications>();
    // delivered() returns a copy, so withdraw() can shorten the real list during the loop.
    for (const LocalNotification &notification : delivered())
        self.withdraw(notification.identifier);
    self.m_pending.clear();
    self.changed();
}

QList<Pending> LocalNotifications::pending()
{
    return shared<LocalNotifications>().m_pending.values();
}

QList<LocalNotification> LocalNotifications::delivered()
{
    return shared<LocalNotifications>().m_delivered;
}

void LocalNotifications::open(const QString &identifier)
{
    // A copy, which keeps `found` valid after withdraw() has removed the entry from m_delivered.
    const QList<LocalNotification> candidates = delivered();
    const auto found = std::ranges::find(candidates, identifier, &LocalNotification::identifier);
    if (found == candidates.end())
        return;
    LocalNotifications &self = shared<LocalNotifications>();
    self.withdraw(identifier);
    shared<AppLifecycle>().raise();
    // Comes after raise(), so that listeners act when the window has already been asked to the
    // front.
    self.opened.notify(*found);
}

bool LocalNotifications::isAllowed()
{
    return shared<LocalNotifications>().m_allowed;
}

void LocalNotifications::setAllowed(bool allowed)
{
    shared<LocalNotifications>().m_allowed = allowed;
}

int LocalNotifications::badge()
{
    return shared<LocalNotifications>().m_badge;
}

void LocalNotifications::setBadge(int count)
{
    LocalNotifications &self = shared<LocalNotifications>();
    // The desktop is told only of a real change; setting the same count again does nothing.
    if (std::exchange(self.m_badge, count) != count)
        self.desktop().setBadge(count);
}

void LocalNotifications::add(const Pending &pending)
{
    m_pending.insert(pending.notification.identifier, pending);
    changed();
}

void LocalNotifications::changed()
{
    // The timer is not set anew either, so what is added in a batch is armed when the batch ends.
    if (m_batches > 0) {
        m_changedInBatch = true;
        return;
    }
    Dict stored;
    for (const Pending &pending : std::as_const(m_pending))
        stored.insert(pending.notification.identifier, toValue(pending));
    UserDefaults::set(pendingKey, stored.isEmpty() ? Value() : stored);
    arm();
}

void LocalNotifications::arm()
{
    if (m_pending.isEmpty()) {
        m_timer.stop();
        return;
    }
    const QDateTime now = Clock::now();
    // A notification due in 150 seconds is reached by waits of 60, 60 and 30. After each,
    // deliverDue() compares with the clock again, so a sleep or a changed time delays it by
    // little.
    double wait = longestWait;
    for (const Pending &pending : std::as_const(m_pending))
        wait = std::min(wait, double(now.msecsTo(pending.due)) / 1000);
    m_timer.startOnce(wait, {this, &LocalNotifications::deliverDue});
}

void LocalNotifications::deliverDue()
{
    QList<LocalNotification> due;
    // values() is a copy, so entries can be changed and removed in the loop.
    for (const Pending &pending : m_pending.values()) {
        if (pending.due > Clock::now())
            continue;
        due.append(pending.notification);
        if (pending.weekly)
            m_pending[pending.notification.identifier].due = nextOccurrence(*pending.weekly);
        else
            m_pending.remove(pending.notification.identifier);
    }
    // Saved before anything is shown, so that a listener of `presented` that schedules or removes
    // finds the map up to date.
    changed();
    for (const LocalNotification &notification : due)
        deliver(notification);
}

void LocalNotifications::deliver(const LocalNotification &notification)
{
    // Checked only here: while not allowed, single notifications are used up unseen and weekly
    // ones move on to their next date.
    if (!m_allowed)
        return;
    // Keeps at most one entry for an identifier in m_delivered, as when a weekly one comes again.
    withdraw(notification.identifier);
    m_delivered.append(notification);
    desktop().show(notification.identifier, notification.title, notification.body);
    // Listeners hear of it only while the app is in the foreground.
    if (!shared<AppLifecycle>().isInBackground())
        presented.notify(notification);
}

void LocalNotifications::withdraw(const QString &identifier)
{
    // The desktop is asked to close only what was shown, which also avoids creating the notifier
    // for nothing.
    if (m_delivered.removeIf([&](const LocalNotification &each) { return each.identifier == identifier; }) >
        0)
        desktop().close(identifier);
}

DesktopNotifier &LocalNotifications::desktop()
{
    // Created at first use. A click on a shown notification comes back through its callback to
    // open().
    if (!m_desktop)
        m_desktop = std::make_unique<DesktopNotifier>(
            Callback<const QString &>(this, [](const QString &identifier) { open(identifier); }));
    return *m_desktop;
}
