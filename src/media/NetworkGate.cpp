/*
 * Orders the checks before a lesson's step: complete copy, network, consent; without network the
 * step is dropped, not kept for later.
 */
#include "media/NetworkGate.h"

#include "foundation/widgets/Messages.h"
#include "platform/system/Reachability.h"

void throughNetworkGate(MobileUse use, bool hasCompleteCopy, Callback<> step)
{
    if (hasCompleteCopy)
        return step();
    if (!Reachability::isReachable())
        return hud::show("无网络连接");
    withMobileDataConsent(use, std::move(step));
}
