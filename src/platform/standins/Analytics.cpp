/*
 * Turns analytics calls into entries in OutsideCalls under one service name, with the arguments as
 * the entry's fields. Nothing is kept between calls, so a page view's begin and end are separate
 * entries.
 */
#include "platform/standins/Analytics.h"

#include "platform/system/OutsideCalls.h"

namespace {
constexpr char service[] = "analytics";
}

void Analytics::startWithConfigure(const Config &config)
{
    // The entry holds the channel but not the app key.
    OutsideCalls::record(service, "start", {{"channelId", config.channelId}});
}

void Analytics::setAppVersion(const QString &version)
{
    OutsideCalls::record(service, "setAppVersion", {{"version", version}});
}

void Analytics::event(const QString &name, const QString &label)
{
    Dict arguments{{"name", name}};
    // Without a label the key itself is absent, not present with an empty text.
    if (!label.isEmpty())
        arguments.insert("label", label);
    OutsideCalls::record(service, "event", arguments);
}

void Analytics::beginLogPageView(const QString &name)
{
    OutsideCalls::record(service, "beginLogPageView", {{"name", name}});
}

void Analytics::endLogPageView(const QString &name)
{
    OutsideCalls::record(service, "endLogPageView", {{"name", name}});
}
