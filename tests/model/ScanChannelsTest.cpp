#include "model/ScanChannels.h"

#include "model/CConditionInfoAll.h"

#include <gtest/gtest.h>

TEST(ScanChannels, AConditionSetIsLaidOutWithItsChannelNumbersTypesAndDecimals)
{
    CConditionInfoAll condition;
    condition.SetChannelCounts(2, 1);
    condition.GetChannel(0)->SequenceChannelNo = 7;
    condition.GetChannel(2)->SetDecimals(-1);
    CGetBuffer scan(ScanChannelsOf(condition));
    EXPECT_EQ(scan.GetChannelCount(), 3);
    EXPECT_EQ(scan.GetChannelIndexByNumber(7), 0);
    EXPECT_EQ(scan.GetChannelIndexByNumber(0), -1);
    EXPECT_EQ(scan.GetChannelType(2), 4);
    EXPECT_EQ(scan.GetChannelDecimals(2), 0);
    EXPECT_EQ(scan.GetChannelDecimals(0), 2);

    scan.SetChannelDecimals(0, 0);
    scan.SetChannelValue(0, 41.6);
    EXPECT_DOUBLE_EQ(scan.GetChannelValue(0), 42.0);
}
