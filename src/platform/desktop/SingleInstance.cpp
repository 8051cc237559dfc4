#include "platform/desktop/SingleInstance.h"

#include "platform/core/Environment.h"
#include "platform/system/AppLifecycle.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QSocketNotifier>
#include <QThread>

#include <cerrno>
#include <cstddef>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

// The claim is a lock on the profile's folder and the socket has an abstract name. The kernel drops both
// with the process, so a killed app leaves nothing behind. A request is one line of JSON, answered by one
// byte.

namespace {

constexpr int handOverMs = 10'000;
constexpr int retryMs = 20;
// A request is a shortcut and a URL. A peer that sends this much without ending its line is not a start.
constexpr qsizetype lineLimit = 64 * 1024;

QString socketNameFor(const Profile &profile)
{
    const QByteArray folder = QFileInfo(profile.root).canonicalFilePath().toUtf8();
    return "tavro-" + QCryptographicHash::hash(folder, QCryptographicHash::Sha1).toHex();
}

// An abstract name starts with a zero byte and is as long as the size says, with no zero at its end.
struct SocketAddress {
    sockaddr_un address{};
    socklen_t size = 0;

    explicit SocketAddress(const QString &name)
    {
        const QByteArray bytes = name.toUtf8();
        const size_t length = std::min(size_t(bytes.size()), sizeof address.sun_path - 1);
        address.sun_family = AF_UNIX;
        std::memcpy(address.sun_path + 1, bytes.constData(), length);
        size = socklen_t(offsetof(sockaddr_un, sun_path) + 1 + length);
    }

    const sockaddr *get() const { return reinterpret_cast<const sockaddr *>(&address); }
};

// Anybody may connect to an abstract socket, or take its name.
bool isSameUser(int socket)
{
    ucred peer{};
    socklen_t size = sizeof peer;
    return getsockopt(socket, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 && peer.uid == geteuid();
}

// Non-blocking, so that a first whose queue is full is tried again rather than waited on.
int connectTo(const SocketAddress &address)
{
    const int socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (socket < 0)
        return -1;
    if (connect(socket, address.get(), address.size) == 0)
        return socket;
    close(socket);
    return -1;
}

// False when the deadline passes first. A socket that failed is ready too, and says so when used.
bool waitFor(int socket, short events, const QDeadlineTimer &deadline)
{
    pollfd watched{.fd = socket, .events = events, .revents = 0};
    for (;;) {
        const int ready = poll(&watched, 1, int(deadline.remainingTime()));
        if (ready > 0)
            return true;
        if (ready == 0 || errno != EINTR)
            return false;
    }
}

bool sendAll(int socket, const QByteArray &data, const QDeadlineTimer &deadline)
{
    for (qsizetype sent = 0; sent < data.size();) {
        const ssize_t written =
            send(socket, data.constData() + sent, size_t(data.size() - sent), MSG_NOSIGNAL);
        if (written > 0) {
            sent += written;
            continue;
        }
        if (errno == EINTR)
            continue;
        if ((errno != EAGAIN && errno != EWOULDBLOCK) || !waitFor(socket, POLLOUT, deadline))
            return false;
    }
    return true;
}

bool receiveAnswer(int socket, const QDeadlineTimer &deadline)
{
    for (;;) {
        char answer = 0;
        const ssize_t got = recv(socket, &answer, 1, 0);
        if (got == 1)
            return true;
        if (got == 0)
            return false;
        if (errno == EINTR)
            continue;
        if ((errno != EAGAIN && errno != EWOULDBLOCK) || !waitFor(socket, POLLIN, deadline))
            return false;
    }
}

} // namespace

// One later start, from its connection until its line is in. The notifier goes before the socket it
// watches.
struct SingleInstance::Connection {
    int socket = -1;
    std::unique_ptr<QSocketNotifier> reading;
    QByteArray received;

