#include "drivers/darwin/CDarwin.h"
#include "support/TestFiles.h"

#include "acquisition/transports/GpibLibrary.h"
#include "drivers/common/CommSettings.h"
#include "sim/gpib/GpibSimQueuedInstrument.h"
#include "sim/gpib/GpibStandIn.h"
#include "support/SteppedClock.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Uses CommType 2 for the bus. The tests call OpenLine directly, so the connection flag is set by
// hand where one needs it.
class ConnectedDarwin : public CDarwin {
public:
    explicit ConnectedDarwin(int address)
    {
        CommSettings settings;
        settings.CommType = 2;
        settings.GpibAddress = address;
        SetCommSettings(settings);
    }
    void MarkConnected() { Connected = 1; }
};

class CDarwinGpibLine : public ::testing::Test {
protected:
    CDarwinGpibLine()
        : standIn(zmotest::BuildFile(GPIB_STAND_IN), zmotest::TestFolder())
    {
        GpibLibrary::Reset();
        standIn.Attach(0, 1, &first);
        standIn.Attach(0, 2, &second);
    }
    ~CDarwinGpibLine() override { GpibLibrary::Reset(); }

    // Returns only what was logged since the last call and moves the mark to the end. A first call
    // with mark 0 therefore throws away the open sequence.
    std::string LogSince(std::size_t& mark) const
    {
        const std::string log = standIn.Log();
        const std::string added = log.substr(mark);
        mark = log.size();
        return added;
    }

    zmotest::SteppedClock clock { 1000 };
    GpibStandIn standIn;
    GpibSimQueuedInstrument first;
    GpibSimQueuedInstrument second;
};

TEST_F(CDarwinGpibLine, TriggerReadsAndAcknowledgementsGoAsTheBusExpects)
{
    ConnectedDarwin darwin(1);
    ASSERT_TRUE(darwin.OpenLine());
    darwin.MarkConnected();
    std::size_t mark = 0;
    LogSince(mark);

    // ESC T must go out as a bus trigger and not as data: 3F unlistens, 21 is listen address 1 (20
    // + 1), 08 is the group execute trigger, and 3F unlistens again. The result is still the
    // length of the command, 4.
    EXPECT_EQ(darwin.SendCommand("\033T\r\n"), 4);
    EXPECT_EQ(LogSince(mark), "SendCmds 0 - 3F 21 08 3F\n");
    EXPECT_EQ(first.triggers, 1);

    EXPECT_TRUE(darwin.ReadAck());
    EXPECT_EQ(LogSince(mark), "") << "no acknowledgement is read on the bus";

    EXPECT_EQ(darwin.SendCommand("TS5\r\n"), 5);
    EXPECT_EQ(first.listened, "TS5\r\n");
    // Both lines are queued at once but read one at a time, and the returned length leaves out CR
    // LF. The first read addresses the unit with Receive; the second goes on with RcvRespMsg.
    first.Queue("M:0.5\r\nE0\r\n");
    char line[64];
    EXPECT_EQ(darwin.ReceiveLine(line, sizeof line), 5);
    EXPECT_STREQ(line, "M:0.5");
    EXPECT_EQ(darwin.ReceiveLine(line, sizeof line), 2);
    EXPECT_STREQ(line, "E0");
    const std::string reads = LogSince(mark);
    EXPECT_EQ(reads.find("Send 0 1"), 0u) << reads;
    EXPECT_NE(reads.find("\nReceive 0 1 4D 3A 30 2E 35 0D 0A\n"), std::string::npos) << reads;
    EXPECT_NE(reads.find("\nRcvRespMsg 0 1 45 30 0D 0A\n"), std::string::npos) << reads;

    EXPECT_EQ(darwin.ReceiveLine(line, sizeof line), -1) << "a silent unit";
    darwin.CloseLine();
}

TEST_F(CDarwinGpibLine, TimeoutsMapToTheLibrarysCodes)
{
    ConnectedDarwin darwin(1);
    ASSERT_TRUE(darwin.OpenLine());
    EXPECT_EQ(standIn.TimeoutCode(0), T3s) << "the open sequence sets T3s";
    // The library knows only fixed steps, so a time between two of them takes the next longer one:
    // 2 s gives T3s and 60 s gives T100s.
    const std::pair<int, int> cases[] = { { 1, T1s }, { 2, T3s }, { 10, T10s }, { 30, T30s }, { 60, T100s } };
    for (const auto& [seconds, code] : cases) {
        darwin.SetTimeout(seconds);
        EXPECT_EQ(standIn.TimeoutCode(0), code) << seconds;
    }
    darwin.CloseLine();
}

TEST_F(CDarwinGpibLine, ClosingOneUnitLeavesTheOtherOnTheBoardAndNoDescriptorOpen)
{
    ConnectedDarwin one(1);
    ConnectedDarwin two(2);
    ASSERT_TRUE(one.OpenLine());
    ASSERT_TRUE(two.OpenLine());
    EXPECT_EQ(standIn.OpenDescriptors(), 2);
    one.CloseLine();
    EXPECT_EQ(standIn.OpenDescriptors(), 1);
    // Both drivers share board 0. Closing one may release only its own descriptor, or the other
    // would lose the bus.
    EXPECT_EQ(two.SendCommand("TS0\r\n"), 5) << "the board stays online";
    second.Queue("E0\r\n");
    char line[16];
    EXPECT_EQ(two.ReceiveLine(line, sizeof line), 2);
    two.CloseLine();

    // A descriptor left behind by open or close would add up over the cycles and show in the
    // count.
    for (int cycle = 0; cycle < 100; ++cycle) {
        ASSERT_TRUE(one.OpenLine());
        one.CloseLine();
    }
    EXPECT_EQ(standIn.OpenDescriptors(), 0);
}

TEST_F(CDarwinGpibLine, AFailedRemoteEnableFailsTheOpenAndFreesItsDescriptor)
{
    ConnectedDarwin darwin(1);
    standIn.FailNext("ibsre", GPIB_EARG);
    EXPECT_FALSE(darwin.OpenLine());
    EXPECT_EQ(standIn.OpenDescriptors(), 0);
    const std::string log = standIn.Log();
    // The error comes late in the open sequence, when the device descriptor already exists, so the
    // final ibonl with 0 has to give it back. The 12 after ibtmo is T3s.
    for (const char* step : { "ibdev 0 1", "SendIFC 0", "ibclr 0 1", "ibeot 0 -", "ibeot 0 1", "ibtmo 0 - 12",
             "ibsre 0 - 1 ERR 4", "ibonl 0 1 0" })
        EXPECT_NE(log.find(step), std::string::npos) << step << "\n" << log;
}

} // namespace
