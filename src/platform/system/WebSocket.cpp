#include "platform/system/WebSocket.h"

#include <QTimer>
#include <QWebSocket>

WebSocket::WebSocket() = default;

WebSocket::~WebSocket()
{
    if (m_socket) {
        m_socket->disconnect();
        m_socket->abort();
    }
}

void WebSocket::open(const QUrl &url, Callbacks callbacks)
{
    if (m_state != State::Closed)
        return;
    m_callbacks = std::move(callbacks);
    m_state = State::Opening;
    if ((url.scheme() != "ws" && url.scheme() != "wss") || url.host().isEmpty()) {
        // Told after the caller has returned, as a failed connection would be.
        auto failed = m_callbacks.failed;
        m_state = State::Ended;
        QTimer::singleShot(0, [failed] { failed("not a WebSocket address"); });
        return;
    }
    m_socket = std::make_unique<QWebSocket>();
    // Beyond this the connection ends; a frame between the two limits is only dropped.
    m_socket->setMaxAllowedIncomingFrameSize(cutOffBytes);
    m_socket->setMaxAllowedIncomingMessageSize(cutOffBytes);
    QWebSocket *socket = m_socket.get();
    QObject::connect(socket, &QWebSocket::connected, socket, [this] {
        if (m_state != State::Opening)
            return;
        m_state = State::Open;
        m_callbacks.opened();
    });
    QObject::connect(socket, &QWebSocket::textMessageReceived, socket, [this](const QString &message) {
        if (m_state == State::Open && message.size() <= maxFrameBytes)
            m_callbacks.text(message);
    });
    QObject::connect(socket, qOverload<QAbstractSocket::SocketError>(&QWebSocket::error), socket,
                     [this, socket](QAbstractSocket::SocketError) { end(true, socket->errorString()); });
    QObject::connect(socket, &QWebSocket::disconnected, socket, [this] { end(false, {}); });
    socket->open(url);
}

bool WebSocket::send(const QString &text)
{
    return m_state == State::Open && m_socket->sendTextMessage(text) > 0;
}

void WebSocket::end(bool failed, const QString &reason)
{
    if (m_state == State::Ended || m_state == State::Closed)
        return;
    m_state = State::Ended;
    // The callback may destroy this connection; the socket goes after the signal that told of it.
    m_socket->disconnect();
    m_socket->abort();
    m_socket.release()->deleteLater();
    auto callbacks = m_callbacks;
    if (failed)
        callbacks.failed(reason);
    else
        callbacks.closed();
}
