/*
 * Signs the parameters of a request, sends it through HttpSessionManager and sorts the reply by
 * its code. Each POST takes its fields from signedFields(), and the callers differ in how they
 * wrap the two callbacks: plainEnvelope() or uploadEnvelope() around success judges the code, and
 * withNetworkMessage() around fail adds a message for transport failures. An envelope calls the
 * unwrapped fail, so a refusal by the backend does not also bring up the network message.
 */
#include "services/network/NetWorkTools.h"

#include "foundation/text/Digests.h"
#include "foundation/widgets/Messages.h"
#include "platform/core/Clock.h"
#include "platform/core/Environment.h"
#include "services/network/Compare.h"
#include "services/network/HttpSessionManager.h"
#include "services/session/SaveInfo.h"

#include <QGuiApplication>

namespace {

// The backend expects this word where a value is missing.
QString textOrNull(const Value &value)
{
    return value.isNull() ? "(null)" : value.text();
}

Dict signedFields(const QString &path, const Dict &parameters)
{
    // Null parameters are left out, and lists and dictionaries travel as JSON text, since a form
    // field holds only text.
    Dict fields;
    for (const auto &[name, value] : parameters.asKeyValueRange())
        if (!value.isNull())
            fields.insert(name, value.isList() || value.isDict() ? QString::fromUtf8(value.toJson())
                                                                 : value.text());

    fields.insert("soft", app()->deployment().appVersion);
    fields.insert("os", "ios");
    if (SaveInfo::isLogin())
        fields.insert("user_id", SaveInfo::getLoginID());
    // The token goes in last because it is computed over all the fields above.
    fields.insert("token", NetWorkTools::getToken(fields, SaveInfo::getHost() + "/m/" + path));
    return fields;
}

ReplyCallback plainEnvelope(const ReplyCallback &success, const FailureCallback &fail)
{
    return {app(), [=](const Value &reply) {
                // A reply without a code becomes "(null)", which matches neither success nor 999
                // and so fails with that text as its code.
                const QString code = textOrNull(reply["code"]);
                if (code == "1" || code == "302")
                    return success(reply);
                if (code == "999")
                    return hud::show("您需要升级才能继续使用");
                fail({.code = code});
                if (const Value message = reply["msg"]; message.isText() && !message.isEmpty())
                    hud::show(message.text());
            }};
}

ReplyCallback uploadEnvelope(const ReplyCallback &success, const FailureCallback &fail)
{
    return {app(), [=](const Value &reply) {
                if (isSuccess(reply))
                    return success(reply);
                // The failure is empty, so isTransport() is false and the caller can tell a
                // refusal from a lost connection.
                fail({});
                hud::show(reply["msg"].text());
            }};
}

FailureCallback withNetworkMessage(const FailureCallback &fail)
{
    return {app(), [=](const RequestFailure &failure) {
                fail(failure);
                hud::show("您的网络不给力");
            }};
}

void uploadPlainForm(const QString &path, const Dict &parameters, const ReplyCallback &success,
                     const FailureCallback &fail)
{
    NetWorkTools::postRequestCode(path, parameters, uploadEnvelope(success, fail), withNetworkMessage(fail));
}

} // namespace

void NetWorkTools::postRequest(const QString &path, const Dict &parameters, ReplyCallback success,
                               FailureCallback fail)
{
    postRequestCode(path, parameters, plainEnvelope(success, fail), fail);
}

void NetWorkTools::postForm(const QString &path, const Dict &parameters, ReplyCallback success,
                            FailureCallback fail)
{
    postRequestCode(path, parameters, plainEnvelope(success, fail), withNetworkMessage(fail));
}

void NetWorkTools::postRequestCode(const QString &path, const Dict &parameters, ReplyCallback success,
                                   FailureCallback fail)
{
    HttpSessionManager::postRequest(path, signedFields(path, parameters), std::move(success),
                                    std::move(fail));
}

void NetWorkTools::postRequestCode(const QString &path, const Dict &parameters, const QList<QImage> &images,
                                   const QString &key, ReplyCallback success, FailureCallback fail)
{
    HttpSessionManager::postImages(path, signedFields(path, parameters), images, key, std::move(success),
                                   withNetworkMessage(fail));
}

void NetWorkTools::uploadImages(const QString &path, const Dict &parameters, const QList<QImage> &images,
                                const QString &key, ReplyCallback success, FailureCallback fail)
{
    if (images.isEmpty())
        return uploadPlainForm(path, parameters, success, fail);
    // fail is passed bare, because the overload for images adds the network message itself;
    // wrapping it here would show the message twice.
    postRequestCode(path, parameters, images, key, uploadEnvelope(success, fail), fail);
}

void NetWorkTools::uploadAudio(const QString &path, const Dict &parameters, const QByteArray &wav,
                               const QString &key, ReplyCallback success, FailureCallback fail)
{
    // The failure is deferred, so fail does not run inside this call.
    if (wav.isEmpty())
        return Clock::after(0, {app(), [=] { fail({.error = "There is no recording to send"}); }});
    // Seconds are rounded to the nearest whole one: 1700000000600 ms gives 1700000001.wav.
    const QString fileName = QString::asprintf("%.0f.wav", double(Clock::now().toMSecsSinceEpoch()) / 1000);
    const HttpFilePart part{key, fileName, "audio/wav", wav};
    HttpSessionManager::postParts(
        path, signedFields(path, parameters), [part] { return QList{part}; }, uploadEnvelope(success, fail),
        withNetworkMessage(fail));
}

void NetWorkTools::getRequest(const QString &address, const Dict &parameters, ReplyCallback success,
                              FailureCallback fail)
{
    HttpSessionManager::getRequest(address, parameters, std::move(success), std::move(fail));
}

QString NetWorkTools::getToken(const Dict &parameters, const QString &address)
{
    // Without a user_id the digest is taken of "(null)_" followed by the salt, so signing also
    // works before login.
    const QString secret =
        Md5String(textOrNull(parameters.value("user_id")) + "_" + app()->deployment().signingSalt);
    // The value of a token already present is dropped first, so signing the same fields again
    // gives the same result.
    return Md5String(SortKey(Value(parameters).with("token", {}).dict(), address, secret));
}

QByteArray NetWorkTools::imageCompressWithImage(const QImage &image)
{
    constexpr int longestSide = 736;
    constexpr int quality = 80;
    const QSizeF points = image.deviceIndependentSize();
    if (std::max(points.width(), points.height()) <= longestSide)
        return jpegBytes(image, quality);

    // The target is in pixels, 1472 on a display of ratio 2 and 736 on any other. The longer side
    // gets that length and the other follows: 4000 by 3000 becomes 1472 by 1104, or 736 by 552.
    const int pixels = longestSide * (qGuiApp->devicePixelRatio() == 2 ? 2 : 1);
    return jpegBytes(image.scaled(pixels, pixels, Qt::KeepAspectRatio, Qt::SmoothTransformation), quality);
}
