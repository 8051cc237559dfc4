#include "platform/core/Background.h"

#include "platform/core/Clock.h"
#include "platform/core/Environment.h"
#include "platform/core/Process.h"

#include <QThread>
#include <QThreadPool>

#include <pthread.h>

#include <algorithm>

namespace {

// A few threads are enough for the pictures of a screen. One for each core, as many as there are, took
// time from the main thread during start-up on a busy machine (4 to 6 ms before the first paint of the
// home tab), and each kept memory of its own for as long as it lived.
constexpr int mostThreads = 2;

int threadsAtMost()
{
    return std::min(QThread::idealThreadCount(), mostThreads);
}

// What a burst of work freed (the pictures' compressed bytes and the steps of their scaling) is handed
// back to the system once no more work has come for a moment, and at least every 5 s while work keeps
// coming, from the first burst on. Each return holds the heap for a moment and takes one of the two
// threads, so they come a second apart at the least.
constexpr double quietSeconds = 0.5;
constexpr double leastSecondsBetweenReturns = 1;
constexpr double mostSecondsBetweenReturns = 5;

} // namespace

Background::Background()
{
    // Qt's own picture work (conversions, smooth scaling, the blur of a shadow) splits a large picture
    // over the shared pool, which has a thread for each core: the home tab's first paint started seven
    // of them, each alive for half a minute after.
    QThreadPool::globalInstance()->setMaxThreadCount(threadsAtMost());
}

// Whatever is queued still runs.
Background::~Background()
{
    {
        const std::scoped_lock hold(m_lock);
        m_ending = true;
    }
    m_wake.notify_all();
    m_threads.clear();
}

void Background::start(std::function<std::function<void()>()> job)
{
    Background *self = &shared<Background>();
    ++self->m_running;
    self->queue(
        [self, job = std::move(job)] {
            const auto finish = [self, deliver = job()] {
                --self->m_running;
                deliver();
                if (self->m_running == 0)
                    self->returnFreedMemorySoon();
            };
            QMetaObject::invokeMethod(&self->m_mainThread, finish, Qt::QueuedConnection);
        },
        false);
}

// A thread is made when work comes and none waits, up to the most; each then lives as long as the pool.
void Background::queue(std::function<void()> work, bool ahead)
{
    {
        const std::scoped_lock hold(m_lock);
        (ahead ? m_ahead : m_work).push_back(std::move(work));
        if (m_waiting == 0 && int(m_threads.size()) < threadsAtMost())
            m_threads.emplace_back([this] { serve(); });
    }
    m_wake.notify_one();
}

void Background::serve()
{
    pthread_setname_np(pthread_self(), "Background");
    std::unique_lock hold(m_lock);
    while (true) {
        ++m_waiting;
        m_wake.wait(hold, [this] { return m_ending || !m_work.empty() || !m_ahead.empty(); });
        --m_waiting;
        std::deque<std::function<void()>> &from = m_work.empty() ? m_ahead : m_work;
        if (from.empty())
            return;
        const std::function<void()> work = std::move(from.front());
        from.pop_front();
        hold.unlock();
        work();
        hold.lock();
    }
}

// After whatever waits already: nothing waits for it yet.
void Background::startAhead(std::function<void()> job)
{
    shared<Background>().queue(std::move(job), true);
}

void Background::returnFreedMemory()
{
    shared<Background>().returnNow();
}

// A burst that ended less than 5 s after the last return used to be passed over, so what start-up's later
// bursts freed stayed held until some later one: 0.3 MB at home.
void Background::returnFreedMemorySoon()
{
    const double now = Clock::uptime();
    if (!m_lastReturn)
        m_lastReturn = now; // The longest wait counts from the first burst.
    const double since = now - *m_lastReturn;
    if (since >= mostSecondsBetweenReturns) {
        returnNow();
        return;
    }
    m_quiet.startOnce(std::max(quietSeconds, leastSecondsBetweenReturns - since), {this, [this] {
                                                                                       if (m_running == 0)
                                                                                           returnNow();
                                                                                   }});
}

void Background::returnNow()
{
    m_quiet.stop();
    m_lastReturn = Clock::uptime();
    queue(::returnFreedMemory, false);
}
