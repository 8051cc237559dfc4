// One WebSocket connection that carries text frames: opened once, told of what arrives, never reopened.
#pragma once

#include "platform/core/Callback.h"

#include <QUrl>

#include <memory>

class NetworkSocket;

// Every callback runs on the main thread and not once its owner or the connection has gone. Binary
// frames are dropped, and so is a text frame of more than `maxFrameBytes` UTF-16 units; one of more
// than `cutOffBytes` bytes ends the connection. So does a text message that the peer sends in frames
// split inside a character, as a peer that cuts long messages into frames of a fixed size may: the
// transport checks the text of each frame on its own.
class WebSocket
{
public:
    struct Callbacks {
        Callback<> opened;
        Callback<const QString &> text;
        Callback<const QString &> failed; // The reason; closed follows no failure.
        Callback<> closed;
    };

    static constexpr qint64 maxFrameBytes = 256 * 1024;
    static constexpr qint64 cutOffBytes = 4 * 1024 * 1024;

    WebSocket();
    // Goes without a close frame.
    ~WebSocket();
    WebSocket(const WebSocket &) = delete;
    WebSocket &operator=(const WebSocket &) = delete;

    // ws: or wss: only; anything else fails at once, through the failure callback.
    void open(const QUrl &url, Callbacks callbacks);
    // False before the connection is open and after it has ended.
    bool send(const QString &text);
    bool isOpen() const { return m_state == State::Open; }

private:
    enum class State { Closed, Opening, Open, Ended };

    void end(bool failed, const QString &reason);

    std::unique_ptr<NetworkSocket> m_socket;
    Callbacks m_callbacks;
    State m_state = State::Closed;
};
