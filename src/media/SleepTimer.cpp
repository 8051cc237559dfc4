/*
 * Counts down on a repeating one-second timer, then stops the audio and posts stopAnimation.
 */
#include "media/SleepTimer.h"

#include "foundation/Notifications.h"
#include "navigation/AppState.h"
#include "platform/core/NotificationCenter.h"

void SleepTimer::scheTimeWithSecond(int seconds)
{
    // A negative number counts as 0, so it only stops a running countdown.
    m_second = std::max(seconds, 0);
    m_timer.stop();
    if (m_second != 0)
        m_timer.startRepeating(1.0, {this, &SleepTimer::timeHandle});
}

void SleepTimer::timeHandle()
{
    if (m_second > 0) {
        --m_second;
        return;
    }
    m_timer.stop();
    shared<AppState>().stopAudio();
    NotificationCenter::post(notice::stopAnimation);
}
