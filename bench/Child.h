// A program that a case starts as a process of its own: its standard error is read line by line, and
// its memory can be read while it runs and once it has ended.
#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QStringList>

#include <sys/resource.h>
#include <sys/types.h>

namespace bench {

// A program built beside tavro-bench.
QString programPath(const QString &name);

class Child
{
public:
    struct Options {
        QString program;
        QStringList arguments;
        QStringList environment; // "NAME=VALUE" entries added to this process's own.
        QString input;           // A file read as standard input; none without it.
    };

    // Runs offscreen and away from the desktop's session bus, as the bench does.
    explicit Child(const Options &options);
    // Ends it, if it still runs, and reaps it.
    ~Child();
    Child(const Child &) = delete;
    Child &operator=(const Child &) = delete;

    // Seconds from just before the start to the first line of standard error that begins with
    // `prefix`, or -1 when none came within `patience` seconds or the program ended first.
    double waitForLine(const QByteArray &prefix, double patience = 30);
    // That line, without its prefix.
    QByteArray lineTail() const { return m_tail; }

    // Waits for the end; its exit code, or -1 when it had to be killed after `patience` seconds.
    int wait(double patience = 60);
    // Seconds from the start to its end, once wait() has returned.
    double ranFor() const { return m_ranFor; }

    // Its proportional set size now, in megabytes; -1 when it has ended.
    double pssMegabytes() const;
    // What it holds in memory now, shared pages whole, in megabytes; -1 when it has ended.
    double rssMegabytes() const;
    // Its anonymous memory now (heap, stacks, what it mapped for itself), in megabytes; -1 when it has
    // ended. Unlike the proportional size, this does not change with what other processes map.
    double anonymousMegabytes() const;
    // The most that it held at once, in megabytes, once wait() has returned; -1 when that could not be
    // read. Read while it runs: the system's own count of a child's peak begins with this process's
    // memory, which the child held between its fork and its exec.
    double peakMegabytes() const { return m_peak; }
    // The processor time that it used, user and system, in seconds, once wait() has returned.
    double cpuSeconds() const;

private:
    bool readSome(int waitMs);

    pid_t m_pid = -1;
    int m_errors = -1;
    int m_exec = -1; // Ends once the program has been executed.
    double m_peak = -1;
    QElapsedTimer m_started;
    QByteArray m_buffer;
    QByteArray m_tail;
    double m_ranFor = -1;
    rusage m_usage{};
};

// The processor time that this process has used so far, all its threads, user and system, in seconds.
double ownCpuSeconds();

// The proportional set size of this process, in megabytes.
double ownPssMegabytes();
// The anonymous memory of this process, in megabytes.
double ownAnonymousMegabytes();

} // namespace bench
