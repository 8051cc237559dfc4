// Whether a lesson may be played or fetched on the network the device is on now.
#pragma once

#include "navigation/MobileData.h"

// Runs `step` at once where a complete copy lies on the device or the network is Wi-Fi. Without
// network it says "无网络连接"; on mobile data it first asks for the user's consent, unless given.
void throughNetworkGate(MobileUse use, bool hasCompleteCopy, Callback<> step);
