#include "platform/system/PictureDecoding.h"

#include <QBuffer>
#include <QImageReader>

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
    return picture;
}
