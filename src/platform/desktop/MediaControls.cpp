/*
 * Puts the app on the bus as a media player: the constructor registers an object with two
 * adaptors, whose calls go on to AppLifecycle, and the destructor takes back what was registered.
 */
#include "platform/desktop/MediaControls.h"

#include "platform/core/Environment.h"
#include "platform/desktop/MediaControlsAdaptors.h"
#include "platform/system/AppLifecycle.h"

#include <QDBusConnection>

void RootAdaptor::Raise()
{
    shared<AppLifecycle>().raise();
}

void PlayerAdaptor::command(Command command)
{
    // In the order of PlayerAdaptor::Command, which is the index: Toggle is 2 and gives
    // TogglePlayPause.
    static constexpr RemoteCommand remote[] = {RemoteCommand::Play, RemoteCommand::Pause,
                                               RemoteCommand::TogglePlayPause, RemoteCommand::Next,
                                               RemoteCommand::Previous};
    shared<AppLifecycle>().remoteCommand.notify(remote[int(command)]);
}

namespace {

constexpr char objectPath[] = "/org/mpris/MediaPlayer2";

QDBusConnection busOf(const QString &connection)
{
    return connection.isEmpty() ? QDBusConnection::sessionBus() : QDBusConnection(connection);
}

} // namespace

MediaControls::MediaControls() : MediaControls(QString()) {}

MediaControls::MediaControls(const QString &busAddress)
{
    if (!busAddress.isEmpty()) {
        m_connection = "media-controls";
        QDBusConnection::connectToBus(busAddress, m_connection);
    }
    QDBusConnection bus = busOf(m_connection);
    if (!bus.isConnected())
        return;
    // Children of this object, which deletes them; registerObject() exports them with it.
    new RootAdaptor(this);
    new PlayerAdaptor(this);
    // The object comes before the name, so that whoever sees the name finds the object behind it.
    m_registered = bus.registerObject(objectPath, this) && bus.registerService(serviceName);
}

MediaControls::~MediaControls()
{
    QDBusConnection bus = busOf(m_connection);
    if (m_registered) {
        bus.unregisterService(serviceName);
        bus.unregisterObject(objectPath);
    }
    // Only a connection opened here is closed; the session bus is shared with the rest of the
    // process.
    if (!m_connection.isEmpty())
        QDBusConnection::disconnectFromBus(m_connection);
}
