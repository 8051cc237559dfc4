#include "platform/ui/ViewEffect.h"

#include "platform/ui/View.h"

#include <QBackingStore>
#include <QCache>
#include <QPainter>
#include <QPainterPath>
#include <QPixmapCache>

#include <algorithm>
#include <array>
#include <cmath>

namespace ui {

namespace {

// Qt puts the source picture of each effect in the shared pixmap cache at every paint but takes it from
// there only for graphics items, never for a widget: a card with a shadow kept a copy of itself there
// for nothing, and cutting its corners then copied that picture again. The cache keeps small pictures only.
constexpr int pixmapCacheKilobytes = 64;

void cutCorners(QPixmap &picture, double radius)
{
    const QRectF area(QPointF(), picture.deviceIndependentSize());
    QPainterPath corners;
    corners.addRect(area.adjusted(-1, -1, 1, 1));
    corners.addRoundedRect(area, radius, radius);

    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setCompositionMode(QPainter::CompositionMode_DestinationOut);
    painter.fillPath(corners, Qt::black);
}

constexpr int shadowLayers = 8;
// The shadows' pictures that are kept, in bytes: a card's at pixel ratio 2 takes a megabyte or so, and a
// picture made anew would be made at every paint of its view, however little of it the paint covers. One
// larger than a quarter of it is made each time.
constexpr qsizetype heldShadowBytes = 8 * 1024 * 1024;

double shadowMargin(double blur)
{
    return std::ceil(blur) + 1;
}

struct ShadowKey {
    QSizeF size;
    double cornerRadius = 0;
    double blur = 0;
    QRgb color = 0;
    double ratio = 1;

