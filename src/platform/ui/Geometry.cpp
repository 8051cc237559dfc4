/*
 * Relates points to device pixels, and lets a painter switch to drawing in pixels.
 */
#include "platform/ui/Geometry.h"

#include <QGuiApplication>
#include <QPaintEngine>
#include <QPainter>

double ui::pixelRatio()
{
    return qGuiApp->devicePixelRatio();
}

double ui::copyingScale(const QPainter &painter)
{
    const QTransform device = painter.deviceTransform();
    const bool copies = painter.paintEngine() && painter.paintEngine()->type() == QPaintEngine::Raster &&
                        painter.compositionMode() == QPainter::CompositionMode_SourceOver &&
                        device.type() <= QTransform::TxScale && device.m11() == device.m22() &&
                        device.m11() > 0;
    return copies ? device.m11() : 0;
}

void ui::paintInDevicePixels(QPainter &painter)
{
    // The device transform is the world transform followed by the rest. This leaves the inverse of
    // the rest as the world transform, so the two cancel out.
    painter.setWorldTransform(painter.deviceTransform().inverted() * painter.worldTransform());
}
