#include "DxRecorderFixture.h"

#include "core/OperationLog.h"
#include "support/SampleValues.h"
#include "support/SteppedClock.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <thread>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using zmotest::DxRecorderTest;
using zmotest::Lines;

class DxAcquisition : public DxRecorderTest {
protected:
    void SetUp() override
    {
        DxRecorderTest::SetUp();
        scan->Clear();
    }
    // Measuring channels with their values and steps on the recorder and the driver.
    void UseChannels(const std::vector<std::pair<int, int>>& values)
    {
        std::lock_guard<std::mutex> guard(simulator.UnitLock());
        for (const auto& [value, step] : values) {
            zmosim::DxSimChannel channel;
            channel.value = value;
            channel.step = step;
            Recorder().fifo.channels.push_back(channel);
        }
    }
    void RecordScans(int count)
    {
        std::lock_guard<std::mutex> guard(simulator.UnitLock());
        for (int n = 0; n < count; ++n)
            Recorder().fifo.RecordScan();
    }
    std::vector<std::string> Settings()
    {
        std::lock_guard<std::mutex> guard(simulator.UnitLock());
        return Recorder().settings;
    }

    std::unique_ptr<LOGGER_SAMPLE> scan = std::make_unique<LOGGER_SAMPLE>();
};

TEST_F(DxAcquisition, ADisabledRecorderGivesItsFixedScanWithoutTheLine)
{
    driver.Context().RangeInfo[0].Mode = "DI";
    driver.Context().RangeInfo[1].Mode = "VOLT";
    driver.SetEnabled(false);
    EXPECT_EQ(1, driver.PopSample(*scan));
    EXPECT_EQ(0, zmotest::SampleValue16(*scan, 0));
    EXPECT_EQ(32767, zmotest::SampleValue16(*scan, 1));
    scan->Clear();
    EXPECT_EQ(1, driver.ReadSample(*scan));
    EXPECT_EQ(32767, zmotest::SampleValue16(*scan, 1));
    EXPECT_EQ(1, driver.FetchFifo());
    EXPECT_TRUE(driver.PrepareMeasurement());
    EXPECT_EQ(0, driver.StartFifo());
    int values[4] = { 9, 9, 9, 9 };
    driver.Context().RangeInfo[1].Mode = "SKIP";
    EXPECT_EQ(1, driver.CheckChannels(values));
    EXPECT_EQ(0, values[0]);
    EXPECT_EQ(0, simulator.Connections());
}

TEST_F(DxAcquisition, PreparingAndStartingSendTheSequence)
{
    OpenRecorder();
    driver.Context().DXInterval = 500;
    EXPECT_TRUE(driver.PrepareMeasurement());
    EXPECT_EQ(1, driver.Context().Prepared);
    EXPECT_EQ(0, driver.StartFifo());
    EXPECT_EQ((Lines { "BO1", "DS0", "FR1,500MS", "TL0", "FF RESET" }), Received());
    Mark();
    driver.Context().DXInterval = 1000;
    EXPECT_EQ(0, driver.StartFifo());
    EXPECT_EQ((Lines { "DS0", "TL0", "FF RESET" }), Received());

    Recorder().errorReplies["BO1"] = "E1 302\r\n";
    Recorder().errorReplies["DS0"] = "E1 021\r\n";
    EXPECT_FALSE(driver.PrepareMeasurement());
    EXPECT_EQ("BO1302 登録されていないコマンドです。", driver.GetErrorText());
    EXPECT_EQ(-1, driver.StartFifo());
    EXPECT_EQ("DS0  21 スキップ設定チャネルにアラームを設定しています。", driver.GetErrorText());
    const std::string log = ReadFileBytes(GetLogFilePath());
    EXPECT_NE(std::string::npos, log.find("BO1 Send error"));
    EXPECT_NE(std::string::npos, log.find("DS0 Send error"));
}

TEST_F(DxAcquisition, TheFifoGivesTheRecordersScansInOrder)
{
    UseChannels({ { 10, 1 }, { -5, -2 } });
    OpenRecorder();
    driver.Context().DXInterval = 1000;
    driver.SetInterval(1000);
    ASSERT_EQ(0, driver.StartFifo());
    RecordScans(3);
    EXPECT_EQ(3, driver.FetchFifo());
    for (int n = 0; n < 3; ++n) {
        scan->Clear();
        ASSERT_EQ(1, driver.PopSample(*scan));
        EXPECT_EQ(10 + n, zmotest::SampleValue16(*scan, 0));
        EXPECT_EQ(-5 - 2 * n, zmotest::SampleValue16(*scan, 1));
    }
    EXPECT_EQ(0, driver.PopSample(*scan));
    EXPECT_EQ(0, driver.FetchFifo());
    const std::vector<std::string> sent = Received();
    EXPECT_EQ("FF GET,1,002", sent.at(sent.size() - 3));
    EXPECT_EQ("FF GET,1,002", sent.at(sent.size() - 2));
    EXPECT_EQ("IS0", sent.back()) << "a FIFO without data has the status read";
}

