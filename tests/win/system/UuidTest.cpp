#include "win/system/Uuid.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>

TEST(Uuid, NewIdentifiersAreRandomVersionFourAndDistinct)
{
    std::set<std::string> seen;
    for (int i = 0; i < 100; ++i) {
        GUID id;
        std::memset(&id, 0xAB, sizeof id);
        ASSERT_TRUE(win::UuidCreate(&id));
        EXPECT_EQ(id.Data3 & 0xF000, 0x4000);
        EXPECT_EQ(id.Data4[0] & 0xC0, 0x80);
        EXPECT_FALSE(IsEqualGUID(id, GUID_NULL));
        seen.insert(std::string(reinterpret_cast<const char*>(&id), sizeof id));
    }
    EXPECT_EQ(seen.size(), 100u);

    GUID a = GUID_NULL;
    GUID b = GUID_NULL;
    EXPECT_TRUE(IsEqualGUID(a, b));
    b.Data4[7] = 1;
    EXPECT_FALSE(IsEqualGUID(a, b));
}
