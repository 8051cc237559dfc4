/*
 * Starts a program with its standard error on a pipe, then measures it through that pipe, /proc
 * and wait4. The constructor starts the clock and spawns; waitForLine and wait both draw on
 * readSome, which moves the pipe's bytes into one shared buffer. A negative m_ranFor marks a child
 * not yet reaped: the memory readings and the destructor check it before they use the pid. Peak
 * and processor time are filled in by wait, so it has to come before they are read.
 */
#include "Child.h"

#include <QCoreApplication>
#include <QFile>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <vector>

extern char **environ;

namespace bench {
namespace {

// A field in kilobytes of a file of /proc, in megabytes.
double fieldOf(const QString &path, const QByteArray &field)
{
    // A line "VmRSS:  2048 kB" gives 2048 / 1024 = 2. The colon belongs in `field`, as "Pss" alone
    // would also match longer names such as "Pss_Anon:".
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : file.readAll().split('\n'))
        if (line.startsWith(field))
            return line.mid(field.size()).trimmed().split(' ').first().toDouble() / 1024;
    return -1;
}

double pssOf(const QString &rollup)
{
    return fieldOf(rollup, "Pss:");
}

} // namespace

QString programPath(const QString &name)
{
    return QCoreApplication::applicationDirPath() + '/' + name;
}

Child::Child(const Options &options)
{
    QList<QByteArray> arguments{QFile::encodeName(options.program)};
    for (const QString &argument : options.arguments)
        arguments.append(argument.toUtf8());
    QList<QByteArray> environment;
    for (char **entry = environ; *entry; ++entry)
        environment.append(*entry);
    for (const QString &added :
         QStringList{"QT_QPA_PLATFORM=offscreen", "DBUS_SESSION_BUS_ADDRESS=disabled:"} + options.environment)
        environment.append(added.toUtf8());
    // These pointers reach into the byte arrays above, which must stay unchanged until the spawn
    // has returned.
    std::vector<char *> argv;
    for (QByteArray &each : arguments)
        argv.push_back(each.data());
    argv.push_back(nullptr);
    std::vector<char *> envp;
    for (QByteArray &each : environment)
        envp.push_back(each.data());
    envp.push_back(nullptr);
    const QByteArray input = QFile::encodeName(options.input.isEmpty() ? "/dev/null" : options.input);

    int pipeEnds[2];
    int execEnds[2];
    // Close-on-exec shuts the child's copies of these ends at its exec, which is the signal that
    // wait() reads from execEnds. The copy made as descriptor 2 does not inherit the flag and
    // stays open.
    if (pipe2(pipeEnds, O_CLOEXEC) != 0 || pipe2(execEnds, O_CLOEXEC) != 0)
        qFatal("cannot make a pipe");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, input.constData(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], 2);
    // Spawned rather than forked: a fork copies the tables of the bench's own memory first, which took
    // longer the more it held (the web engine's, after the lesson cases) and counted on both sides of the
    // start-up case, up to 15 ms a start in a whole run.
    m_started.start();
    const int failed = posix_spawn(&m_pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    // While this process held a write end itself, neither pipe would come to its end, and the read
    // in wait() would block for good.
    close(pipeEnds[1]);
    close(execEnds[1]);
    m_errors = pipeEnds[0];
    m_exec = execEnds[0];
    if (failed != 0)
        qFatal("cannot start %s: %s", qPrintable(options.program), std::strerror(failed));
}

Child::~Child()
{
    if (m_ranFor < 0 && m_pid > 0) {
        kill(m_pid, SIGTERM);
        wait(5);
    }
    if (m_errors >= 0)
        close(m_errors);
    if (m_exec >= 0)
        close(m_exec);
}

// False means that the pipe has ended or failed; true may also mean that nothing came within
// `waitMs`.
bool Child::readSome(int waitMs)
{
    pollfd watched{.fd = m_errors, .events = POLLIN, .revents = 0};
    if (poll(&watched, 1, waitMs) <= 0)
        return true;
    char chunk[4096];
    const ssize_t count = read(m_errors, chunk, sizeof chunk);
    if (count <= 0)
        return false;
    m_buffer.append(chunk, count);
    return true;
}

