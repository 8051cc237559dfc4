/*
 * Paints the whole bar grey, the filled part over it, and white dividers last, so that the
 * segments show on both colours.
 */
#include "groups/gathering/ResponseLayer.h"

#include <QPainter>

#include <algorithm>

// At least 1, because filledWidth and draw divide by it.
ResponseLayer::ResponseLayer(int maxValue) : m_maxValue(std::max(maxValue, 1))
{
    setCornerRadius(5, true);
}

void ResponseLayer::setProgressValue(int value)
{
    m_progressValue = value;
    update();
}

double ResponseLayer::filledWidth() const
{
    // With 3 of 5 on a 350-point bar this gives 210. The clamp also keeps a negative value at 0.
    return std::clamp(width() * m_progressValue / double(m_maxValue), 0.0, width());
}

void ResponseLayer::draw(QPainter &painter)
{
    const double w = width();
    const double h = height();
    painter.fillRect(QRectF(0, 0, w, h), QColor(217, 217, 217));
    painter.fillRect(QRectF(0, 0, filledWidth(), h), QColor(255, 191, 0));
    painter.setPen(QPen(Qt::white, 2));
    // Dividers stand between segments, so five segments get four.
    for (int i = 1; i < m_maxValue; ++i) {
        const double x = w / m_maxValue * i;
        painter.drawLine(QPointF(x, 0), QPointF(x, h));
    }
}
