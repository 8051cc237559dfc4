// Qt's network library, which only this plugin links.
#include "platform/system/NetworkPlugin.h"

#include <QNetworkAccessManager>
#include <QNetworkInformation>
#include <QNetworkReply>
#include <QWebSocket>

namespace {

// A callback may destroy what holds it, and so the function that it is running: a copy runs.
template <class Function, class... Args>
void call(const Function &callback, const Args &...args)
{
    // An event that was left empty is skipped.
    if (const Function copy = callback)
        copy(args...);
}

QNetworkRequest qtRequest(const NetworkRequest &request)
{
    QNetworkRequest result(request.url);
    // A 3xx comes back as the answer itself, with its Location header, and the caller decides
    // whether to follow.
    result.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    // Cookies are neither taken from the manager's jar nor saved to it; the caller handles them as
    // plain headers.
    result.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
    result.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
    // Qt leaves out a header whose value is null, but sends an empty one.
    for (const auto &[name, value] : request.headers)
        result.setRawHeader(name, value.isNull() ? QByteArray("") : value);
    return result;
}

// An answer under way. Its events carry no data: they say that something has changed, and the
// caller then asks status(), headers() or read() for it.
class Reply : public NetworkReply
{
public:
    Reply(QNetworkReply *reply, qint64 readBufferSize, Events events)
        : m_reply(reply), m_events(std::move(events))
    {
        // A request with a body starts on the next turn of the loop, and a limit set before it does never
        // reaches the network's thread; told again on that turn, it holds from the first byte of the answer.
        m_reply->setReadBufferSize(readBufferSize);
        // With the reply as context, the posted call is dropped if the reply is deleted first.
        QMetaObject::invokeMethod(
            m_reply, [reply, readBufferSize] { reply->setReadBufferSize(readBufferSize); },
            Qt::QueuedConnection);
        QObject::connect(m_reply, &QNetworkReply::uploadProgress, m_reply,
                         [this] { call(m_events.uploaded); });
        QObject::connect(m_reply, &QNetworkReply::metaDataChanged, m_reply,
                         [this] { call(m_events.headers); });
        QObject::connect(m_reply, &QNetworkReply::readyRead, m_reply, [this] { call(m_events.data); });
        QObject::connect(m_reply, &QNetworkReply::finished, m_reply, [this] { call(m_events.finished); });
    }

    ~Reply() override
    {
        // Comes before abort(), which emits `finished` at once and would call into an object being
        // destroyed. Only connections from the reply to itself are cut, so the manager keeps its
        // own. The reply is deleted later because this may run inside one of its signals.
        QObject::disconnect(m_reply, nullptr, m_reply, nullptr);
        m_reply->abort();
        m_reply->deleteLater();
    }

    Reply(const Reply &) = delete;
    Reply &operator=(const Reply &) = delete;

    int status() const override
    {
        // 0 until the headers have come, and when no HTTP answer came at all.
        return m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    }
    NetworkHeaders headers() const override { return m_reply->rawHeaderPairs(); }
    qint64 bytesAvailable() const override { return m_reply->bytesAvailable(); }
    // Reading also keeps a limited transfer going: with the read buffer full, Qt takes no more
    // from the network until there is room.
    qint64 read(char *into, qint64 most) override { return m_reply->read(into, most); }
    QByteArray readAll() override { return m_reply->readAll(); }

