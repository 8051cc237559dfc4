// The audio player's one sleep timer: stops the playing audio when its countdown has run out.
#pragma once

#include "platform/core/Clock.h"

// Reached as shared<SleepTimer>().
class SleepTimer : public Owner
{
public:
    // Counts down from `seconds`, one a second, in place of a running countdown; 0 only stops it.
    // The player stops at the tick after the count reaches 0, `seconds` + 1 seconds from now.
    void scheTimeWithSecond(int seconds);
    // The seconds left.
    int second() const { return m_second; }
    bool isRunning() const { return m_timer.isActive(); }

private:
    void timeHandle();

    int m_second = 0;
    Timer m_timer;
};
