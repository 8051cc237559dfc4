#include "platform/core/Background.h"
#include "support/EnvironmentTest.h"

#include <QFile>

#include <cstdlib>
#include <cstring>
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
