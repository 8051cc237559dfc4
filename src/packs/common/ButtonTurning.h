// The slow turn of a page's round player button while the player plays: a full turn of 3 s, again at
// every tick of a 3 s timer.
#pragma once

#include "platform/core/Clock.h"
#include "platform/core/Owner.h"

namespace ui {
class View;
}

class ButtonTurning : public Owner
{
public:
    enum class FirstTurn { Now, AfterATick };

    void setButton(ui::View *button) { m_button = button; }

    // Starts afresh, the first turn now or at the first tick.
    void start(FirstTurn first);
    // Stops the timer and sets the button upright.
    void stop();
    bool isActive() const { return m_timer.isActive(); }

private:
    void turnOnce();

    ui::View *m_button = nullptr;
    Timer m_timer;
};