TEST_F(DxAcquisition, TheFirstBlockOfEveryRunHasNoFillersBeforeIt)
{
    UseChannels({ { 40, 4 }, { 0, 0 } });
    for (int run = 0; run < 2; ++run) {
        OpenRecorder();
        driver.Context().DXInterval = 500;
        driver.SetInterval(250);
        ASSERT_EQ(0, driver.StartFifo());
        {
            std::lock_guard<std::mutex> guard(simulator.UnitLock());
            Recorder().fifo.clockMs = 1775012400000LL + 3600000LL * run;
            Recorder().fifo.scanIntervalMs = 500;
        }
        RecordScans(2);
        ASSERT_EQ(3, driver.FetchFifo()) << "run " << run;
        std::vector<std::int16_t> values;
        for (scan->Clear(); driver.PopSample(*scan) == 1; scan->Clear())
            values.push_back(zmotest::SampleValue16(*scan, 0));
        const std::int16_t first = values.at(0);
        EXPECT_EQ((std::vector<std::int16_t> { first, static_cast<std::int16_t>(first + 2),
                      static_cast<std::int16_t>(first + 4) }),
            values)
            << "nothing from before the run's first block, run " << run;
        driver.Close();
    }
}

TEST_F(DxAcquisition, APolledReadGivesTheNewestScanAndTheStatus)
{
    UseChannels({ { 7, 0 }, { 8, 0 } });
    OpenRecorder();
    EXPECT_EQ(0, driver.ReadSample(*scan)) << "nothing recorded yet";
    RecordScans(2);
    Recorder().status = 4;
    ASSERT_EQ(1, driver.ReadSample(*scan));
    EXPECT_EQ(7, zmotest::SampleValue16(*scan, 0));
    EXPECT_EQ(8, zmotest::SampleValue16(*scan, 1));
    EXPECT_EQ(4, driver.GetUnitStatus());
    const std::vector<std::string> sent = Received();
    EXPECT_EQ((Lines { "FD1,1,002", "FD1,1,002", "IS0" }), sent);
}

TEST_F(DxAcquisition, AnErrorAnswerInPlaceOfABlockFailsTheRead)
{
    // The rest of a failed answer stays unread: the base reconnects after each failure.
    const auto reconnect = [this] {
        driver.Close();
        ASSERT_TRUE(driver.Open());
    };
    OpenRecorder();
    simulator.ReplyNext("FD1", "E1 302\r\n");
    EXPECT_EQ(-1, driver.ReadSample(*scan));
    EXPECT_EQ(3, driver.CheckConfiguration());
    reconnect();
    simulator.ReplyNext("FF GET", "E1 302\r\n");
    EXPECT_EQ(-1, driver.FetchFifo());
    EXPECT_EQ(3, driver.CheckConfiguration());
    reconnect();
    simulator.ReplyNext("FD1", std::string("EB\r\n\0\0\0\0\0\0\0\0\x01\0\x09\0\r\n", 18));
    EXPECT_EQ(-1, driver.ReadSample(*scan)) << "a block of 9 bytes";
    EXPECT_EQ(-1, driver.CheckConfiguration());
}

// A FIFO answer whose head announces what its bytes do not hold: the read
// fails within the reply's time, no scan of the broken block is queued, and
// the line serves again once opened anew.
TEST_F(DxAcquisition, AFifoAnswerThatBreaksItsFrameFailsTheReadWithoutAScan)
{
    const auto dxHead = [](int count, int size) {
        std::string head("EB\r\n", 4);
        head += std::string(8, '\0');
        for (const int word : { count, size }) {
            head += static_cast<char>(word & 0xff);
            head += static_cast<char>((word >> 8) & 0xff);
        }
        return head;
    };
    struct DxFrameCase {
        const char* name;
        std::function<void(zmosim::DxSimulator&)> fault;
    };
    const DxFrameCase cases[] = {
        { "a block past the buffer, its bytes sent",
            [&](zmosim::DxSimulator& s) { s.ReplyNext("FF GET", dxHead(1, 10241) + std::string(10241, '\x01')); } },
        { "a length past the bytes sent",
            [&](zmosim::DxSimulator& s) { s.ReplyNext("FF GET", dxHead(1, 100) + std::string(20, '\x01')); } },
        { "the connection closed mid-frame", [](zmosim::DxSimulator& s) { s.CloseAfterBytes("FF GET", 21); } },
    };
    UseChannels({ { 10, 1 }, { -5, -2 } });
    for (const DxFrameCase& c : cases) {
        SCOPED_TRACE(c.name);
        OpenRecorder();
        driver.Context().DXInterval = 1000;
        driver.SetInterval(1000);
        ASSERT_EQ(0, driver.StartFifo());
        driver.Context().Reply.SetAllowanceMs(300);
        RecordScans(3);
        c.fault(simulator);
        const auto begin = std::chrono::steady_clock::now();
        EXPECT_EQ(-1, driver.FetchFifo());
        EXPECT_LT(std::chrono::steady_clock::now() - begin, std::chrono::seconds(15));
        EXPECT_EQ(-1, driver.CheckConfiguration());
        EXPECT_EQ(0, driver.PopSample(*scan)) << "nothing of the broken block";

        driver.Close();
        driver.Context().Reply.SetAllowanceMs(0);
        ASSERT_TRUE(driver.Open()) << driver.GetErrorText();
        ASSERT_EQ(0, driver.StartFifo());
        RecordScans(1);
        EXPECT_GT(driver.FetchFifo(), 0) << "the next answer is read afresh";
        while (driver.PopSample(*scan) > 0) { }
        driver.Close();
    }
}

