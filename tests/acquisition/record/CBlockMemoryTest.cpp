#include "acquisition/record/CBlockMemory.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

int BlockItemAt(const CBlockMemory& ring, INT64 index)
{
    int value = 0;
    std::memcpy(&value, ring.GetItem(index), sizeof value);
    return value;
}

} // namespace

// Before and after the ring goes round, every held index reads the item appended at it.
TEST(CBlockMemory, EveryHeldIndexReadsItsItemBeforeAndAfterTheRingGoesRound)
{
    CBlockMemory ring;
    ASSERT_TRUE(ring.Init(2, sizeof(int)));
    ASSERT_TRUE(ring.SetMaxItems(3));
    for (int item = 0; item < 8; ++item) {
        ring.Append(&item);
        for (INT64 index = ring.GetOldestIndex(); index < ring.GetCount(); ++index)
            ASSERT_EQ(index, BlockItemAt(ring, index)) << "after " << item + 1 << " appends";
    }
    EXPECT_EQ(5, ring.GetOldestIndex());
}
