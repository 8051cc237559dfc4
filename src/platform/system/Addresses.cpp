#include "platform/system/Addresses.h"

#include "platform/core/Environment.h"
#include "platform/system/UserDefaults.h"

#include <QHostAddress>

namespace addresses {

namespace {

int portOf(const QUrl &url)
{
    return url.port(url.scheme() == "https" ? 443 : 80);
}

bool isWithin(const QUrl &url, const QStringList &domains)
{
    const QString host = url.host();
    return isHttp(url) && std::ranges::any_of(domains, [&](const QString &domain) {
               return host == domain || host.endsWith('.' + domain);
           });
}

} // namespace

QString urlPart(const QString &value)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(value));
}

QString apiHost()
{
    const QString replacement = UserDefaults::get(apiHostKey).text();
    return replacement.isEmpty() ? app()->deployment().apiHost : replacement;
}

bool isSameOrigin(const QUrl &one, const QUrl &other)
{
    return isHttp(one) && one.scheme() == other.scheme() && one.host() == other.host() &&
           portOf(one) == portOf(other);
}

bool isApi(const QUrl &url)
{
    return isSameOrigin(url, QUrl(apiHost()));
}

bool isOwn(const QUrl &url)
{
    return (isHttp(url) && url.host() == QUrl(apiHost()).host()) ||
           isWithin(url, app()->deployment().ownDomains);
}

bool isShop(const QUrl &url)
{
    return isWithin(url, app()->deployment().shopDomains);
}

bool isLoopback(const QUrl &url)
{
    return isHttp(url) && (url.host() == "localhost" || QHostAddress(url.host()).isLoopback());
}

} // namespace addresses
