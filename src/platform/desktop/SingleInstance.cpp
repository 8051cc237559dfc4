#include "platform/desktop/SingleInstance.h"

#include "platform/core/Environment.h"
#include "platform/system/AppLifecycle.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QThread>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <unistd.h>

// The claim is a lock on the profile's folder and the socket has an abstract name. The kernel drops both
// with the process, so a killed app leaves nothing behind. A request is one line of JSON, answered by one
// byte.

namespace {

constexpr int handOverMs = 10'000;
constexpr int retryMs = 20;

QString socketNameFor(const Profile &profile)
{
    const QByteArray folder = QFileInfo(profile.root).canonicalFilePath().toUtf8();
    return "tavro-" + QCryptographicHash::hash(folder, QCryptographicHash::Sha1).toHex();
}

// Anybody may connect to an abstract socket, or take its name.
bool isSameUser(const QLocalSocket &socket)
{
    ucred peer{};
    socklen_t size = sizeof peer;
    return getsockopt(int(socket.socketDescriptor()), SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 &&
           peer.uid == geteuid();
}

} // namespace

void LaunchRequest::announce() const
{
    if (!shortcut.isEmpty())
        shared<AppLifecycle>().shortcut.notify(shortcut);
    if (!url.isEmpty())
        shared<AppLifecycle>().openUrl.notify(url);
}

SingleInstance::SingleInstance(const Profile &profile)
    : m_lockedFolder(open(QFile::encodeName(profile.root).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)),
      m_socketName(socketNameFor(profile))
{
    // A file system without locks must not keep the app from starting.
    m_first = flock(m_lockedFolder, LOCK_EX | LOCK_NB) == 0 || errno != EWOULDBLOCK;
    if (!m_first)
        return;
    m_server = std::make_unique<QLocalServer>();
    m_server->setSocketOptions(QLocalServer::AbstractNamespaceOption);
    if (!m_server->listen(m_socketName))
        qWarning("Later starts cannot reach this one: %s", qPrintable(m_server->errorString()));
}

SingleInstance::~SingleInstance()
{
    m_server.reset();
    if (m_lockedFolder >= 0)
        close(m_lockedFolder);
}

bool SingleInstance::handOver(const LaunchRequest &request) const
{
    const QDeadlineTimer deadline(handOverMs);
    QLocalSocket socket;
    socket.setSocketOptions(QLocalSocket::AbstractNamespaceOption);
    // The first may hold the lock and not be listening yet.
    socket.connectToServer(m_socketName);
    while (!socket.waitForConnected(retryMs) && !deadline.hasExpired()) {
        QThread::msleep(retryMs);
        socket.connectToServer(m_socketName);
    }
    if (!isSameUser(socket))
        return false;
    socket.write(
        Value(Dict{{"shortcut", request.shortcut}, {"url", request.url.toString(QUrl::FullyEncoded)}})
            .toJson() +
        '\n');
    return socket.waitForReadyRead(int(deadline.remainingTime()));
}

void SingleInstance::listen(Callback<const LaunchRequest &> onLaterStart)
{
    m_onLaterStart = std::move(onLaterStart);
    if (!m_server)
        return;
    QObject::connect(m_server.get(), &QLocalServer::newConnection, m_server.get(),
                     [this] { acceptConnections(); });
    acceptConnections();
}

void SingleInstance::acceptConnections()
{
    while (QLocalSocket *socket = m_server->nextPendingConnection()) {
        QObject::connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        if (!isSameUser(*socket)) {
            socket->abort();
            continue;
        }
        QObject::connect(socket, &QLocalSocket::readyRead, socket, [this, socket] { takeRequest(*socket); });
        takeRequest(*socket);
    }
}

void SingleInstance::takeRequest(QLocalSocket &socket)
{
    if (!socket.canReadLine() || !m_onLaterStart)
        return;
    const Value request = Value::fromJson(socket.readLine()).value_or(Value());
    socket.write("\n");
    socket.disconnectFromServer();
    shared<AppLifecycle>().raise();
    m_onLaterStart({.shortcut = request["shortcut"].text(), .url = QUrl(request["url"].text())});
}
