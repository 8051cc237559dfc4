#include "platform/core/Process.h"

#include <gtest/gtest.h>

#include <malloc.h>
#include <vector>

// The address sanitizer has a heap of its own, which takes no limits.
#ifndef __SANITIZE_ADDRESS__

namespace {

constexpr size_t aMegabyte = 1024 * 1024;

// Whether a block of a megabyte gets a mapping of its own rather than a place in the heap. The heap serves
// what its free top holds before it looks at the limit, so that is taken first.
bool aMegabyteGetsItsOwnMapping()
{
    std::vector<void *> top;
    while (mallinfo2().keepcost > aMegabyte && top.size() < 64)
        top.push_back(malloc(aMegabyte));
    const size_t before = mallinfo2().hblks;
    void *block = malloc(aMegabyte);
    const bool own = mallinfo2().hblks > before;
    free(block);
    for (void *taken : top)
        free(taken);
    return own;
}

size_t freeTop()
{
    return mallinfo2().keepcost;
}

} // namespace

// From the start's hold to its end, large blocks come from the heap, which keeps what it frees, also while a
// download's hold comes and goes in between; the start's end leaves the heap to a download that holds it.
TEST(StartUpHeapTest, LargeBlocksComeFromTheHeapUntilTheStartEnds)
{
    ASSERT_TRUE(aMegabyteGetsItsOwnMapping()) << "the usual limits";
    EXPECT_FALSE(HeapForLargeBlocks::isHeld());

    holdStartUpHeap();
    EXPECT_GE(freeTop(), 4 * aMegabyte - 2 * 4096) << "grown at once, and kept";
    EXPECT_TRUE(HeapForLargeBlocks::isHeld()) << "so that a download that ends leaves it";
    EXPECT_FALSE(aMegabyteGetsItsOwnMapping());
    {
        const HeapForLargeBlocks download;
    }
    EXPECT_FALSE(aMegabyteGetsItsOwnMapping()) << "a download that ended leaves the start's limits";
    EXPECT_GE(freeTop(), 4 * aMegabyte - 2 * 4096);

    {
        const HeapForLargeBlocks download;
        EXPECT_FALSE(endStartUpHeap()) << "nothing to give back while a download holds the heap";
        EXPECT_TRUE(HeapForLargeBlocks::isHeld());
        EXPECT_FALSE(aMegabyteGetsItsOwnMapping());
    }
    EXPECT_FALSE(endStartUpHeap()) << "once";
    EXPECT_FALSE(HeapForLargeBlocks::isHeld());
    returnFreedMemory();
    EXPECT_LT(freeTop(), aMegabyte) << "the free top went back";
    EXPECT_TRUE(aMegabyteGetsItsOwnMapping());
}

// Without a download the start's end asks for the freed memory to go back.
TEST(StartUpHeapTest, TheStartsEndGivesTheHeapBack)
{
    holdStartUpHeap();
    EXPECT_TRUE(endStartUpHeap());
    EXPECT_FALSE(HeapForLargeBlocks::isHeld());
    returnFreedMemory();
    EXPECT_LT(freeTop(), aMegabyte);
    EXPECT_TRUE(aMegabyteGetsItsOwnMapping());
}

#endif
