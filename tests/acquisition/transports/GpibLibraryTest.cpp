#include "acquisition/transports/GpibLibrary.h"
#include "support/TestFiles.h"

#include "sim/gpib/GpibSimQueuedInstrument.h"
#include "sim/gpib/GpibStandIn.h"
#include "support/LogText.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

namespace {

std::size_t LinesWith(const std::string& text, const std::string& part)
{
    std::size_t count = 0;
    std::size_t begin = 0;
    while (begin < text.size()) {
        const std::size_t end = std::min(text.find('\n', begin), text.size());
        if (text.substr(begin, end - begin).find(part) != std::string::npos)
            ++count;
        begin = end + 1;
    }
    return count;
}

struct NamedCall {
    const char* name;
    std::function<GpibResult()> call;
};

// One call of every entry point, on board 0 and address 1.
std::vector<NamedCall> EveryCall()
{
    static char buffer[16];
    return {
        { "ibdev", [] { int device = 0; return GpibLibrary::ibdev(0, 1, 0, T10s, 1, 0, device); } },
        { "ibclr", [] { return GpibLibrary::ibclr(32); } },
        { "ibeot", [] { return GpibLibrary::ibeot(0, 1); } },
        { "ibonl", [] { return GpibLibrary::ibonl(0, 1); } },
        { "ibsre", [] { return GpibLibrary::ibsre(0, 1); } },
        { "ibtmo", [] { return GpibLibrary::ibtmo(0, T3s); } },
        { "Send", [] { return GpibLibrary::Send(0, 1, "A\r\n", 3, GPIB_DABEND); } },
        { "Receive", [] { return GpibLibrary::Receive(0, 1, buffer, sizeof buffer, GPIB_STOPEND); } },
        { "RcvRespMsg", [] { return GpibLibrary::RcvRespMsg(0, buffer, sizeof buffer, GPIB_STOPEND); } },
        { "SendCmds", [] { return GpibLibrary::SendCmds(0, "\x3F", 1); } },
        { "SendIFC", [] { return GpibLibrary::SendIFC(0); } },
    };
}

class GpibLibraryTest : public ::testing::Test {
protected:
    GpibLibraryTest() { GpibLibrary::Reset(); }
    ~GpibLibraryTest() override { GpibLibrary::Reset(); }
};

TEST_F(GpibLibraryTest, WithoutTheLibraryEveryCallFailsAndTheLogNamesItOnce)
{
    for (int round = 0; round < 2; ++round) {
        for (const NamedCall& entry : EveryCall()) {
            const GpibResult result = entry.call();
            EXPECT_TRUE(result.Failed()) << entry.name;
            EXPECT_EQ(result.cnt, 0) << entry.name;
        }
    }
    EXPECT_EQ(LinesWith(zmotest::LogText(), "libGPIB-32.so"), 1u);
    EXPECT_EQ(GpibLibrary::ibsta.load(), GPIB_ERR);
}

class GpibStandInTest : public GpibLibraryTest {
protected:
    GpibStandInTest()
        : standIn(zmotest::BuildFile(GPIB_STAND_IN), zmotest::TestFolder())
    {
        standIn.Attach(0, 1, &first);
        standIn.Attach(0, 2, &second);
    }

