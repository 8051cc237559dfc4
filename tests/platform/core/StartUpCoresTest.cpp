#include "platform/core/Process.h"

#include <gtest/gtest.h>

#include <future>
#include <pthread.h>
#include <sched.h>
#include <thread>

namespace {

cpu_set_t coresOf(pid_t thread)
{
    cpu_set_t cores;
    CPU_ZERO(&cores);
    sched_getaffinity(thread, sizeof cores, &cores);
    return cores;
}

// The cores that a thread started now may use.
cpu_set_t coresOfANewThread()
{
    cpu_set_t cores;
    std::thread([&cores] { cores = coresOf(0); }).join();
    return cores;
}

} // namespace

// Threads started while the app starts keep off the main thread's core, the one started then too, until
// they may all run anywhere again; a thread kept to other cores on purpose stays so.
TEST(StartUpCoresTest, NewThreadsKeepOffTheCallersCoreUntilLetGo)
{
    const cpu_set_t all = coresOf(0);
    if (CPU_COUNT(&all) < 3)
        GTEST_SKIP() << "needs three cores";
    keepNewThreadsOffThisCore();
    // One core fewer: the one that this thread was on.
    const cpu_set_t others = coresOfANewThread();
    cpu_set_t within;
    CPU_AND(&within, &others, &all);
    EXPECT_EQ(CPU_COUNT(&others), CPU_COUNT(&all) - 1);
    EXPECT_TRUE(CPU_EQUAL(&within, &others));

    std::promise<void> finish;
    const std::shared_future<void> done = finish.get_future().share();
    std::promise<pid_t> waitingId;
    std::thread waiting([&waitingId, done] {
        waitingId.set_value(gettid());
        done.wait();
    });
    const pid_t waitingThread = waitingId.get_future().get();
    // A core of the others, which the thread keeps to on purpose.
    int first = 0;
    while (!CPU_ISSET(first, &others))
        ++first;
    cpu_set_t chosen;
    CPU_ZERO(&chosen);
    CPU_SET(first, &chosen);
    std::promise<pid_t> keptId;
    std::thread keptToOne([&keptId, &chosen, done] {
        sched_setaffinity(0, sizeof chosen, &chosen);
        keptId.set_value(gettid());
        done.wait();
    });
    const pid_t keptThread = keptId.get_future().get();

    letThreadsRunAnywhere();
    const cpu_set_t afterwards = coresOfANewThread();
    const cpu_set_t waitingNow = coresOf(waitingThread);
    const cpu_set_t keptNow = coresOf(keptThread);
    EXPECT_TRUE(CPU_EQUAL(&afterwards, &all)) << CPU_COUNT(&afterwards) << " cores";
    EXPECT_TRUE(CPU_EQUAL(&waitingNow, &all)) << CPU_COUNT(&waitingNow) << " cores";
    EXPECT_TRUE(CPU_EQUAL(&keptNow, &chosen)) << CPU_COUNT(&keptNow) << " cores";
    finish.set_value();
    waiting.join();
    keptToOne.join();
}
