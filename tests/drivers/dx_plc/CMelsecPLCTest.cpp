#include "MelsecControllerFixture.h"

#include "core/OperationLog.h"
#include "support/LogText.h"

#include <gtest/gtest.h>

#include <cstring>

namespace zmotest {
namespace {

std::vector<std::string> Labels(CMelsecPLC& driver)
{
    std::vector<std::string> labels;
    for (int i = 0; i < driver.GetChannelMax(); ++i)
        labels.push_back(driver.GetChannelLabel(i));
    return labels;
}

WORD ValueWord(const LOGGER_SAMPLE& scan, int index)
{
    WORD word = 0;
    scan.ReadValue(2 * index, word);
    return word;
}

int PointsOf(const std::string& frame)
{
    return static_cast<unsigned char>(frame[19]) | static_cast<unsigned char>(frame[20]) << 8;
}

int HeadOf(const std::string& frame)
{
    return static_cast<unsigned char>(frame[15]) | static_cast<unsigned char>(frame[16]) << 8
        | static_cast<unsigned char>(frame[17]) << 16;
}

using Names = std::vector<std::string>;

TEST_F(MelsecControllerTest, BlocksBecomeChannelsByTheirDataTypes)
{
    Blocks("D000100", "D000109");
    driver.BuildRegisterBlocks();
    EXPECT_EQ((Names { "D000100", "D000101", "D000102", "D000103", "D000104", "D000105", "D000106", "D000107",
                  "D000108", "D000109" }),
        Labels(driver));
    for (int i = 0; i < 10; ++i)
        Record(i).InputDataType = CMelsecRangeInfo::kInt32;
    driver.BuildRegisterBlocks();
    EXPECT_EQ((Names { "D000100", "D000102", "D000104", "D000106", "D000108" }), Labels(driver));

    Blocks("M000000", "M000031", "D000010", "D000011");
    Record(32).InputDataType = CMelsecRangeInfo::kInt32;
    driver.BuildRegisterBlocks();
    ASSERT_EQ(33, driver.GetChannelMax()) << "32 bits and one 32-bit pair";
    EXPECT_EQ("M000031", driver.GetChannelLabel(31));
    EXPECT_EQ("D000010", driver.GetChannelLabel(32));
    EXPECT_EQ(8, Record(0).InputDataType);
    EXPECT_EQ(1, Record(31).RangeMax);
    EXPECT_EQ(0, Record(31).ScalePoint);
}

TEST_F(MelsecControllerTest, BitChannelsOnAWordBlockTurnIntoSixteenBitChannels)
{
    Blocks("M000000", "M000003");
    driver.BuildRegisterBlocks();
    Blocks("D000000", "D000003");
    driver.BuildRegisterBlocks();
    EXPECT_EQ(CMelsecRangeInfo::kInt16, Record(0).InputDataType);
    EXPECT_EQ(-30000, Record(0).RangeMin);
    EXPECT_EQ(2, Record(0).ScalePoint);
    EXPECT_EQ(4, driver.GetChannelMax());
    // A letter of neither kind is read in word frames, so its channels are words too.
    Blocks("Q000000", "Q000003");
    driver.BuildRegisterBlocks();
    EXPECT_EQ(CMelsecRangeInfo::kInt16, Record(3).InputDataType);
}

TEST_F(MelsecControllerTest, RegistersAreCountedInTheLettersNumbering)
{
    struct Case {
        const char* start;
        const char* end;
        int count;
    };
    const Case cases[] = { { "X000000", "X00001F", 32 }, { "D000010", "D000001", 0 }, { "D000100", "D000109", 10 },
        { "W0001A0", "W0001AF", 16 }, { "", "D10", 0 }, { "D0", "", 0 } };
    for (const Case& c : cases)
        EXPECT_EQ(c.count, driver.CountRegisters(c.start, c.end)) << c.start << " " << c.end;
}

TEST_F(MelsecControllerTest, WordReadsAreSplitIntoRequestsOf960)
{
    Connect();
    struct Case {
        int words;
        std::vector<int> points;
    };
    const Case cases[] = { { 960, { 960 } }, { 961, { 960, 1 } }, { 1920, { 960, 960 } } };
    std::vector<WORD> buffer(2000);
    for (const Case& c : cases) {
        simulator.ClearLog();
        ASSERT_EQ(c.words, driver.ReadWordDevices(buffer.data(), "D100", c.words, 2000));
        const std::vector<std::string> frames = simulator.Frames();
        ASSERT_EQ(c.points.size(), frames.size()) << c.words;
        for (std::size_t k = 0; k < frames.size(); ++k) {
            EXPECT_EQ(c.points[k], PointsOf(frames[k])) << c.words;
            EXPECT_EQ(100 + 960 * static_cast<int>(k), HeadOf(frames[k])) << c.words;
        }
    }
}

TEST_F(MelsecControllerTest, BitReadsAskForWholeWordsOfTheBitCount)
{
    Connect();
    OnController([](zmosim::MelsecSimController& plc) { plc.SetBit('M', 16, true); });
    WORD words[4] = {};
    EXPECT_EQ(2, driver.ReadBitDevices(words, "M0", 17, 4));
    EXPECT_EQ(1, words[1]);
    EXPECT_EQ(1, driver.ReadBitDevices(words, "M0", 16, 4));
    const std::vector<std::string> frames = simulator.Frames();
    ASSERT_EQ(2u, frames.size());
    EXPECT_EQ(2, PointsOf(frames[0]));
    EXPECT_EQ(1, PointsOf(frames[1]));
}

TEST_F(MelsecControllerTest, BrokenRepliesFailTheRead)
{
    driver.Context().Socket.SetTimeout(1);
    Connect();
    WORD words[2000] = {};
    simulator.FailNext(0xC051);
    EXPECT_EQ(CMelsecPLC::kReadRefused, driver.ReadWordDevices(words, "D0", 10, 2000)) << "an end code";
    EXPECT_TRUE(driver.IsConnected()) << "the stream is still in step";
    EXPECT_NE(std::string::npos, zmotest::LogText().find("MELSEC読み出しが拒否されました[D0] 終了コード C051"));
    simulator.FailNext(0xC059);
    EXPECT_EQ(CMelsecPLC::kReadRefused, driver.ReadBitDevices(words, "M0", 16, 2000));

    simulator.CutNext(5);
    EXPECT_EQ(-1, driver.ReadWordDevices(words, "D0", 10, 2000)) << "a reply cut short";
    EXPECT_FALSE(driver.IsConnected());

    ASSERT_TRUE(driver.Open());
    simulator.ReplyNext(std::string("\xD0\x00\x00\xFF\xFF\x03\x00\x10\x10\x00\x00", 11) + std::string(4110, '\0'));
    EXPECT_EQ(-1, driver.ReadWordDevices(words, "D0", 10, 2000)) << "a length beyond the buffer";
    EXPECT_FALSE(driver.IsConnected());

    ASSERT_TRUE(driver.Open());
    EXPECT_EQ(-1, driver.ReadWordDevices(words, "D0", 10, 5)) << "more words than the array takes";
    ASSERT_TRUE(driver.Open());
    EXPECT_EQ(10, driver.ReadWordDevices(words, "D0", 10, 2000)) << "a reconnected line reads again";
}

TEST_F(MelsecControllerTest, ARefusedWriteIsLoggedAndTheNextCommandFollows)
{
    Connect();
    simulator.FailNext(0xC051);
    driver.SetSendCommand({ "WW,D200,1", "WW,D201,2" });
    EXPECT_TRUE(driver.ExecuteCommands());
    EXPECT_EQ(0, driver.GetPendingCommandCount());
    EXPECT_EQ(2u, simulator.Frames().size());
    EXPECT_NE(std::string::npos, zmotest::LogText().find("[WW,D200,1] 終了コード C051"));
    OnController([](zmosim::MelsecSimController& plc) { EXPECT_EQ(2, plc.Word('D', 201)); });
    EXPECT_EQ(0, driver.WriteWordDevices("D5", std::vector<WORD> { 1 }.data(), 1));
}

// A value a device cannot hold is refused with a log line and never sent
// cut or wrapped into another value; the next command follows.
TEST_F(MelsecControllerTest, AValueTheDeviceCannotHoldIsRefusedAndLogged)
{
    Connect();
    driver.SetSendCommand(
        { "WW,D210,70000", "WW,D211,-32769", "WW,D212,1x", "BW,M0,2", "LW,D300,1FFFFFFFF", "WW,D213,-32768" });
    ASSERT_TRUE(driver.ExecuteCommands());
    EXPECT_EQ(1u, simulator.Frames().size()) << "only the last command fits";
    const std::string log = zmotest::LogText();
    for (const char* command : { "[WW,D210,70000]", "[WW,D211,-32769]", "[WW,D212,1x]", "[LW,D300,1FFFFFFFF]" })
        EXPECT_NE(std::string::npos, log.find(std::string("値が書き込めない値です") + command)) << command;
    EXPECT_NE(std::string::npos, log.find("ビットの値は0か1です[BW,M0,2]"));
    OnController([](zmosim::MelsecSimController& plc) {
        EXPECT_EQ(0, plc.Word('D', 210));
        EXPECT_EQ(0, plc.Word('D', 211));
        EXPECT_FALSE(plc.Bit('M', 0));
        EXPECT_EQ(0x8000, plc.Word('D', 213));
    });
}

TEST_F(MelsecControllerTest, CommandsWriteTheControllersDevices)
{
    Connect();
    driver.SetSendCommand({ "BW,M100,1011", "WW,D200,10,-1", "LW,D300,12345", "FW,D302,3F800000", "ww,D1,5", "WW,D1",
        "XX,D1,5", "WW,D2,7", "WW,D00210,16,65535", "WW,W001A0,9" });
    ASSERT_TRUE(driver.ExecuteCommands());
    const std::vector<std::string> frames = simulator.Frames();
    ASSERT_EQ(7u, frames.size()) << "the three unknown or short commands are skipped";
    EXPECT_EQ(std::string("\x0E\x00", 2), frames[0].substr(7, 2));
    EXPECT_EQ(std::string("\x04\x00\x10\x11", 4), frames[0].substr(19));
    EXPECT_EQ(std::string("\x0A\x00\xFF\xFF", 4), frames[1].substr(21));
    EXPECT_EQ(std::string("\x45\x23\x01\x00", 4), frames[2].substr(21));
    OnController([](zmosim::MelsecSimController& plc) {
        EXPECT_TRUE(plc.Bit('M', 100));
        EXPECT_FALSE(plc.Bit('M', 101));
        EXPECT_TRUE(plc.Bit('M', 102));
        EXPECT_TRUE(plc.Bit('M', 103));
        EXPECT_EQ(10, plc.Word('D', 200));
        EXPECT_EQ(0xFFFF, plc.Word('D', 201));
        EXPECT_EQ(0x2345, plc.Word('D', 300));
        EXPECT_EQ(0x0001, plc.Word('D', 301));
        const std::uint32_t bits = plc.Word('D', 302) | static_cast<std::uint32_t>(plc.Word('D', 303)) << 16;
        float value = 0;
        std::memcpy(&value, &bits, sizeof value);
        EXPECT_EQ(1.0f, value);
        EXPECT_EQ(7, plc.Word('D', 2));
        EXPECT_EQ(0, plc.Word('D', 1));
        // As the calculator and the frame write them.
        EXPECT_EQ(0x0010, plc.Word('D', 210));
        EXPECT_EQ(0xFFFF, plc.Word('D', 211));
        EXPECT_EQ(9, plc.Word('W', 0x1A0));
    });
}

TEST_F(MelsecControllerTest, CommandsBeyondTheFrameAreRefusedAndTheRestSent)
{
    Connect();
    const auto values = [](const char* head, int count, const char* value) {
        std::string text = head;
        for (int i = 0; i < count; ++i)
            text += std::string(",") + value;
        return text;
    };
    driver.SetSendCommand({ "BW,M0," + std::string(215, '1'), values("WW,D0", 54, "1"), values("LW,D0", 27, "1"),
        "BW,M0," + std::string(214, '1'), values("WW,D0", 53, "2"), values("FW,D0", 26, "1") });
    ASSERT_TRUE(driver.ExecuteCommands());
    const std::vector<std::string> frames = simulator.Frames();
    ASSERT_EQ(3u, frames.size());
    EXPECT_EQ(128u, frames[0].size()) << "214 points fill the frame";
    EXPECT_EQ(127u, frames[1].size());
    EXPECT_EQ(125u, frames[2].size());
    EXPECT_EQ(0, driver.GetPendingCommandCount());
}

TEST_F(MelsecControllerTest, ALostLineKeepsTheCommandList)
{
    Connect();
    simulator.CloseNext();
    driver.SetSendCommand({ "WW,D0,1", "WW,D1,2" });
    EXPECT_FALSE(driver.ExecuteCommands());
    EXPECT_EQ(2, driver.GetPendingCommandCount());
    EXPECT_FALSE(driver.IsConnected());
}

TEST_F(MelsecControllerTest, DoValuesAreKeptInUpperCaseAndDroppedUnsent)
{
    EXPECT_FALSE(driver.SetDoValue("y0", true)) << "not connected";
    Connect();
    EXPECT_TRUE(driver.SetDoValue("y0", true));
    EXPECT_TRUE(driver.SetDoValue("", true));
    EXPECT_FALSE(driver.SetDoValue("Y123456789", true)) << "longer than the record holds";
    EXPECT_EQ((Names { "Y0" }), driver.GetDoValues());
    EXPECT_TRUE(driver.ExecuteDoOutput());
    EXPECT_TRUE(driver.GetDoValues().empty());
    EXPECT_TRUE(simulator.Frames().empty());
}

TEST_F(MelsecControllerTest, AScanCarriesBothBlocksConverted)
{
    Blocks("D000100", "D000103", "M000000", "M000019");
    Record(1).InputDataType = CMelsecRangeInfo::kInt32;
    // D103's output span takes its register past what a word holds.
    Record(2).SetRangeDecimals(0);
    Record(2).SetRangeMin(0);
    Record(2).SetRangeMax(1);
    Record(2).SetScaleDecimals(0);
    Record(2).SetScaleMin(0);
    Record(2).SetScaleMax(1000);
    OnController([](zmosim::MelsecSimController& plc) {
        plc.SetWord('D', 100, 123);
        plc.SetWord('D', 101, 0xFFFB);
        plc.SetWord('D', 102, 0xFFFF);
        plc.SetWord('D', 103, 400);
        plc.SetBit('M', 0, true);
        plc.SetBit('M', 17, true);
    });
    Connect();
    ASSERT_EQ(23, driver.GetChannelMax()) << "D100, D101-102, D103 and 20 bits";
    LOGGER_SAMPLE scan {};
    EXPECT_EQ(4 + 2, driver.ReadSample(scan));
    EXPECT_EQ(123, ValueWord(scan, 0)) << "the default scaling keeps the register";
    EXPECT_EQ(0xFFFB, ValueWord(scan, 1));
    EXPECT_EQ(0xFFFF, ValueWord(scan, 2));
    EXPECT_EQ(0x7FFF, ValueWord(scan, 3));
    EXPECT_EQ(0x0001, ValueWord(scan, 4));
    EXPECT_EQ(0x0002, ValueWord(scan, 5));
}

TEST_F(MelsecControllerTest, WithoutASecondBlockOnlyTheFirstIsRead)
{
    Blocks("D000100", "D000109");
    Connect();
    LOGGER_SAMPLE scan {};
    EXPECT_EQ(10, driver.ReadSample(scan));
    EXPECT_EQ(1u, simulator.Frames().size());
}

TEST_F(MelsecControllerTest, ADisabledUnitGivesNoValidReadingsWithoutTraffic)
{
    Blocks("D000000", "D000004");
    driver.BuildRegisterBlocks();
    driver.SetEnabled(false);
    LOGGER_SAMPLE scan {};
    EXPECT_EQ(1, driver.ReadSample(scan));
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(0x7FFF, ValueWord(scan, i)) << i;
    EXPECT_EQ(0, ValueWord(scan, 5));
    EXPECT_TRUE(simulator.Frames().empty());
}

TEST_F(MelsecControllerTest, UnsignedChannelsWithANegativeScaleReportSignedKinds)
{
    struct Case {
        int type;
        int scaleMin;
        int kind;
    };
    const Case cases[] = { { 1, -1, 0 }, { 1, 0, 1 }, { 3, -1, 2 }, { 3, 0, 3 }, { 4, -1, 4 }, { 8, 0, 8 } };
    for (const Case& c : cases) {
        Record(0).InputDataType = c.type;
        Record(0).ScaleMin = c.scaleMin;
        EXPECT_EQ(c.kind, driver.GetChannelKind(0)) << c.type << " " << c.scaleMin;
    }
}

TEST_F(MelsecControllerTest, AFailedOpenIsLoggedWithTheAddress)
{
    simulator.Stop();
    driver.Context().Socket.SetTimeout(1);
    driver.SetPort(1);
    EXPECT_FALSE(driver.Open());
    EXPECT_FALSE(driver.IsConnected());
    EXPECT_NE(std::string::npos, zmotest::LogText().find("[127.0.0.1 : 1]"));
}

TEST_F(MelsecControllerTest, TheOwnCopyTakesEveryRecord)
{
    Blocks("D000000", "D000019");
    driver.SetModuleIntervals(250);
    driver.SetDataCodeType(0);
    driver.BuildRegisterBlocks();
    Record(15).Unit = "kPa";
    CMelsecPLC copy;
    static_cast<CV4Logger&>(copy).CopyFrom(driver);
    EXPECT_EQ("kPa", copy.Context().Records[15].Unit);
    EXPECT_EQ("D000015", copy.GetChannelLabel(15));
    EXPECT_EQ(250, copy.GetMinimumInterval());
    EXPECT_EQ(simulator.Port(), copy.GetPort());
    EXPECT_EQ("D000019", copy.GetRegisterEnd(0));
    EXPECT_EQ(0, copy.GetDataCodeType());
    EXPECT_FALSE(copy.IsConnected());
}

} // namespace
} // namespace zmotest
