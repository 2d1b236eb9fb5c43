#include "drivers/mx100/Mx100UnitFixture.h"

#include "core/OperationLog.h"
#include "core/TextUtility.h"
#include "drivers/mx100/Mx100Models.h"
#include "support/LogText.h"
#include "support/SampleValues.h"
#include "support/SteppedEngineClock.h"
#include "support/TestEnvironment.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <memory>
#include <vector>

namespace {

using namespace mx100test;
using namespace Mx100Models;
using zmosim::Mx100SimFifos;

constexpr int kIntervalMs = 100;

long long TimeOf(const LOGGER_SAMPLE& scan)
{
    return scan.time * 1000LL + scan.milliseconds;
}

// A driver measuring the simulated unit's FIFOs on a clock the test steps;
// each slot given holds a ten-channel module whose channels go to a FIFO.
class Mx100Fifos : public SimulatedDriver {
protected:
    void SetUp() override
    {
        SimulatedDriver::SetUp();
        m_driver.SetInterval(kIntervalMs);
    }
    void TearDown() override
    {
        m_clock.Release();
        SimulatedDriver::TearDown();
    }
    // Slot s's channels go to FIFO fifos[s], FIFO f running at periods[f].
    void Configure(const std::vector<int>& fifos, const std::vector<int>& periods)
    {
        WithUnit([&](zmosim::Mx100SimUnit& unit) {
            unit.FifoCount = static_cast<int>(periods.size());
            for (std::size_t f = 0; f < periods.size(); ++f)
                unit.FifoPeriods[f] = periods[f];
            for (std::size_t s = 0; s < fifos.size(); ++s) {
                unit.SlotFifo[s] = fifos[s];
                unit.SetSlot(static_cast<int>(s), kUniversalM10, kChannelsPerSlot);
            }
        });
        for (std::size_t s = 0; s < fifos.size(); ++s)
            m_driver.SetModuleType(static_cast<int>(s), kUniversalM10);
    }
    void Start()
    {
        ASSERT_TRUE(m_driver.Open()) << m_driver.GetErrorText();
        ASSERT_TRUE(m_driver.PrepareMeasurement()) << m_driver.GetErrorText();
        ASSERT_EQ(0, m_driver.StartFifo()) << m_driver.GetErrorText();
    }
    void Hold(const std::vector<long long>& held)
    {
        WithUnit([&](zmosim::Mx100SimUnit& unit) {
            for (std::size_t f = 0; f < held.size(); ++f)
                unit.Fifos.Held[f] = held[f];
        });
    }
    std::vector<LOGGER_SAMPLE> Pop()
    {
        std::vector<LOGGER_SAMPLE> scans;
        auto scan = std::make_unique<LOGGER_SAMPLE>();
        while (m_driver.PopSample(*scan) == 1)
            scans.push_back(*scan);
        return scans;
    }
    long long RecordMs(long long number, int periodMs) { return m_sim.Unit().Fifos.StartMs + (number + 1) * periodMs; }

