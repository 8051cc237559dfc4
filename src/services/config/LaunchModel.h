// The requests that are sent whenever the app starts for a logged-in user.
#pragma once

#include "platform/core/Value.h"

class LaunchModel
{
public:
    // Fetches the configuration, then does the two below, without waiting for any answer: the medals once
    // the window has been painted for the first time.
    static void launchSetting();
    static void loadBadges();
    // Sends again the reports of paid purchases that the backend has not accepted yet.
    static void unSuccessPayCheck();

    // Keeps the parameters of a "trade/iap_callback" request until the backend accepts them.
    static void keepPurchaseReport(const Dict &parameters);
    static void dropPurchaseReport(const Dict &parameters);
};
