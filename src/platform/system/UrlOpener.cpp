/*
 * Passes web and mail addresses to the desktop, or keeps them in a list when Qt runs on its
 * "offscreen" platform.
 */
#include "platform/system/UrlOpener.h"

#include "platform/core/Environment.h"
#include "platform/system/Addresses.h"
#include "platform/system/OutsideCalls.h"

#include <QDesktopServices>
#include <QGuiApplication>

bool UrlOpener::open(const QUrl &url)
{
    if (!addresses::isHttp(url) && url.scheme() != "mailto")
        return false;
    // Recorded before the platform is checked, so launched and listed addresses both appear.
    OutsideCalls::record("desktop", "openUrl", {{"url", url.toString()}});
    if (QGuiApplication::platformName() != "offscreen")
        return QDesktopServices::openUrl(url);
    shared<UrlOpener>().m_recorded.append(url);
    return true;
}

QList<QUrl> UrlOpener::recorded()
{
    return shared<UrlOpener>().m_recorded;
}
