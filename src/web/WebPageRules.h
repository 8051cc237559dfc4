// The web page screen's rules that need no page: which address earns what, the script bridge's page
// side, and how a page's calls are read.
#pragma once

#include "platform/core/Value.h"

#include <QUrl>

#include <optional>

namespace webpage {

// The address with "user_id" added to its query, as the service's pages expect it.
QString withUserId(const QString &address, const QString &userId);
// The login id, or "0" for nobody.
QString currentUserId();

// The page side of the bridge, for every document of the screen. It defines window.TavroBridge only on
// the service's own hosts and on the shop's; the screen checks the origin of each message again.
QString bridgeScript();
// Whether a page of that origin may talk to the screen.
bool mayUseBridge(const QUrl &origin);
// The script that hands `data` to the page function `name` through the bridge. Both go in as JSON.
QString pageCall(const QString &name, const Value &data);

// A page's call: {"handler": NAME, "data": {...}}.
struct PageCall {
    QString handler;
    Value data;
};
std::optional<PageCall> readCall(const Value &message);

// The id in "a=1&KEY=ID&...": the first part that begins with the key and has an "=" gives the text
// after its first "=", up to the next one.
QString idFromParams(const QString &params, const QString &key);

} // namespace webpage
