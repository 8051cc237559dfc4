/*
 * Holds the room's socket. open() does nothing while one is held or when live::isChannelAddress()
 * turns the address down; opened() then sends the init frame, and arriving text goes to the
 * callback given to open(). Failing and closing both lead to ended(), which lets the socket go a
 * turn later.
 */
#include "live/pages/LiveChannel.h"

#include "live/LiveRules.h"
#include "platform/core/Clock.h"
#include "platform/core/Environment.h"
#include "platform/system/Device.h"
#include "platform/system/WebSocket.h"
#include "services/bridges/PushClientId.h"
#include "services/session/SaveInfo.h"

#include <QJsonDocument>
#include <QJsonObject>

LiveChannel::LiveChannel() = default;

LiveChannel::~LiveChannel() = default;

void LiveChannel::open(const QString &address, const QString &liveID, Callback<const QString &> frame)
{
    if (m_socket || !live::isChannelAddress(QUrl(address)))
        return;
    // Stored before the socket opens, because opened() and the text handler use them.
    m_liveID = liveID;
    m_frame = std::move(frame);
    m_socket = std::make_unique<WebSocket>();
    m_socket->open(QUrl(address), {.opened = {this, &LiveChannel::opened},
                                   .text = {this, [this](const QString &text) { m_frame(text); }},
                                   .failed = {this, [this](const QString &) { ended(); }},
                                   .closed = {this, &LiveChannel::ended}});
}

void LiveChannel::close()
{
    m_socket.reset();
}

void LiveChannel::opened()
{
    // The id goes out as a number; text that is not one becomes 0.
    const QJsonObject init{{"live_id", m_liveID.toLongLong()}, {"type", "init"},
                           {"client_id", pushClientId()},      {"os", "ios"},
                           {"sdk", device::systemVersion()},   {"soft", app()->deployment().appVersion},
                           {"user_id", SaveInfo::getLoginID()}};
    m_socket->send(QString::fromUtf8(QJsonDocument(init).toJson(QJsonDocument::Indented)));
}

// No message and no new attempt: the room only stops hearing pushes.
void LiveChannel::ended()
{
    // After close() there is nothing left to release.
    if (!m_socket)
        return;
    // The connection is told of its end by a signal that it still sends; it goes afterwards.
    Clock::after(0, {this, [this] { m_socket.reset(); }});
}
