#include "platform/core/Background.h"
#include "support/EnvironmentTest.h"

#include <QFile>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

namespace {

using BackgroundTest = EnvironmentTest;

// The address sanitizer keeps freed memory aside, so only a plain build can tell.
#ifndef __SANITIZE_ADDRESS__

qint64 anonymousBytes()
{
    QFile file("/proc/self/smaps_rollup");
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : file.readAll().split('\n'))
        if (line.startsWith("Anonymous:"))
            return line.simplified().split(' ').value(1).toLongLong() * 1024;
    return -1;
}

// Leaves 32 MB free inside a worker thread's heap, under the last block it took, which stays so that
// freeing the rest does not shrink the heap by itself.
void burstThatFrees(Owner &owner, bool &delivered)
{
    static std::vector<void *> pins;
    Background::run<bool>(
        [] {
            std::vector<void *> blocks;
            for (int each = 0; each <= 8192; ++each) {
                blocks.push_back(std::malloc(4096));
                std::memset(blocks.back(), 1, 4096);
            }
            pins.push_back(blocks.back());
            blocks.pop_back();
            for (void *block : blocks)
                std::free(block);
            return true;
        },
        {&owner, [&delivered](bool) { delivered = true; }});
}

#endif

} // namespace

// A burst that ends soon after memory was last handed back has what it freed handed back too, once no
// more work comes: it used to stay held until some later burst.
TEST_F(BackgroundTest, WhatEachBurstFreesGoesBackOnceTheWorkStops)
{
#ifdef __SANITIZE_ADDRESS__
    GTEST_SKIP();
#else
    for (int burst = 0; burst < 2; ++burst) {
        bool delivered = false;
        burstThatFrees(*this, delivered);
        ASSERT_TRUE(eventually([&] { return delivered; }));
        const qint64 held = anonymousBytes();
        advance(1.1);
        EXPECT_TRUE(eventually([&] { return anonymousBytes() < held - 24'000'000; }))
            << "burst " << burst << ": " << (held - anonymousBytes()) << " bytes handed back";
    }
#endif
}

// Work begun ahead is done once, by whoever begins it: a thread of the pool, or the taker when none has
// begun it yet, so that the taker never waits behind other work. Work that nobody takes and no thread has
// begun is left undone.
TEST_F(BackgroundTest, WorkAheadIsDoneOnceByWhoeverBeginsIt)
{
    const std::thread::id main = std::this_thread::get_id();
    const auto whereDone = [] { return std::this_thread::get_id(); };

    std::atomic<bool> begun = false;
    Ahead<std::thread::id> early([&begun] {
        begun = true;
        return std::this_thread::get_id();
    });
    ASSERT_TRUE(eventually([&] { return begun.load(); }));
    EXPECT_NE(early.take(), main);

    // Every thread of the pool held (it has two at most), so that what comes next waits in line behind them.
    std::promise<void> release;
    const std::shared_future<void> released = release.get_future().share();
    std::atomic<int> holding = 0;
    std::vector<std::unique_ptr<Ahead<int>>> holders;
    holders.reserve(2);
    for (int each = 0; each < 2; ++each)
        holders.push_back(std::make_unique<Ahead<int>>([released, &holding] {
            ++holding;
            released.wait();
            return 0;
        }));
    ASSERT_TRUE(eventually([&] { return holding > 0; }));
    Ahead<std::thread::id> queued(whereDone);
    std::atomic<int> dropped = 0;
    auto unwanted = std::make_unique<Ahead<int>>([&dropped] { return ++dropped; });
    EXPECT_EQ(queued.take(), main);
    unwanted.reset();

    release.set_value();
    restart(); // Which waits for every thread of the pool to finish.
    for (auto &holder : holders)
        EXPECT_EQ(holder->take(), 0);
    EXPECT_EQ(dropped, 0);
}
