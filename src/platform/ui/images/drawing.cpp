/*
 * Works out positions and sizes in device-independent units, rounding where a fraction would blur
 * or leave a gap, and paints named images at the resulting places.
 */
#include "platform/ui/images/drawing.h"

#include "platform/ui/Images.h"

#include <QPainter>
#include <QPainterPath>

namespace ui {

QRectF aligned(QSizeF size, const QRectF &area, Qt::Alignment alignment)
{
    const double across = alignment & Qt::AlignLeft ? 0 : alignment & Qt::AlignRight ? 1 : 0.5;
    const double down = alignment & Qt::AlignTop ? 0 : alignment & Qt::AlignBottom ? 1 : 0.5;
    // With 20 to spare, left adds 0, centre 10 and right 20.
    const QSizeF spare = area.size() - size;
    return {area.topLeft() + QPointF(spare.width() * across, spare.height() * down), size};
}

QPointF snappedToPixels(QPointF point)
{
    // At a ratio of 2, 10.3 becomes 20.6, then 21, then 10.5.
    return QPointF((point * pixelRatio()).toPoint()) / pixelRatio();
}

QRectF coveredArea(QSizeF size)
{
    // The 0.01 absorbs rounding noise: 100.005 gives 100, but 100.2 gives 101.
    return {0, 0, std::ceil(size.width() - 0.01), std::ceil(size.height() - 0.01)};
}

void clipToCorners(QPainter &painter, const QRectF &rect, double radius)
{
    if (radius <= 0)
        return;
    radius = std::min({radius, rect.width() / 2, rect.height() / 2});
    QPainterPath outline;
    outline.addRoundedRect(rect, radius, radius);
    painter.setClipPath(outline, Qt::IntersectClip);
}

void drawNamedImage(QPainter &painter, const QString &name, const QRectF &rect)
{
    painter.drawPixmap(snappedToPixels(rect.topLeft()), image(name, rect.size()));
}

} // namespace ui