    QString error() const override
    {
        // Qt counts 4xx and 5xx answers as errors too: after a 404 there is a text here while
        // status() gives 404, so a text alone does not mean that the connection failed.
        return m_reply->error() == QNetworkReply::NoError ? QString() : m_reply->errorString();
    }

private:
    // A child of the session's manager, which deletes its children, so a Reply has to go before
    // its Session.
    QNetworkReply *m_reply;
    Events m_events;
};

class Session : public NetworkSession
{
public:
    std::unique_ptr<NetworkReply> send(const NetworkRequest &request, NetworkReply::Events events) override
    {
        const QNetworkRequest qt = qtRequest(request);
        QNetworkReply *reply = nullptr;
        // GET and HEAD go out without the request's body. The names are compared as written, so
        // PUT and DELETE, but also "get", become custom requests that carry it.
        if (request.method == "GET")
            reply = m_network.get(qt);
        else if (request.method == "HEAD")
            reply = m_network.head(qt);
        else if (request.method == "POST")
            reply = m_network.post(qt, request.body);
        else
            reply = m_network.sendCustomRequest(qt, request.method, request.body);
        return std::make_unique<Reply>(reply, request.readBufferSize, std::move(events));
    }

private:
    QNetworkAccessManager m_network;
};

class Socket : public NetworkSocket
{
public:
    Socket(qint64 largest, Events events) : m_socket(new QWebSocket), m_events(std::move(events))
    {
        // Both limits are needed: a message may come in many frames, each of them small enough by
        // itself.
        m_socket->setMaxAllowedIncomingFrameSize(largest);
        m_socket->setMaxAllowedIncomingMessageSize(largest);
        QWebSocket *socket = m_socket;
        QObject::connect(socket, &QWebSocket::connected, socket, [this] { call(m_events.opened); });
        QObject::connect(socket, &QWebSocket::textMessageReceived, socket,
                         [this](const QString &message) { call(m_events.text, message); });
        // `error` is also the name of a getter; the overload picks the signal.
        QObject::connect(
            socket, qOverload<QAbstractSocket::SocketError>(&QWebSocket::error), socket,
            [this, socket](QAbstractSocket::SocketError) { call(m_events.failed, socket->errorString()); });
        QObject::connect(socket, &QWebSocket::disconnected, socket, [this] { call(m_events.closed); });
    }

    // The socket goes after the signal that may have told of its end.
    ~Socket() override
    {
        // Comes before abort(), which can emit `disconnected` while the events are about to go.
        m_socket->disconnect();
        m_socket->abort();
        m_socket->deleteLater();
    }

    Socket(const Socket &) = delete;
    Socket &operator=(const Socket &) = delete;

    void open(const QUrl &url) override { m_socket->open(url); }
    qint64 send(const QString &text) override { return m_socket->sendTextMessage(text); }

private:
    QWebSocket *m_socket;
    Events m_events;
};

NetworkLibrary::Link linkOf(const QNetworkInformation &network)
{
    // Only a plain Disconnected counts as no link; an unknown state goes on to the medium, and an
    // unknown medium is Other.
    if (network.reachability() == QNetworkInformation::Reachability::Disconnected)
        return NetworkLibrary::Link::None;
    return network.transportMedium() == QNetworkInformation::TransportMedium::Cellular
               ? NetworkLibrary::Link::Cellular
               : NetworkLibrary::Link::Other;
}

class Library : public QObject, public NetworkLibrary
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID TAVRO_NETWORK_IID)
    Q_INTERFACES(NetworkLibrary)

public:
    std::unique_ptr<NetworkSession> session() override { return std::make_unique<Session>(); }

    std::unique_ptr<NetworkSocket> socket(qint64 largest, NetworkSocket::Events events) override
    {
        return std::make_unique<Socket>(largest, std::move(events));
    }

    bool followLink(std::function<void(Link)> changed) override
    {
        // Loading the backend makes the instance used below, so it comes first; false tells the
        // caller that no change will be reported.
        if (!QNetworkInformation::loadBackendByFeatures(QNetworkInformation::Feature::Reachability))
            return false;
        const QNetworkInformation *network = QNetworkInformation::instance();
        const auto follow = [network, changed] { changed(linkOf(*network)); };
        // Either signal reports the whole link anew, so the same value may come twice in a row.
        QObject::connect(network, &QNetworkInformation::reachabilityChanged, this, follow);
        QObject::connect(network, &QNetworkInformation::transportMediumChanged, this, follow);
        // The present link is reported before this returns, without waiting for a change.
        follow();
        return true;
    }
};

} // namespace

#include "Network.moc"
