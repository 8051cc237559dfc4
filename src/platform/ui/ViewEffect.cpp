#include "platform/ui/ViewEffect.h"

#include "platform/ui/View.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmapCache>

#include <algorithm>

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

} // namespace

ViewEffect::ViewEffect(View *view) : QGraphicsEffect(view), m_view(view)
{
    [[maybe_unused]] static const bool limited = (QPixmapCache::setCacheLimit(pixmapCacheKilobytes), true);
}

bool ViewEffect::isNeededBy(const View &view)
{
    const View::Look &look = view.m_shown;
    const View::Decoration *decoration = view.m_decoration.get();
    const auto hasSubviews = [&view] {
        return std::ranges::any_of(view.children(),
                                   [](const QObject *child) { return child->isWidgetType(); });
    };
    return look.alpha < 1 || look.scale != 1 || look.rotation != 0 ||
           (decoration &&
            ((decoration->clipsSubviews && hasSubviews()) || decoration->shadowColor.alpha() > 0));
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
    if (m_view->m_shown.alpha <= 0 || m_view->rect().isEmpty())
        return;
    QPoint offset;
    QPixmap picture = sourcePixmap(Qt::LogicalCoordinates, &offset, NoPad);
    if (m_view->m_decoration && m_view->m_decoration->clipsSubviews)
        cutCorners(picture, m_view->cornerRadius());

    painter->save();
    painter->setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    painter->setOpacity(m_view->m_shown.alpha);
    painter->setTransform(transform(), true);
    drawShadow(*painter);
    painter->drawPixmap(offset, picture);
    painter->restore();
}

// Nested faint shapes add up to a soft edge, at far less cost than a blur. Like a blur they fade from
// the radius inside the shape's edge to the radius outside it, so that no band of full strength shows
// beside the view.
void ViewEffect::drawShadow(QPainter &painter) const
{
    const View::Decoration *decoration = m_view->m_decoration.get();
    if (!decoration || decoration->shadowColor.alpha() == 0)
        return;
    constexpr int layers = 8;
    QColor color = decoration->shadowColor;
    color.setAlphaF(color.alphaF() / layers);
    painter.setPen(Qt::NoPen);
    painter.setBrush(color);
    for (int layer = 0; layer < layers; ++layer) {
        const double spread = decoration->shadowRadius * (1 - 2 * (layer + 0.5) / layers);
        const double radius = std::max(0.0, m_view->cornerRadius() + spread);
        const QRectF shape =
            QRectF(m_view->rect()).translated(decoration->shadowOffset) + (QMarginsF() + spread);
        painter.drawRoundedRect(shape, radius, radius);
    }
}

} // namespace ui
