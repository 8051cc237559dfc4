// The live rooms' comment channel: a WebSocket server on a second loopback port, on a thread of its own,
// that only broadcasts. A client joins a room by its one "init" frame; every other frame it sends is
// ignored, and nothing it sends reaches anybody else.
#pragma once

#include <QJsonObject>
#include <QString>

#include <functional>
#include <memory>

namespace sandbox {

class LiveChannel
{
public:
    // Listens on a free port of `host`; throws std::runtime_error when it cannot.
    explicit LiveChannel(const QString &host);
    ~LiveChannel();

    int port() const { return m_port; }
    // "ws://HOST:PORT/live/ROOM".
    QString address(const QString &room) const;

    // All of these may be called from any thread, and return before anything is sent.
    void broadcast(const QString &room, const QJsonObject &envelope);
    // A text frame as it stands, JSON or not.
    void broadcastText(const QString &room, const QString &text);
    // One envelope after another, `perSecond` of them a second, until they are all sent or another
    // script for the room replaces this one. An empty list stops the room's script.
    void script(const QString &room, QList<QJsonObject> envelopes, double perSecond);
    // The same for `count` envelopes that `envelope` makes one at a time, on the channel's thread, as
    // they are sent: a long script then holds none of them.
    void script(const QString &room, int count, std::function<QJsonObject(int)> envelope, double perSecond);
    // Ends every connection of the room, as a dropped network would.
    void drop(const QString &room);

    // The clients that have joined the room; it waits for the channel's thread.
    int listeners(const QString &room) const;

private:
    struct Worker;
    std::unique_ptr<Worker> m_worker;
    QString m_host;
    int m_port = 0;
};

// The channel of the sandbox whose deployment this is, or null. A server registers its own.
LiveChannel *liveChannelOf(const QJsonObject &deployment);
void registerLiveChannel(const QJsonObject &deployment, LiveChannel *channel);

} // namespace sandbox
