#include "drivers/common/CDriverHost.h"
#include "drivers/common/CalcChannelTable.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class RecordingHost : public CDriverHost {
public:
    bool IsTraceOutput() override { return trace; }
    void PrintTrace(const std::string& text) override { printed += text; }

    bool trace = false;
    std::string printed;
};

TEST(CDriverHost, TracesReachTheHostOnlyWhileItsSwitchIsOn)
{
    DriverTrace("before %d\n", 1);
    RecordingHost host;
    SetDriverHost(&host);
    DriverTrace("off %d\n", 2);
    host.trace = true;
    EXPECT_TRUE(IsDriverTraceOn());
    DriverTrace("on %s:%d\n", "G", 3);
    SetDriverHost(nullptr);
    EXPECT_FALSE(IsDriverTraceOn());
    EXPECT_EQ(host.printed, "on G:3\n");
    EXPECT_EQ(host.ShortestInterval(), 10);
    EXPECT_EQ(host.ListFontFace(), "ＭＳ ゴシック");
    EXPECT_FALSE(host.CheckAdminMode()) << "no program to ask";
}

TEST(CalcChannelTable, StartsWithTheUnitsDefaultsAndCopiesEveryField)
{
    CalcChannelTable table;
    EXPECT_EQ(table.Records[59].Flp, 2);
    EXPECT_DOUBLE_EQ(table.Records[0].Max, 100.0);
    table.Constants[59] = "1.5";
    table.Records[3] = CalcChannelRecord { 1, "01+02", 3, -5.0, 5.0, "V" };
    CalcChannelTable copy;
    copy = table;
    EXPECT_EQ(copy.Constants[59], "1.5");
    EXPECT_EQ(copy.Records[3].Formula, "01+02");
    EXPECT_EQ(copy.Records[3].Flp, 3);
    EXPECT_DOUBLE_EQ(copy.Records[3].Min, -5.0);
    EXPECT_EQ(copy.Records[3].Unit, "V");
}

} // namespace
