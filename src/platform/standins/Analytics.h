// Stands in for the analytics service, which counts events and page views.
#pragma once

#include <QString>

// Shows in OutsideCalls as the service "analytics": "event" with "name" (and "label"),
// "beginLogPageView" and "endLogPageView" with "name".
class Analytics
{
public:
    struct Config {
        QString appKey;
        QString channelId;
    };

    static void startWithConfigure(const Config &config);
    static void setAppVersion(const QString &version);

    static void event(const QString &name, const QString &label = {});
    static void beginLogPageView(const QString &name);
    static void endLogPageView(const QString &name);
};