    zmotest::SteppedEngineClock m_clock { 2026, 4, 1, 9, 0, 0 };
};

TEST_F(Mx100Fifos, ADisabledUnitAnswersOneAndInvalidValuesButZeroForDigitalInputs)
{
    Configure({ 0 }, { kIntervalMs });
    m_driver.SetEnabled(false);
    m_driver.Record(1).Mode = "DI";
    m_driver.Record(2).Mode = "ADI";
    EXPECT_EQ(1, m_driver.FetchFifo());
    EXPECT_EQ(1, m_driver.FetchFifo());
    auto scan = std::make_unique<LOGGER_SAMPLE>();
    scan->Clear();
    ASSERT_EQ(1, m_driver.PopSample(*scan));
    EXPECT_EQ(0x7FFF, zmotest::SampleValue16(*scan, 0));
    EXPECT_EQ(0, zmotest::SampleValue16(*scan, 1));
    EXPECT_EQ(0, zmotest::SampleValue16(*scan, 2));
    EXPECT_EQ(0x7FFF, zmotest::SampleValue16(*scan, 9));
    EXPECT_TRUE(m_sim.Calls().empty());
}

TEST_F(Mx100Fifos, ASlowFifoIsSpreadOverTheScanIntervalEndingAtEachRecordWithItsAlarms)
{
    constexpr int kPeriod = 3 * kIntervalMs;
    Configure({ 0 }, { kPeriod });
    WithUnit([](zmosim::Mx100SimUnit& unit) {
        daqmx::WriteInt32(unit.Memory().data(),
            daqmx::config::ChannelEntry(1) + daqmx::config::AlarmField(1, daqmx::config::kAlarmType), 3);
        unit.Fifos.AlarmOn[0][1] = 1;
    });
    Start();
    m_clock.Step(2 * kPeriod + 10);
    EXPECT_EQ(6, m_driver.FetchFifo());
    const std::vector<LOGGER_SAMPLE> scans = Pop();
    ASSERT_EQ(6u, scans.size());
    for (std::size_t i = 0; i < scans.size(); ++i)
        EXPECT_EQ(RecordMs(0, kPeriod) - 2 * kIntervalMs + static_cast<long long>(i) * kIntervalMs, TimeOf(scans[i]));
    for (int c = 1; c <= kChannelsPerSlot; ++c) {
        const int first = Mx100SimFifos::Value(c, 0);
        const int second = Mx100SimFifos::Value(c, 1);
        const double step = (second - first) / 3.0;
        const std::vector<int> expected { 0, 0, first, static_cast<int>(first + step),
            static_cast<int>(first + 2 * step), second };
        for (std::size_t i = 0; i < scans.size(); ++i)
            EXPECT_EQ(expected[i], zmotest::SampleValue16(scans[i], c - 1)) << "channel " << c << " scan " << i;
    }
    for (std::size_t i = 0; i < scans.size(); ++i)
        EXPECT_EQ(i % 3 == 2 ? 3 : 0, scans[i].alarms[1]) << "alarm bytes on the records alone, scan " << i;
    EXPECT_EQ(0, scans[2].alarms[0]);
    EXPECT_EQ(0, scans[2].alarms[LOGGER_SAMPLE::kAlarmLevels + 1]) << "another channel";
}

TEST_F(Mx100Fifos, AFifoReadAgainGivesEveryScanOnceAndInOrder)
{
    Configure({ 0 }, { kIntervalMs });
    Start();
    long long last = -1;
    int delivered = 0;
    for (int round = 0; round < 4; ++round) {
        m_clock.Step(round == 2 ? 0 : 250);
        m_driver.FetchFifo();
        m_driver.FetchFifo();
        for (const LOGGER_SAMPLE& scan : Pop()) {
            EXPECT_TRUE(last < 0 || TimeOf(scan) == last + kIntervalMs) << TimeOf(scan) - last;
            last = TimeOf(scan);
            const long long number = (TimeOf(scan) - m_sim.Unit().Fifos.StartMs) / kIntervalMs - 1;
            EXPECT_EQ(Mx100SimFifos::Value(5, number), zmotest::SampleValue16(scan, 4));
            ++delivered;
        }
    }
    EXPECT_EQ(7, delivered) << "750 ms of a 100 ms FIFO";
}

TEST_F(Mx100Fifos, TwoFifosOfFiveAndThreeAreAlignedAtTheFirstFetchAndMergedAtTheNext)
{
    Configure({ 0, 1 }, { kIntervalMs, kIntervalMs });
    Hold({ 0, 2 });
    Start();
    m_clock.Step(5 * kIntervalMs + 10);
    EXPECT_EQ(0, m_driver.FetchFifo()) << "5 and 3: aligned, nothing delivered";
    EXPECT_EQ(3u, m_driver.Context().FifoSamples[0].size());
    EXPECT_EQ(3u, m_driver.Context().FifoSamples[1].size());
    m_clock.Step(kIntervalMs);
    EXPECT_EQ(4, m_driver.FetchFifo());
    const std::vector<LOGGER_SAMPLE> scans = Pop();
    ASSERT_EQ(4u, scans.size());
    for (std::size_t k = 0; k < scans.size(); ++k) {
        const long long number = static_cast<long long>(k);
        EXPECT_EQ(RecordMs(number + 2, kIntervalMs), TimeOf(scans[k])) << "the time of FIFO 0's scan";
        EXPECT_EQ(Mx100SimFifos::Value(1, number + 2), zmotest::SampleValue16(scans[k], 0));
        EXPECT_EQ(Mx100SimFifos::Value(11, number), zmotest::SampleValue16(scans[k], 10));
        EXPECT_EQ(0, scans[k].alarms[0]) << "merged scans carry no alarm bytes";
    }
}

TEST_F(Mx100Fifos, TwoFifosOneRecordApartAfterTheFirstDeliveryStillDeliver)
{
    Configure({ 0, 1 }, { kIntervalMs, kIntervalMs });
    Start();
    m_clock.Step(2 * kIntervalMs + 10);
    EXPECT_EQ(2, m_driver.FetchFifo());
    Hold({ 0, 1 });
    int delivered = 2;
    for (int round = 0; round < 5; ++round) {
        m_clock.Step(kIntervalMs);
        m_driver.FetchFifo();
        delivered = static_cast<int>(m_driver.Context().DeliveredScans);
    }
    EXPECT_EQ(6, delivered) << "each call merges the common length";
    EXPECT_EQ(1u, m_driver.Context().FifoSamples[0].size()) << "the rest waits";
    EXPECT_TRUE(m_driver.Context().FifoSamples[1].empty());
}

TEST_F(Mx100Fifos, ThreeFifosOfFourFourAndSixLoseTwoOfTheThirdAndDeliverFour)
{
    Configure({ 0, 1, 2 }, { kIntervalMs, kIntervalMs, kIntervalMs });
    Hold({ 2, 2, 0 });
    Start();
    m_clock.Step(6 * kIntervalMs + 10);
    EXPECT_EQ(4, m_driver.FetchFifo());
    const std::vector<LOGGER_SAMPLE> scans = Pop();
    ASSERT_EQ(4u, scans.size());
    for (std::size_t k = 0; k < scans.size(); ++k) {
        const long long number = static_cast<long long>(k);
        EXPECT_EQ(Mx100SimFifos::Value(2, number), zmotest::SampleValue16(scans[k], 1));
        EXPECT_EQ(Mx100SimFifos::Value(12, number), zmotest::SampleValue16(scans[k], 11));
        EXPECT_EQ(Mx100SimFifos::Value(22, number + 2), zmotest::SampleValue16(scans[k], 21));
    }
}

TEST_F(Mx100Fifos, AChannelTheUnitDoesNotMeasureTakesNoPlaceInAMergedScan)
{
    Configure({ 0, 1 }, { kIntervalMs, kIntervalMs });
    WithUnit([](zmosim::Mx100SimUnit& unit) {
        daqmx::WriteInt32(unit.Memory().data(), daqmx::config::ChannelEntry(2) + daqmx::config::kMeasured, 0);
    });
    Start();
    const auto& map = m_driver.Context().ChannelFifoMap;
    EXPECT_LT(map[1].Index, 0);
    EXPECT_EQ(1, map[2].MergedPosition);
    EXPECT_EQ(9, map[10].MergedPosition);
    m_clock.Step(kIntervalMs + 10);
    ASSERT_EQ(1, m_driver.FetchFifo());
    const std::vector<LOGGER_SAMPLE> scans = Pop();
    EXPECT_EQ(Mx100SimFifos::Value(3, 0), zmotest::SampleValue16(scans[0], 1));
    EXPECT_EQ(Mx100SimFifos::Value(11, 0), zmotest::SampleValue16(scans[0], 9));
}

TEST_F(Mx100Fifos, PreparationSetsEachInputSlotsIntervalAndTakesTheFifosOfTheUnit)
{
    Configure({ 0, 1 }, { 200, 500 });
    m_driver.SetModuleType(2, kDoModule);
    m_driver.SetModuleIntervalOf(1, 500);
    ASSERT_TRUE(m_driver.Open());
    m_sim.ClearLog();
    m_sim.FailNext("setIntervalMX", 2, 0, -1);
    EXPECT_TRUE(m_driver.PrepareMeasurement()) << "a failed interval is worded and preparation goes on";
    EXPECT_EQ(-8, m_driver.GetErrorCode());
    std::vector<std::string> intervals;
    for (const std::string& line : m_sim.Requests())
        if (line.rfind("setIntervalMX", 0) == 0)
            intervals.push_back(line);
    EXPECT_EQ((std::vector<std::string> {
                  FormatText("setIntervalMX 0 %d 0", m_driver.GetModuleIntervalOf(0)), "setIntervalMX 1 500 0" }),
        intervals);
    EXPECT_EQ(2, m_driver.Context().FifoCount);
    EXPECT_EQ(200, m_driver.Context().FifoPeriods[0]);
    EXPECT_EQ(500, m_driver.Context().FifoPeriods[1]);
    EXPECT_EQ(1, m_driver.Context().ChannelFifoMap[10].Fifo);
    EXPECT_EQ(19, m_driver.Context().ChannelFifoMap[19].MergedPosition);

    daqmx::WriteInt32(m_driver.Context().ConfigData.data(), daqmx::config::kFifoCount, 0);
    EXPECT_TRUE(m_driver.PrepareMeasurement());
    EXPECT_EQ(1, m_driver.Context().FifoCount) << "a count out of range is one FIFO";
}

TEST_F(Mx100Fifos, StartWithoutChannelsStartsNothingAndAFailedStartGivesTheLibrarysText)
{
    ASSERT_TRUE(m_driver.Open());
    m_sim.ClearLog();
    EXPECT_EQ(0, m_driver.StartFifo());
    EXPECT_TRUE(m_sim.Calls().empty());
    m_driver.Close();

    Configure({ 0 }, { kIntervalMs });
    ASSERT_TRUE(m_driver.Open());
    m_sim.FailNext("startFIFOMX", daqmx::kSendFailed, 0, -1);
    EXPECT_EQ(-1, m_driver.StartFifo());
    EXPECT_EQ(daqmx::getErrorMessageMX(daqmx::kSendFailed), m_driver.GetErrorText());
    EXPECT_EQ(0, m_driver.StartFifo());
    EXPECT_EQ("setBackupMX 1 0", m_sim.Requests().back());
}

TEST_F(Mx100Fifos, AFailedDataNumberQueryIsACommunicationError)
{
    Configure({ 0 }, { kIntervalMs });
    Start();
    m_sim.FailNext("getFIFODataNoMX", daqmx::kReplyTimedOut, 0, -1);
    EXPECT_EQ(-1, m_driver.FetchFifo());
    EXPECT_EQ(-1, m_driver.GetErrorCode());
}

TEST_F(Mx100Fifos, ARecordThatDoesNotComeEndsTheReadWithTheRecordsBeforeItKept)
{
    Configure({ 0 }, { kIntervalMs });
    Start();
    m_clock.Step(3 * kIntervalMs + 10);
    m_sim.FailNext("talkFIFODataMX", daqmx::kBadReply, 0, -1);
    EXPECT_EQ(-1, m_driver.FetchFifo());
    EXPECT_EQ(-1, m_driver.GetErrorCode());
    EXPECT_TRUE(m_driver.Context().FifoSamples[0].empty()) << "no scan of a record that never came";
    m_driver.SetErrorCode(0);
    EXPECT_EQ(3, m_driver.FetchFifo()) << "read again from the record that failed";
}

// A result that is not a failed line is the library's answer about one
// record: logged once with its code, and the read goes on.
TEST_F(Mx100Fifos, AnotherResultOfARecordReadIsLoggedOnceAndTheReadGoesOn)
{
    const zmotest::OwnLogFile ownLog;
    std::remove(GetLogFilePath().c_str());
    Configure({ 0 }, { kIntervalMs });
    Start();
    m_clock.Step(3 * kIntervalMs + 10);
    m_sim.FailNext("talkFIFODataMX", daqmx::kNoInstantData, 0, -1);
    EXPECT_EQ(3, m_driver.FetchFifo()) << "not a communication error";
    EXPECT_EQ(0, m_driver.GetErrorCode());
    m_clock.Step(kIntervalMs);
    m_sim.FailNext("talkFIFODataMX", daqmx::kNoInstantData, 0, -1);
    EXPECT_EQ(4, m_driver.FetchFifo());
    const std::string log = ReadFileBytes(GetLogFilePath());
    const std::string line = FormatText("の読み出し結果 %d", daqmx::kNoInstantData);
    EXPECT_NE(std::string::npos, log.find(line)) << log;
    EXPECT_EQ(log.find(line), log.rfind(line)) << "logged once";
}

// The unit started its FIFO again by itself: the driver logs it and reads on
// from the unit's new numbers.
TEST_F(Mx100Fifos, AFifoTheUnitRestartsIsLoggedAndReadOnFromItsNewNumbers)
{
    const zmotest::OwnLogFile ownLog;
    std::remove(GetLogFilePath().c_str());
    Configure({ 0 }, { kIntervalMs });
    Start();
    m_clock.Step(5 * kIntervalMs + 10);
    ASSERT_EQ(5, m_driver.FetchFifo());
    Pop();
    WithUnit([](zmosim::Mx100SimUnit& unit) { unit.Fifos.Start(); });
    m_clock.Step(2 * kIntervalMs + 10);
    EXPECT_EQ(0, m_driver.FetchFifo()) << "the numbers went back";
    EXPECT_NE(std::string::npos, ReadFileBytes(GetLogFilePath()).find("MX100 FIFO1 のデータ番号が 4 から"));
    m_clock.Step(2 * kIntervalMs);
    const int delivered = m_driver.FetchFifo();
    EXPECT_EQ(2, delivered) << "the records after the new numbers come";
    EXPECT_EQ(0, m_driver.GetErrorCode());
}

TEST_F(Mx100Fifos, TheInstantReadWaitsForTheFirstScanAndSkipsWhatIsNotMeasured)
{
    Configure({ 0 }, { kIntervalMs });
    m_driver.Record(1).Mode = "SKIP";
    WithUnit([](zmosim::Mx100SimUnit& unit) {
        daqmx::WriteInt32(unit.Memory().data(), daqmx::config::ChannelEntry(3) + daqmx::config::kMeasured, 0);
    });
    Start();
    auto scan = std::make_unique<LOGGER_SAMPLE>();
    scan->Clear();
    EXPECT_EQ(0, m_driver.ReadSample(*scan)) << "no instant data yet";
    m_clock.Step(3 * kIntervalMs + 10);
    m_sim.ClearLog();
    ASSERT_EQ(10, m_driver.ReadSample(*scan));
    EXPECT_EQ(9u, m_sim.Calls().size()) << "one exchange per channel that is not SKIP";
    EXPECT_EQ(RecordMs(2, kIntervalMs), TimeOf(*scan));
    EXPECT_EQ(Mx100SimFifos::Value(1, 2), zmotest::SampleValue16(*scan, 0));
    EXPECT_EQ(Mx100SimFifos::Value(4, 2), zmotest::SampleValue16(*scan, 1)) << "2 is SKIP and 3 has no data";
    m_sim.FailNext("talkChDataInstMX", daqmx::kSendFailed, 0, -1);
    EXPECT_EQ(-1, m_driver.ReadSample(*scan));
}

TEST_F(Mx100Fifos, TheChannelCheckGivesTheUnitsDecimalsAndLogsAMismatch)
{
    const zmotest::OwnLogFile ownLog;
    Configure({ 0 }, { kIntervalMs });
    WithUnit([](zmosim::Mx100SimUnit& unit) {
        for (int c = 1; c <= 10; ++c) {
            daqmx::WriteInt32(unit.Memory().data(), daqmx::config::ChannelEntry(c) + daqmx::config::kDecimals, c % 4);
            daqmx::WriteInt32(unit.Memory().data(), daqmx::config::ChannelEntry(c) + daqmx::config::kRangeCode, 0x1A2);
        }
    });
    ASSERT_TRUE(m_driver.Open());
    std::array<int, 60> decimals {};
    ASSERT_EQ(10, m_driver.CheckChannels(decimals.data()));
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ((i + 1) % 4, decimals[static_cast<std::size_t>(i)]);

    struct Case {
        const char* mode;
        int measured;
        const char* line;
    };
    const Case cases[] = {
        { "SKIP", 1, "3チャネルの設定がMX100の設定と一致しません(MX aRange:1a2 ZM MODE=SKIP\r\n" },
        { "VOLT", 0, "3チャネルの設定がMX100の設定と一致しません(MX aRange:1a2 ZM MODE=VOLT\r\n" },
    };
    for (const Case& c : cases) {
        std::remove(GetLogFilePath().c_str());
        m_driver.Record(2).Mode = c.mode;
        daqmx::WriteInt32(m_driver.Context().ConfigData.data(),
            daqmx::config::ChannelEntry(3) + daqmx::config::kMeasured, c.measured);
        EXPECT_EQ(-2, m_driver.CheckChannels(decimals.data())) << c.mode;
        const std::string log = ReadFileBytes(GetLogFilePath());
        EXPECT_NE(std::string::npos, log.find(c.line)) << log;
        EXPECT_EQ(log.find("チャネルの設定"), log.rfind("チャネルの設定")) << "one line";
    }
}

TEST_F(Mx100Fifos, TheClockIsSetToTheUnitsOwnTimeOrToTheSecondsGiven)
{
    Configure({ 0 }, { kIntervalMs });
    ASSERT_TRUE(m_driver.Open());
    m_sim.ClearLog();
    m_driver.SetClock(0, 0);
    m_driver.SetClock(0, 7);
    m_driver.SetClock(1234, 7);
    EXPECT_EQ(
        (std::vector<std::string> { "setDateTimeMX", "setDateTimeMX 0 0", "setDateTimeMX 1234 0" }), m_sim.Requests());
}

} // namespace
