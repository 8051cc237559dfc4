// Work that would hold up the main thread, and the way back to it.
#pragma once

#include "platform/core/Callback.h"
#include "platform/core/Clock.h"

#include <QObject>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <future>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

class Background : public Owner
{
public:
    Background();
    ~Background() override;

    // Runs `work` on another thread and hands its result to `done` on the main one.
    // The work must use only what it has captured by value, and never the environment.
    template <class Result>
    static void run(std::function<Result()> work, Callback<const Result &> done)
    {
        start([work = std::move(work), done = std::move(done)]() -> std::function<void()> {
            return [done, result = work()] { done(result); };
        });
    }

    // No work is under way and no result is waiting.
    bool isIdle() const { return m_running == 0; }

    // Hands what the heap holds free back to the system, on one of these threads.
    static void returnFreedMemory();

private:
    template <class Result>
    friend class Ahead;

    static void start(std::function<std::function<void()>()> job);
    static void startAhead(std::function<void()> job);
    void queue(std::function<void()> work, bool ahead);
    void serve();
    void returnFreedMemorySoon();
    void returnNow();

    QObject m_mainThread;
    // The threads' queues: work in the order it came, and work begun ahead, which waits behind it.
    std::mutex m_lock;
    std::condition_variable m_wake;
    std::deque<std::function<void()>> m_work;
    std::deque<std::function<void()>> m_ahead;
    int m_waiting = 0;
    bool m_ending = false;
    std::vector<std::jthread> m_threads;
    int m_running = 0;
    std::optional<double> m_lastReturn; // Uptime; that of the first burst before any return.
    Timer m_quiet;
};

// Work begun on another thread before its result is needed, which the main thread then takes: when it
// is done, by waiting while it runs, or by doing it itself when no thread has begun it yet, so that it
// never waits behind other work. Like Background::run's, the work uses only what it has captured by
// value.
template <class Result>
class Ahead
{
public:
    explicit Ahead(std::function<Result()> work) : m_state(std::make_shared<State>())
    {
        m_state->work = std::move(work);
        m_result = m_state->promise.get_future();
        Background::startAhead([state = m_state] {
            if (!state->begun.exchange(true))
                state->promise.set_value(state->work());
        });
    }
    // A work that no thread has begun is left undone.
    ~Ahead() { m_state->begun = true; }
    Ahead(const Ahead &) = delete;
    Ahead &operator=(const Ahead &) = delete;

    // Once only.
    Result take()
    {
        if (!m_state->begun.exchange(true))
            return m_state->work();
        return m_result.get();
    }

private:
    struct State {
        std::function<Result()> work;
        std::atomic<bool> begun = false;
        std::promise<Result> promise;
    };

    std::shared_ptr<State> m_state;
    std::future<Result> m_result;
};
