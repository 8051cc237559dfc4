#include "platform/system/PictureDecoding.h"

#include <QBuffer>
#include <QImageReader>

#include <algorithm>

namespace {

bool isOpaque(const QImage &picture)
{
    for (int y = 0; y < picture.height(); ++y) {
        const auto *row = reinterpret_cast<const QRgb *>(picture.constScanLine(y));
        if (!std::all_of(row, row + picture.width(), [](QRgb pixel) { return qAlpha(pixel) == 255; }))
            return false;
    }
    return true;
}

} // namespace

QImage decodePicture(const QByteArray &bytes, QSize size)
{
    QBuffer buffer;
    buffer.setData(bytes);
    QImageReader reader(&buffer);
    reader.setAutoTransform(true);

    const QSize stored = reader.size();
    if (!size.isEmpty() && !stored.isEmpty()) {
        // The reader scales before it turns the picture upright.
        if (reader.transformation().testFlag(QImageIOHandler::TransformationRotate90))
            size.transpose();
        const QSize covering = stored.scaled(size, Qt::KeepAspectRatioByExpanding);
        if (covering.width() < stored.width())
            reader.setScaledSize(covering);
    }
    QImage picture = reader.read();
    picture.convertTo(picture.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
    // A picture whose every pixel is opaque is drawn as one without an alpha channel, which hides what
    // lies under it and blends nothing.
    if (picture.hasAlphaChannel() && isOpaque(picture))
        picture.convertTo(QImage::Format_RGB32);
    return picture;
}