    bool operator==(const ShadowKey &) const = default;
};

size_t qHash(const ShadowKey &key, size_t seed = 0)
{
    return qHashMulti(seed, key.size.width(), key.size.height(), key.cornerRadius, key.blur, key.color,
                      key.ratio);
}

QCache<ShadowKey, QImage> &shadowPictures()
{
    static QCache<ShadowKey, QImage> pictures(heldShadowBytes);
    return pictures;
}

// Nested faint shapes add up to a soft edge, at far less cost than a blur. Like a blur they fade from the
// radius inside the shape's edge to the radius outside it, so that no band of full strength shows beside
// the view. They are drawn into a picture of their own, outermost first, each one replacing what lies under
// it with the strength that it and the shapes around it make together: laid over the view's surroundings,
// the picture darkens them as the shapes laid one over another would. Drawn there, each shape is filled
// where it is rasterised; laid over one another on the screen, Qt splits each faint shape's fill over its
// shared threads, and waking them cost some 80 µs a shape on the main thread, 16 shapes at the home tab's
// first paint.
QImage shadowPicture(QSizeF size, double cornerRadius, double blur, const QColor &color, double ratio)
{
    const double margin = shadowMargin(blur);
    const QSizeF whole = size + QSizeF(2 * margin, 2 * margin);
    QImage picture(QSize(int(std::ceil(whole.width() * ratio)), int(std::ceil(whole.height() * ratio))),
                   QImage::Format_ARGB32_Premultiplied);
    if (picture.isNull())
        return picture;
    picture.setDevicePixelRatio(ratio);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.setPen(Qt::NoPen);
    const QRectF shape(QPointF(margin, margin), size);
    for (int layer = 0; layer < shadowLayers; ++layer) {
        const double spread = blur * (1 - 2 * (layer + 0.5) / shadowLayers);
        const double radius = std::max(0.0, cornerRadius + spread);
        QColor strength = color;
        strength.setAlphaF(float(1 - std::pow(1 - color.alphaF() / shadowLayers, layer + 1)));
        painter.setBrush(strength);
        painter.drawRoundedRect(shape + (QMarginsF() + spread), radius, radius);
    }
    return picture;
}

} // namespace

ViewEffect::ViewEffect(View *view) : QGraphicsEffect(view), m_view(view)
{
    [[maybe_unused]] static const bool limited = (QPixmapCache::setCacheLimit(pixmapCacheKilobytes), true);
}

bool ViewEffect::isNeededBy(const View &view)
{
    const View::Look &look = view.m_shown;
    const View::Decoration *decoration = view.m_decoration.get();
    return look.alpha < 1 || look.scale != 1 || look.rotation != 0 ||
           (decoration && (decoration->shadowColor.alpha() > 0 || cutsSubviews(view)));
}

// Qt keeps subviews within their view's rectangle already, so only its rounded corners can cut them.
bool ViewEffect::cutsSubviews(const View &view)
{
    return view.m_decoration && view.m_decoration->clipsSubviews &&
           drawsIntoCorners(view, {}, view.rect().size(), int(std::ceil(view.cornerRadius())));
}

void ViewEffect::refresh()
{
    const QRectF own = m_view->rect();
    QRectF drawn = own;
    if (const View::Decoration *decoration = m_view->m_decoration.get()) {
        const double blur = decoration->shadowRadius;
        drawn |= own.translated(decoration->shadowOffset).adjusted(-blur, -blur, blur, blur);
    }
    drawn = transform().mapRect(drawn) | own;

    // Once for where it has drawn, once for where it will.
    update();
    m_reach = {-drawn.left(), -drawn.top(), drawn.right() - own.right(), drawn.bottom() - own.bottom()};
    update();
}

QRectF ViewEffect::boundingRectFor(const QRectF &source) const
{
    // Under a transform a changed part may land anywhere in the view.
    const double stray = transform().isIdentity() ? 0 : m_view->rect().width() + m_view->rect().height();
    const bool whole = source.size() == QSizeF(m_view->rect().size());
    return source + m_reach + (whole ? QMarginsF() : QMarginsF() + stray);
}

QTransform ViewEffect::transform() const
{
    const View::Look &look = m_view->m_shown;
    const QPointF anchor = m_view->m_decoration ? m_view->m_decoration->anchor : QPointF(0.5, 0.5);
    const QPointF pivot(anchor.x() * m_view->rect().width(), anchor.y() * m_view->rect().height());
    return QTransform::fromTranslate(pivot.x(), pivot.y())
        .rotate(look.rotation)
        .scale(look.scale, look.scale)
        .translate(-pivot.x(), -pivot.y());
}

void ViewEffect::draw(QPainter *painter)
{
    const View::Look &look = m_view->m_shown;
    if (look.alpha <= 0 || m_view->rect().isEmpty())
        return;
    // A view is drawn where it stands, over its shadow, without a picture of it, when it has no alpha or
    // transform and none of its subviews draws where its rounded corners cut. Only onto the window's own
    // surface, though: drawn straight into a picture (another view's effect, a snapshot), Qt places the
    // view a second time by its place in the picture. And only while no view inside it has an effect of
    // its own: Qt hands that one a painter that no longer paints.
    QBackingStore *surface = m_view->window()->backingStore();
    const double radius = m_view->cornerRadius();
    const bool clips = cutsSubviews(*m_view);
    if (look.alpha == 1 && look.scale == 1 && look.rotation == 0 && !clips && surface &&
        painter->device() == surface->paintDevice() && !holdsEffects(*m_view)) {
        drawShadow(*painter);
        drawSource(painter);
        return;
    }
    QPoint offset;
    QPixmap picture = sourcePixmap(Qt::LogicalCoordinates, &offset, NoPad);
    if (clips)
        cutCorners(picture, radius);

    painter->save();
    // Smoothed, a picture is blended through Qt's general path even where it is not moved or scaled,
    // which splits it over the shared threads.
    if (const QTransform turned = transform(); !turned.isIdentity()) {
        painter->setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
        painter->setTransform(turned, true);
    }
    painter->setOpacity(look.alpha);
    drawShadow(*painter);
    painter->drawPixmap(offset, picture);
    painter->restore();
}

// A subview whose frame reaches into the square of a corner is taken to draw there, unless it is a bare
// view, which draws nothing of its own, whose subviews are asked in turn.
bool ViewEffect::drawsIntoCorners(const View &view, QPoint offset, QSize size, int radius)
{
    const std::array corners{QRect(0, 0, radius, radius), QRect(size.width() - radius, 0, radius, radius),
                             QRect(0, size.height() - radius, radius, radius),
                             QRect(size.width() - radius, size.height() - radius, radius, radius)};
    for (const QObject *child : view.children()) {
        const auto *subview = qobject_cast<const QWidget *>(child);
        // A widget that is none of the kit's views may be shown or moved where the kit does not see it.
        if (subview && !dynamic_cast<const View *>(subview))
            return true;
        if (!subview || subview->isHidden())
            continue;
        // What a subview's own effect draws (its shadow, its scale) reaches beyond its frame.
        const QGraphicsEffect *effect = subview->graphicsEffect();
        const QRect frame =
            (effect && effect->isEnabled() ? effect->boundingRectFor(QRectF(subview->rect())).toAlignedRect()
                                           : subview->rect())
                .translated(subview->pos() + offset);
        if (std::ranges::none_of(corners, [&frame](const QRect &corner) { return corner.intersects(frame); }))
            continue;
        const auto *each = static_cast<const View *>(subview);
        if (!isBare(*each) || drawsIntoCorners(*each, subview->pos() + offset, size, radius))
            return true;
    }
    return false;
}

bool ViewEffect::isBare(const View &view)
{
    return typeid(view) == typeid(View) && view.m_shown.background.alpha() == 0 && !view.graphicsEffect() &&
           !(view.m_decoration && view.m_decoration->borderWidth > 0);
}

bool ViewEffect::holdsEffects(const QWidget &view)
{
    return std::ranges::any_of(view.children(), [](const QObject *child) {
        const auto *subview = qobject_cast<const QWidget *>(child);
        return subview && !subview->isHidden() &&
               ((subview->graphicsEffect() && subview->graphicsEffect()->isEnabled()) ||
                holdsEffects(*subview));
    });
}

void ViewEffect::drawShadow(QPainter &painter) const
{
    const View::Decoration *decoration = m_view->m_decoration.get();
    if (!decoration || decoration->shadowColor.alpha() == 0)
        return;
    // As fine as what it is drawn into: a picture of a view may be made at another ratio than the screen's.
    const QPaintDevice *device = painter.device();
    const double ratio = device ? device->devicePixelRatio() : m_view->devicePixelRatio();
    const ShadowKey key{.size = m_view->rect().size(),
                        .cornerRadius = m_view->cornerRadius(),
                        .blur = decoration->shadowRadius,
                        .color = decoration->shadowColor.rgba(),
                        .ratio = ratio};
    const QImage *held = shadowPictures().object(key);
    const QImage picture =
        held ? *held : shadowPicture(key.size, key.cornerRadius, key.blur, decoration->shadowColor, ratio);
    if (!held && !picture.isNull() && picture.sizeInBytes() <= heldShadowBytes / 4)
        shadowPictures().insert(key, new QImage(picture), picture.sizeInBytes());
    // At a whole pixel of the device, where Qt copies the picture in one go.
    const double margin = shadowMargin(key.blur);
    const QPointF corner = QPointF(decoration->shadowOffset) - QPointF(margin, margin);
    const QTransform toDevice = painter.deviceTransform();
    QPointF at = corner;
    if (toDevice.type() <= QTransform::TxScale) {
        const QPointF onDevice = toDevice.map(corner);
        at = toDevice.inverted().map(QPointF(std::round(onDevice.x()), std::round(onDevice.y())));
    }
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.drawImage(at, picture);
    painter.restore();
}

} // namespace ui
