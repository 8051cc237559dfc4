// The few values that the whole app shares for as long as it runs.
#pragma once

#include "platform/core/Callback.h"
#include "platform/core/Environment.h"

#include <QString>

#include <functional>

// Reached as shared<AppState>(). The network status is Reachability's.
struct AppState {
    // Whether a video fills the screen, for which the window is turned.
    static bool isFull();
    static void setIsFull(bool isFull);

    // The store page of the newest version, once the version check has found it.
    QString appStoreUrl;
    // Pauses the audio player if it plays; set at launch.
    Callback<> stopAudio;
    // Whether the audio player plays; set at launch, and false without a player.
    std::function<bool()> isAudioPlaying;
};
