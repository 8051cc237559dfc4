// Placing and painting pictures so that they stay sharp.
#pragma once

#include "platform/ui/Geometry.h"

class QPainter;

namespace ui {

// A rectangle of that size within `area`; centred in a direction that the alignment does not name.
QRectF aligned(QSizeF size, const QRectF &area, Qt::Alignment alignment = Qt::AlignCenter);
// The nearest point that lies between device pixels.
QPointF snappedToPixels(QPointF point);
// A view's bounds with its size rounded up, as its background covers them.
QRectF coveredArea(QSizeF size);
// Keeps what is painted from now on within round corners.
void clipToCorners(QPainter &painter, const QRectF &rect, double radius);
// Paints one of the app's pictures, drawn for just that rectangle.
void drawNamedImage(QPainter &painter, const QString &name, const QRectF &rect);

} // namespace ui
