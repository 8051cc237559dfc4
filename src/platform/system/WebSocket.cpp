/*
 * Wraps a socket of the network library in a small state machine that runs from Closed through
 * Opening and Open to Ended. open() checks the address and connects the library's callbacks, which
 * act only in the state they belong to. Failure and closing both go through end(), so the owner
 * hears of one ending at most.
 */
#include "platform/system/WebSocket.h"

#include "platform/core/Bundle.h"
#include "platform/system/NetworkPlugin.h"

#include <QTimer>

WebSocket::WebSocket() = default;

WebSocket::~WebSocket() = default;

void WebSocket::open(const QUrl &url, Callbacks callbacks)
{
    // No path leads back to Closed, so each object serves a single open().
    if (m_state != State::Closed)
        return;
    m_callbacks = std::move(callbacks);
    m_state = State::Opening;
    NetworkLibrary *library = bundle::plugin<NetworkLibrary>("network");
    const bool isAddress = (url.scheme() == "ws" || url.scheme() == "wss") && !url.host().isEmpty();
    if (!isAddress || !library) {
        // Told after the caller has returned, as a failed connection would be.
        auto failed = m_callbacks.failed;
        m_state = State::Ended;
        const QString why = isAddress ? "The network library cannot be loaded" : "not a WebSocket address";
        QTimer::singleShot(0, [failed, why] { failed(why); });
        return;
    }
    // Beyond this the connection ends; a frame between the two limits is only dropped.
    m_socket =
        library->socket(cutOffBytes, {.opened =
                                          [this] {
                                              if (m_state != State::Opening)
                                                  return;
                                              m_state = State::Open;
                                              m_callbacks.opened();
                                          },
                                      .text =
                                          [this](const QString &message) {
                                              if (m_state == State::Open && message.size() <= maxFrameBytes)
                                                  m_callbacks.text(message);
                                          },
                                      .failed = [this](const QString &reason) { end(true, reason); },
                                      .closed = [this] { end(false, {}); }});
    m_socket->open(url);
}

bool WebSocket::send(const QString &text)
{
    // m_socket is set whenever the state is Open, so the state check also guards the pointer.
    return m_state == State::Open && m_socket->send(text) > 0;
}

void WebSocket::end(bool failed, const QString &reason)
{
    if (m_state == State::Ended || m_state == State::Closed)
        return;
    // Set before the socket is released, so a callback raised meanwhile returns early above.
    m_state = State::Ended;
    // The callback may destroy this connection.
    m_socket.reset();
    // The copy lives on the stack and outlasts this object while the callback runs.
    auto callbacks = m_callbacks;
    if (failed)
        callbacks.failed(reason);
    else
        callbacks.closed();
}
