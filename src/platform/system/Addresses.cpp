/*
 * Sorts URLs by comparing their parsed parts with the API host and the deployment's domains. The
 * API host is looked up on each call, so a changed user default counts from the next test on.
 */
#include "platform/system/Addresses.h"

#include "platform/core/Environment.h"
#include "platform/system/UserDefaults.h"

#include <arpa/inet.h>

namespace addresses {

namespace {

int portOf(const QUrl &url)
{
    return url.port(url.scheme() == "https" ? 443 : 80);
}

bool isWithin(const QUrl &url, const QStringList &domains)
{
    const QString host = url.host();
    // The added dot keeps to whole labels: for "a.test", "x.a.test" matches and "xa.test" does
    // not.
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
    // Testing one is enough, as the other must have an equal scheme and host.
    return isHttp(one) && one.scheme() == other.scheme() && one.host() == other.host() &&
           portOf(one) == portOf(other);
}

bool isApi(const QUrl &url)
{
    return isSameOrigin(url, QUrl(apiHost()));
}

bool isOwn(const QUrl &url)
{
    // Unlike isApi(), this ignores the port and whether it is http or https.
    return (isHttp(url) && url.host() == QUrl(apiHost()).host()) ||
           isWithin(url, app()->deployment().ownDomains);
}

bool isShop(const QUrl &url)
{
    return isWithin(url, app()->deployment().shopDomains);
}

// QUrl gives an IPv6 host without its brackets, and an IPv4 one in full: 127.1 reads as 127.0.0.1.
bool isLoopback(const QUrl &url)
{
    if (!isHttp(url))
        return false;
    const QString host = url.host();
    if (host == "localhost")
        return true;
    const QByteArray text = host.toLatin1();
    in_addr v4{};
    if (inet_pton(AF_INET, text.constData(), &v4) == 1)
        return ntohl(v4.s_addr) >> 24 == 127;
    in6_addr v6{};
    if (inet_pton(AF_INET6, text.constData(), &v6) == 1)
        return IN6_IS_ADDR_LOOPBACK(&v6) || (IN6_IS_ADDR_V4MAPPED(&v6) && v6.s6_addr[12] == 127);
    return false;
}

} // namespace addresses
