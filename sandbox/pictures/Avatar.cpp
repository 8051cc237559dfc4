/*
 * Draws a portrait whose features all follow from the picture's number, so the same number gives
 * the same face. The number is reduced by different divisors for style, hair, background, clothes
 * and glasses, which keeps neighbours from looking alike. The parts are then laid over each other
 * from the hair behind the head to the face, and that order must stay.
 */
#include "sandbox/pictures/Canvas.h"

#include <QPainterPath>

namespace sandbox {
namespace {

// Everything here is drawn on a square of 100 by 100.

constexpr QRgb backgrounds[] = {0xBFE3D0, 0xF8DDB0, 0xF7C9C4, 0xBCD7F0, 0xD9CDEE, 0xDDE6B8, 0xB9E2E4};
constexpr QRgb clothes[] = {0x2F8F6F, 0x3E5C8A, 0xD9694F, 0xE0A63C, 0x6C5A9C};
constexpr QRgb hairs[] = {0x2E2A2B, 0x4A332B, 0x23283A};
constexpr QRgb skin = 0xFBDCC4;
constexpr QRgb ink = 0x3A2E2B;

template <size_t count>
QColor pick(const QRgb (&colors)[count], int number)
{
    // The cast comes before the remainder: number 0 passes -1 here, which becomes a huge unsigned
    // value and still yields a valid index, where a signed remainder would be negative.
    return colors[size_t(number) % count];
}

// The first ellipse is the rim of hair around any head. Style 1 adds hair down to y 72, style 3 a
// knot on top and style 5 hair down to y 90.
void drawHairBehind(QPainter &painter, int style)
{
    painter.drawEllipse(QPointF(50, 42), 23.5, 23);
    if (style == 1)
        painter.drawRoundedRect(QRectF(24, 24, 52, 48), 22, 22);
    if (style == 3)
        painter.drawEllipse(QPointF(50, 17), 9.5, 9);
    if (style == 5)
        painter.drawRoundedRect(QRectF(24.5, 24, 51, 66), 22, 22);
}

void drawFringe(QPainter &painter, int style)
{
    // The parting moves from x 38 for style 0 to 63 for style 5.
    const double parting = 38 + style * 5;
    QPainterPath fringe({28, 48});
    fringe.cubicTo({24, 14}, {76, 14}, {72, 48});
    fringe.quadTo({68, 40}, {parting, 32});
    fringe.quadTo({parting - 6, 42}, {28, 48});
    painter.drawPath(fringe);
}

void drawFace(QPainter &painter, bool wearsGlasses)
{
    const QPen line(QColor(ink), 1.3, Qt::SolidLine, Qt::RoundCap);
    QPainterPath lines({46, 59});
    lines.quadTo({50, 63}, {54, 59});
    for (const double side : {-1.0, 1.0}) {
        painter.setBrush(withAlpha(0xF0887A, 0.4));
        painter.drawEllipse(QPointF(50 + side * 13, 57), 3.8, 2.4);
        painter.setBrush(QColor(ink));
        painter.drawEllipse(QPointF(50 + side * 8.5, 50), 1.8, 2.3);
        if (wearsGlasses)
            lines.addEllipse(QPointF(50 + side * 8.5, 50), 6.3, 5.8);
    }
    // The lenses end at x 47.8 and 52.2, so this short bridge at y 49 joins them.
    if (wearsGlasses)
        lines.addPolygon(QPolygonF(QList<QPointF>{{48, 49}, {52, 49}}));
    painter.strokePath(lines, line);
}

} // namespace

// Odd numbers have long hair.
void drawAvatar(const Canvas &canvas)
{
    QPainter &painter = canvas.painter;
    // Number 7, for example, gives style 1, hair 0, background 6, clothes 1 and no glasses.
    const int style = canvas.number % 6;
    const QColor hair = pick(hairs, canvas.number / 2);
    painter.fillRect(QRectF({}, canvas.size), pick(backgrounds, canvas.number - 1));
    // Puts the square's bottom centre on the canvas's: at 200 by 300 the scale is 2 and the spare
    // 100 pixels stay above the head. The background is filled before this, in canvas units.
    painter.translate(canvas.at(0.5, 1));
    painter.scale(canvas.shortSide() / 100, canvas.shortSide() / 100);
    painter.translate(-50, -100);

    painter.setBrush(hair);
    drawHairBehind(painter, style);
    painter.setBrush(pick(clothes, canvas.number - 1));
    painter.drawEllipse(QPointF(50, 104), 33, 29);
    painter.setBrush(QColor(skin).darker(107));
    painter.drawRoundedRect(QRectF(43.5, 62, 13, 21), 6.5, 6.5);
    painter.setBrush(QColor(skin));
    // The ears are one bar, 47 wide, behind a face 41 wide, so 3 units show on each side.
    painter.drawRoundedRect(QRectF(26.5, 47, 47, 9), 4.5, 4.5);
    painter.drawEllipse(QPointF(50, 49), 20.5, 21.5);
    painter.setBrush(hair);
    drawFringe(painter, style);
    drawFace(painter, canvas.number % 4 == 2 || canvas.number % 5 == 0);
}

} // namespace sandbox
