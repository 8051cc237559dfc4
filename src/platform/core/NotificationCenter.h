// Named events inside the app, delivered at once and in the order in which their observers came.
#pragma once

#include "platform/core/Listeners.h"
#include "platform/core/Value.h"

#include <QHash>

#include <any>

struct Notification {
    Value object;
    Value userInfo;
    // What is not plain data, such as a shared record; read it with get().
    std::any payload;
    // Set where an event concerns one page only, which its observers then compare.
    const Owner *scope = nullptr;

    // The payload if it is a T, else an empty T.
    template <class T>
    T get() const
    {
        const T *content = std::any_cast<T>(&payload);
        return content ? *content : T();
    }
};

class NotificationCenter
{
public:
    // The observer stays until its owner goes.
    static void observe(const QString &name, Callback<const Notification &> observer);
    static void post(const QString &name, const Notification &notification = {});

private:
    QHash<QString, Listeners<const Notification &>> m_observers;
};
