#include "platform/core/Background.h"

#include "platform/core/Clock.h"
#include "platform/core/Environment.h"
#include "platform/core/Process.h"

#include <QThread>

#include <algorithm>

namespace {

// A few threads are enough for the pictures of a screen. One for each core, as many as there are, took
// time from the main thread during start-up on a busy machine (4 to 6 ms before the first paint of the
// home tab), and each kept memory of its own for as long as it lived.
constexpr int mostThreads = 2;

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
    m_pool.setMaxThreadCount(std::min(QThread::idealThreadCount(), mostThreads));
    // Qt's own picture work (conversions, smooth scaling, the blur of a shadow) splits a large picture
    // over the shared pool, which has a thread for each core: the home tab's first paint started seven
    // of them, each alive for half a minute after.
    QThreadPool::globalInstance()->setMaxThreadCount(std::min(QThread::idealThreadCount(), mostThreads));
}

Background::~Background()
{
    m_pool.waitForDone();
}

void Background::start(std::function<std::function<void()>()> job)
{
    Background *self = &shared<Background>();
    ++self->m_running;
    self->m_pool.start([self, job = std::move(job)] {
        const auto finish = [self, deliver = job()] {
            --self->m_running;
            deliver();
            if (self->m_running == 0)
                self->returnFreedMemorySoon();
        };
        QMetaObject::invokeMethod(&self->m_mainThread, finish, Qt::QueuedConnection);
    });
}

// After whatever waits already: nothing waits for it yet.
void Background::startAhead(std::function<void()> job)
{
    shared<Background>().m_pool.start(std::move(job), -1);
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
    m_pool.start(::returnFreedMemory);
}
