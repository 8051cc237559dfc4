// The two interfaces by which the session bus reaches MediaControls.
#pragma once

#include "platform/desktop/MediaControls.h"

#include <QDBusAbstractAdaptor>
#include <QDBusObjectPath>
#include <QVariantMap>

// The player's identity.
class RootAdaptor : public QDBusAbstractAdaptor
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.mpris.MediaPlayer2")
    Q_PROPERTY(bool CanQuit READ no)
    Q_PROPERTY(bool CanRaise READ yes)
    Q_PROPERTY(bool HasTrackList READ no)
    Q_PROPERTY(QString Identity READ identity)
    Q_PROPERTY(QString DesktopEntry READ desktopEntry)
    Q_PROPERTY(QStringList SupportedUriSchemes READ none)
    Q_PROPERTY(QStringList SupportedMimeTypes READ none)

public:
    // Being a child of the controls is what makes Qt export the adaptor with them.
    explicit RootAdaptor(MediaControls *controls) : QDBusAbstractAdaptor(controls) {}

    // These getters each serve several properties, so changing one's result changes all of those
    // that name it.
    bool no() const { return false; }
    bool yes() const { return true; }
    QString identity() const { return "Tavro"; }
    QString desktopEntry() const { return "tavro"; }
    // No address or file type is offered for opening.
    QStringList none() const { return {}; }

public Q_SLOTS:
    void Raise();
    // Does nothing, in keeping with CanQuit, which reads false.
    void Quit() {}
};

// Play and pause, next and previous; the lesson's title and position stay private.
class PlayerAdaptor : public QDBusAbstractAdaptor
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.mpris.MediaPlayer2.Player")
    Q_PROPERTY(QString PlaybackStatus READ playbackStatus)
    Q_PROPERTY(double Rate READ one)
    Q_PROPERTY(double MinimumRate READ one)
    Q_PROPERTY(double MaximumRate READ one)
    Q_PROPERTY(double Volume READ one)
    Q_PROPERTY(QVariantMap Metadata READ metadata)
    Q_PROPERTY(qlonglong Position READ position)
    Q_PROPERTY(bool CanGoNext READ yes)
    Q_PROPERTY(bool CanGoPrevious READ yes)
    Q_PROPERTY(bool CanPlay READ yes)
    Q_PROPERTY(bool CanPause READ yes)
    Q_PROPERTY(bool CanSeek READ no)
    Q_PROPERTY(bool CanControl READ yes)

public:
    // The order matters: command() uses the value as an index into its table of remote commands.
    enum class Command { Play, Pause, Toggle, Next, Previous };

    PlayerAdaptor(MediaControls *controls) : QDBusAbstractAdaptor(controls), m_controls(controls) {}

    // Asked afresh at each read. Until setIsPlaying() has been given a function, it is "Paused".
    QString playbackStatus() const { return m_controls->isPlaying() ? "Playing" : "Paused"; }
    // With the lowest and highest rate both 1, applets can tell that the speed is fixed.
    double one() const { return 1; }
    QVariantMap metadata() const
    {
        // The interface wants an object path here, not a string, hence the wrapping. It is the
        // same for every lesson, so it tells nothing about which one plays.
        return {{"mpris:trackid", QVariant::fromValue(QDBusObjectPath("/app/tavro/lesson"))}};
    }
    qlonglong position() const { return 0; }
    bool yes() const { return true; }
    bool no() const { return false; }

public Q_SLOTS:
    void Play() { command(Command::Play); }
    void Pause() { command(Command::Pause); }
    // There is no stop among the commands, so it pauses, and Play can follow it.
    void Stop() { command(Command::Pause); }
    void PlayPause() { command(Command::Toggle); }
    void Next() { command(Command::Next); }
    void Previous() { command(Command::Previous); }
    // Seek() and SetPosition() have to exist for the interface, but do nothing, as CanSeek reads
    // false.
    void Seek(qlonglong) {}
    void SetPosition(const QDBusObjectPath &, qlonglong) {}
    void OpenUri(const QString &) {}

private:
    void command(Command command);

    // Also the parent, which deletes this adaptor, so the pointer is not owned here.
    MediaControls *m_controls;
};