    explicit Connection(int socket) : socket(socket) {}
    ~Connection()
    {
        reading.reset();
        close(socket);
    }
    Connection(const Connection &) = delete;
    Connection &operator=(const Connection &) = delete;
};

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
    // Later starts may connect from here on; they are taken once there is somebody to tell.
    m_listening = socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    const SocketAddress address(m_socketName);
    if (m_listening >= 0 && bind(m_listening, address.get(), address.size) == 0 &&
        ::listen(m_listening, SOMAXCONN) == 0)
        return;
    qWarning("Later starts cannot reach this one: %s", std::strerror(errno));
    if (m_listening >= 0)
        close(m_listening);
    m_listening = -1;
}

SingleInstance::~SingleInstance()
{
    m_connections.clear();
    m_accepting.reset();
    if (m_listening >= 0)
        close(m_listening);
    if (m_lockedFolder >= 0)
        close(m_lockedFolder);
}

bool SingleInstance::handOver(const LaunchRequest &request) const
{
    const QDeadlineTimer deadline(handOverMs);
    const SocketAddress address(m_socketName);
    // The first may hold the lock and not be listening yet.
    int socket = connectTo(address);
    while (socket < 0 && !deadline.hasExpired()) {
        QThread::msleep(retryMs);
        socket = connectTo(address);
    }
    if (socket < 0)
        return false;
    const QByteArray line =
        Value(Dict{{"shortcut", request.shortcut}, {"url", request.url.toString(QUrl::FullyEncoded)}})
            .toJson() +
        '\n';
    const bool taken =
        isSameUser(socket) && sendAll(socket, line, deadline) && receiveAnswer(socket, deadline);
    close(socket);
    return taken;
}

void SingleInstance::listen(Callback<const LaunchRequest &> onLaterStart)
{
    m_onLaterStart = std::move(onLaterStart);
    if (m_listening < 0 || m_accepting)
        return;
    m_accepting = std::make_unique<QSocketNotifier>(m_listening, QSocketNotifier::Read);
    QObject::connect(m_accepting.get(), &QSocketNotifier::activated, m_accepting.get(),
                     [this] { acceptConnections(); });
    acceptConnections();
}

void SingleInstance::acceptConnections()
{
    for (;;) {
        const int socket = accept4(m_listening, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (socket < 0) {
            if (errno == EINTR || errno == ECONNABORTED)
                continue;
            return;
        }
        if (!isSameUser(socket)) {
            close(socket);
            continue;
        }
        Connection &connection = *m_connections.emplace_back(std::make_unique<Connection>(socket));
        connection.reading = std::make_unique<QSocketNotifier>(socket, QSocketNotifier::Read);
        QObject::connect(connection.reading.get(), &QSocketNotifier::activated, connection.reading.get(),
                         [this, &connection] { takeRequest(connection); });
        takeRequest(connection);
    }
}

// Reads what has come so far: the line may come in pieces.
void SingleInstance::takeRequest(Connection &connection)
{
    qsizetype end = -1;
    while (end < 0) {
        char chunk[4096];
        const ssize_t got = read(connection.socket, chunk, sizeof chunk);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
            return;
        // It left before its line was in, or failed.
        if (got <= 0) {
            drop(connection);
            return;
        }
        const qsizetype searchFrom = connection.received.size();
        connection.received.append(chunk, got);
        end = connection.received.indexOf('\n', searchFrom);
        if (end >= lineLimit || (end < 0 && connection.received.size() >= lineLimit)) {
            drop(connection);
            return;
        }
    }
    // The app is going; the later start learns that its request was not taken.
    if (!m_onLaterStart) {
        drop(connection);
        return;
    }
    const Value request = Value::fromJson(connection.received.first(end)).value_or(Value());
    send(connection.socket, "\n", 1, MSG_NOSIGNAL);
    drop(connection);
    shared<AppLifecycle>().raise();
    m_onLaterStart({.shortcut = request["shortcut"].text(), .url = QUrl(request["url"].text())});
}

void SingleInstance::drop(const Connection &connection)
{
    std::erase_if(m_connections, [&](const auto &each) { return each.get() == &connection; });
}
