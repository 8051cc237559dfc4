#include "platform/core/Process.h"

#include <gtest/gtest.h>

#include <malloc.h>

// The address sanitizer has a heap of its own, which takes no limits.
#ifndef __SANITIZE_ADDRESS__

namespace {

constexpr size_t aMegabyte = 1024 * 1024;

// Whether a block of this size gets a mapping of its own rather than a place in the heap.
bool getsItsOwnMapping(size_t size)
{
    const size_t before = mallinfo2().hblks;
    void *block = malloc(size);
    const bool own = mallinfo2().hblks > before;
    free(block);
    return own;
}

} // namespace

// The start keeps large blocks in its heap until it ends, a download's hold that comes and goes in between
// included; then a large block gets its own mapping again, as a download's hold still lets it not.
TEST(StartUpHeapTest, LargeBlocksComeFromTheHeapUntilTheStartEnds)
{
    ASSERT_TRUE(getsItsOwnMapping(aMegabyte)) << "the usual limits";
    holdStartUpHeap();
    const size_t grown = mallinfo2().arena;
    EXPECT_GE(grown, 4 * aMegabyte) << "the heap grew at once and kept it";
    EXPECT_FALSE(getsItsOwnMapping(aMegabyte));
    {
        const HeapForLargeBlocks download;
        EXPECT_FALSE(getsItsOwnMapping(aMegabyte));
    }
    EXPECT_FALSE(getsItsOwnMapping(aMegabyte)) << "a download that ended leaves the start's limits";
    EXPECT_GE(size_t(mallinfo2().arena), grown) << "nothing given back yet";

    EXPECT_TRUE(endStartUpHeap());
    EXPECT_FALSE(endStartUpHeap()) << "once";
    // The heap serves what its free top holds before it looks at the limit.
    returnFreedMemory();
    EXPECT_LT(size_t(mallinfo2().arena), grown) << "the free top went back";
    EXPECT_TRUE(getsItsOwnMapping(aMegabyte));
    {
        const HeapForLargeBlocks download;
        EXPECT_FALSE(getsItsOwnMapping(aMegabyte));
    }
    returnFreedMemory();
    EXPECT_TRUE(getsItsOwnMapping(aMegabyte));
}

#endif
