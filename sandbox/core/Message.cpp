#include "sandbox/core/Message.h"

#include <QJsonDocument>

namespace sandbox {

Response Response::json(const QJsonObject &object)
{
    return {.body = QJsonDocument(object).toJson(QJsonDocument::Compact)};
}

Response Response::html(const QString &page)
{
    return {.body = page.toUtf8(), .contentType = "text/html; charset=utf-8"};
}

Response Response::notFound()
{
    return {.body = "Not found", .status = 404, .contentType = "text/plain"};
}

bool pathMatches(const QString &pattern, const QString &path)
{
    const QString whole = pattern.startsWith('/') ? pattern : "/m/" + pattern;
    return whole.endsWith('*') ? path.startsWith(whole.chopped(1)) : path == whole;
}

} // namespace sandbox
