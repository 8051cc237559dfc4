// What a drawing is asked for, and the drawings.
#pragma once

#include <QPainter>

namespace sandbox {

struct Canvas {
    QPainter &painter;
    QSizeF size;
    int number = 0;
    QString title;
    QString text;

    double width() const { return size.width(); }
    double height() const { return size.height(); }
    double shortSide() const { return std::min(width(), height()); }
    // A point by its fractions of the width and the height.
    QPointF at(double x, double y) const { return {x * width(), y * height()}; }
};

// A landscape. The numbers 1 to 24 differ in subject or light; higher ones also in detail.
void drawScene(const Canvas &canvas);
void drawAvatar(const Canvas &canvas);
void drawCover(const Canvas &canvas);
void drawBanner(const Canvas &canvas);
void drawPoster(const Canvas &canvas);
void drawMedal(const Canvas &canvas);
void drawIcon(const Canvas &canvas);
// The start-up ad, tall like the screen.
void drawAd(const Canvas &canvas);

QColor mixed(const QColor &from, const QColor &to, double share);
QColor withAlpha(QColor color, double alpha);
QLinearGradient gradient(const QPointF &start, const QColor &from, const QPointF &end, const QColor &to);

} // namespace sandbox
