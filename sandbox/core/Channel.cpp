/*
 * Runs a WebSocket server on its own thread and sends each room's clients the envelopes that
 * callers broadcast or script. LiveChannel hands its jobs to Worker through the context object,
 * whose thread runs them one after another, so rooms and scripts need no lock. A client has an
 * empty room from its connection until join() names one. The constructor, the destructor and
 * listeners() wait for that thread and would deadlock if called on it. A registry under a mutex
 * finds a channel by its deployment's "api_host".
 */
#include "sandbox/core/Channel.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QHostAddress>
#include <QJsonArray>
#include <QJsonDocument>
#include <QMap>
#include <QThread>
#include <QTimer>
#include <QWebSocket>
#include <QWebSocketServer>

#include <mutex>
#include <stdexcept>

namespace sandbox {

// Everything in it but the thread is used on that thread only.
struct LiveChannel::Worker {
    // One room's running script. `sent` is both the number sent so far and the index of the next
    // envelope. Destroying the Script stops its timer, which has no other owner.
    struct Script {
        int count = 0;
        std::function<QJsonObject(int)> envelope;
        std::unique_ptr<QTimer> timer;
        QElapsedTimer clock;
        qint64 sent = 0;
    };

    void start(const QString &host);
    void stop();
    void join(QWebSocket *client, const QString &frame);
    void leave(QWebSocket *client);
    void send(const QString &room, const QString &text);
    void sendCount(const QString &room);
    void play(const QString &room, int count, std::function<QJsonObject(int)> envelope, double perSecond);

