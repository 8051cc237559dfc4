// Turns the lock screen's and the desktop's media commands into the app's playback notifications.
#pragma once

#include "platform/system/AppLifecycle.h"

// The notification that a command becomes; play and pause in one asks to pause what plays.
const char *remoteCommandNotice(RemoteCommand command, bool audioPlays);

// For the life of the app; the screens that play act on the notifications, nothing else does.
void listenToRemoteCommands();
