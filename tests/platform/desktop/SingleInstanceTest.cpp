#include "platform/desktop/SingleInstance.h"
#include "platform/system/AppLifecycle.h"
#include "support/EnvironmentTest.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>

#include <cstddef>
#include <cstring>
#include <future>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// The address under which the first of a profile listens. A change to the app's naming shows here as a
// peer that cannot connect.
sockaddr_un addressFor(const QString &folder, socklen_t &size)
{
    const QByteArray name =
        "tavro-" +
        QCryptographicHash::hash(QFileInfo(folder).canonicalFilePath().toUtf8(), QCryptographicHash::Sha1)
            .toHex();
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path + 1, name.constData(), size_t(name.size()));
    size = socklen_t(offsetof(sockaddr_un, sun_path) + 1 + name.size());
    return address;
}

// A later start that speaks by hand, so that it can send its line in pieces or misbehave.
class Peer
{
public:
    explicit Peer(const QString &folder) : m_socket(socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0))
    {
        socklen_t size = 0;
        const sockaddr_un address = addressFor(folder, size);
        m_connected = connect(m_socket, reinterpret_cast<const sockaddr *>(&address), size) == 0;
    }
    ~Peer() { close(m_socket); }
    Peer(const Peer &) = delete;
    Peer &operator=(const Peer &) = delete;

    bool isConnected() const { return m_connected; }
    bool send(const QByteArray &data) const
    {
        return ::send(m_socket, data.constData(), size_t(data.size()), MSG_NOSIGNAL) == data.size();
    }
    // What the first has answered so far.
    QByteArray received() const
    {
        char buffer[16];
        const ssize_t got = recv(m_socket, buffer, sizeof buffer, MSG_DONTWAIT);
        return got > 0 ? QByteArray(buffer, got) : QByteArray();
    }
    // The first has closed the connection, with or without reading all of it.
    bool isDropped() const
    {
        char buffer = 0;
        const ssize_t got = recv(m_socket, &buffer, 1, MSG_DONTWAIT | MSG_PEEK);
        return got == 0 || (got < 0 && errno != EAGAIN && errno != EWOULDBLOCK);
    }

private:
    int m_socket;
    bool m_connected = false;
};

int openFiles()
{
    return int(QDir("/proc/self/fd").entryList(QDir::Files | QDir::System).size());
}

class SingleInstanceTest : public EnvironmentTest
{
protected:
    void SetUp() override
    {
        EnvironmentTest::SetUp();
        m_first = std::make_unique<SingleInstance>(profile());
        ASSERT_TRUE(m_first->isFirst());
        shared<AppLifecycle>().raiseRequested.add({this, [this] { ++m_raised; }});
    }

    void TearDown() override
    {
        m_first.reset();
        EnvironmentTest::TearDown();
    }

    Profile profile() const { return Profile::inFolder(profileFolder()); }

    void listen()
    {
        m_first->listen({this, [this](const LaunchRequest &later) { m_taken << later; }});
    }

    // A second instance on the same profile hands over from a thread of its own, as from another process,
    // while this one handles events.
    static bool handOver(const SingleInstance &second, const LaunchRequest &request,
                         const std::function<void()> &meanwhile = {})
    {
        auto handed = std::async(std::launch::async, [&] { return second.handOver(request); });
        if (meanwhile)
            meanwhile();
        EXPECT_TRUE(eventually(
            [&] { return handed.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }));
        return handed.get();
    }

    std::unique_ptr<SingleInstance> m_first;
    QList<LaunchRequest> m_taken;
    int m_raised = 0;
};

TEST_F(SingleInstanceTest, ASecondInstanceHandsItsShortcutAndAddressToTheFirst)
{
    const SingleInstance second(profile());
    ASSERT_FALSE(second.isFirst());

    // The second may start while the first is still making its environment: it waits, connected.
    const int filesBefore = openFiles();
    EXPECT_TRUE(
        handOver(second, {.shortcut = "tavro_search", .url = QUrl("tavro://open?id=7&from=%E4%B9%A6")}, [&] {
            EXPECT_TRUE(eventually([&] { return openFiles() == filesBefore + 1; })) << openFiles();
            EXPECT_TRUE(m_taken.isEmpty());
            listen();
        }));
    ASSERT_EQ(m_taken.size(), 1);
    EXPECT_EQ(m_taken[0].shortcut, "tavro_search");
    EXPECT_EQ(m_taken[0].url, QUrl("tavro://open?id=7&from=%E4%B9%A6"));
    EXPECT_EQ(m_raised, 1);

    // The first goes on taking later starts.
    EXPECT_TRUE(handOver(second, {.url = QUrl("tavro://home")}));
    ASSERT_EQ(m_taken.size(), 2);
    EXPECT_EQ(m_taken[1].shortcut, "");
    EXPECT_EQ(m_taken[1].url, QUrl("tavro://home"));
    EXPECT_EQ(m_raised, 2);
}

