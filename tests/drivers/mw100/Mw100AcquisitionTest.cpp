#include "acquisition/record/LOGGER_SAMPLE.h"
#include "core/TextUtility.h"
#include "drivers/mw100/Mw100Models.h"
#include "drivers/mw100/Mw100UnitFixture.h"
#include "support/AdvancingClock.h"
#include "support/SampleValues.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

namespace zmotest {
namespace {

using Mw100Models::kUniversalH04;

// Four-channel input modules in the slots given, each read through the FIFO
// of its group.
class Acquisition : public Mw100UnitTest {
protected:
    void Fit(int slot, int group)
    {
        driver.SetModuleType(slot, kUniversalH04);
        driver.SetModuleIntervalGroup(slot, group);
        Unit().InputChannels[static_cast<std::size_t>(slot)] = 4;
        Unit().Models[static_cast<std::size_t>(slot)] = "MX110-UNV-H04";
    }
    void Intervals(int one, int two, int three)
    {
        driver.SetSelInterval(0, one);
        driver.SetSelInterval(1, two);
        driver.SetSelInterval(2, three);
    }
    void Start()
    {
        ASSERT_TRUE(driver.Open()) << driver.GetErrorText();
        ASSERT_TRUE(driver.PrepareMeasurement()) << driver.GetErrorText();
        ASSERT_EQ(0, driver.StartFifo());
        Mark();
    }
    std::vector<std::string> SentWith(const std::string& prefix)
    {
        Lines lines = Received();
        lines.erase(std::remove_if(lines.begin(), lines.end(), [&prefix](const std::string& l) { return l.rfind(prefix, 0) != 0; }),
            lines.end());
        return lines;
    }
    // The scans now ready, expanded.
    std::vector<std::unique_ptr<LOGGER_SAMPLE>> Scans()
    {
        std::vector<std::unique_ptr<LOGGER_SAMPLE>> scans;
        const int ready = driver.FetchFifo();
        EXPECT_GE(ready, 0) << driver.GetErrorText();
        for (int k = 0; k < ready; ++k) {
            auto sample = std::make_unique<LOGGER_SAMPLE>();
            sample->Clear();
            EXPECT_EQ(1, driver.PopSample(*sample));
            scans.push_back(std::move(sample));
        }
        return scans;
    }
    static INT64 Ms(const LOGGER_SAMPLE& s) { return s.time * 1000LL + s.milliseconds; }

