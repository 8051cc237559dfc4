// Decides what kind of address a URL is, by its parsed scheme and host and never by its text.
#pragma once

#include <QUrl>

namespace addresses {

// The user-defaults key under which a developer can replace the deployment's API host.
inline constexpr char apiHostKey[] = "host";
// That replacement if there is one, else the deployment's.
QString apiHost();

// http or https, with a host. The tests below are all false for anything else. Inline, so that the
// plugins, which link nothing of the app, ask the same question.
inline bool isHttp(const QUrl &url)
{
    return url.isValid() && (url.scheme() == "http" || url.scheme() == "https") && !url.host().isEmpty();
}
// The same scheme, host and port.
bool isSameOrigin(const QUrl &one, const QUrl &other);
// On the API host's origin.
bool isApi(const QUrl &url);
// On the API host, or on one of the deployment's own domains or below it.
bool isOwn(const QUrl &url);
// On one of the deployment's shop domains or below it.
bool isShop(const QUrl &url);
bool isLoopback(const QUrl &url);

// A value set into an address as one path segment or one query value, percent-encoded: no '/', '?',
// '#', '&' or '=' in it can change where the address leads.
QString urlPart(const QString &value);

} // namespace addresses