TEST_F(SingleInstanceTest, ALineThatComesInPiecesIsTakenOnceItEnds)
{
    listen();
    const int filesBefore = openFiles();
    const Peer peer(profileFolder());
    ASSERT_TRUE(peer.isConnected());
    ASSERT_TRUE(peer.send(R"({"shortcut": "tavro_scan", )"));
    // The first takes a connection and reads what has come in one go: the peer's end and the first's.
    ASSERT_TRUE(eventually([&] { return openFiles() == filesBefore + 2; })) << openFiles();
    EXPECT_TRUE(m_taken.isEmpty());
    EXPECT_EQ(peer.received(), "");

    ASSERT_TRUE(peer.send("\"url\": \"tavro://home\"}\n"));
    ASSERT_TRUE(eventually([&] { return !m_taken.isEmpty(); }));
    EXPECT_EQ(m_taken[0].shortcut, "tavro_scan");
    EXPECT_EQ(m_taken[0].url, QUrl("tavro://home"));
    EXPECT_TRUE(eventually([&] { return peer.received() == "\n"; }));
}

TEST_F(SingleInstanceTest, APeerThatLeavesEarlyOrNeverEndsItsLineIsDroppedAndTheNextIsServed)
{
    listen();
    const int filesBefore = openFiles();
    {
        const Peer leaving(profileFolder());
        ASSERT_TRUE(leaving.isConnected());
        ASSERT_TRUE(leaving.send(R"({"shortcut": )"));
        // The peer's end and the first's: the first has taken the connection.
        ASSERT_TRUE(eventually([&] { return openFiles() == filesBefore + 2; })) << openFiles();
        const Peer flooding(profileFolder());
        ASSERT_TRUE(flooding.send(QByteArray(70 * 1024, 'x')));
        EXPECT_TRUE(eventually([&] { return flooding.isDropped(); }));
        EXPECT_EQ(flooding.received(), "");
    }
    // Each connection's socket went with it.
    EXPECT_TRUE(eventually([&] { return openFiles() == filesBefore; })) << openFiles() << " " << filesBefore;
    EXPECT_TRUE(m_taken.isEmpty());
    EXPECT_EQ(m_raised, 0);

    const SingleInstance second(profile());
    EXPECT_TRUE(handOver(second, {.shortcut = "tavro_search"}));
    ASSERT_EQ(m_taken.size(), 1);
    EXPECT_EQ(m_taken[0].shortcut, "tavro_search");
}

// Anybody may connect to an abstract socket. Only root can be somebody else here.
TEST_F(SingleInstanceTest, RefusesARequestFromAnotherUser)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "needs root to connect as another user";
    listen();
    socklen_t size = 0;
    const sockaddr_un address = addressFor(profileFolder(), size);
    const QByteArray line = R"({"shortcut": "tavro_search", "url": ""})"
                            "\n";
    // The child only makes system calls: it is a copy of a process with threads.
    const pid_t child = fork();
    if (child == 0) {
        const int socket = ::socket(AF_UNIX, SOCK_STREAM, 0);
        if (setuid(65534) != 0 || connect(socket, reinterpret_cast<const sockaddr *>(&address), size) != 0)
            _exit(2);
        // The first may have closed the connection before the line goes out.
        send(socket, line.constData(), size_t(line.size()), MSG_NOSIGNAL);
        char answer = 0;
        const bool refused = recv(socket, &answer, 1, 0) <= 0;
        _exit(refused ? 0 : 1);
    }
    ASSERT_GT(child, 0);
    int status = -1;
    const bool ended = eventually([&] { return waitpid(child, &status, WNOHANG) == child; });
    if (!ended) {
        kill(child, SIGKILL);
        waitpid(child, &status, 0);
    }
    EXPECT_TRUE(ended);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_TRUE(m_taken.isEmpty());
    EXPECT_EQ(m_raised, 0);
}

} // namespace
