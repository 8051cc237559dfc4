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
