/*
 * Turns a wheel of fading spokes by stepping m_leadingSpoke on a repeating timer. Starting,
 * stopping, showing and hiding all meet in runTimer(), which lets the timer run only while the
 * wheel is both started and on screen. Hiding therefore pauses it, and showing goes on from the
 * same spoke.
 */
#include "platform/ui/Spinner.h"

#include <QPainter>

namespace ui {
namespace {

constexpr int spokes = 12;
constexpr double secondsPerTurn = 1;

} // namespace

Spinner::Spinner(const QColor &color) : m_color(color)
{
    setTouches(Touches::Passes);
}

void Spinner::startAnimating()
{
    m_animating = true;
    runTimer(isVisible());
}

void Spinner::stopAnimating()
{
    m_animating = false;
    runTimer(false);
}

QString Spinner::shownImageName() const
{
    return m_animating ? "spinner" : "";
}

void Spinner::draw(QPainter &painter)
{
    if (!m_animating)
        return;
    const double radius = std::min(width(), height()) / 2;
    const double thickness = radius * 0.18;
    const double opacity = painter.opacity();
    painter.setPen(QPen(m_color, thickness, Qt::SolidLine, Qt::RoundCap));
    painter.translate(bounds().center());
    painter.rotate(360.0 * m_leadingSpoke / spokes);
    for (int spoke = 0; spoke < spokes; ++spoke) {
        // Falls by a tenth a spoke and stays at 0.25 from the ninth on.
        painter.setOpacity(opacity * std::max(0.25, 1 - spoke * 0.1));
        // Stops half a thickness short of the radius, so that the round cap ends on the edge.
        painter.drawLine(QPointF(0, -radius * 0.52), QPointF(0, thickness / 2 - radius));
        // Steps back against the turn, so the fainter spokes trail the leading one.
        painter.rotate(-360.0 / spokes);
    }
}

void Spinner::showEvent(QShowEvent *event)
{
    View::showEvent(event);
    runTimer(true);
}

void Spinner::hideEvent(QHideEvent *event)
{
    View::hideEvent(event);
    runTimer(false);
}

void Spinner::runTimer(bool onScreen)
{
    // Needed on stopping too, to wipe the wheel away.
    update();
    if (!m_animating || !onScreen)
        m_timer.stop();
    else if (!m_timer.isActive())
        m_timer.startRepeating(secondsPerTurn / spokes, {this, [this] {
                                                             m_leadingSpoke = (m_leadingSpoke + 1) % spokes;
                                                             update();
                                                         }});
}

} // namespace ui