TEST_F(DxAcquisition, TheChannelCheckCountsTheRecordersChannels)
{
    driver.SetTargetLogger(15);
    for (int n : { 3, 7 })
        driver.Context().RangeInfo[static_cast<std::size_t>(n)].Mode = "SKIP";
    std::vector<std::pair<int, int>> channels(8, { 0, 0 });
    UseChannels(channels);
    OpenRecorder();
    int values[16] = {};
    EXPECT_EQ(8, driver.CheckChannels(values));
    EXPECT_EQ(1, values[0]);
    EXPECT_EQ((Lines { "FE1,1,010" }), Received());
    UseChannels({ { 0, 0 } });
    EXPECT_EQ(-2, driver.CheckChannels(values));
    driver.Close();
    std::vector<int> decimals(16);
    EXPECT_LT(driver.ConnectAndConfigure(false, decimals.data()), 0);
    EXPECT_EQ("設定と実際のチャネル数が違います。レンジ情報を送信か受信して下さい。", driver.GetErrorText());
}

TEST_F(DxAcquisition, TheMathChannelsOfTheCheckFollowTheOnLines)
{
    Recorder().mathLines = { "SO 31,ON,01,0,100,2,V", "SO 32,OFF", "SO 33,ON,01,0,100,2,V" };
    std::vector<std::pair<int, int>> channels(2, { 0, 0 });
    UseChannels(channels);
    {
        std::lock_guard<std::mutex> guard(simulator.UnitLock());
        zmosim::DxSimChannel math;
        math.math = true;
        math.decimals = 2;
        Recorder().fifo.channels.push_back(math);
        Recorder().fifo.channels.push_back(math);
    }
    driver.SetCalcEnable(1);
    driver.SetCalcChannelMax(3);
    OpenRecorder();
    int values[8] = {};
    EXPECT_EQ(5, driver.CheckChannels(values)) << "two measuring, two math lines, one more unreported";
    EXPECT_EQ(2, values[2]);
    EXPECT_EQ((Lines { "FE1,1,33" }), Received());
}

TEST_F(DxAcquisition, TheClockIsSetOnlyOnAStoppedRecorder)
{
    zmotest::SteppedClock clock(1775012400);
    OpenRecorder();
    driver.SetClock(0, 0);
    driver.SetClock(1775098861, 0);
    driver.Context().UnitRunning = 1;
    driver.SetClock(0, 0);
    EXPECT_EQ((Lines { "SD26/04/01,12:00:00", "SD26/04/02,12:01:01" }), Received()) << "local time, JST in the tests";
}

TEST_F(DxAcquisition, AlarmAcknowledgementAndQueuedCommandsReachTheRecorder)
{
    OpenRecorder();
    EXPECT_TRUE(driver.AlarmAck());
    driver.QueueCommand("MS1,\"first\"");
    driver.QueueCommand("bad\r\nCC0");
    driver.QueueCommand("MS2");
    driver.QueueCommand("MS3");
    EXPECT_TRUE(driver.ExecuteCommands());
    EXPECT_EQ((Lines { "AK0", "MS1,\"first\"", "MS2", "MS3" }), Received());
    EXPECT_EQ(0, driver.GetPendingCommandCount());
    EXPECT_NE(std::string::npos, ReadFileBytes(GetLogFilePath()).find("[bad  CC0]"));
    EXPECT_TRUE(driver.SendSettings());
    driver.Close();
    EXPECT_FALSE(driver.AlarmAck());
}

} // namespace
