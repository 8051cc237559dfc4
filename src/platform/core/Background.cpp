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
// back to the system once the burst is over, at most this often: 1.5 MB at home after start-up.
constexpr qint64 secondsBetweenReturns = 5;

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

void Background::returnFreedMemory()
{
    Background &self = shared<Background>();
    self.m_lastReturn = Clock::now();
    self.m_pool.start(::returnFreedMemory);
}

void Background::returnFreedMemorySoon()
{
    const QDateTime now = Clock::now();
    if (m_lastReturn.isValid() && m_lastReturn.secsTo(now) < secondsBetweenReturns)
        return;
    m_lastReturn = now;
    m_pool.start(::returnFreedMemory);
}
