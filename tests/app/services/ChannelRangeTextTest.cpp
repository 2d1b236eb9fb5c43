#include "app/services/ChannelRangeText.h"

#include <gtest/gtest.h>

#include <string>

TEST(ChannelRangeText, WithoutInstrumentsTheChannelCountsAsKindZero)
{
    std::string text = "DC1-5V";
    NormalizeChannelRangeText(nullptr, 0, 0, text);
    EXPECT_EQ(text, "Volt\t6V\t1.000\t5.000\tON");
}
