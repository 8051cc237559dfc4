/*
 * Keeps the rules for misbehaving by path, holds requests back while a rule stalls them, and logs
 * requests and trickled bytes. Threads block in waitWhile() on one condition variable and test
 * their stall again when remove() or release() takes rules away. One mutex guards it all;
 * combined() and the stall tests expect it to be held already, since one thread cannot lock a
 * std::mutex twice.
 */
#include "sandbox/core/Controls.h"

#include <mutex>

namespace sandbox {

void Controls::add(const Rule &rule)
{
    const std::scoped_lock lock(m_mutex);
    // Nobody is woken: a new rule can add a stall but not end one, as combined() lets no false or
    // unset value win.
    m_rules.append(rule);
}

void Controls::remove(const QString &pattern)
{
    const std::scoped_lock lock(m_mutex);
    m_rules.removeIf([&](const Rule &rule) { return pattern.isEmpty() || rule.pattern == pattern; });
    m_changed.notify_all();
}

void Controls::release(const QString &pattern)
{
    const std::scoped_lock lock(m_mutex);
    // The whole rule goes, its other settings along with its stall.
    m_rules.removeIf([&](const Rule &rule) {
        return (rule.stalls || rule.stallAfter) && (pattern.isEmpty() || rule.pattern == pattern);
    });
    m_changed.notify_all();
}

Controls::Rule Controls::ruleFor(const QString &path) const
{
    const std::scoped_lock lock(m_mutex);
    return combined(path);
}

Controls::Rule Controls::combined(const QString &path) const
{
    Rule all;
    // Later rules win, but only where they set something: with trickleMs 5 in one rule and 20 in
    // the next, 20 remains. An optional counts as set even when it holds 0, so a stallAfter of 0
    // is kept.
    const auto take = [](auto &kept, const auto &later) {
        if (later)
            kept = later;
    };
    for (const Rule &rule : m_rules) {
        if (!pathMatches(rule.pattern, path))
            continue;
        take(all.answer, rule.answer);
        take(all.answersResumesOnly, rule.answersResumesOnly);
        take(all.transform, rule.transform);
        take(all.stalls, rule.stalls);
        take(all.stallAfter, rule.stallAfter);
        take(all.cutAfter, rule.cutAfter);
        take(all.ignoresRange, rule.ignoresRange);
        take(all.trickleMs, rule.trickleMs);
        take(all.bytesPerSecond, rule.bytesPerSecond);
    }
    return all;
}

void Controls::waitBeforeHandling(const QString &path)
{
    waitWhile([&] { return combined(path).stalls; });
}

void Controls::waitInBody(const QString &path)
{
    waitWhile([&] { return combined(path).stallAfter.has_value(); });
}

void Controls::waitWhile(const std::function<bool()> &isStalled)
{
    std::unique_lock lock(m_mutex);
    // The pointer stays good because the caller's function outlives this call, and it is removed
    // under the lock that wait() has taken back.
    m_waiting.append(&isStalled);
    m_changed.wait(lock, [&] { return !isStalled(); });
    m_waiting.removeOne(&isStalled);
}

// A request that is released but has not woken yet no longer counts.
int Controls::stalledCount() const
{
    const std::scoped_lock lock(m_mutex);
    return int(
        std::count_if(m_waiting.begin(), m_waiting.end(), [](auto *isStalled) { return (*isStalled)(); }));
}

void Controls::countTrickled(const QString &path)
{
    const std::scoped_lock lock(m_mutex);
    ++m_trickled[path];
}

qint64 Controls::trickledCount(const QString &pattern) const
{
    const std::scoped_lock lock(m_mutex);
    qint64 count = 0;
    for (const auto &[path, bytes] : m_trickled.asKeyValueRange())
        count += pathMatches(pattern, path) ? bytes : 0;
    return count;
}

void Controls::record(const Request &request)
{
    const std::scoped_lock lock(m_mutex);
    m_requests.append(request);
}

QList<Request> Controls::requests(const QString &pattern) const
{
    const std::scoped_lock lock(m_mutex);
    // A copy, so filtering leaves the log itself whole.
    QList<Request> matching = m_requests;
    matching.removeIf([&](const Request &request) { return !pathMatches(pattern, request.path); });
    return matching;
}

void Controls::forgetRequests()
{
    const std::scoped_lock lock(m_mutex);
    m_requests.clear();
}

} // namespace sandbox
