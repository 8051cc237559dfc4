/*
 * Links the system's media commands to the audio player by way of notifications. AppState holds
 * the questions and actions about playback as replaceable functions, first answered by AudioPlayer
 * here. An incoming command asks AppState whether audio plays, becomes a notice in
 * remoteCommandNotice() and is posted.
 */
#include "shell/RemoteCommands.h"

#include "foundation/Notifications.h"
#include "media/player/AudioPlayer.h"
#include "navigation/AppState.h"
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
        // Only the toggle looks at audioPlays; an explicit play or pause keeps its meaning in
        // either state.
        return audioPlays ? notice::KAudioPauseNotifacation : notice::KAudioStartNotifacation;
    case RemoteCommand::Next:
        return notice::KAudioNextNotifacation;
    case RemoteCommand::Previous:
        return notice::KAudioPreviousNotifacation;
    }
    // Reached only by a value outside the enum's cases, which then pauses.
    return notice::KAudioPauseNotifacation;
}

void listenToRemoteCommands()
{
    // Made now, so that an interruption reaches the player before anything has played.
    AudioPlayer::shareInstance();
    AppState &state = shared<AppState>();
    state.isAudioPlaying = [] { return AudioPlayer::shareInstance().playStatu(); };
    state.stopAudio = {app(), [] {
                           // Leaves a player that isn't playing untouched.
                           if (AudioPlayer::shareInstance().playStatu())
                               AudioPlayer::shareInstance().stopPlay();
                       }};
    shared<MediaControls>().setIsPlaying([] { return shared<AppState>().isAudioPlaying(); });
    // Asked at each command, so that whoever answers isAudioPlaying decides what a toggle does.
    shared<AppLifecycle>().remoteCommand.add({app(), [](RemoteCommand command) {
                                                  // Calling an empty std::function throws, so a
                                                  // missing answer counts as not playing and a toggle
                                                  // then starts playback.
                                                  const auto &plays = shared<AppState>().isAudioPlaying;
                                                  NotificationCenter::post(
                                                      remoteCommandNotice(command, plays && plays()));
                                              }});
}