    QThread thread;
    QObject *context = nullptr; // Lives on the thread, so that calls queued to it run there.
    std::unique_ptr<QWebSocketServer> server;
    QMap<QWebSocket *, QString> rooms; // The room of each client, empty until its "init".
    std::map<QString, Script> scripts;
    int port = 0;
};

void LiveChannel::Worker::start(const QString &host)
{
    server = std::make_unique<QWebSocketServer>("sandbox", QWebSocketServer::NonSecureMode);
    // A client sends one small frame; more is never read.
    server->setMaxPendingConnections(64);
    // Port 0 lets the system choose. On failure `port` stays 0, which is how the constructor
    // learns of it.
    if (!server->listen(QHostAddress(host), 0))
        return;
    port = server->serverPort();
    QObject::connect(server.get(), &QWebSocketServer::newConnection, context, [this] {
        while (QWebSocket *client = server->nextPendingConnection()) {
            client->setMaxAllowedIncomingFrameSize(4096);
            client->setMaxAllowedIncomingMessageSize(4096);
            rooms.insert(client, {});
            QObject::connect(client, &QWebSocket::textMessageReceived, context,
                             [this, client](const QString &frame) { join(client, frame); });
            QObject::connect(client, &QWebSocket::disconnected, context, [this, client] { leave(client); });
        }
    });
}

void LiveChannel::Worker::stop()
{
    // Timers have to be destroyed on the thread they run on, so this is done here and not in the
    // destructor of LiveChannel.
    scripts.clear();
    for (QWebSocket *client : rooms.keys()) {
        // Cuts the signals first, or abort() would call leave(), which changes rooms and queues a
        // second deletion of this client.
        client->disconnect();
        client->abort();
        delete client;
    }
    rooms.clear();
    server.reset();
    // The clients that left earlier wait for this; the thread's loop ends before it would get to them.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    delete context;
    context = nullptr;
}

// The first frame names the room, by the number of the path's room as the init's "live_id"; nothing
// else of it is believed, and later frames are ignored.
void LiveChannel::Worker::join(QWebSocket *client, const QString &frame)
{
    // contains() comes first because rooms[client] would add an entry for a client that has left.
    if (!rooms.contains(client) || !rooms[client].isEmpty())
        return;
    const QJsonObject init = QJsonDocument::fromJson(frame.toUtf8()).object();
    const QString pathRoom = client->requestUrl().path().section('/', -1);
    // For the path /live/42 the number 42 passes. The text "42" does not, as isDouble() is false,
    // and neither does 42.5, which toInteger() turns into 0. Broken JSON gives an empty object and
    // is refused here too.
    if (init["type"].toString() != "init" || !init["live_id"].isDouble() ||
        QString::number(init["live_id"].toInteger()) != pathRoom) {
        client->close();
        return;
    }
    rooms[client] = pathRoom;
    sendCount(pathRoom);
}

void LiveChannel::Worker::leave(QWebSocket *client)
{
    // Taken out before sendCount(), so the one who left is not counted. The deletion is put off
    // because this runs inside the client's own signal.
    const QString room = rooms.take(client);
    client->deleteLater();
    if (!room.isEmpty())
        sendCount(room);
}

void LiveChannel::Worker::send(const QString &room, const QString &text)
{
    for (auto each = rooms.begin(); each != rooms.end(); ++each)
        if (each.value() == room)
            each.key()->sendTextMessage(text);
}

// Each join and leave tells the room how many are in it, on top of those who came before.
void LiveChannel::Worker::sendCount(const QString &room)
{
    // Iterating a QMap gives its values, so this compares room names. With one client in the room
    // it is told 128, with two 129.
    const qsizetype present = std::count(rooms.begin(), rooms.end(), room);
    const QJsonObject envelope{{"type", 1}, {"join_nums", qint64(127 + present)}, {"messages", QJsonArray()}};
    send(room, QString::fromUtf8(QJsonDocument(envelope).toJson(QJsonDocument::Compact)));
}

void LiveChannel::Worker::play(const QString &room, int count, std::function<QJsonObject(int)> envelope,
                               double perSecond)
{
    // Erasing first stops the room's old script even when the new one is empty.
    scripts.erase(room);
    if (count <= 0 || perSecond <= 0)
        return;
    Script &script = scripts[room];
    script.count = count;
    script.envelope = std::move(envelope);
    script.timer = std::make_unique<QTimer>();
    script.timer->setTimerType(Qt::PreciseTimer);
    // 4 a second gives 250 ms; 2000 a second would give 0 and is raised to 1 ms.
    script.timer->setInterval(std::max(1, int(1000 / perSecond)));
    // One envelope a tick; faster than one a millisecond, each tick sends what is due by the clock.
    QObject::connect(script.timer.get(), &QTimer::timeout, context, [this, room, perSecond] {
        auto found = scripts.find(room);
        if (found == scripts.end())
            return;
        Script &playing = found->second;
        // At 2000 a second, a tick 3 ms after the start finds 6 due; if 4 have been sent, it sends
        // 2. `sent + 1` makes a tick that comes early still send one. Up to 1000 a second the
        // clock plays no part and a tick sends one.
        const qint64 byClock = qint64(double(playing.clock.nsecsElapsed()) / 1e9 * perSecond);
        const qint64 due = perSecond > 1000 ? std::max(playing.sent + 1, byClock) : playing.sent + 1;
        for (; playing.sent < due && playing.sent < playing.count; ++playing.sent)
            send(room,
                 QString::fromUtf8(
                     QJsonDocument(playing.envelope(int(playing.sent))).toJson(QJsonDocument::Compact)));
        if (playing.sent == playing.count)
            scripts.erase(found);
    });
    script.clock.start();
    script.timer->start();
}

LiveChannel::LiveChannel(const QString &host) : m_worker(std::make_unique<Worker>()), m_host(host)
{
    m_worker->thread.setObjectName("live channel");
    m_worker->thread.start();
    // Made on this thread but moved before its first use, so that what is invoked on it runs on
    // the channel's thread.
    m_worker->context = new QObject;
    m_worker->context->moveToThread(&m_worker->thread);
    QMetaObject::invokeMethod(
        m_worker->context, [this] { m_worker->start(m_host); }, Qt::BlockingQueuedConnection);
    m_port = m_worker->port;
    // A constructor that throws gets no destructor call, and a QThread must not be destroyed while
    // it runs, so the thread is ended here.
    if (m_port == 0) {
        QMetaObject::invokeMethod(
            m_worker->context, [this] { m_worker->stop(); }, Qt::BlockingQueuedConnection);
        m_worker->thread.quit();
        m_worker->thread.wait();
        throw std::runtime_error("the live channel cannot listen on " + host.toStdString());
    }
}

LiveChannel::~LiveChannel()
{
    if (!m_worker)
        return;
    // stop() runs after the jobs already queued, and needs the thread's event loop to be reached
    // at all, so quit() comes later.
    if (m_worker->context)
        QMetaObject::invokeMethod(
            m_worker->context, [this] { m_worker->stop(); }, Qt::BlockingQueuedConnection);
    m_worker->thread.quit();
    m_worker->thread.wait();
    m_worker.reset();
}

QString LiveChannel::address(const QString &room) const
{
    return QString("ws://%1:%2/live/%3").arg(m_host).arg(m_port).arg(room);
}

void LiveChannel::broadcast(const QString &room, const QJsonObject &envelope)
{
    broadcastText(room, QString::fromUtf8(QJsonDocument(envelope).toJson(QJsonDocument::Compact)));
}

void LiveChannel::broadcastText(const QString &room, const QString &text)
{
    // The lambda holds its own copies, as the caller's strings may be gone when it runs. Texts
    // queued from one thread are sent in the order of the calls.
    QMetaObject::invokeMethod(m_worker->context, [this, room, text] { m_worker->send(room, text); });
}

void LiveChannel::script(const QString &room, QList<QJsonObject> envelopes, double perSecond)
{
    // Counted before the list is moved into the lambda, which keeps it until the script is over.
    const int count = int(envelopes.size());
    script(
        room, count, [envelopes = std::move(envelopes)](int at) { return envelopes[at]; }, perSecond);
}

void LiveChannel::script(const QString &room, int count, std::function<QJsonObject(int)> envelope,
                         double perSecond)
{
    // `envelope` is called later, so whatever it refers to must last until the script ends or is
    // replaced.
    QMetaObject::invokeMethod(m_worker->context,
                              [this, room, count, envelope = std::move(envelope), perSecond] {
                                  m_worker->play(room, count, envelope, perSecond);
                              });
}

void LiveChannel::drop(const QString &room)
{
    // keys() gives a list of its own, so leave() can shorten rooms during the loop. The room's
    // script goes on.
    QMetaObject::invokeMethod(m_worker->context, [this, room] {
        // Each one leaves the list as it goes.
        for (QWebSocket *client : m_worker->rooms.keys(room))
            client->abort();
    });
}

int LiveChannel::listeners(const QString &room) const
{
    int count = 0;
    // The lambda writes to this call's `count` by reference, which works because the call blocks
    // until it is done.
    QMetaObject::invokeMethod(
        m_worker->context,
        [&] { count = int(std::count(m_worker->rooms.begin(), m_worker->rooms.end(), room)); },
        Qt::BlockingQueuedConnection);
    return count;
}

namespace {

// The channels are not owned here: one has to be taken out, by registering null for its
// deployment, before it is destroyed.
struct Registry {
    std::mutex mutex;
    QMap<QString, LiveChannel *> channels;
};

Registry &registry()
{
    static Registry channels;
    return channels;
}

} // namespace

LiveChannel *liveChannelOf(const QJsonObject &deployment)
{
    const std::lock_guard lock(registry().mutex);
    return registry().channels.value(deployment["api_host"].toString());
}

void registerLiveChannel(const QJsonObject &deployment, LiveChannel *channel)
{
    const std::lock_guard lock(registry().mutex);
    if (channel)
        registry().channels.insert(deployment["api_host"].toString(), channel);
    else
        registry().channels.remove(deployment["api_host"].toString());
}

} // namespace sandbox
