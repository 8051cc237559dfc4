// The time of day and the timers. Everything that waits goes through it, so a test can move time on.
#pragma once

#include "platform/core/Callback.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QTimer>

#include <map>

class Clock
{
public:
    Clock();

    static QDateTime now();
    // Seconds since the app started; never runs backwards.
    static double uptime();
    // Runs the callback once, and never before the caller has returned.
    static void after(double seconds, Callback<> callback);

    // Stops real time: from here on only advance() moves the clock.
    void freeze();
    bool isFrozen() const { return m_frozenAt.isValid(); }
    // Moves time on, running each timer that falls due at its own moment.
    void advance(double seconds);
    // Changes the time of day of a frozen clock; timers keep their distance.
    void setNow(const QDateTime &now);

    // Told the type of each callback that after() or a timer runs, for a benchmark that counts them.
    using Watcher = std::function<void(const std::type_info &type)>;
    void watch(Watcher watcher) { m_watcher = std::move(watcher); }

private:
    friend class Timer;

    qint64 elapsedMs() const;
    void runDue();
    void arm();
    void tell(const std::type_info &type) const;

    QElapsedTimer m_real;
    QTimer m_wake;
    QDateTime m_frozenAt; // The time of day at uptime 0, once frozen.
    qint64 m_skippedMs = 0;
    std::multimap<qint64, Callback<>> m_due;
    Watcher m_watcher;
};

// A timer that can be stopped and started again. It stops when it or the callback's owner goes.
class Timer
{
public:
    void startOnce(double seconds, Callback<> callback);
    void startRepeating(double seconds, Callback<> callback);
    void stop();
    bool isActive() const { return bool(m_callback); }

private:
    friend class Clock;

    // What the clock runs for a timer; the watcher is told of the timer's own callback.
    struct Fire {
        Timer *timer;
        double seconds;
        bool repeats;
        void operator()() const;
    };
    void schedule(double seconds, bool repeats);

    Owner m_run;
    Callback<> m_callback;
};
