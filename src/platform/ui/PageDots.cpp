/*
 * Draws a row of equal dots, centred in the view, with their shadows beneath all of them. The
 * setters keep m_current within the number of pages and ask for a new drawing.
 */
#include "platform/ui/PageDots.h"

#include "platform/ui/images/drawing.h"

#include <QPainter>

namespace ui {

PageDots::PageDots(const QColor &color, const QColor &currentColor)
    : m_color(color), m_currentColor(currentColor)
{
    setTouches(Touches::Passes);
}

void PageDots::setNumberOfPages(int count)
{
    m_count = std::max(count, 0);
    setCurrentPage(m_current);
    update();
}

void PageDots::setCurrentPage(int page)
{
    // A lower count pulls the current page back through here: from index 4, a count of 3 leaves it
    // at 2. A page set while the count is still 0 becomes 0, so the count has to come first.
    page = std::clamp(page, 0, std::max(m_count - 1, 0));
    if (std::exchange(m_current, page) != page)
        update();
}

void PageDots::setDotShadow(const QColor &color, QPointF offset, double radius)
{
    m_shadowColor = color;
    m_shadowOffset = offset;
    m_shadowRadius = std::max(radius, 0.0);
    update();
}

QString PageDots::shownValue() const
{
    return m_count > 0 ? QString("%1/%2").arg(m_current + 1).arg(m_count) : QString();
}

QSizeF PageDots::sizeThatFits() const
{
    // Three dots take 3 * 16 - 9 = 39 points; a shadow of radius 3 moved 1 sideways adds 2 * 4,
    // for 47.
    const double room = m_shadowColor.alpha() > 0 ? 2 * (m_shadowRadius + std::abs(m_shadowOffset.x())) : 0;
    return {std::max(0.0, m_count * (m_diameter + m_gap) - m_gap) + (m_count > 0 ? room : 0), m_diameter};
}

void PageDots::draw(QPainter &painter)
{
    if (m_count == 1 && m_hidesForSinglePage)
        return;
    painter.setPen(Qt::NoPen);
    const QSizeF row(std::max(0.0, m_count * (m_diameter + m_gap) - m_gap), m_diameter);
    const QRectF first(snappedToPixels(aligned(row, bounds()).topLeft()), QSizeF(m_diameter, m_diameter));
    if (m_shadowColor.alpha() > 0)
        drawShadows(painter, first);
    QRectF dot = first;
    for (int page = 0; page < m_count; ++page) {
        painter.setBrush(page == m_current ? m_currentColor : m_color);
        painter.drawEllipse(dot);
        dot.translate(m_diameter + m_gap, 0);
    }
}

// Nested faint circles fade from the radius inside each dot's edge to the radius outside it, as the
// shadows of views do.
void PageDots::drawShadows(QPainter &painter, QRectF dot) const
{
    constexpr int layers = 6;
    QColor color = m_shadowColor;
    color.setAlphaF(color.alphaF() / layers);
    painter.setBrush(color);
    for (int page = 0; page < m_count; ++page) {
        for (int layer = 0; layer < layers; ++layer) {
            // With a radius of 3 the layers reach from 2.5 outside the dot's edge to 2.5 inside
            // it, a point apart.
            const double spread = m_shadowRadius * (1 - 2 * (layer + 0.5) / layers);
            painter.drawEllipse(dot.translated(m_shadowOffset) + (QMarginsF() + spread));
        }
        dot.translate(m_diameter + m_gap, 0);
    }
}

} // namespace ui
