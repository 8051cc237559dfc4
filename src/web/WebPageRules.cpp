/*
 * Builds the scripts and addresses that the web screen sends out and reads what pages send back,
 * without touching a view. The host list is enforced twice: bridgeScript writes it into the page
 * script, and mayUseBridge tests the origin on the app's side, so a change to the allowed hosts
 * must keep both in step. Calls to a page go through pageCall to the bridge's receive function,
 * and calls from a page come in through readCall.
 */
#include "web/WebPageRules.h"

#include "platform/core/Environment.h"
#include "platform/system/Addresses.h"
#include "services/session/SaveInfo.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace webpage {

namespace {

// %1 is {"exact": [hosts], "within": [domains]}. The page's location cannot lie about its host, so a
// foreign document never sees the bridge; the screen still checks every message that comes.
const char *const bridgeSource = R"JS(
(function () {
    'use strict';
    const hosts = %1;
    const host = location.hostname;
    const allowed = (location.protocol === 'http:' || location.protocol === 'https:') &&
        (hosts.exact.includes(host) ||
         hosts.within.some(function (domain) { return host === domain || host.endsWith('.' + domain); }));
    if (!allowed || window.TavroBridge)
        return;
    const handlers = {};
    let waiting = [];
    function find(name) {
        if (Object.prototype.hasOwnProperty.call(handlers, name))
            return handlers[name];
        return typeof window[name] === 'function' ? window[name] : null;
    }
    function deliver(name, data) {
        const handler = find(name);
        if (!handler)
            return false;
        try {
            handler(data);
        } catch (error) {
            console.error(error);
        }
        return true;
    }
    function flush() {
        waiting = waiting.filter(function (call) { return !deliver(call[0], call[1]); });
    }
    Object.defineProperty(window, 'TavroBridge', {
        value: Object.freeze({
            callHandler: function (name, data) {
                const detail = JSON.stringify({handler: String(name), data: data === undefined ? null : data});
                document.dispatchEvent(new CustomEvent('tavro-message', {detail: detail}));
            },
            registerHandler: function (name, handler) {
                handlers[name] = handler;
                flush();
            },
            receive: function (name, data) {
                if (!deliver(name, data))
                    waiting.push([name, data]);
            },
        }),
    });
    document.addEventListener('DOMContentLoaded', flush);
    window.addEventListener('load', flush);
})();
)JS";

// JSON as script text; the two line separators that older script parsers refuse are escaped.
QString scriptJson(const QJsonValue &value)
{
    // QJsonDocument takes an array or an object, not a bare value, so the value is wrapped in an
    // array and the caller has to unwrap it with [0].
    QString json = QString::fromUtf8(QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact));
    json.replace(QChar(0x2028), "\\u2028").replace(QChar(0x2029), "\\u2029");
    return json;
}

} // namespace

QString withUserId(const QString &address, const QString &userId)
{
    // This test must come before the next, which also matches a trailing "?". For user 7, "a?"
    // gives "a?user_id=7", "a?x=1" gives "a?x=1&user_id=7" and "a" gives "a?user_id=7".
    if (address.endsWith('?'))
        return address + "user_id=" + userId;
    if (address.contains('?'))
        return address + "&user_id=" + userId;
    return address + "?user_id=" + userId;
}

QString currentUserId()
{
    const QString id = SaveInfo::isLogin() ? SaveInfo::getLoginID() : QString();
    return id.isEmpty() ? "0" : id;
}

QString bridgeScript()
{
    QJsonArray within;
    for (const QString &domain : app()->deployment().ownDomains + app()->deployment().shopDomains)
        within.append(domain);
    // The API host must match exactly, while the listed domains also admit their subdomains.
    const QJsonObject hosts{{"exact", QJsonArray{QUrl(addresses::apiHost()).host()}}, {"within", within}};
    // arg replaces every "%1", so the script text may hold that marker just where the host list
    // belongs.
    return QString(bridgeSource).arg(QString::fromUtf8(QJsonDocument(hosts).toJson(QJsonDocument::Compact)));
}

bool mayUseBridge(const QUrl &origin)
{
    return addresses::isOwn(origin) || addresses::isShop(origin);
}

QString pageCall(const QString &name, const Value &data)
{
    // Name and data travel as JSON, so quotes in them cannot break the script. For "iosOrAndroid"
    // and "ios" the argument is [["iosOrAndroid","ios"]][0], which apply spreads into receive's
    // two parameters.
    const auto json = QJsonDocument::fromJson(Value(List{name, data}).toJson());
    return QString("window.TavroBridge && window.TavroBridge.receive.apply(null, %1[0]);")
        .arg(scriptJson(json.array()));
}

std::optional<PageCall> readCall(const Value &message)
{
    // Only the handler name is checked here; each handler has to cope with absent or odd data.
    if (!message.isDict() || !message["handler"].isText())
        return std::nullopt;
    return PageCall{message["handler"].text(), message["data"]};
}

QString idFromParams(const QString &params, const QString &key)
{
    for (const QString &part : params.split('&')) {
        if (!part.startsWith(key) || !part.contains('='))
            continue;
        // The first match ends the search even if its value is empty: "gd_id=&gd_id=5" gives an
        // empty id, and "gd_id=12=3" gives "12".
        return part.section('=', 1, 1);
    }
    return {};
}

} // namespace webpage
