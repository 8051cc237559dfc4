/*
 * Keeps a round copy of the picture at the device's resolution and paints that copy on each draw,
 * rebuilding it only when the pixel size, the scale or the picture's cache key changes.
 */
#include "live/views/RoundImageView.h"

#include <QPainter>
#include <QPainterPath>

void RoundImageView::draw(QPainter &painter)
{
    const qreal ratio = painter.device() ? painter.device()->devicePixelRatioF() : devicePixelRatioF();
    const QSize pixels = (size() * ratio).toSize();
    if (pixels.isEmpty())
        return;
    const QImage shown = image();
    if (m_round.size() != pixels || m_roundOf != shown.cacheKey() || m_round.devicePixelRatio() != ratio) {
        m_round = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
        m_round.setDevicePixelRatio(ratio);
        m_round.fill(Qt::transparent);
        QPainter round(&m_round);
        round.setRenderHint(QPainter::Antialiasing);
        round.setRenderHint(QPainter::SmoothPixmapTransform);
        ui::ImageView::draw(round);
        // What lies outside the circle is cleared.
        QPainterPath outside;
        // Under the path's odd-even fill the ellipse is a hole in the rectangle, so only the
        // corners are erased. The extra 1 on each side keeps the rectangle's own edge off the
        // image.
        outside.addRect(QRectF(QPointF(-1, -1), size() + QSizeF(2, 2)));
        outside.addEllipse(QRectF(QPointF(0, 0), size()));
        round.setCompositionMode(QPainter::CompositionMode_DestinationOut);
        round.fillPath(outside, Qt::black);
        m_roundOf = shown.cacheKey();
    }
    painter.drawImage(QRectF(QPointF(0, 0), size()), m_round);
}
