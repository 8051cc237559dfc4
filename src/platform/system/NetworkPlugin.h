// What the network plugin offers the app: HTTP exchanges, WebSocket connections and what the desktop says
// of the network. Header-only, so that the plugin links nothing of the app. The network library and
// what it brings with it are loaded with the plugin, at the first request, rather than at every start.
#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QUrl>
#include <QtPlugin>

#include <functional>
#include <memory>

using NetworkHeaders = QList<QPair<QByteArray, QByteArray>>;

struct NetworkRequest {
    QByteArray method;
    QUrl url;
    NetworkHeaders headers; // A header with an empty value is sent empty.
    QByteArray body;
    // The most of the body that the network reads ahead of what has been taken.
    qint64 readBufferSize = 0;
};

// One HTTP exchange: redirects are not followed and no cookies are sent or kept. Every event comes on
// the main thread, and none once the reply has been destroyed, which aborts the exchange; an event's
// callback may destroy it.
class NetworkReply
{
public:
    struct Events {
        std::function<void()> headers;  // The status and the headers are known.
        std::function<void()> data;     // More of the body can be read.
        std::function<void()> uploaded; // More of the request's body has gone.
        std::function<void()> finished;
    };

    virtual ~NetworkReply() = default;

    virtual int status() const = 0; // 0 before the headers
    virtual NetworkHeaders headers() const = 0;
    virtual qint64 bytesAvailable() const = 0;
    virtual qint64 read(char *into, qint64 most) = 0;
    virtual QByteArray readAll() = 0;
    // Empty unless the transport failed.
    virtual QString error() const = 0;
};

// The requests that share one set of connections.
class NetworkSession
{
public:
    virtual ~NetworkSession() = default;
    virtual std::unique_ptr<NetworkReply> send(const NetworkRequest &request,
                                               NetworkReply::Events events) = 0;
};

// One WebSocket connection of text frames. Events as for a reply; destroying it drops the connection
// without a close frame.
class NetworkSocket
{
public:
    struct Events {
        std::function<void()> opened;
        std::function<void(const QString &)> text;
        std::function<void(const QString &)> failed;
        std::function<void()> closed;
    };

    virtual ~NetworkSocket() = default;
    virtual void open(const QUrl &url) = 0;
    // The bytes queued, or 0 when it could not be.
    virtual qint64 send(const QString &text) = 0;
};

class NetworkLibrary
{
public:
    enum class Link { None, Cellular, Other };

    virtual ~NetworkLibrary() = default;
    virtual std::unique_ptr<NetworkSession> session() = 0;
    // A frame or a message larger than `largest` bytes ends the connection.
    virtual std::unique_ptr<NetworkSocket> socket(qint64 largest, NetworkSocket::Events events) = 0;
    // Calls `changed` now and at each change of what the desktop says; false when it says nothing.
    virtual bool followLink(std::function<void(Link)> changed) = 0;
};

#define TAVRO_NETWORK_IID "app.tavro.Network/1"
Q_DECLARE_INTERFACE(NetworkLibrary, TAVRO_NETWORK_IID)
