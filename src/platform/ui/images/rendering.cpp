/*
 * Paints the layers of a recipe over one another onto a transparent image. render() moves the
 * origin to the middle of the image and scales it to the recipe's units, so the painters for
 * shapes, texts and SVG files place everything around (0, 0) and know nothing of pixels. A layer
 * without a size of its own gets one from the canvas it is handed. Everything here works on
 * QImage, not QPixmap, because ImageLibrary also calls render() from background threads.
 */
#include "platform/ui/images/rendering.h"

#include "platform/ui/TextLayout.h"

#include <QFile>
#include <QPainter>
#include <QSvgRenderer>

namespace ui {
namespace {

using Layer = ImageRecipe::Layer;

constexpr double overlayShare = 0.6;

QImage blankImage(QSize pixels)
{
    // A new QImage has undefined contents, so it has to be filled before anything is blended onto
    // it.
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

QRectF centred(QSizeF size)
{
    return {QPointF(-size.width() / 2, -size.height() / 2), size};
}

double shorterSide(QSizeF size)
{
    return std::min(size.width(), size.height());
}

void paintShape(QPainter &painter, const Layer &layer, QSizeF canvas)
{
    const bool isCircle = layer.kind == Layer::Kind::Circle;
    const QSizeF whole = isCircle ? QSizeF(1, 1) * shorterSide(canvas) : canvas;
    // A pen paints half its width on either side of the path. Drawing in by that half keeps the
    // border inside: on a 24 canvas with a line of 2 the path runs from 1 to 23 and the border
    // reaches 0 and 24.
    const double inset = layer.border.isValid() ? layer.lineWidth / 2 : 0;
    const QRectF rect =
        centred(layer.size.isValid() ? layer.size : whole).adjusted(inset, inset, -inset, -inset);

    painter.setPen(layer.border.isValid() ? QPen(layer.border, layer.lineWidth) : QPen(Qt::NoPen));
    if (layer.gradientEnd.isValid()) {
        QLinearGradient gradient(rect.topLeft(), layer.across ? rect.topRight() : rect.bottomLeft());
        gradient.setStops({{0, layer.color}, {1, layer.gradientEnd}});
        painter.setBrush(gradient);
    } else if (layer.color.isValid()) {
        painter.setBrush(layer.color);
    }
    // Less the inset, so that the outer edge of the border has the radius asked for: 6 with a line
    // of 2 gives a path of 5. The inner max() keeps the upper bound from dropping below 0, which
    // std::clamp does not allow.
    const double radius = std::clamp(layer.radius - inset, 0.0, std::max(0.0, shorterSide(rect.size()) / 2));
    if (isCircle)
        painter.drawEllipse(rect);
    else
        painter.drawRoundedRect(rect, radius, radius);
}

void paintText(QPainter &painter, const Layer &layer, QSizeF canvas)
{
    // Only the height of a given size counts, as the font's size; otherwise a 24 by 24 recipe
    // gives 14.4.
    const double size = layer.size.isValid() ? layer.size.height() : shorterSide(canvas) * overlayShare;
    const TextLayout text(StyledText(layer.subject), layer.bold ? boldFont(size) : font(size), {});
    text.draw(painter, centred(text.size()).topLeft(), layer.color.isValid() ? layer.color : theme::darkText);
}

QByteArray svgOf(const Layer &layer)
{
    QFile file(layer.subject);
    QByteArray svg = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    // An outline around the filled paths makes the icon look bolder.
    if (layer.bold)
        svg.replace("<svg ", R"(<svg stroke="#000" stroke-width="0.6" stroke-linejoin="round" )");
    return svg;
}

// The side of the largest square at which a narrow icon, such as a chevron, stays within the canvas.
double largestIconSide(QSvgRenderer &icon, QSizeF canvas, double turn)
{
    if (canvas.width() == canvas.height())
        return canvas.width();
    constexpr int side = 64;
    // The icon is drawn small, with its turn, to find out which pixels it really covers.
    QImage probe = blankImage({side, side});
    QPainter painter(&probe);
    painter.translate(side / 2.0, side / 2.0);
    painter.rotate(turn);
    icon.render(&painter, centred(probe.size()));
    painter.end();

    double largest = std::max(canvas.width(), canvas.height());
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            if (qAlpha(probe.pixel(x, y)) == 0)
                continue;
            // Twice the distance from the centre to the pixel's far edge. Column 40 ends 9 from
            // the centre at 32, so its reach is 18 of 64; a canvas 9 wide then allows a side of 9
            // * 64 / 18 = 32.
            const QSizeF reach(std::abs(2 * x + 1 - side) + 1, std::abs(2 * y + 1 - side) + 1);
            largest = std::min(
                {largest, canvas.width() * side / reach.width(), canvas.height() * side / reach.height()});
        }
    }
    return largest;
}

QSizeF svgSize(QSvgRenderer &svg, const Layer &layer, QSizeF canvas, bool isFirst)
{
    if (layer.size.isValid())
        return layer.size;
    if (layer.kind == Layer::Kind::Drawing)
        return canvas;
    // An icon that comes first is the picture itself and fills the canvas; a later one sits on top
    // of something and takes 0.6 of the shorter side.
    return QSizeF(1, 1) *
           (isFirst ? largestIconSide(svg, canvas, layer.turn) : shorterSide(canvas) * overlayShare);
}

void paintSvg(QPainter &painter, const Layer &layer, QSizeF canvas, bool isFirst)
{
    QSvgRenderer svg(svgOf(layer));
    const QRectF rect = centred(svgSize(svg, layer, canvas, isFirst));
    if (!layer.color.isValid()) {
        svg.render(&painter, rect);
        return;
    }
    // To tint the file, it is drawn on a sheet of its own with the same transform. SourceIn then
    // replaces the colour and keeps the coverage. Done directly on the image, that would recolour
    // the layers below as well.
    QImage sheet = blankImage({painter.device()->width(), painter.device()->height()});
    QPainter stencil(&sheet);
    stencil.setTransform(painter.transform());
    svg.render(&stencil, rect);
    stencil.resetTransform();
    stencil.setCompositionMode(QPainter::CompositionMode_SourceIn);
    stencil.fillRect(sheet.rect(), layer.color);
    stencil.end();
    // The sheet is already in device pixels, so the transform must not apply to it again.
    painter.resetTransform();
    painter.drawImage(0, 0, sheet);
}

} // namespace

QImage render(const ImageRecipe &recipe, QSize pixels)
{
    const double scale =
        std::min(pixels.width() / recipe.size.width(), pixels.height() / recipe.size.height());
    // The whole image in recipe units. A 20 by 20 recipe at 60 by 40 pixels has a scale of 2 and a
    // canvas of 30 by 20: shapes and drawings stretch over that, while texts and icons are
    // measured against 20 by 20.
    const QSizeF canvas = QSizeF(pixels) / scale;
    QImage image = blankImage(pixels);
    for (const Layer &layer : recipe.layers) {
        // A fresh painter for each layer, so no transform, pen or brush carries over to the next.
        QPainter painter(&image);
        painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
        painter.translate(pixels.width() / 2.0, pixels.height() / 2.0);
        painter.scale(scale, scale);
        // Shifting before turning keeps the shift along the image's own axes.
        painter.translate(layer.shift);
        painter.rotate(layer.turn);
        switch (layer.kind) {
        case Layer::Kind::Circle:
        case Layer::Kind::Rect:
            paintShape(painter, layer, canvas);
            break;
        case Layer::Kind::Text:
            paintText(painter, layer, recipe.size);
            break;
        case Layer::Kind::Icon:
            paintSvg(painter, layer, recipe.size, &layer == &recipe.layers.first());
            break;
        case Layer::Kind::Drawing:
            paintSvg(painter, layer, canvas, false);
            break;
        }
    }
    return image;
}

} // namespace ui
