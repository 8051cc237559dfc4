/*
 * Collects the features named in list.inc and sends each request to the first one that has an API,
 * file or page for its path. APIs and pages run inside a database transaction with the reader
 * already identified. Exceptions are the way out of a handler: respond turns a Refusal into a JSON
 * code and message, and other standard exceptions into a status 500.
 */
#include "sandbox/core/Backend.h"

#include "sandbox/core/Signature.h"

#include <QUrl>

#include <algorithm>

namespace sandbox {

// The list is included twice with different meanings: here an entry X declares addX, and in the
// constructor it becomes add("X", addX).
#define FEATURE(name) void add##name(Feature &feature);
#include "sandbox/features/list.inc"
#undef FEATURE

namespace {

// With several matching patterns the first in the map's key order wins. The result points into the
// map.
template <class Handler>
const Handler *handlerFor(const std::map<QString, Handler> &handlers, const QString &path)
{
    for (const auto &[pattern, handler] : handlers)
        if (pathMatches(pattern, path))
            return &handler;
    return nullptr;
}

} // namespace

Backend::Backend(const QString &databasePath, const QJsonObject &deployment)
    : m_deployment(deployment), m_database(databasePath)
{
    m_database.transaction([this] {
        m_database.script("CREATE TABLE IF NOT EXISTS installed_features (name TEXT PRIMARY KEY)");
#define FEATURE(name) add(#name, add##name);
#include "sandbox/features/list.inc"
#undef FEATURE
    });
}

void Backend::add(const QString &name, void (*describe)(Feature &))
{
    Feature &feature = m_features.emplace_back();
    describe(feature);
    // The insert changes no row when the name is already there, so the steps run once per
    // database, while describe runs at every start because the handlers live in memory.
    if (m_database.execute("INSERT OR IGNORE INTO installed_features VALUES (?)", {name}) > 0)
        for (const Feature::Step &step : feature.m_steps)
            step(m_database);
}

Response Backend::respond(const Request &request)
{
    try {
        return route(request);
    } catch (const Refusal &refusal) {
        return Response::json({{"code", refusal.code}, {"msg", refusal.message}});
    } catch (const std::exception &error) {
        qWarning("sandbox: %s failed: %s", qUtf8Printable(request.path), error.what());
        return {.body = error.what(), .status = 500, .contentType = "text/plain"};
    }
}

Response Backend::route(const Request &request)
{
    if (pathMatches("*", request.path)) {
        // The shop and somebody else's site know nothing of the service's calls.
        if (request.address != QUrl(m_deployment["api_host"].toString()).host())
            return Response::notFound();
        // A page of the service's, named as it stands, may lie among its calls; a page is asked for unsigned.
        const bool isPage = std::ranges::any_of(
            m_features, [&](const Feature &feature) { return feature.m_pages.contains(request.path); });
        if (!request.isSigned && !isPage)
            throw Refusal{"签名错误", "401"};
    }
    // Features are tried in list order. Within one, an API must match the path exactly and comes
    // before files and pages, which match by pattern.
    for (const Feature &feature : m_features) {
        if (const auto api = feature.m_apis.find(request.path); api != feature.m_apis.end())
            return Response::json(callApi(api->second, request));
        if (const auto *file = handlerFor(feature.m_files, request.path))
            return (*file)(request);
        if (const auto *page = handlerFor(feature.m_pages, request.path)) {
            Response response;
            m_database.transaction([&] {
                Call call(request, m_database, m_deployment, readerOf(request));
                response = (*page)(call);
            });
            return response;
        }
    }
    return Response::notFound();
}

QJsonObject Backend::callApi(const Feature::Api &api, const Request &request)
{
    QJsonObject reply;
    m_database.transaction([&] {
        Call call(request, m_database, m_deployment, readerOf(request));
        // Access is checked in the same transaction as the handler, and the refusal leaves through
        // it to respond.
        if (api.access == Feature::Access::Reader && call.me.isEmpty())
            throw Refusal{"登录已失效，请重新登录", "403"};
        reply = merged({{"code", "1"}, {"msg", "成功"}}, api.handler(call));
    });
    return reply;
}

// The reader whom the request names, if it carries that reader's token.
QString Backend::readerOf(const Request &request)
{
    // The field user_id takes precedence; the header is read only as its fallback.
    const QString id = request.fields.value("user_id", request.header("X-TR-uid"));
    // A wrong token is no error here: the caller merely counts as nobody, and callApi refuses only
    // where a reader is required.
    if (request.header("X-TR-USER-TOKEN") != userToken(id, m_deployment))
        return {};
    return m_database.text("SELECT id FROM readers WHERE id = ?", {id});
}

} // namespace sandbox
