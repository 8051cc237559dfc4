/*
 * Repeats a linear turn as long as the timer's interval, so that the turns join up.
 */
#include "packs/common/ButtonTurning.h"

#include "platform/ui/Animation.h"
#include "platform/ui/View.h"

void ButtonTurning::start(FirstTurn first)
{
    stop();
    if (first == FirstTurn::Now)
        turnOnce();
    m_timer.startRepeating(3, {this, [this] { turnOnce(); }});
}

void ButtonTurning::stop()
{
    m_timer.stop();
    if (m_button)
        m_button->setRotation(0);
}

void ButtonTurning::turnOnce()
{
    // Back from 360 first; otherwise the next animation would have no distance to cover.
    m_button->setRotation(0);
    ui::animate(ui::Timing(3, ui::Timing::Curve::Linear), [this] { m_button->setRotation(360); });
}
