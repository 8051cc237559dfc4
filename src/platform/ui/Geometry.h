// Points, rectangles and the size of the screen.
#pragma once

#include <QMarginsF>
#include <QRectF>

class QPainter;

namespace ui {

// A QRectF that can be written in braces from any mix of whole and fractional numbers.
struct Rect : QRectF {
    Rect() = default;
    Rect(const QRectF &rect) : QRectF(rect) {}
    Rect(const QRect &rect) : QRectF(rect) {}
    Rect(QPointF origin, QSizeF size) : QRectF(origin, size) {}
    template <class X, class Y, class W, class H>
    Rect(X x, Y y, W width, H height) : QRectF(double(x), double(y), double(width), double(height))
    {}
};

enum class Axis { Horizontal, Vertical, Both };

// The coordinate of a point along one axis.
inline double along(QPointF point, Axis axis)
{
    return axis == Axis::Horizontal ? point.x() : point.y();
}

// The upright screen, also while the window is turned for a video.
constexpr double screenWidth = 375;
constexpr double screenHeight = 667;
constexpr double statusBarHeight = 20;
constexpr double navigationBarHeight = 64; // With the status bar.
constexpr double tabBarHeight = 49;
constexpr double hairline = 0.5;

inline Rect screenBounds()
{
    return {0, 0, screenWidth, screenHeight};
}

// Device pixels to a point.
double pixelRatio();

// The device pixels to a point of a painter whose pictures can be copied onto its device pixel for
// pixel: a raster device, blended over, under a transform that moves and scales alike. 0 for any other.
double copyingScale(const QPainter &painter);
// From here on the painter draws in the device's own pixels. Save it before, restore it after.
void paintInDevicePixels(QPainter &painter);

} // namespace ui