    GpibStandIn standIn;
    GpibSimQueuedInstrument first;
    GpibSimQueuedInstrument second;
};

TEST_F(GpibStandInTest, DescriptorSendAndTriggerReachTheirInstruments)
{
    int device = 0;
    EXPECT_FALSE(GpibLibrary::ibdev(0, 1, 0, T10s, 1, 0, device).Failed());
    EXPECT_GT(device, 0);
    EXPECT_EQ(standIn.OpenDescriptors(), 1);

    const GpibResult sent = GpibLibrary::Send(0, 1, "ABC\r\n", 5, GPIB_DABEND);
    EXPECT_FALSE(sent.Failed());
    EXPECT_EQ(sent.cnt, 5);
    EXPECT_EQ(first.listened, "ABC\r\n");
    EXPECT_TRUE(first.lastEoi);

    const unsigned char trigger[] = { 0x3F, 0x21, 0x08, 0x3F };
    EXPECT_EQ(GpibLibrary::SendCmds(0, trigger, 4).cnt, 4);
    EXPECT_EQ(first.triggers, 1);
    EXPECT_EQ(second.triggers, 0);
    EXPECT_TRUE(second.listened.empty());

    EXPECT_FALSE(GpibLibrary::ibclr(device).Failed());
    EXPECT_EQ(first.clears, 1);
    EXPECT_FALSE(GpibLibrary::ibonl(device, 0).Failed());
    EXPECT_EQ(standIn.OpenDescriptors(), 0);
    EXPECT_TRUE(GpibLibrary::ibclr(device).Failed()) << "a freed descriptor is gone";

    const std::string log = standIn.Log();
    EXPECT_NE(log.find("Send 0 1 41 42 43 0D 0A\n"), std::string::npos) << log;
    EXPECT_NE(log.find("SendCmds 0 - 3F 21 08 3F\n"), std::string::npos) << log;
}

TEST_F(GpibStandInTest, ReadsStopAtEoiOrTheTerminationAndGoOnWithTheLastTalker)
{
    struct Case {
        const char* queued;
        int termination;
        const char* first;
        const char* rest;
    };
    const Case cases[] = {
        { "XYZ", GPIB_STOPEND, "XYZ", nullptr },
        { "12\r\nAB", GPIB_STOP_ON_LF, "12\r\n", "AB" },
        { "12\r\nAB", GPIB_STOPEND, "12\r\nAB", nullptr },
    };
    for (const Case& c : cases) {
        first.Queue(c.queued);
        char buffer[10] = {};
        const GpibResult line = GpibLibrary::Receive(0, 1, buffer, sizeof buffer, c.termination);
        EXPECT_FALSE(line.Failed()) << c.queued;
        EXPECT_EQ(std::string(buffer, static_cast<std::size_t>(line.cnt)), c.first) << c.queued;
        if (c.rest != nullptr) {
            const GpibResult rest = GpibLibrary::RcvRespMsg(0, buffer, sizeof buffer, GPIB_STOPEND);
            EXPECT_EQ(std::string(buffer, static_cast<std::size_t>(rest.cnt)), c.rest) << c.queued;
        }
    }
}

TEST_F(GpibStandInTest, LimitsSilenceAndAbsenceAnswerWhatTheBusSays)
{
    first.Queue("ABCDEF");
    char buffer[8] = {};
    EXPECT_EQ(GpibLibrary::Receive(0, 1, buffer, 4, GPIB_STOPEND).cnt, 4) << "at most n bytes";

    const GpibResult idle = GpibLibrary::Receive(0, 2, buffer, sizeof buffer, GPIB_STOPEND);
    EXPECT_EQ(idle.sta & (GPIB_ERR | GPIB_TIMO), GPIB_ERR | GPIB_TIMO);
    EXPECT_EQ(idle.cnt, 0);

    EXPECT_FALSE(GpibLibrary::ibtmo(0, T300ms).Failed());
    EXPECT_EQ(standIn.TimeoutCode(0), T300ms);

    for (const GpibResult& absent : { GpibLibrary::Send(0, 5, "A", 1, GPIB_DABEND),
             GpibLibrary::Receive(0, 5, buffer, sizeof buffer, GPIB_STOPEND), GpibLibrary::Send(9, 1, "A", 1, 0) }) {
        EXPECT_TRUE(absent.Failed());
        EXPECT_EQ(absent.cnt, 0);
    }
}

TEST_F(GpibStandInTest, AnInjectedErrorShowsInThatCallOnly)
{
    standIn.FailNext("ibsre", GPIB_EARG);
    const GpibResult failed = GpibLibrary::ibsre(0, 1);
    EXPECT_TRUE(failed.Failed());
    EXPECT_EQ(failed.err, GPIB_EARG);
    EXPECT_EQ(GpibLibrary::iberr.load(), GPIB_EARG) << "the program-wide copy follows the last call";
    const GpibResult next = GpibLibrary::ibsre(0, 1);
    EXPECT_FALSE(next.Failed());
    EXPECT_EQ(GpibLibrary::ibsta.load(), next.sta);
}

TEST_F(GpibStandInTest, BoardOfflineDropsItsDevicesUntilItIsBackOnline)
{
    int device = 0;
    GpibLibrary::ibdev(0, 1, 0, T10s, 1, 0, device);
    GpibLibrary::ibdev(0, 2, 0, T10s, 1, 0, device);
    EXPECT_EQ(standIn.OpenDescriptors(), 2);
    GpibLibrary::ibonl(0, 0);
    EXPECT_EQ(standIn.OpenDescriptors(), 0);
    EXPECT_TRUE(GpibLibrary::Send(0, 2, "A", 1, GPIB_DABEND).Failed());
    GpibLibrary::ibonl(0, 1);
    EXPECT_FALSE(GpibLibrary::Send(0, 2, "A", 1, GPIB_DABEND).Failed());
}

struct HiddenCase {
    const char* hidden;
    const char* folder;
    bool othersWork;
};

class GpibHiddenEntryTest : public GpibLibraryTest, public ::testing::WithParamInterface<HiddenCase> {};

TEST_P(GpibHiddenEntryTest, AMissingNameFailsItsCallsAndIsLoggedOnce)
{
    const HiddenCase& c = GetParam();
    GpibStandIn standIn(std::string(GPIB_STAND_IN_VARIANTS) + "/" + c.folder + "/libGPIB-32.so",
        zmotest::TestFolder());
    GpibSimQueuedInstrument instrument;
    standIn.Attach(0, 1, &instrument);
    for (int round = 0; round < 2; ++round) {
        for (const NamedCall& entry : EveryCall()) {
            const bool failed = entry.call().Failed();
            if (entry.name == std::string(c.hidden) || !c.othersWork) {
                EXPECT_TRUE(failed) << entry.name;
            } else if (entry.name == std::string("Send")) {
                EXPECT_FALSE(failed) << entry.name;
            }
        }
    }
    EXPECT_EQ(LinesWith(zmotest::LogText(), c.hidden), 1u) << zmotest::LogText();
}

INSTANTIATE_TEST_SUITE_P(Names, GpibHiddenEntryTest,
    ::testing::Values(HiddenCase { "RcvRespMsg", "gpib-without-RcvRespMsg", true },
        HiddenCase { "user_ibcntl", "gpib-without-user_ibcntl", false }));

} // namespace
