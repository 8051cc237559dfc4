// How a test has asked the sandbox to misbehave, and the requests that have arrived. Safe on any thread.
#pragma once

#include "sandbox/core/Message.h"

#include <QHash>

#include <condition_variable>
#include <functional>
#include <optional>

namespace sandbox {

class Controls
{
public:
    struct Rule {
        QString pattern;
        std::optional<Response> answer;
        bool answersResumesOnly = false; // The answer is given only to a request for a file's last bytes.
        std::function<QJsonObject(QJsonObject)> transform;
        bool stalls = false;
        std::optional<qint64> stallAfter;
        std::optional<qint64> cutAfter;
        bool ignoresRange = false;
        std::optional<int> trickleMs;         // Headers at once, then the body a byte at a time.
        std::optional<qint64> bytesPerSecond; // The body at no more than this rate.
    };

    void add(const Rule &rule);
    // An empty pattern means every rule.
    void remove(const QString &pattern);
    void release(const QString &pattern);
    // All the rules that match the path, as one.
    Rule ruleFor(const QString &path) const;

    // Each returns once the path has no stall of its kind.
    void waitBeforeHandling(const QString &path);
    void waitInBody(const QString &path);
    int stalledCount() const;

    // The bytes of trickled bodies sent on the path so far.
    void countTrickled(const QString &path);
    qint64 trickledCount(const QString &pattern) const;

    void record(const Request &request);
    QList<Request> requests(const QString &pattern) const;
    void forgetRequests();

private:
    Rule combined(const QString &path) const;
    void waitWhile(const std::function<bool()> &isStalled);

    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    QList<Rule> m_rules;
    QList<const std::function<bool()> *> m_waiting;
    QList<Request> m_requests;
    QHash<QString, qint64> m_trickled;
};

} // namespace sandbox
