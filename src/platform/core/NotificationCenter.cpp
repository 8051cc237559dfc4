/*
 * Files observers by event name in the one shared instance.
 */
#include "platform/core/NotificationCenter.h"

#include "platform/core/Environment.h"

void NotificationCenter::observe(const QString &name, Callback<const Notification &> observer)
{
    shared<NotificationCenter>().m_observers[name].add(std::move(observer));
}

void NotificationCenter::post(const QString &name, const Notification &notification)
{
    // A name without observers yields an empty list and adds no entry.
    shared<NotificationCenter>().m_observers.value(name).notify(notification);
}
