/*
 * Gets an image from a download, from the bytes inside a "data:" address or from a resource file,
 * and hands it to keep, which saves it and shows the result. A null image passed to keep stands
 * for a failure.
 */
#include "packs/common/PictureSaving.h"

#include "foundation/widgets/Messages.h"
#include "platform/core/Environment.h"
#include "platform/system/Addresses.h"
#include "platform/system/ImageLoader.h"
#include "platform/system/PhotoAlbum.h"
#include "platform/system/PictureDecoding.h"
#include "platform/ui/WebView.h"

#include <QFile>

namespace {

void keep(const QImage &picture)
{
    if (picture.isNull())
        return hud::show("保存失败");
    // Tied to the app and not to a page, so the result is shown even when the page that asked has
    // gone.
    photoAlbum::save(picture, {app(), [](bool saved) { hud::show(saved ? "保存成功" : "保存失败"); }});
}

} // namespace

bool canSavePictureFrom(const QUrl &address)
{
    return addresses::isHttp(address) || address.scheme() == "data" ||
           !ui::WebView::resourcePath(address).isEmpty();
}

QByteArray dataAddressBytes(const QUrl &address)
{
    if (address.scheme() != "data")
        return {};
    const QString whole = address.toString(QUrl::FullyEncoded);
    const qsizetype comma = whole.indexOf(',');
    if (comma < 0)
        return {};
    // Five is the length of "data:". In "data:text/plain;base64,QUJD" the kind is
    // "text/plain;base64" and the payload "QUJD", which decodes to "ABC".
    const QString kind = whole.sliced(5, comma - 5);
    // Percent escapes are undone before base64, since characters such as "+" and "=" may come
    // escaped.
    const QByteArray payload = QByteArray::fromPercentEncoding(whole.sliced(comma + 1).toLatin1());
    if (!kind.endsWith(";base64"))
        return payload;
    // A malformed payload gives no bytes at all rather than the part before the error.
    const auto decoded = QByteArray::fromBase64Encoding(payload, QByteArray::AbortOnBase64DecodingErrors);
    return decoded ? *decoded : QByteArray();
}

void savePictureFrom(const QUrl &address)
{
    if (addresses::isHttp(address))
        return ImageLoader::load(address.toString(QUrl::FullyEncoded), {}, {app(), &keep});
    if (address.scheme() == "data")
        return keep(decodePicture(dataAddressBytes(address)));
    QFile file(ui::WebView::resourcePath(address));
    if (file.fileName().isEmpty() || !file.open(QIODevice::ReadOnly))
        return keep({});
    keep(decodePicture(file.readAll()));
}
