/*
 * Draws the pictures that carry lettering. Cover, banner and poster lay a scene first, then a
 * ground that makes the words readable, then the words; medal and icon are discs in an accent
 * colour that the number picks, with a short title in the middle. All words go through write,
 * which shrinks them to their box and leaves the painter without a pen, as the shapes drawn
 * afterwards expect.
 */
#include "sandbox/pictures/Canvas.h"

#include <numbers>

namespace sandbox {
namespace {

constexpr QRgb accents[] = {0x2FB67C, 0xF2994A, 0x4A90D9, 0xE2605A, 0x8E72D0, 0x27AEB5, 0xD9A521};
constexpr QRgb paper = 0xFBF7EE;
constexpr QRgb ink = 0x2B2B2B;

QColor accentOf(const Canvas &canvas)
{
    // Seven accents in turn, so numbers 0 and 7 share the first.
    return accents[size_t(canvas.number) % std::size(accents)];
}

struct Lettering {
    // In pixels, and an upper limit: write may go below it.
    double size;
    QColor color = Qt::white;
    bool isHeading = false;
    Qt::Alignment alignment = Qt::AlignCenter;
};

// Smaller than asked for where it would not fit the box.
void write(QPainter &painter, const QRectF &box, const QString &text, const Lettering &lettering)
{
    QFont font(lettering.isHeading ? "Noto Serif CJK SC" : "Noto Sans CJK SC");
    font.setBold(lettering.isHeading);
    font.setPixelSize(std::max(int(lettering.size), 1));
    // Measured at the full size first. Text 300 wide at size 40 in a box 240 wide is set at 32.
    // Empty text has width 0 and never reaches the division.
    const double width = QFontMetricsF(font).horizontalAdvance(text);
    if (width > box.width())
        font.setPixelSize(std::max(int(lettering.size * box.width() / width), 1));
    painter.setFont(font);
    painter.setPen(lettering.color);
    // Only the width is fitted, so TextDontClip keeps letters whole where the line is taller than
    // its box.
    painter.drawText(box, int(lettering.alignment) | Qt::TextDontClip, text);
    painter.setPen(Qt::NoPen);
}

// Leaves a margin of 8 percent of the width at either side; top and bottom are fractions of the
// height.
QRectF band(const Canvas &canvas, double top, double bottom)
{
    return {canvas.at(0.08, top), canvas.at(0.92, bottom)};
}

// A circle whose radius swings between 0.9 and 1 times the given one, once per petal. The petals
// must be a whole number for the end to meet the start, and the angle 0 points up, so a petal sits
// at the top.
QPolygonF rosette(const QPointF &centre, double radius, int petals)
{
    constexpr int steps = 360;
    QPolygonF outline;
    for (int step = 0; step < steps; ++step) {
        const double angle = 2 * std::numbers::pi * step / steps;
        outline << centre + QPointF(std::sin(angle), -std::cos(angle)) * radius *
                                (0.95 + 0.05 * std::cos(angle * petals));
    }
    return outline;
}

} // namespace

void drawCover(const Canvas &canvas)
{
    QPainter &painter = canvas.painter;
    drawScene(canvas);
    // Without a title the scene fills the cover and the text is left out too.
    if (!canvas.title.isEmpty()) {
        painter.fillRect(QRectF(canvas.at(0, 0.64), canvas.at(1, 1)), QColor(paper));
        write(painter, band(canvas, 0.68, 0.84), canvas.title, {canvas.height() * 0.115, ink, true});
        write(painter, band(canvas, 0.85, 0.94), canvas.text, {canvas.height() * 0.048, 0x8A8275});
    }
    // The shade along the spine comes last, so that it darkens the paper panel as well as the
    // scene.
    painter.fillRect(QRectF({}, canvas.at(0.05, 1)),
                     gradient({}, withAlpha(ink, 0.22), canvas.at(0.05, 0), withAlpha(ink, 0)));
}

void drawBanner(const Canvas &canvas)
{
    QPainter &painter = canvas.painter;
    drawScene(canvas);
    if (canvas.title.isEmpty())
        return;
    // Darkens the left, where the words stand, and fades out at 0.8 of the width.
    painter.fillRect(QRectF({}, canvas.size),
                     gradient({}, withAlpha(0x10202A, 0.55), canvas.at(0.8, 0), withAlpha(0x10202A, 0)));
    // The lower of two limits: at 750 by 360 the height allows 72 and the width 56.25, so the
    // title starts from 56 pixels.
    const double size = std::min(canvas.height() * 0.2, canvas.width() * 0.075);
    const Qt::Alignment left = Qt::AlignLeft;
    // The title sits on the bottom of its band and the text hangs from the top of the next, so the
    // gap between them stays small at any size.
    write(painter, band(canvas, 0, 0.54), canvas.title, {size, Qt::white, true, left | Qt::AlignBottom});
    write(painter, band(canvas, 0.57, 1), canvas.text, {size * 0.45, Qt::white, false, left | Qt::AlignTop});
}

void drawPoster(const Canvas &canvas)
{
    QPainter &painter = canvas.painter;
    drawScene(canvas);
    // The gradient starts halfway down; above that its first, fully transparent colour continues,
    // leaving the upper half as drawn.
    painter.fillRect(QRectF({}, canvas.size), gradient(canvas.at(0, 0.5), withAlpha(0x10202A, 0),
                                                       canvas.at(0, 1), withAlpha(0x10202A, 0.7)));
    write(painter, band(canvas, 0.72, 0.83), canvas.title, {canvas.width() * 0.095, Qt::white, true});
    write(painter, band(canvas, 0.83, 0.89), canvas.text, {canvas.width() * 0.042});
}

void drawMedal(const Canvas &canvas)
{
    QPainter &painter = canvas.painter;
    const QColor accent = accentOf(canvas);
    const QPointF centre = canvas.at(0.5, 0.5);
    // Slightly under half of the short side, so the petals' tips stay inside the picture.
    const double radius = canvas.shortSide() * 0.49;
    // Both gradients run along this slant from upper left to lower right, light to dark, which
    // makes the medal look raised.
    const QPointF slant(radius * 0.6, radius);
    painter.setBrush(gradient(centre - slant, 0xFFE9A8, centre + slant, 0xD9962B));
    painter.drawPolygon(rosette(centre, radius, 14));
    painter.setBrush(QColor(0xFFF6D8));
    painter.drawEllipse(centre, radius * 0.78, radius * 0.78);
    painter.setBrush(gradient(centre - slant, accent.lighter(125), centre + slant, accent.darker(135)));
    // Smaller than the cream disc by 0.06 of the radius, which stays visible as a ring.
    painter.drawEllipse(centre, radius * 0.72, radius * 0.72);
    const QPointF half(radius * 0.52, radius * 0.6);
    write(painter, QRectF(centre - half, centre + half).translated(0, -radius * 0.04),
          canvas.title.isEmpty() ? "读" : canvas.title, {radius * 0.8, Qt::white, true});
}

void drawIcon(const Canvas &canvas)
{
    const QColor accent = accentOf(canvas);
    const double radius = canvas.shortSide() / 2;
    canvas.painter.setBrush(gradient({}, accent.lighter(125), canvas.at(1, 1), accent));
    canvas.painter.drawEllipse(canvas.at(0.5, 0.5), radius, radius);
    // The box ends at 0.96 of the height, which lifts the centred text a little above the middle.
    write(canvas.painter, {canvas.at(0.15, 0), canvas.at(0.85, 0.96)},
          canvas.title.isEmpty() ? "书" : canvas.title, {radius * 0.95, Qt::white, true});
}

} // namespace sandbox
