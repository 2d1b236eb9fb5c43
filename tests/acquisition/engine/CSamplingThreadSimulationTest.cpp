#include "ScriptedDriver.h"
#include "model/ScanChannels.h"
#include "support/LogText.h"
#include "support/TestEnvironment.h"
#include "support/TestFiles.h"

#include "acquisition/engine/CAllLogger.h"
#include "acquisition/engine/CSamplingThreadUser.h"
#include "acquisition/engine/CScanHandOver.h"
#include "acquisition/files/CZmDataFile.h"
#include "acquisition/record/CGetBuffer.h"
#include "acquisition/record/ScanValues.h"
#include "core/OperationLog.h"
#include "model/CConditionInfoAll.h"
#include "win/io/File.h"

#include <gtest/gtest.h>

#include <cmath>
#include <iterator>
#include <mutex>

using zmotest::FastClock;
using zmotest::RecordingNotify;
using zmotest::ScriptedDriver;

namespace {

// Keeps the pauses the simulated tick asks for; the worker and a stop
// pause at the same time.
class PauseClock : public FastClock {
public:
    PauseClock()
        : FastClock(2026, 12, 15, 12, 0, 0, 1000)
    {
    }
    void Sleep(DWORD milliseconds) override
    {
        {
            std::lock_guard<std::mutex> guard(m_lock);
            m_pauses.push_back(milliseconds);
        }
        FastClock::Sleep(milliseconds);
    }
    std::vector<DWORD> Pauses()
    {
        std::lock_guard<std::mutex> guard(m_lock);
        return m_pauses;
    }

private:
    std::mutex m_lock;
    std::vector<DWORD> m_pauses;
};

// Time that moves only by the pauses the tick takes and the work a test
// steps in between; it keeps the pauses.
class TickClock : public CAcquisitionClock {
public:
    TickClock() { CAcquisitionClock::Install(this); }
    ~TickClock() override { CAcquisitionClock::Install(nullptr); }

    INT64 NowMilliseconds() override { return kStartMs + m_elapsedMs; }
    DWORD TickMilliseconds() override { return static_cast<DWORD>(m_elapsedMs); }
    void Sleep(DWORD milliseconds) override
    {
        m_pauses.push_back(milliseconds);
        m_elapsedMs += milliseconds;
    }
    void Step(INT64 milliseconds) { m_elapsedMs += milliseconds; }
    INT64 Elapsed() const { return m_elapsedMs; }
    std::vector<DWORD> Pauses() const { return m_pauses; }

private:
    static constexpr INT64 kStartMs = 1'800'000'000'000;
    INT64 m_elapsedMs = 0;
    std::vector<DWORD> m_pauses;
};

// Instruments of float channels shown from 0 to 100, without a start time.
template <class Clock = PauseClock> struct Simulation {
    Simulation(std::vector<int> channelCounts, int intervalMs, int playback = 0)
        : interval(intervalMs)
    {
        condition.EnsureCondition();
        int total = 0;
        for (int count : channelCounts)
            total += count;
        condition.SetChannelCounts(total, 0);
        CConditionInfo* header = condition.GetCondition();
        header->Interval = intervalMs;
        for (int position = 0; position < total; ++position) {
            CDispChannelInfo* channel = condition.GetChannel(position);
            channel->DataType = kScanFloat;
            channel->SetDecimals(1);
            channel->Min = 0;
            channel->Max = 100;
        }
        for (int count : channelCounts) {
            auto* driver = new ScriptedDriver(true, count, intervalMs);
            driver->SetEntryNo(devices.GetCount());
            devices.AddLogger(driver);
            header->RecorderChannelMax.push_back(count);
            header->RecorderType.push_back(18);
        }
        header->RecorderMax = static_cast<int>(channelCounts.size());
        engine.SetDeviceList(&devices);
        engine.SetNotify(&notify);
        engine.SetSimulation(1, playback);
    }
    int Prepare() { return engine.PrepareAcquisition(devices.GetCount(), 0, interval, decimals); }
    std::vector<LOGGER_SAMPLE> Take(int index) { return zmotest::TakeBuffered(engine, index); }

    int interval;
    Clock clock;
    CConditionInfoAll condition;
    CAllLogger devices;
    RecordingNotify notify;
    std::vector<int> decimals;
    CSamplingThreadUser engine { &condition };
};

float FloatAt(const LOGGER_SAMPLE& sample, int channel)
{
    float value = 0;
    sample.ReadValue(channel * 4, value);
    return value;
}

} // namespace

