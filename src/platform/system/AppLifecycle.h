// What happens to the app as a whole. The window, the desktop and the test driver all report here.
#pragma once

#include "platform/core/Listeners.h"

#include <QString>
#include <QUrl>

enum class RemoteCommand { Play, Pause, TogglePlayPause, Next, Previous };
enum class AudioInterruption { Began, Ended };
enum class Headphones { PluggedIn, Unplugged };

// Listen with shared<AppLifecycle>().didEnterBackground.add({this, ...}).
class AppLifecycle
{
public:
    bool isInBackground() const { return m_inBackground; }

    // Each tells its listeners only when the state changes; entering the foreground also makes the app
    // active.
    void enterBackground();
    void enterForeground();
    void terminate();
    // Brings the app to the foreground and asks for its window to come to the front.
    void raise();

    Listeners<> didEnterBackground;
    Listeners<> willEnterForeground;
    Listeners<> willTerminate;

    // Whoever learns of these events calls notify().
    Listeners<> didBecomeActive;
    // A second start, a clicked notification or the media controls want the window in front.
    Listeners<> raiseRequested;
    Listeners<const QUrl &> openUrl;
    Listeners<const QString &> shortcut;
    Listeners<RemoteCommand> remoteCommand;
    Listeners<AudioInterruption> audioInterruption;
    Listeners<Headphones> headphones;

private:
    bool m_inBackground = false;
    bool m_terminated = false;
};
