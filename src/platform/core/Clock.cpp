/*
 * Keeps callbacks in a map ordered by the uptime at which they fall due, with one QTimer for the
 * first. after() adds an entry and arm() sets the QTimer; runDue() takes out and calls what is
 * due, then arms again. A Timer takes the same path through a Fire that its m_run owns.
 */
#include "platform/core/Clock.h"

#include "platform/core/Environment.h"

#include <algorithm>
#include <utility>

namespace {

constexpr double longestWait = 10 * 365 * 86400.0;
constexpr qint64 longestSleepMs = 3'600'000;

qint64 milliseconds(double seconds)
{
    return seconds > 0 ? qRound64(std::min(seconds, longestWait) * 1000) : 0;
}

} // namespace

Clock::Clock()
{
    m_real.start();
    m_wake.setSingleShot(true);
    m_wake.setTimerType(Qt::PreciseTimer);
    QObject::connect(&m_wake, &QTimer::timeout, &m_wake, [this] { runDue(); });
}

QDateTime Clock::now()
{
    const Clock &clock = shared<Clock>();
    return (clock.isFrozen() ? clock.m_frozenAt : QDateTime::currentDateTime()).addMSecs(clock.m_skippedMs);
}

double Clock::uptime()
{
    return double(shared<Clock>().elapsedMs()) / 1000;
}

void Clock::after(double seconds, Callback<> callback)
{
    Clock &clock = shared<Clock>();
    clock.m_due.emplace(clock.elapsedMs() + milliseconds(seconds), std::move(callback));
    clock.arm();
}

void Clock::freeze()
{
    const QDateTime current = now();
    // Read before setNow() makes isFrozen() true, as elapsedMs() then leaves real time out.
    m_skippedMs = elapsedMs();
    setNow(current);
}

void Clock::setNow(const QDateTime &now)
{
    m_frozenAt = now.addMSecs(-m_skippedMs);
    arm();
}

void Clock::advance(double seconds)
{
    qint64 left = milliseconds(seconds);
    // Stops at each due moment: with timers at 300 and 500 ms, advance(1) on a clock frozen at 0
    // steps 300, 200 and 500.
    do {
        const qint64 step =
            m_due.empty() ? left : std::clamp<qint64>(m_due.begin()->first - elapsedMs(), 0, left);
        m_skippedMs += step;
        left -= step;
        runDue();
    } while (left > 0);
}

qint64 Clock::elapsedMs() const
{
    return m_skippedMs + (isFrozen() ? 0 : m_real.elapsed());
}

void Clock::runDue()
{
    // Taken out first: what these callbacks schedule waits for the next turn.
    std::vector<Callback<>> due;
    const auto end = m_due.upper_bound(elapsedMs());
    for (auto entry = m_due.begin(); entry != end; entry = m_due.erase(entry))
        due.push_back(std::move(entry->second));
    for (const Callback<> &callback : due) {
        if (callback && callback.type() != typeid(Timer::Fire))
            tell(callback.type());
        callback();
    }
    arm();
}

void Clock::tell(const std::type_info &type) const
{
    if (m_watcher)
        m_watcher(type);
}

void Clock::arm()
{
    while (!m_due.empty() && !m_due.begin()->second)
        m_due.erase(m_due.begin());
    // A wait beyond an hour is cut to one, which fits QTimer's int; the early wake finds nothing
    // due and arms again.
    const qint64 wait = m_due.empty() ? 0 : m_due.begin()->first - elapsedMs();
    if (m_due.empty() || (isFrozen() && wait > 0))
        m_wake.stop();
    else
        m_wake.start(int(std::clamp<qint64>(wait, 0, longestSleepMs)));
}

void Timer::startOnce(double seconds, Callback<> callback)
{
    stop();
    m_callback = std::move(callback);
    schedule(seconds, false);
}

void Timer::startRepeating(double seconds, Callback<> callback)
{
    stop();
    m_callback = std::move(callback);
    // An interval of 0 would keep advance() stepping by 0 without end.
    schedule(std::max(seconds, 0.001), true);
}

void Timer::stop()
{
    // The clock's entry for this run loses its owner, so it is dropped without running.
    m_run.dropCallbacks();
    m_callback = {};
}

void Timer::Fire::operator()() const
{
    // A one-shot timer is inactive before its callback runs, so the callback can start it again.
    const Callback<> callback = repeats ? timer->m_callback : std::exchange(timer->m_callback, {});
    // Scheduled ahead of the call, which may stop or destroy the timer; nothing of the timer is
    // touched after it.
    if (repeats && callback)
        timer->schedule(seconds, true);
    if (callback)
        shared<Clock>().tell(callback.type());
    callback();
}

void Timer::schedule(double seconds, bool repeats)
{
    Clock::after(seconds, {&m_run, Fire{this, seconds, repeats}});
}
