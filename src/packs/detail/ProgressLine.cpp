/*
 * Keeps a fraction clamped to 0 through 1 and draws it as the green fill's share of the width:
 * 0.25 of 320 gives 80.
 */
#include "packs/detail/ProgressLine.h"

#include <algorithm>

ProgressLine::ProgressLine() : ui::View(QColor(220, 220, 220))
{
    setTouches(Touches::Ignores);
    m_fill = add<ui::View>({0, 0, 0, 1}, theme::green);
}

void ProgressLine::setProgress(double fraction)
{
    m_progress = std::clamp(fraction, 0.0, 1.0);
    layoutSubviews();
}

QString ProgressLine::shownValue() const
{
    return QString::number(m_progress, 'f', 2);
}

void ProgressLine::layoutSubviews()
{
    m_fill->setFrame({0, 0, width() * m_progress, height()});
}
