/*
 * Turns the x of a touch into the nearest of several evenly spaced steps and moves the thumb
 * there. Touch down, tap and pan all go through snapTo, which changes m_index and the thumb
 * together, while indexBlock is called only as a tap or a pan ends. layoutSubviews places
 * everything again from m_index, so a resize keeps the step.
 */
#include "packs/page/PackFontSlider.h"

#include "platform/ui/Gestures.h"

#include <cmath>

namespace {

const QColor trackGrey = ui::rgb(0xC6C6C6);
constexpr double thumbRadius = 7;

} // namespace

PackFontSlider::PackFontSlider(int count, int index)
    : m_count(std::max(count, 2)), m_index(std::clamp(index, 0, std::max(count, 2) - 1))
{
    m_line = add<ui::View>({}, trackGrey);
    for (int i = 0; i < m_count; ++i) {
        ui::View *dot = add<ui::View>({}, trackGrey);
        dot->setCornerRadius(3);
        m_dots.append(dot);
    }
    m_thumb = add<ui::View>({}, ui::rgb(0x8E8E93));
    m_thumb->setCornerRadius(7);
    // The thumb takes no touches itself, so that a drag begun on it is the slider's.
    m_thumb->setTouches(Touches::Ignores);
    onPan(ui::Axis::Horizontal, {this, &PackFontSlider::track});
    onTouchDown({this, [this](QPointF at) { snapTo(at.x()); }});
    onTap({this, [this](QPointF at) {
               snapTo(at.x());
               indexBlock(m_index);
           }});
}

int PackFontSlider::stepAt(double x, double width, int count)
{
    if (width <= 0 || count < 2)
        return 0;
    const double s = width / (count - 1);
    // With a width of 200 and 5 steps, s is 50: x = 74 gives 1.48 and step 1, x = 75 gives 1.5 and
    // step 2. The clamp keeps a finger beyond either end on the first or last step.
    return static_cast<int>(std::lround(std::clamp(x, 0.0, width) / s));
}

// The track runs the thumb's radius in from each edge, so that the thumb shows whole at either end.
double PackFontSlider::trackWidth() const
{
    return std::max(width() - 2 * thumbRadius, 0.0);
}

double PackFontSlider::spacing() const
{
    return trackWidth() / (m_count - 1);
}

void PackFontSlider::layoutSubviews()
{
    const double h = height();
    m_line->setFrame({thumbRadius, h / 2 - 0.75, trackWidth(), 1.5});
    for (int i = 0; i < m_count; ++i)
        m_dots[i]->setFrame({thumbRadius + i * spacing() - 3, h / 2 - 3, 6, 6});
    m_thumb->setFrame({thumbRadius + m_index * spacing() - 7, h / 2 - 7, 14, 14});
}

void PackFontSlider::snapTo(double x)
{
    // Touches are measured from the view's edge and steps from the start of the track, hence the
    // radius taken off here and put back for the thumb.
    m_index = stepAt(x - thumbRadius, trackWidth(), m_count);
    m_thumb->setCenterX(thumbRadius + m_index * spacing());
}

void PackFontSlider::track(const ui::Pan &pan)
{
    if (pan.phase == ui::Pan::Phase::Cancelled)
        return;
    snapTo(pan.location.x());
    if (pan.phase == ui::Pan::Phase::Ended)
        indexBlock(m_index);
}
