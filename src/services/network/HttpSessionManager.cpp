/*
 * Turns a path or address and its fields into an HTTP request, and the response into one call of
 * either success or fail. Each kind of request ends in send(), which passes the response on to
 * decode(). Requests that carry the common headers first wait for Secrets and only then read the
 * login and the token, so both are current when the wait ends.
 */
#include "services/network/HttpSessionManager.h"

#include "platform/core/Background.h"
#include "platform/core/Clock.h"
#include "platform/core/Environment.h"
#include "platform/system/Addresses.h"
#include "platform/system/Device.h"
#include "platform/system/HttpClient.h"
#include "platform/system/Secrets.h"
#include "services/bridges/PushClientId.h"
#include "services/session/SaveInfo.h"

#include <QBuffer>

namespace {

// The leading slash replaces whatever path the host address has: "home" becomes /m/home at its
// root.
QUrl apiUrl(const QString &path)
{
    return QUrl(SaveInfo::getHost()).resolved(QUrl("/m/" + path));
}

void decode(const HttpResponse &response, const ReplyCallback &success, const FailureCallback &fail)
{
    if (!response.ok())
        return fail({.error = response.errorText.isEmpty() ? "The request failed" : response.errorText});
    // This comes before the content type check, so a reply without a body needs no accepted type;
    // a single space counts as no body.
    if (response.body.isEmpty() || response.body == " ")
        return success({});

    // text/html is accepted too, but such a body must still parse as JSON below; a real HTML page
    // ends in the last failure.
    const QStringList acceptedTypes = {"application/json", "text/json", "text/javascript", "text/html"};
    if (!acceptedTypes.contains(response.contentType()))
        return fail({.error = "The reply has the content type " + response.contentType()});
    if (const std::optional<Value> reply = Value::fromJson(response.body))
        return success(*reply);
    fail({.error = "The reply is not JSON"});
}

void send(HttpRequest request, const HttpHeaders &headers, const ReplyCallback &success,
          const FailureCallback &fail)
{
    request.headers = headers;
    HttpClient::send(request,
                     {app(), [=](const HttpResponse &response) { decode(response, success, fail); }});
}

QList<HttpFilePart> jpegParts(const QList<QImage> &images, const QString &key)
{
    QList<HttpFilePart> parts;
    for (const QImage &image : images)
        parts.append({key, QString("the%1image.jpeg").arg(parts.size()), "image/jpeg", jpegBytes(image, 50)});
    return parts;
}

} // namespace

HttpHeaders HttpSessionManager::commonHeaders()
{
    HttpHeaders headers = {
        {"client_id", pushClientId().toUtf8()},
        {"X-TR-os", "ios"},
        {"sdk", device::systemVersion().toUtf8()},
        {"X-TR-soft", app()->deployment().appVersion.toUtf8()},
        {"X-TR-USER-TOKEN", SaveInfo::getUserToken().toUtf8()},
    };
    // Before login the header is left out rather than sent empty.
    if (const QString loginId = SaveInfo::getLoginID(); !loginId.isEmpty())
        headers.insert("X-TR-uid", loginId.toUtf8());
    return headers;
}

// At start the user's token may still be on its way from the keychain, and a request sent before it
// came would go out in no one's name: the service's requests wait for it, at most as long as the
// secrets wait for the keychain.
void HttpSessionManager::postRequest(const QString &path, const Dict &fields, ReplyCallback success,
                                     FailureCallback fail)
{
    Secrets::whenReady(
        {app(), [=] { send(HttpRequest::postForm(apiUrl(path), fields), commonHeaders(), success, fail); }});
}

void HttpSessionManager::postParts(const QString &path, const Dict &fields,
                                   std::function<QList<HttpFilePart>()> parts, ReplyCallback success,
                                   FailureCallback fail)
{
    Secrets::whenReady({app(), [=] {
                            // The headers are read before the parts are made, so that they name the user
                            // for whom the fields were signed.
                            const auto upload = [=, url = apiUrl(path),
                                                 headers = commonHeaders()](const QList<HttpFilePart> &made) {
                                send(HttpRequest::postMultipart(url, fields, made), headers, success, fail);
                            };
                            Background::run<QList<HttpFilePart>>(parts, {app(), upload});
                        }});
}

void HttpSessionManager::postImages(const QString &path, const Dict &fields, const QList<QImage> &images,
                                    const QString &key, ReplyCallback success, FailureCallback fail)
{
    // The closure holds its own list of images, because it runs after this call has returned.
    postParts(
        path, fields, [images, key] { return jpegParts(images, key); }, std::move(success), std::move(fail));
}

void HttpSessionManager::getRequest(const QString &address, const Dict &query, ReplyCallback success,
                                    FailureCallback fail)
{
    const QUrl url(address);
    // Other hosts get no headers, since those name the user, and so there is no need to wait for
    // the token.
    if (!addresses::isApi(url))
        return send(HttpRequest::get(url, query), {}, success, fail);
    Secrets::whenReady({app(), [=] { send(HttpRequest::get(url, query), commonHeaders(), success, fail); }});
}

// An image that cannot be encoded, such as a null one, gives empty bytes.
QByteArray jpegBytes(const QImage &image, int quality)
{
    QBuffer buffer;
    image.save(&buffer, "JPEG", quality);
    return buffer.data();
}
