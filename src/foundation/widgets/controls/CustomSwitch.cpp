#include "foundation/widgets/controls/CustomSwitch.h"

#include "platform/ui/Animation.h"
#include "platform/ui/Label.h"

namespace {

constexpr double knobMargin = 5;

} // namespace

CustomSwitch::CustomSwitch()
    : m_word(add<ui::Label>({}, "", ui::font(14), theme::white, Qt::AlignHCenter)),
      m_knob(add({}, theme::white))
{
    m_knob->setTouches(Touches::Ignores);
    onTap({this, [this] { setIsOn(!m_on); }});
}

void CustomSwitch::setIsOn(bool on)
{
    if (on == m_on)
        return;
    m_on = on;
    ui::animate(0.25, [this] { showState(); });
    m_changed(on);
}

void CustomSwitch::layoutSubviews()
{
    setCornerRadius(height() / 2);
    m_knob->setCornerRadius(height() / 2 - knobMargin);
    showState();
}

// The word takes the side that the knob leaves free.
void CustomSwitch::showState()
{
    const double knob = height() - 2 * knobMargin;
    const double travel = width() - height();
    setBackgroundColor(m_on ? theme::green : ui::rgb(0xDEDEDE));
    m_knob->setFrame({knobMargin + (m_on ? travel : 0), knobMargin, knob, knob});
    m_word->setText(m_on ? "公开" : "私密");
    m_word->setTextColor(m_on ? theme::white : theme::lightText);
    m_word->setFrame({knobMargin + (m_on ? 0 : knob), 0, travel, height()});
}