double Child::waitForLine(const QByteArray &prefix, double patience)
{
    // Patience runs from this call, but the time returned runs from the start of the program.
    const qint64 until = m_started.elapsed() + qint64(patience * 1000);
    for (;;) {
        // Lines are taken out of the buffer as they are checked, so a later call sees what follows
        // the match. Those already buffered are checked before the deadline.
        for (qsizetype end = m_buffer.indexOf('\n'); end >= 0; end = m_buffer.indexOf('\n')) {
            const QByteArray line = m_buffer.left(end);
            m_buffer.remove(0, end + 1);
            if (line.startsWith(prefix)) {
                m_tail = line.mid(prefix.size()).trimmed();
                return double(m_started.nsecsElapsed()) / 1e9;
            }
        }
        const qint64 left = until - m_started.elapsed();
        if (left <= 0 || !readSome(int(std::min<qint64>(left, 100))))
            return -1;
    }
}

int Child::wait(double patience)
{
    if (m_ranFor >= 0)
        return 0;
    int status = 0;
    const qint64 until = m_started.elapsed() + qint64(patience * 1000);
    // Its memory counts from its exec on, when the pipe's end that it held closes.
    char none = 0;
    // Nothing is written to this pipe, so the read gives 0 at its end; an interrupting signal
    // makes it try again.
    while (read(m_exec, &none, 1) < 0 && errno == EINTR) {
    }
    const QString statusFile = QString("/proc/%1/status").arg(m_pid);
    while (wait4(m_pid, &status, WNOHANG, &m_usage) == 0) {
        // A child that has just ended has no such field left; the -1 then leaves the earlier peak
        // standing.
        m_peak = std::max(m_peak, fieldOf(statusFile, "VmHWM:"));
        if (m_started.elapsed() > until) {
            kill(m_pid, SIGKILL);
            wait4(m_pid, &status, 0, &m_usage);
            m_ranFor = double(m_started.nsecsElapsed()) / 1e9;
            return -1;
        }
        // Once standard error has closed, poll returns at once, and the sleep keeps this loop from
        // spinning.
        if (!readSome(10)) // Keeps its standard error from filling up.
            usleep(1000);
    }
    m_ranFor = double(m_started.nsecsElapsed()) / 1e9;
    // A child ended by a signal gives -1 too, as one killed here does.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

double Child::pssMegabytes() const
{
    // Once reaped, the pid may pass to another process, whose memory would be read instead.
    return m_ranFor >= 0 ? -1 : pssOf(QString("/proc/%1/smaps_rollup").arg(m_pid));
}

double Child::rssMegabytes() const
{
    return m_ranFor >= 0 ? -1 : fieldOf(QString("/proc/%1/status").arg(m_pid), "VmRSS:");
}

double Child::anonymousMegabytes() const
{
    return m_ranFor >= 0 ? -1 : fieldOf(QString("/proc/%1/smaps_rollup").arg(m_pid), "Anonymous:");
}

namespace {

double secondsOf(const timeval &time)
{
    return double(time.tv_sec) + double(time.tv_usec) / 1e6;
}

} // namespace

double Child::cpuSeconds() const
{
    // Both are zero until wait() has reaped the child and filled m_usage.
    return secondsOf(m_usage.ru_utime) + secondsOf(m_usage.ru_stime);
}

double ownCpuSeconds()
{
    // Leaves out the children's time, so a caller can add a child's cpuSeconds() without counting
    // it twice.
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return secondsOf(usage.ru_utime) + secondsOf(usage.ru_stime);
}

double ownPssMegabytes()
{
    return pssOf("/proc/self/smaps_rollup");
}

double ownAnonymousMegabytes()
{
    return fieldOf("/proc/self/smaps_rollup", "Anonymous:");
}

} // namespace bench
