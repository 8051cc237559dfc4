// Schedules the two weekly reading reminders and one-off reminders, and keeps the reminder file.
#pragma once

#include "platform/core/Owner.h"
#include "platform/core/Value.h"

#include <optional>

// A reminder record is {"apm": "am" or "pm", "time": "7:05", "week": seven flags from Monday,
// "isOn": "1" or "0", "content", "sound", "key"}. It is also the user info of its notifications.
// The file is read once; changes reach it together, once the running handler has returned, and only
// when they leave it different from what it holds.
class NotificationManage : public Owner
{
public:
    ~NotificationManage() override;

    static NotificationManage &shareNotificationManage();

    // Entry 0 is the morning reminder, entry 1 the evening one; each holds its record once per weekday.
    List getAllNotification() const;
    // Schedules the record in place of the entry at the index, or as a further entry.
    void creatNotificationIndex(std::optional<int> index, const Value &record);
    // Cancels an entry's notifications and marks it off.
    void removeUserNotificationIndex(int index);
    // Notifies once, with a reminder record or a push payload.
    void remindAfterTenMinuteWithDictionary(const Value &content, double delaySeconds);
    // Everything, one-off reminders too, and an empty file: for a logout.
    void removeAll();
    // The weekly reminders of both kinds and the file's entries, leaving one-off reminders due: for a
    // rebuild of both entries.
    void removeWeeklyReminders();

private:
    List &entries() const;
    void store(const List &entries);
    void save();

    mutable std::optional<List> m_entries; // Read on first use.
    mutable List m_saved;                  // What the file holds.
    bool m_saving = false;
};
