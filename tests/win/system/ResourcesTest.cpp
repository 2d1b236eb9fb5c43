#include "win/system/Resources.h"

#include <gtest/gtest.h>

TEST(Resources, ABlockIsFoundByItsTypeAndId)
{
    static const BYTE first[] = { 1, 2, 3 };
    static const BYTE second[] = { 4 };
    win::RegisterResource(RT_BITMAP, 9001, first, sizeof first);
    win::RegisterResource(RT_GROUP_ICON, 9001, second, sizeof second);
    const win::ResourceBlock bitmap = win::FindResource(RT_BITMAP, 9001);
    EXPECT_EQ(first, bitmap.bytes);
    EXPECT_EQ(3u, bitmap.size);
    EXPECT_EQ(second, win::FindResource(RT_GROUP_ICON, 9001).bytes);
    EXPECT_EQ(nullptr, win::FindResource(RT_BITMAP, 9002).bytes);
    win::RegisterResource(RT_BITMAP, 9001, second, sizeof second);
    EXPECT_EQ(second, win::FindResource(RT_BITMAP, 9001).bytes) << "replaced";
}
