// The start-up ad: a reading scene under a green sky, with its slogan.
#include "sandbox/pictures/Canvas.h"

#include <QPainterPath>

namespace sandbox {
namespace {

// Wraps long text inside the area at a fixed size. The pixel size is kept at 1 or more because Qt
// refuses 0, and the pen is cleared at the end since the shapes drawn next must have no outline.
void letter(QPainter &painter, const QRectF &area, const QString &text, double size, const QColor &colour,
            bool bold)
{
    QFont font(QStringList{"Noto Sans CJK SC", "Noto Color Emoji"});
    font.setPixelSize(std::max(1, int(size)));
    font.setBold(bold);
    painter.setFont(font);
    painter.setPen(colour);
    painter.drawText(area, Qt::AlignCenter | Qt::TextWordWrap, text);
    painter.setPen(Qt::NoPen);
}

// One half of an open book, its pages fanning from the spine.
void drawPage(QPainter &painter, const QPointF &spine, double width, double height, int side)
{
    QPainterPath page;
    // Side is 1 for the right page and -1 for the left; it mirrors every x offset about the spine,
    // so one outline serves both.
    page.moveTo(spine);
    page.cubicTo(spine + QPointF(side * width * 0.35, -height * 0.12),
                 spine + QPointF(side * width * 0.7, -height * 0.1),
                 spine + QPointF(side * width, -height * 0.02));
    page.lineTo(spine + QPointF(side * width, height * 0.78));
    // Back along the lower edge to the spine, where the page reaches 0.84 of the height against
    // 0.78 at its outer edge.
    page.cubicTo(spine + QPointF(side * width * 0.7, height * 0.7),
                 spine + QPointF(side * width * 0.35, height * 0.72), spine + QPointF(0, height * 0.84));
    page.closeSubpath();
    painter.setBrush(QColor(0xFFFFFF));
    painter.drawPath(page);
    painter.setBrush(QColor(0xDDF5E6));
    for (int line = 1; line <= 4; ++line) {
        // The bars of text start at 0.16, 0.30, 0.44 and 0.58 of the height, once the 0.08 below
        // is taken off.
        const double y = height * (0.1 + 0.14 * line);
        // A rectangle grows rightwards from its left edge, so the left page starts at its outer
        // end: from -0.86 to -0.14 of the width, the mirror of 0.14 to 0.86. The fourth bar is cut
        // to 0.6 of that length, like the end of a paragraph.
        painter.drawRoundedRect(QRectF(spine.x() + side * width * (side > 0 ? 0.14 : 0.86),
                                       spine.y() + y - height * 0.08, width * 0.72 * (line == 4 ? 0.6 : 1),
                                       height * 0.025),
                                height * 0.012, height * 0.012);
    }
}

} // namespace

// Paints from back to front, so the order of the steps decides what covers what. Places are
// fractions of both sides, but sizes derive from the width alone, which keeps the sun round and
// the book in proportion on a canvas of any shape.
void drawAd(const Canvas &canvas)
{
    QPainter &painter = canvas.painter;
    painter.fillRect(QRectF({}, canvas.size), gradient(canvas.at(0, 0), 0x2FC56A, canvas.at(0, 1), 0xE9FBEF));

    // The sun, and hills behind the book.
    const double unit = canvas.width();
    painter.setBrush(withAlpha(0xFFF4B8, 0.9));
    painter.drawEllipse(canvas.at(0.74, 0.2), unit * 0.11, unit * 0.11);
    // The halo goes over the sun, not under it, so it pales the disc a little as well as the sky
    // around.
    painter.setBrush(withAlpha(0xFFFFFF, 0.22));
    painter.drawEllipse(canvas.at(0.74, 0.2), unit * 0.17, unit * 0.17);
    QPainterPath hills;
    hills.moveTo(canvas.at(0, 0.62));
    hills.cubicTo(canvas.at(0.3, 0.5), canvas.at(0.55, 0.66), canvas.at(1, 0.54));
    hills.lineTo(canvas.at(1, 1));
    hills.lineTo(canvas.at(0, 1));
    painter.setBrush(withAlpha(0x13BF68, 0.55));
    painter.drawPath(hills);

    const QPointF spine = canvas.at(0.5, 0.5);
    const double pageWidth = unit * 0.34;
    const double pageHeight = unit * 0.42;
    // The shadow spans 0.82 to 0.98 of the page height below the spine. It comes before the pages,
    // which hide its upper rim.
    painter.setBrush(withAlpha(0x0B7A43, 0.35));
    painter.drawEllipse(spine + QPointF(0, pageHeight * 0.9), pageWidth * 1.1, pageHeight * 0.08);
    drawPage(painter, spine, pageWidth, pageHeight, -1);
    drawPage(painter, spine, pageWidth, pageHeight, 1);

    // These slogans stand in only for fields left empty; the address in startAd sends both a title
    // and a text.
    const QString title = canvas.title.isEmpty() ? "每天一个书包" : canvas.title;
    const QString text = canvas.text.isEmpty() ? "和书友一起，把好书读完" : canvas.text;
    letter(painter, {canvas.at(0.08, 0.08), canvas.at(0.92, 0.17)}, title, unit * 0.09, Qt::white, true);
    letter(painter, {canvas.at(0.1, 0.17), canvas.at(0.9, 0.22)}, text, unit * 0.042,
           withAlpha(0xFFFFFF, 0.92), false);
    painter.setBrush(QColor(0xFFFFFF));
    const QRectF button(canvas.at(0.3, 0.8), canvas.at(0.7, 0.86));
    // A corner radius of half the height turns the button's ends into half circles.
    painter.drawRoundedRect(button, button.height() / 2, button.height() / 2);
    letter(painter, button, "立即加入共读", unit * 0.045, QColor(0x13BF68), true);
    letter(painter, {canvas.at(0, 0.92), canvas.at(1, 0.97)}, "Tavro 共读", unit * 0.036, QColor(0x13BF68),
           true);
}

} // namespace sandbox
