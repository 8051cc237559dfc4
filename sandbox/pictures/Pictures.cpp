/*
 * Answers a request for a picture by drawing it anew. The path names the kind and the number, its
 * ending chooses PNG or JPEG, and the fields give size, title and text. The kind's entry in the
 * table supplies the usual size and the drawing function, which gets all of this as one Canvas;
 * the colour helpers at the end serve the drawings.
 */
#include "sandbox/pictures/Pictures.h"

#include "sandbox/pictures/Canvas.h"

#include <QBuffer>

namespace sandbox {
namespace {

struct Kind {
    const char *name;
    QSize size;
    void (*draw)(const Canvas &);
};

constexpr Kind kinds[] = {
    {"avatar", {200, 200}, drawAvatar}, {"scene", {900, 675}, drawScene},    {"cover", {360, 480}, drawCover},
    {"banner", {750, 360}, drawBanner}, {"poster", {750, 1334}, drawPoster}, {"medal", {240, 240}, drawMedal},
    {"icon", {120, 120}, drawIcon},     {"ad", {750, 1334}, drawAd},
};

// One side alone keeps the usual proportions.
QSize sizeAskedFor(const Request &request, const QSize &usual)
{
    constexpr int longestSide = 4096;
    const auto side = [&](const char *name) {
        // A missing, negative or unreadable side becomes 0, which counts as not asked for.
        return std::clamp(request.field(name).toInt(), 0, longestSide);
    };
    const int width = side("w");
    const int height = side("h");
    if (width > 0 && height > 0)
        return {width, height};
    if (width == 0 && height == 0)
        return usual;
    // With one side 0, expanding follows the other: w=450 for a 900 by 675 scene gives 450 by 337.
    // A banner with w=1 would get height 0, so each side is raised to at least 1.
    return usual.scaled(width, height, Qt::KeepAspectRatioByExpanding).expandedTo({1, 1});
}

QImage draw(const Kind &kind, const Request &request, const QColor &background)
{
    QImage image(sizeAskedFor(request, kind.size), QImage::Format_ARGB32_Premultiplied);
    image.fill(background);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // The drawings rely on starting without a pen; otherwise their shapes would get outlines.
    painter.setPen(Qt::NoPen);
    // toUShort turns anything but 0 to 65535 into 0, so a drawing never sees a negative number.
    kind.draw({painter, image.size(), request.tail().section('.', 0, 0).toUShort(), request.field("title"),
               request.field("text")});
    return image;
}

} // namespace

Response picture(const Request &request)
{
    // In "/pictures/poster/1.jpg" section 0 is the empty text before the first slash, so section 2
    // is "poster".
    const QString name = request.path.section('/', 2, 2);
    const auto kind = std::ranges::find_if(kinds, [&](const Kind &known) { return name == known.name; });
    if (kind == std::end(kinds))
        return Response::notFound();

    const bool isPng = request.path.endsWith(".png");
    QBuffer encoded;
    // JPEG has no transparency, hence the white ground.
    draw(*kind, request, isPng ? Qt::transparent : Qt::white).save(&encoded, isPng ? "PNG" : "JPEG", 88);
    return {.body = encoded.data(), .contentType = isPng ? "image/png" : "image/jpeg"};
}

QColor mixed(const QColor &from, const QColor &to, double share)
{
    // Share 0 gives the first colour and 1 the second; the result is opaque whatever their alpha.
    const auto between = [share](float one, float other) { return std::lerp(one, other, float(share)); };
    return QColor::fromRgbF(between(from.redF(), to.redF()), between(from.greenF(), to.greenF()),
                            between(from.blueF(), to.blueF()));
}

QColor withAlpha(QColor color, double alpha)
{
    color.setAlphaF(float(alpha));
    return color;
}

QLinearGradient gradient(const QPointF &start, const QColor &from, const QPointF &end, const QColor &to)
{
    QLinearGradient gradient(start, end);
    gradient.setStops({{0, from}, {1, to}});
    return gradient;
}

} // namespace sandbox
