#include "platform/ui/Switch.h"

#include "platform/ui/Animation.h"

namespace ui {
namespace {

constexpr double knobMargin = 2;
constexpr QColor offColor = rgb(0xE5E5E5);

} // namespace

Switch::Switch() : m_knob(add({}, theme::white))
{
    m_knob->setTouches(Touches::Ignores);
    m_knob->setShadow(rgb(0x000000, 0.25), {0, 1}, 2);
    onTap({this, [this] {
               setOn(!m_on, true);
               m_changed(m_on);
           }});
    showState();
}

void Switch::setOn(bool on, bool animated)
{
    if (on == m_on)
        return;
    m_on = on;
    if (animated)
        animate(0.2, [this] { showState(); });
    else
        showState();
}

void Switch::layoutSubviews()
{
    setCornerRadius(height() / 2);
    showState();
}

void Switch::showState()
{
    const double knob = std::max(0.0, height() - 2 * knobMargin);
    m_knob->setCornerRadius(knob / 2);
    m_knob->setFrame({m_on ? width() - knobMargin - knob : knobMargin, knobMargin, knob, knob});
    setBackgroundColor(m_on ? theme::green : offColor);
}

} // namespace ui