TEST(CSamplingThreadSimulation, ATickMakesTenScansAt10MsAndPausesAsTheIntervalOrTheSimulationPauseSays)
{
    const struct {
        int interval;
        int pause;
        std::size_t scans;
        DWORD slept;
    } cases[] = { { 10, 0, 10, 100 }, { 10, 50, 10, 50 }, { 1000, 0, 1, 1000 }, { 1000, 50, 1, 50 } };
    for (const auto& c : cases) {
        Simulation<TickClock> s({ 1, 2 }, c.interval);
        ASSERT_EQ(s.Prepare(), 3);
        s.engine.SetSimulationPause(c.pause);
        EXPECT_EQ(s.engine.ReadAllDevicesSimulated(), 0);
        EXPECT_EQ(s.clock.Pauses(), (std::vector<DWORD> { 500, c.slept })) << c.interval << " " << c.pause;
        const std::vector<LOGGER_SAMPLE> reference = s.Take(0);
        const std::vector<LOGGER_SAMPLE> other = s.Take(1);
        ASSERT_EQ(reference.size(), c.scans);
        ASSERT_EQ(other.size(), c.scans);
        EXPECT_EQ(s.engine.GetScanCount(), static_cast<INT64>(c.scans));
        for (std::size_t n = 0; n < c.scans; ++n) {
            const INT64 ms = INT64 { reference[n].time } * 1000 + reference[n].milliseconds;
            EXPECT_EQ(ms - (INT64 { reference[0].time } * 1000 + reference[0].milliseconds), INT64(n) * c.interval);
            EXPECT_EQ(other[n].time, reference[n].time);
            EXPECT_EQ(other[n].milliseconds, reference[n].milliseconds);
        }
        EXPECT_EQ(s.engine.ReadAllDevicesSimulated(), 0);
        EXPECT_EQ(s.clock.Pauses().size(), 3u);
        EXPECT_EQ(s.Take(0).size(), c.scans);
    }
}

// The work of a tick and the worker's own pause come out of the interval: every
// tick starts on its boundary, a late one is followed at once by the ones it
// owes, and the scans' times keep pace with the clock.
TEST(CSamplingThreadSimulation, TicksStartOnTheirIntervalBoundariesWhateverTheirWorkTakes)
{
    const struct {
        INT64 work;
        DWORD pause; // 0: none
    } ticks[] = { { 0, 100 }, { 30, 70 }, { 99, 1 }, { 250, 0 }, { 0, 0 }, { 0, 50 }, { 10, 90 } };
    Simulation<TickClock> s({ 2 }, 100);
    ASSERT_EQ(s.Prepare(), 2);
    ASSERT_EQ(s.engine.ReadAllDevicesSimulated(), 0);
    ASSERT_EQ(s.clock.Pauses(), (std::vector<DWORD> { 500, 100 }));
    const INT64 firstScan = s.clock.Elapsed() - 100;
    std::vector<LOGGER_SAMPLE> scans = s.Take(0);
    for (std::size_t n = 1; n < std::size(ticks); ++n) {
        const std::size_t pausesBefore = s.clock.Pauses().size();
        s.clock.Step(ticks[n].work);
        ASSERT_EQ(s.engine.ReadAllDevicesSimulated(), 0);
        const std::vector<DWORD> pauses = s.clock.Pauses();
        if (ticks[n].pause == 0) {
            EXPECT_EQ(pauses.size(), pausesBefore) << "tick " << n << " is late and does not pause";
        } else {
            ASSERT_EQ(pauses.size(), pausesBefore + 1) << n;
            EXPECT_EQ(pauses.back(), ticks[n].pause) << "tick " << n;
        }
        for (const LOGGER_SAMPLE& sample : s.Take(0))
            scans.push_back(sample);
    }
    ASSERT_EQ(scans.size(), std::size(ticks));
    EXPECT_EQ(s.clock.Elapsed() - firstScan, INT64(std::size(ticks)) * 100) << "the ticks kept to their boundaries";
    const INT64 firstMs = INT64 { scans[0].time } * 1000 + scans[0].milliseconds;
    for (std::size_t n = 0; n < scans.size(); ++n)
        EXPECT_EQ(INT64 { scans[n].time } * 1000 + scans[n].milliseconds - firstMs, INT64(n) * 100) << n;
}

