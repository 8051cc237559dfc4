// Asks for the user's consent before playing or downloading over mobile data.
#pragma once

#include "platform/core/Callback.h"

enum class MobileUse { Play, Download };

bool isMobileDataAllowed(MobileUse use);
void setMobileDataAllowed(MobileUse use, bool allowed);

// The consent alert. Consent is stored, and then `step` runs.
void showAlertForType(MobileUse use, Callback<> step);

// Runs `step` at once, unless the network is a mobile one and the user has yet to consent.
void withMobileDataConsent(MobileUse use, Callback<> step);

// The gate before a lesson or video plays or downloads. A complete file goes on at once. Otherwise, without
// a network "无网络连接" shows and nothing else happens, and on mobile data consent is asked first.
void withMediaGate(MobileUse use, bool fileIsComplete, Callback<> step);
