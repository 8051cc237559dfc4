#include "foundation/widgets/controls/CrossLineLabel.h"

#include <QPainter>

#include <cmath>

void CrossLineLabel::draw(QPainter &painter)
{
    Label::draw(painter);
    const QSizeF text = sizeThatFits();
    const double y = height() / 2 + (m_style == LineStyle::Under ? text.height() / 2 : 0);
    painter.fillRect(QRectF(0, std::floor(std::min(y, height() - 1)), text.width(), 1), textColor());
}
