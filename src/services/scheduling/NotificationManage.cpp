/*
 * Keeps the reminder entries in memory and the system's scheduled notifications in step with them.
 * The list is reached through entries(), which loads the file on first use, and replaced through
 * store(), which defers save(). Scheduling and removal meet in the identifier, the "apm" text plus
 * the weekday number, such as "am0" for Monday morning, so both must build it the same way.
 */
#include "services/scheduling/NotificationManage.h"

#include "platform/core/Clock.h"
#include "platform/core/Environment.h"
#include "platform/system/LocalNotifications.h"
#include "platform/system/PropertyList.h"

#include <utility>

namespace {

QString reminderFile()
{
    return files::documentsPath("localNotification.plist");
}

QString weeklyIdentifier(const Value &record, int weekday)
{
    return record["apm"].text() + QString::number(weekday);
}

QString titleOf(const Value &record)
{
    return record["apm"].text() == "am" ? "早读提醒" : "晚读提醒";
}

void scheduleWeek(const Value &record)
{
    const QStringList time = record["time"].text().split(':');
    // A record that is off, or whose time has no colon, schedules nothing, though
    // creatNotificationIndex() still stores it.
    if (record["isOn"].text() != "1" || time.size() < 2)
        return;

    const int hour = int(Value(time[0]).integer());
    const int minute = int(Value(time[1]).integer());
    for (int weekday = 0; weekday < 7; ++weekday)
        if (record["week"][weekday].flag())
            LocalNotifications::scheduleWeekly(
                {Qt::DayOfWeek(Qt::Monday + weekday), hour, minute},
                {weeklyIdentifier(record, weekday), titleOf(record), record["content"].text(), record});
}

} // namespace

NotificationManage::~NotificationManage()
{
    // A save put off by store() may still be waiting; without this its changes would be lost.
    save();
}

NotificationManage &NotificationManage::shareNotificationManage()
{
    return shared<NotificationManage>();
}

List NotificationManage::getAllNotification() const
{
    return entries();
}

List &NotificationManage::entries() const
{
    if (!m_entries) {
        m_entries = propertyList::read(reminderFile()).list();
        m_saved = *m_entries;
    }
    return *m_entries;
}

void NotificationManage::store(const List &entries)
{
    this->entries() = entries;
    if (!std::exchange(m_saving, true))
        Clock::after(0, {this, &NotificationManage::save});
}

void NotificationManage::save()
{
    m_saving = false;
    if (!m_entries || *m_entries == m_saved)
        return;
    // After a failed write m_saved keeps the old contents, so the next save() tries again.
    if (propertyList::write(reminderFile(), *m_entries))
        m_saved = *m_entries;
    else
        qWarning("Cannot write the reminders to %s", qPrintable(reminderFile()));
}

void NotificationManage::creatNotificationIndex(std::optional<int> index, const Value &record)
{
    // Removal must come first: the new record can have the same identifiers, and removing
    // afterwards would cancel what was just scheduled.
    if (index)
        removeUserNotificationIndex(*index);
    scheduleWeek(record);

    List entries = getAllNotification();
    // Two empty entries hold the morning and evening places, so index 1 can be filled before index
    // 0.
    if (entries.isEmpty())
        entries = List(2, List());
    // One copy per weekday, as the position in this list serves as the weekday when the entry is
    // removed.
    const Value entry = List(record["week"].size(), record);
    if (index && *index >= 0 && *index < entries.size())
        entries[*index] = entry;
    else
        entries.append(entry);
    store(entries);
}

void NotificationManage::removeUserNotificationIndex(int index)
{
    List entries = getAllNotification();
    if (index < 0 || index >= entries.size())
        return;

    List records = entries[index].list();
    for (int weekday = 0; weekday < records.size(); ++weekday) {
        LocalNotifications::remove(weeklyIdentifier(records[weekday], weekday));
        records[weekday] = records[weekday].with("isOn", "0");
    }
    entries[index] = records;
    store(entries);
}

void NotificationManage::remindAfterTenMinuteWithDictionary(const Value &content, double delaySeconds)
{
    LocalNotification notification = {
        .identifier = "After10", .body = content["content"].text(), .userInfo = content};
    if (const QString apm = content["apm"].text(); apm == "am" || apm == "pm") {
        // The kind goes in front, giving "amAfter10" or "pmAfter10", so the two kinds differ from
        // each other and from a payload without one.
        notification.identifier.prepend(apm);
        notification.title = titleOf(content);
    }
    if (!content["push_header"].isEmpty())
        notification.title = content["push_header"].text();
    if (!content["push_title"].isEmpty())
        notification.body = content["push_title"].text();
    LocalNotifications::scheduleAfter(delaySeconds, notification);
}

void NotificationManage::removeAll()
{
    LocalNotifications::removeAll();
    store(List());
}

void NotificationManage::removeWeeklyReminders()
{
    // All fourteen identifiers are built here rather than taken from the entries, so notifications
    // that the file no longer lists are cancelled too.
    for (const char *apm : {"am", "pm"})
        for (int weekday = 0; weekday < 7; ++weekday)
            LocalNotifications::remove(apm + QString::number(weekday));
    store(List());
}