// Owing more scans than a hand-over may lag behind, the tick starts its
// boundaries again from now instead of catching up.
TEST(CSamplingThreadSimulation, ATickLateByMoreThanTheHandOverMayLagStartsItsBoundariesAgain)
{
    const zmotest::OwnLogFile ownLog;
    Simulation<TickClock> s({ 1 }, 1000);
    ASSERT_EQ(s.Prepare(), 1);
    ASSERT_EQ(s.engine.ReadAllDevicesSimulated(), 0);
    s.clock.Step(INT64 { CScanHandOver::LateLimit(1000) + 2 } * 1000);
    const std::size_t pausesBefore = s.clock.Pauses().size();
    ASSERT_EQ(s.engine.ReadAllDevicesSimulated(), 0);
    EXPECT_EQ(s.clock.Pauses().size(), pausesBefore) << "the late tick does not pause";
    s.clock.Step(400);
    ASSERT_EQ(s.engine.ReadAllDevicesSimulated(), 0);
    EXPECT_EQ(s.clock.Pauses().back(), 600u) << "the next boundary is an interval after the late tick";
    EXPECT_NE(ReadFileBytes(zmotest::TestFolder() + "/Log.txt").find("模擬収集が"), std::string::npos);
}

TEST(CSamplingThreadSimulation, ATextDummyFilePlaysBackToEveryInstrumentAndEndsTheData)
{
    Simulation<> s({ 1, 1 }, 1000, 1);
    win::File file;
    ASSERT_TRUE(file.Open(zmotest::TestFolder() + "/dummy.csv", win::FileAccess::Write, win::FileShare::DenyNone,
        win::FileCreation::OpenAlways));
    ASSERT_TRUE(file.Write(std::string("title line\r\ndate,time,CH1,CH2\r\n"
                                       "2026/12/15,12:00:00,1.5,-2\r\n"
                                       "2026/12/15,12:00:01,2.5\t-3\r\n"
                                       "2026/12/15,12:00:02,3.5,-4\r\n")));
    file.Close();
    ASSERT_EQ(s.Prepare(), 2);
    EXPECT_EQ(s.engine.GetDummyRecordCount(), 3);
    EXPECT_TRUE(s.engine.GetDummySourcePath().empty());
    const int results[] = { 0, 0, -2 };
    std::vector<float> first;
    std::vector<float> second;
    for (int result : results) {
        EXPECT_EQ(s.engine.ReadAllDevicesSimulated(), result);
        for (const LOGGER_SAMPLE& sample : s.Take(0))
            first.push_back(FloatAt(sample, 0));
        for (const LOGGER_SAMPLE& sample : s.Take(1))
            second.push_back(FloatAt(sample, 0));
    }
    EXPECT_EQ(first, (std::vector<float> { 1.5f, 2.5f, 3.5f }));
    EXPECT_EQ(second, (std::vector<float> { -2.0f, -3.0f, -4.0f }));
}

