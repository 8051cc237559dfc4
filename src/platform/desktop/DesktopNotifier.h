// Shows banners and the launcher's badge through the desktop's session bus; does nothing without one.
#pragma once

#include "platform/core/Callback.h"

#include <QHash>
#include <QObject>

// A Qt object of its own, because a signal from the bus can only be delivered to a slot.
class DesktopNotifier : public QObject
{
    Q_OBJECT

public:
    explicit DesktopNotifier(Callback<const QString &> onClicked);

    void show(const QString &identifier, const QString &title, const QString &body);
    void close(const QString &identifier);
    void setBadge(int count);

private Q_SLOTS:
    void takeClick(uint number);

private:
    Callback<const QString &> m_onClicked;
    // The numbers that the desktop gave the banners; 0 until it has answered.
    QHash<QString, uint> m_numbers;
};
