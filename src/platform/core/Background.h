// Work that would hold up the main thread, and the way back to it.
#pragma once

#include "platform/core/Callback.h"
#include "platform/core/Clock.h"

#include <QObject>
#include <QThreadPool>

#include <optional>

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
    static void start(std::function<std::function<void()>()> job);
    void returnFreedMemorySoon();
    void returnNow();

    QObject m_mainThread;
    QThreadPool m_pool;
    int m_running = 0;
    std::optional<double> m_lastReturn; // Uptime; that of the first burst before any return.
    Timer m_quiet;
};
