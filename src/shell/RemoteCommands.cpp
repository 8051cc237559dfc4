#include "shell/RemoteCommands.h"

#include "foundation/Notifications.h"
#include "media/player/AudioPlayer.h"
#include "platform/core/Environment.h"
#include "platform/core/NotificationCenter.h"
#include "platform/desktop/MediaControls.h"

const char *remoteCommandNotice(RemoteCommand command, bool audioPlays)
{
    switch (command) {
    case RemoteCommand::Play:
        return notice::KAudioStartNotifacation;
    case RemoteCommand::Pause:
        return notice::KAudioPauseNotifacation;
    case RemoteCommand::TogglePlayPause:
        return audioPlays ? notice::KAudioPauseNotifacation : notice::KAudioStartNotifacation;
    case RemoteCommand::Next:
        return notice::KAudioNextNotifacation;
    case RemoteCommand::Previous:
        return notice::KAudioPreviousNotifacation;
    }
    return notice::KAudioPauseNotifacation;
}

void listenToRemoteCommands()
{
    // Made now, so that an interruption reaches the player before anything has played.
    AudioPlayer::shareInstance();
    shared<MediaControls>().setIsPlaying([] { return AudioPlayer::shareInstance().playStatu(); });
    shared<AppLifecycle>().remoteCommand.add({app(), [](RemoteCommand command) {
                                                  const bool plays = AudioPlayer::shareInstance().playStatu();
                                                  NotificationCenter::post(
                                                      remoteCommandNotice(command, plays));
                                              }});
}