    AdvancingClock clock;
};

TEST_F(Acquisition, IntervalCommandsByTheirMilliseconds)
{
    Fit(0, 1);
    struct Case {
        int one, two, three;
        Lines sent;
    };
    const Case cases[] = {
        { 500, 0, 60000, { "XV1,500mS", "XV2,OFF", "XV3,60S" } },
        { 999, 1000, 1500, { "XV1,999mS", "XV2,1S", "XV3,1S" } },
    };
    for (const Case& c : cases) {
        Intervals(c.one, c.two, c.three);
        OpenUnit();
        ASSERT_TRUE(driver.PrepareMeasurement()) << driver.GetErrorText();
        EXPECT_EQ(c.sent, SentWith("XV"));
        EXPECT_EQ(Lines { "XI 0,1,AUTO" }, SentWith("XI"));
        EXPECT_EQ(Lines { "DS0" }, SentWith("DS"));
        driver.Close();
        Unit().Status = zmosim::Mw100SimUnit::kSettingMode;
    }
}

TEST_F(Acquisition, ARunningUnitIsLeftAsItRuns)
{
    Fit(0, 1);
    Intervals(1000, 2000, 5000);
    driver.Context().RecordOn = 1;
    struct Case {
        int status;
        bool running;
    };
    const Case cases[] = { { 2, true }, { 4, true }, { 1, false }, { 8, false } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.status);
        Unit().Status = c.status;
        Unit().Intervals = { "1S", "2S", "5S" };
        Mark();
        ASSERT_TRUE(driver.Open()) << driver.GetErrorText();
        ASSERT_TRUE(driver.PrepareMeasurement()) << driver.GetErrorText();
        ASSERT_EQ(0, driver.StartFifo());
        EXPECT_EQ(c.running, driver.Context().UnitRunning != 0);
        EXPECT_EQ(c.running ? Lines {} : Lines { "DS1" }, SentWith("DS1"));
        EXPECT_EQ(c.running ? 0U : 3U, SentWith("XV").size() - (c.running ? SentWith("XV?").size() : 0));
        EXPECT_EQ(c.running ? 0U : 1U, SentWith("XI ").size());
        EXPECT_EQ(c.running ? 0U : 1U, SentWith("PS0").size());
        driver.Close();
    }
}

TEST_F(Acquisition, SkipChannelsTakeNoPlaceInTheChannelMap)
{
    Fit(0, 1);
    Fit(1, 2);
    CMw100RangeInfo* skipped = dynamic_cast<CMw100RangeInfo*>(driver.GetRangeInfo(5));
    ASSERT_NE(nullptr, skipped);
    skipped->Mode = "SKIP";
    OpenUnit();
    ASSERT_TRUE(driver.PrepareMeasurement()) << driver.GetErrorText();
    const auto& map = driver.Context().ChannelFifoMap;
    EXPECT_EQ(1, map[5].Fifo);
    EXPECT_EQ(-1, map[5].Position);
    EXPECT_EQ(1, map[6].Fifo);
    EXPECT_EQ(2, map[6].Position);
    EXPECT_EQ(5, map[6].MergedPosition);
    EXPECT_EQ(-1, map[8].Position) << "no module";
    EXPECT_EQ((std::array<int, 3> { 4, 3, 0 }), driver.Context().FifoChannelCount);
    EXPECT_EQ(7, driver.Context().FifoChannelTotal);
    EXPECT_EQ((std::array<int, 3> { 1, 1, 0 }), driver.Context().FifoInUse);
}

TEST_F(Acquisition, OneFifoDeliversTheUnitsRecordsAndSkipsItsOldData)
{
    Fit(0, 1);
    Intervals(500, 0, 0);
    driver.SetInterval(500);
    Start();
    clock.Step(2000);
    EXPECT_EQ(0U, Scans().size()) << "the first fetch starts from the newest data";
    EXPECT_EQ(Lines {}, SentWith("FF0"));
    clock.Step(1500);
    const auto scans = Scans();
    ASSERT_EQ(3U, scans.size());
    const long long start = static_cast<long long>(driver.Context().FifoLastNumber[0]) - 3;
    for (std::size_t k = 0; k < scans.size(); ++k) {
        const unsigned long long number = start + k + 1;
        EXPECT_EQ(zmosim::Mw100SimUnit::Value(1, number), zmotest::SampleValue16(*scans[k], 0));
        EXPECT_EQ(zmosim::Mw100SimUnit::Value(4, number), zmotest::SampleValue16(*scans[k], 3));
        EXPECT_EQ(MakeTime64(2026, 4, 1, 9, 0, 0) * 1000 + static_cast<INT64>(number) * 500, Ms(*scans[k]));
    }
    EXPECT_EQ(Lines { FormatText("FF0,1,001,004,%lld,%lld,3", start + 1, start + 3) }, SentWith("FF0"));
    Mark();
    EXPECT_EQ(0U, Scans().size());
    EXPECT_EQ(Lines {}, SentWith("FF0")) << "an unchanged number asks for no data";
}

TEST_F(Acquisition, ASlowerFifoIsInterpolatedAtTheScanInterval)
{
    Fit(0, 1);
    Intervals(2000, 0, 0);
    driver.SetInterval(500);
    Start();
    clock.Step(4000);
    Scans();
    clock.Step(2000);
    const auto scans = Scans();
    ASSERT_EQ(4U, scans.size());
    for (std::size_t k = 1; k < 4; ++k)
        EXPECT_EQ(500, Ms(*scans[k]) - Ms(*scans[k - 1]));
    const unsigned long long number = driver.Context().FifoLastNumber[0];
    EXPECT_EQ(MakeTime64(2026, 4, 1, 9, 0, 0) * 1000 + static_cast<INT64>(number) * 2000, Ms(*scans[3]));
    EXPECT_EQ(zmosim::Mw100SimUnit::Value(2, number), zmotest::SampleValue16(*scans[3], 1));
}

TEST_F(Acquisition, TwoAndThreeFifosAreMergedByTime)
{
    Fit(0, 1);
    Fit(1, 2);
    Fit(2, 3);
    Intervals(500, 500, 500);
    driver.SetInterval(500);
    Start();
    clock.Step(1000);
    Scans();
    clock.Step(1500);
    auto scans = Scans();
    ASSERT_EQ(3U, scans.size());
    const unsigned long long last = driver.Context().FifoLastNumber[0];
    EXPECT_EQ(zmosim::Mw100SimUnit::Value(1, last), zmotest::SampleValue16(*scans[2], 0));
    EXPECT_EQ(zmosim::Mw100SimUnit::Value(11, last), zmotest::SampleValue16(*scans[2], 4));
    EXPECT_EQ(zmosim::Mw100SimUnit::Value(24, last), zmotest::SampleValue16(*scans[2], 11));
}

// Channel 2 of the first module is SKIP, and channel 12 of the second when
// it reads through a second FIFO at 2 s beside the first at 500 ms; the unit
// keeps the SKIP records in its blocks or leaves them out. Every scan holds
// the unit's values at its time, the SKIP channels left out: the slower
// FIFO's between its records as the interpolation gives them.
class SkipChannels : public Acquisition {
protected:
    void ExpectValuesAtTheirTimes(bool twoFifos, bool leftOut)
    {
        Fit(0, 1);
        if (twoFifos)
            Fit(1, 2);
        Intervals(500, twoFifos ? 2000 : 0, 0);
        driver.SetInterval(500);
        std::vector<int> channels = { 1, 3, 4 };
        for (int record : twoFifos ? std::vector<int> { 1, 5 } : std::vector<int> { 1 }) {
            auto* skipped = dynamic_cast<CMw100RangeInfo*>(driver.GetRangeInfo(record));
            ASSERT_NE(nullptr, skipped);
            skipped->Mode = "SKIP";
            const int channel = record < 4 ? record + 1 : record - 4 + 11;
            Unit().Stored[FormatText("SR%03d", channel)] = FormatText("SR%03d,SKIP", channel);
        }
        if (twoFifos)
            channels.insert(channels.end(), { 11, 13, 14 });
        Unit().SkipRecordsLeftOut = leftOut;
        Start();
        // The first blocks come unevenly: the slower FIFO's first record after
        // the start of reading comes when the first FIFO already holds several.
        clock.Step(700);
        Scans();
        std::vector<std::unique_ptr<LOGGER_SAMPLE>> scans;
        for (int step = 0; step < 16; ++step) {
            clock.Step(500);
            for (auto& scan : Scans())
                scans.push_back(std::move(scan));
        }
        ASSERT_GE(scans.size(), 10U);
        const long long start = Unit().MeasureStartMs;
        bool slowerSeen = false;
        for (std::size_t n = 0; n < scans.size(); ++n) {
            SCOPED_TRACE(n);
            const long long since = Acquisition::Ms(*scans[n]) - start;
            ASSERT_EQ(0, since % 500) << "a time the unit measured";
            if (n > 0) {
                EXPECT_EQ(500, Acquisition::Ms(*scans[n]) - Acquisition::Ms(*scans[n - 1])) << "no scan lost or repeated";
            }
            const auto fast = static_cast<unsigned long long>(since / 500);
            const long long block = (since + 1999) / 2000;
            const int step = static_cast<int>(4 - (block * 2000 - since) / 500);
            slowerSeen = slowerSeen || since % 2000 == 0;
            for (std::size_t slot = 0; slot < channels.size(); ++slot) {
                const int channel = channels[slot];
                const std::int16_t value = zmotest::SampleValue16(*scans[n], static_cast<int>(slot));
                if (channel < 10) {
                    EXPECT_EQ(zmosim::Mw100SimUnit::Value(channel, fast), value) << "channel " << channel;
                    continue;
                }
                const int now = zmosim::Mw100SimUnit::Value(channel, static_cast<unsigned long long>(block));
                const int before = zmosim::Mw100SimUnit::Value(channel, static_cast<unsigned long long>(block - 1));
                const auto between = static_cast<std::int16_t>(std::trunc(before + step * (now - before) / 4.0));
                if (!slowerSeen && value == now)
                    continue; // before the first record read: that record's values
                EXPECT_EQ(between, value) << "channel " << channel;
            }
        }
        EXPECT_TRUE(slowerSeen);
    }
};

TEST_F(SkipChannels, OneFifoLeavesThemOutOfItsScans)
{
    ExpectValuesAtTheirTimes(false, false);
}

TEST_F(SkipChannels, OneFifoTakesBlocksThatLeaveThemOut)
{
    ExpectValuesAtTheirTimes(false, true);
}

TEST_F(SkipChannels, TwoFifosOfDifferentPeriodsArePairedByTimeWithTheirRecordsKept)
{
    ExpectValuesAtTheirTimes(true, false);
}

TEST_F(SkipChannels, TwoFifosOfDifferentPeriodsArePairedByTimeWithTheirRecordsLeftOut)
{
    ExpectValuesAtTheirTimes(true, true);
}

TEST_F(Acquisition, ComputationRecordsComeFromTheLowestFifo)
{
    Fit(0, 2);
    Intervals(0, 500, 0);
    driver.SetInterval(500);
    Unit().CalcChannels[0].On = true;
    Unit().CalcChannels[0].Decimals = 1;
    CMw100MathSettings math;
    math.Channels[0].Mode = 1;
    driver.SetMathSettings(math);
    driver.SetCalcEnable(1);
    Start();
    EXPECT_EQ(1, driver.Context().CalcOnCount);
    clock.Step(1000);
    Scans();
    clock.Step(500);
    const auto scans = Scans();
    ASSERT_EQ(1U, scans.size());
    const unsigned long long number = driver.Context().FifoLastNumber[1];
    std::int32_t calc = 0;
    std::memcpy(&calc, scans[0]->values + 8, 4);
    EXPECT_EQ(zmosim::Mw100SimUnit::Value(101, number), calc);
    EXPECT_EQ(4, scans[0]->count16);
    EXPECT_EQ(1, scans[0]->count32);
    const Lines all = simulator.Received();
    EXPECT_NE(all.end(), std::find(all.begin(), all.end(), "EX0")) << "computation started";
}

TEST_F(Acquisition, BadSizesFromTheUnitAreRefused)
{
    Fit(0, 1);
    Intervals(500, 0, 0);
    driver.SetInterval(500);
    Start();
    clock.Step(1000);
    Scans();
    clock.Step(1000);
    Unit().BlockSizeOverride = 5000;
    EXPECT_EQ(-1, driver.FetchFifo());
    EXPECT_EQ(-8, driver.CheckConfiguration());
    EXPECT_EQ(0U, driver.GetErrorText().find("Recv Err(5000). FF0,1,001,004,")) << driver.GetErrorText();
    driver.Close();

    Unit().BlockSizeOverride = 0;
    Start();
    clock.Step(1000);
    Scans();
    simulator.ReplyNext("FF1", std::string(20, '\0'));
    EXPECT_EQ(-1, driver.FetchFifo());
    EXPECT_NE(std::string::npos, driver.GetErrorText().find("FF1,1 :受信サイズ")) << driver.GetErrorText();
}

TEST_F(Acquisition, ANumberGoingBackStartsOverFromIt)
{
    Fit(0, 1);
    Intervals(500, 0, 0);
    driver.SetInterval(500);
    Start();
    clock.Step(5000);
    Scans();
    Unit().NumberShift[0] = 6;
    clock.Step(500);
    Mark();
    EXPECT_EQ(0U, Scans().size());
    EXPECT_EQ(Lines {}, SentWith("FF0"));
    clock.Step(1000);
    EXPECT_EQ(2U, Scans().size());
}

TEST_F(Acquisition, TheChannelCheckCountsWhatTheUnitReports)
{
    Fit(0, 1);
    Unit().Decimals[1] = 3;
    OpenUnit();
    int decimals[400];
    std::fill(std::begin(decimals), std::end(decimals), -5);
    EXPECT_EQ(4, driver.CheckChannels(decimals));
    EXPECT_EQ(3, decimals[1]);
    EXPECT_EQ(-5, decimals[4]) << "nothing past the channels";
    EXPECT_EQ(Lines { "FE1,001,004" }, SentWith("FE1"));

    simulator.ReplyNext("FE1", "EA\r\nN001,1\r\nN002,1\r\nN003,1\r\nEN\r\n");
    EXPECT_EQ(-2, driver.CheckChannels(decimals));
}

TEST_F(Acquisition, TheClockGoesOutInLocalTimeOfTheAcquisitionClock)
{
    OpenUnit();
    clock.Step(61000);
    driver.SetClock(0, 0);
    EXPECT_EQ("SD26/04/01,09:01:01", Unit().Clock);
    driver.Context().UnitRunning = 1;
    Mark();
    driver.SetClock(0, 0);
    EXPECT_EQ(Lines {}, SentWith("SD"));
}

TEST_F(Acquisition, PolledReadingTakesTheInstantValues)
{
    Fit(0, 1);
    Intervals(500, 0, 0);
    Start();
    clock.Step(1500);
    auto sample = std::make_unique<LOGGER_SAMPLE>();
    sample->Clear();
    ASSERT_EQ(1, driver.ReadSample(*sample)) << driver.GetErrorText();
    EXPECT_EQ(zmosim::Mw100SimUnit::Value(3, 3), zmotest::SampleValue16(*sample, 2));
    EXPECT_EQ(Lines { "FD1,001,004" }, SentWith("FD1"));

    std::string reply = "EX\r\n";
    const std::uint32_t length = 30;
    reply.append(reinterpret_cast<const char*>(&length), 4);
    std::string data(30, '\0');
    data[1] = static_cast<char>(0x82);
    data[20] = 2;
    data[24] = 9;
    simulator.ReplyNext("FD1", reply + data);
    ASSERT_EQ(1, driver.ReadSample(*sample)) << "a head beginning E is taken";
    EXPECT_EQ(9, zmotest::SampleValue16(*sample, 0));

    data[1] = 0;
    simulator.ReplyNext("FD1", reply + data);
    EXPECT_EQ(-1, driver.ReadSample(*sample));
    const std::uint32_t huge = 1u << 30;
    simulator.ReplyNext("FD1", "EB\r\n" + std::string(reinterpret_cast<const char*>(&huge), 4));
    EXPECT_EQ(-1, driver.ReadSample(*sample));
}

TEST_F(Acquisition, ADisabledUnitWorksWithoutTraffic)
{
    Fit(0, 1);
    CMw100RangeInfo* digital = dynamic_cast<CMw100RangeInfo*>(driver.GetRangeInfo(1));
    ASSERT_NE(nullptr, digital);
    digital->Mode = "DI";
    driver.SetEnabled(false);
    EXPECT_TRUE(driver.Open());
    EXPECT_TRUE(driver.PrepareMeasurement());
    EXPECT_EQ(0, driver.StartFifo());
    EXPECT_EQ(1, driver.FetchFifo());
    auto sample = std::make_unique<LOGGER_SAMPLE>();
    sample->Clear();
    EXPECT_EQ(1, driver.PopSample(*sample));
    EXPECT_EQ(32767, zmotest::SampleValue16(*sample, 0));
    EXPECT_EQ(0, zmotest::SampleValue16(*sample, 1));
    EXPECT_EQ(32767, zmotest::SampleValue16(*sample, 3));
    EXPECT_EQ(4, driver.CheckChannels(nullptr));
    EXPECT_TRUE(driver.SendSettings());
    EXPECT_EQ(0, simulator.Connections());
}

TEST_F(Acquisition, ARefusedRecordingStartPutsTheTimeOutBack)
{
    Fit(0, 1);
    driver.Context().RecordOn = 1;
    OpenUnit();
    ASSERT_TRUE(driver.PrepareMeasurement());
    simulator.ReplyNext("PS0", "E1 227\r\n");
    EXPECT_EQ(-1, driver.StartFifo());
    EXPECT_EQ("PS0:" + CMw100::ParseErrorReply("E1 227"), driver.GetErrorText());
    EXPECT_EQ(10, driver.Context().Socket.GetTimeout());
}

TEST_F(Acquisition, ASecondOpenLeavesTheFirstConnection)
{
    OpenUnit();
    EXPECT_FALSE(driver.Open());
    EXPECT_EQ(-3, driver.CheckConfiguration());
    EXPECT_EQ("既に接続しています。", driver.GetErrorText());
    EXPECT_TRUE(driver.IsConnected());
    EXPECT_EQ(1, simulator.Connections());
}

} // namespace
} // namespace zmotest
