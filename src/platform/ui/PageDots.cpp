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
    page = std::clamp(page, 0, std::max(m_count - 1, 0));
    if (std::exchange(m_current, page) != page)
        update();
}

QString PageDots::shownValue() const
{
    return m_count > 0 ? QString("%1/%2").arg(m_current + 1).arg(m_count) : QString();
}

QSizeF PageDots::sizeThatFits() const
{
    return {std::max(0.0, m_count * (m_diameter + m_gap) - m_gap), m_diameter};
}

void PageDots::draw(QPainter &painter)
{
    if (m_count == 1 && m_hidesForSinglePage)
        return;
    painter.setPen(Qt::NoPen);
    QRectF dot(snappedToPixels(aligned(sizeThatFits(), bounds()).topLeft()), QSizeF(m_diameter, m_diameter));
    for (int page = 0; page < m_count; ++page) {
        painter.setBrush(page == m_current ? m_currentColor : m_color);
        painter.drawEllipse(dot);
        dot.translate(m_diameter + m_gap, 0);
    }
}

} // namespace ui