TEST(CSamplingThreadSimulation, TheProgramFoldersDataFileIsPreferredToItsTextFile)
{
    Simulation<> s({ 1 }, 1000, 1);
    {
        CZmDataFile data;
        ASSERT_TRUE(data.Open(zmotest::TestFolder() + "/dummy.sbd", CZmDataFile::kModeCreate,
            s.condition.GetCondition(), &s.condition.GetChannelList()));
        CGetBuffer scan(ScanChannelsOf(s.condition));
        for (int record = 0; record < 4; ++record) {
            scan.SetTime(1'800'000'000 + record, 0);
            scan.SetChannelValue(0, 10.0 * record);
            ASSERT_GT(data.AppendRecord(scan, 0), 0);
        }
        data.Close();
    }
    win::File text;
    ASSERT_TRUE(text.Open(zmotest::TestFolder() + "/dummy.csv", win::FileAccess::Write, win::FileShare::DenyNone,
        win::FileCreation::OpenAlways));
    ASSERT_TRUE(text.Write(std::string("DATE,TIME,CH1\n2026/12/15,12:00:00,7\n")));
    text.Close();

    ASSERT_EQ(s.Prepare(), 1);
    EXPECT_EQ(s.engine.GetDummyRecordCount(), 4);
    std::vector<float> values;
    int result = 0;
    for (int tick = 0; tick < 10 && result == 0; ++tick) {
        result = s.engine.ReadAllDevicesSimulated();
        for (const LOGGER_SAMPLE& sample : s.Take(0))
            values.push_back(FloatAt(sample, 0));
    }
    EXPECT_EQ(result, -2);
    EXPECT_EQ(values, (std::vector<float> { 0.0f, 10.0f, 20.0f, 30.0f }));
}

TEST(CSamplingThreadSimulation, AMissingDummyFileGivesScansThatNeverEnd)
{
    Simulation<> s({ 1 }, 1000, 1);
    s.engine.SetDummySourcePath(zmotest::TestFolder() + "/none.csv");
    ASSERT_EQ(s.Prepare(), 1);
    EXPECT_EQ(s.engine.GetDummyRecordCount(), 0);
    for (int tick = 0; tick < 3; ++tick)
        EXPECT_EQ(s.engine.ReadAllDevicesSimulated(), 0);
    EXPECT_EQ(s.Take(0).size(), 3u);
}

TEST(CSamplingThreadSimulation, ARunningSimulationHandsItsScansOverAsDisplayScans)
{
    Simulation<> s({ 2, 1 }, 10);
    ASSERT_EQ(s.Prepare(), 3);
    ASSERT_EQ(s.engine.Start(), 1);
    ASSERT_TRUE(zmotest::WaitUntil([&] { return s.engine.GetNewScanCount() >= 20; }));
    std::vector<CGetBuffer> scans;
    EXPECT_GE(s.engine.FetchScans(scans), 20);
    s.engine.Stop();
    ASSERT_GE(scans.size(), 20u);
    for (std::size_t n = 1; n < scans.size(); ++n)
        EXPECT_EQ(scans[n].GetTimeMs() - scans[n - 1].GetTimeMs(), 10);
    // Each channel steps one degree per scan, its neighbour 12 degrees ahead.
    EXPECT_NEAR(scans[0].GetChannelValue(0), 45 + 45 * std::sin(2 * M_PI / 360), 0.01);
    EXPECT_NEAR(scans[1].GetChannelValue(0), 45 + 45 * std::sin(2 * 2 * M_PI / 360), 0.01);
    EXPECT_NEAR(scans[0].GetChannelValue(1), 45 + 45 * std::sin(13 * 2 * M_PI / 360), 0.01);
    EXPECT_NEAR(scans[0].GetChannelValue(2), 45 + 45 * std::sin(25 * 2 * M_PI / 360), 0.01);
}
