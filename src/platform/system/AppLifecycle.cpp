/*
 * Notifies listeners of changes of state, setting each flag before they run, so that a repeated or
 * nested call finds it already changed and stays silent.
 */
#include "platform/system/AppLifecycle.h"

#include <utility>

void AppLifecycle::enterBackground()
{
    if (!std::exchange(m_inBackground, true))
        didEnterBackground.notify();
}

void AppLifecycle::enterForeground()
{
    if (!std::exchange(m_inBackground, false))
        return;
    willEnterForeground.notify();
    didBecomeActive.notify();
}

void AppLifecycle::terminate()
{
    if (!std::exchange(m_terminated, true))
        willTerminate.notify();
}

void AppLifecycle::raise()
{
    raiseRequested.notify();
    enterForeground();
}
