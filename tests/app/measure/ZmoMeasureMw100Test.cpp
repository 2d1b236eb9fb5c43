// An MW100 unit recorded end to end: the unit dialog reads a simulated unit's
// modules, the channel list sends the channels, the instrument build measures
// a condition of that one unit for a few seconds and stops; the data file
// read back holds what the unit generated for each record's time.

#include "UnitRecordingRun.h"

#include "acquisition/files/CZmDataFile.h"
#include "acquisition/record/CGetBuffer.h"
#include "drivers/mw100/CMw100.h"
#include "drivers/mw100/CMw100RangeInfo.h"
#include "drivers/mw100/CMw100SetDlg.h"
#include "sim/mw100/Mw100Simulator.h"
#include "support/DialogControls.h"
#include "support/DialogDriverHost.h"
#include "support/Mx100TestLibraries.h"
#include "support/TmctlTestLibraries.h"
#include "win/io/FileSystem.h"
#include "win/testing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <thread>
#include <vector>

namespace {


constexpr int kMw100Kind = 10;
constexpr int kFastMs = 1000;
constexpr int kSlowMs = 2000;
constexpr int kModuleChannels = 4;
constexpr int kCalcChannels = 2;
constexpr int kRecords = 4;

// Two four-channel modules, the first on the 1 s FIFO and the second on the 2 s one, and two computation channels.
void FitUnit(zmosim::Mw100SimUnit& unit)
{
    unit.Models = { "MX110-UNV-H04", "MX110-UNV-H04", "", "", "", "" };
    unit.InputChannels = { kModuleChannels, kModuleChannels, 0, 0, 0, 0 };
    unit.Intervals = { "1S", "2S", "OFF" };
    unit.Groups = { 1, 2, 1, 1, 1, 1 };
    for (int k = 0; k < kModuleChannels; ++k) {
        unit.Decimals[static_cast<std::size_t>(k)] = 1;
        unit.Decimals[static_cast<std::size_t>(10 + k)] = 2;
    }
    for (int n = 0; n < kCalcChannels; ++n)
        unit.CalcChannels[static_cast<std::size_t>(n)].On = true;
}

// The unit's settings as a user makes them: its modules and periods read through the unit dialog with
// computation on.
void SetUpThroughTheDialog(CMw100& driver)
{
    CMw100MathSettings math;
    for (int n = 0; n < kCalcChannels; ++n)
        math.Channels[static_cast<std::size_t>(n)].Mode = 1;
    driver.SetMathSettings(math);
    EXPECT_TRUE(dialogtest::ShowSettingsScripted(driver, 0, [](win::CDialog& dialog) {
        win::testing::Click(dialog, IDC_MW100_SET_READ_CONFIG);
        win::testing::SetCheck(dialog, IDC_MW100_SET_CALC, true);
        win::testing::AnswerNextMessageBox(IDOK);
        win::testing::Click(dialog, IDOK);
    }));
}

class Mw100EndToEnd : public zmotest::UnitRecordingRun {
protected:
    // FIFO 1 at 500 ms and FIFO 2 at 2 s with a SKIP channel on each, the
    // unit keeping the SKIP records in its blocks or leaving them out: every
    // record holds each channel's value as the unit generated it at the
    // record's time, the slower FIFO's between its records as the
    // interpolation gives them.
    void RecordTwoPeriodsWithSkipChannels(bool skipRecordsLeftOut);
};

// What the unit generated for a channel of FIFO 2 (2 s) at a time on the
// 500 ms grid since its start: its record on the 2 s grid, else the part
// of the way from the record before to the next.
int SlowerFifoValue(int channel, long long sinceStart)
{
    const long long next = (sinceStart + kSlowMs - 1) / kSlowMs;
    const int step = static_cast<int>(kSlowMs / 500 - (next * kSlowMs - sinceStart) / 500);
    const int now = zmosim::Mw100SimUnit::Value(channel, static_cast<unsigned long long>(next));
    const int before = zmosim::Mw100SimUnit::Value(channel, static_cast<unsigned long long>(std::max(next - 1, 0LL)));
    return static_cast<int>(std::trunc(before + step * (now - before) / static_cast<double>(kSlowMs / 500)));
}

void Mw100EndToEnd::RecordTwoPeriodsWithSkipChannels(bool skipRecordsLeftOut)
{
    constexpr int kScanMs = 500;
    constexpr int kPeriodRecords = 14;
    zmotest::DialogDriverHost host;
    win::testing::Reset();
    zmosim::Mw100Simulator simulator;
    FitUnit(simulator.Unit());
    simulator.Unit().Intervals = { "500mS", "2S", "OFF" };
    simulator.Unit().SkipRecordsLeftOut = skipRecordsLeftOut;
    ASSERT_TRUE(simulator.StartTcp());
    auto* driver = new CMw100;
    driver->SetIPAddress("127.0.0.1");
    driver->SetPort(simulator.Port());
    SetUpThroughTheDialog(*driver);
    ASSERT_EQ(2 * kModuleChannels, driver->GetChannelMax());
    // Channel 2 (on FIFO 1) and channel 12 (on FIFO 2) are not measured.
    for (const int record : { 1, kModuleChannels + 1 }) {
        auto* skipped = dynamic_cast<CMw100RangeInfo*>(driver->GetRangeInfo(record));
        ASSERT_NE(nullptr, skipped);
        skipped->Mode = "SKIP";
    }
    // As the condition dialog does: the unit takes the condition's interval.
    driver->SetInterval(kScanMs);
    std::string failure;
    ASSERT_TRUE(zmotest::WriteUnitCondition(driver, kMw100Kind, kScanMs, failure, true)) << failure;
    ASSERT_TRUE(simulator.Unit().IsSkipped(2) && simulator.Unit().IsSkipped(12)) << "the channel list sent SKIP";
    zmotest::PlaceTmctlLibraries();
    zmotest::PlaceMx100Libraries();

    MeasureRecords(kPeriodRecords);

    const std::vector<win::FileEntry> files = win::FindFiles(DataFolder() + "/*.SBD");
    ASSERT_EQ(1u, files.size());
    CZmDataFile recorded;
    ASSERT_TRUE(recorded.Open(DataFolder() + "/" + files[0].name, CZmDataFile::kModeRead));
    const std::vector<int> channels = { 1, 3, 4, 11, 13, 14 };
    const int measured = static_cast<int>(channels.size());
    ASSERT_EQ(measured + kCalcChannels, recorded.GetChannelMax()) << "the SKIP channels are not recorded";
    ASSERT_GE(recorded.GetRecordCount(), kPeriodRecords);
    const long long startMs = simulator.Unit().MeasureStartMs;
    long long previousMs = 0;
    bool slowerRecordSeen = false;
    for (int index = 0; index < recorded.GetRecordCount(); ++index) {
        SCOPED_TRACE(index);
        CGetBuffer scan;
        ASSERT_GT(recorded.ReadRecord(index, scan), 0);
        const long long sinceStart = scan.GetTimeMs() - startMs;
        ASSERT_EQ(0, sinceStart % kScanMs) << "a record at a time the unit measured";
        if (index > 0) {
            EXPECT_EQ(kScanMs, scan.GetTimeMs() - previousMs) << "no record lost or repeated";
        }
        previousMs = scan.GetTimeMs();
        slowerRecordSeen = slowerRecordSeen || sinceStart % kSlowMs == 0;
        const auto fast = static_cast<unsigned long long>(sinceStart / kScanMs);
        for (int k = 0; k < measured; ++k) {
            const int channel = channels[static_cast<std::size_t>(k)];
            const int decimals = simulator.Unit().Decimals[static_cast<std::size_t>(channel - 1)];
            const double raw = std::round(scan.GetChannelValue(k) * std::pow(10.0, decimals));
            if (channel < 10) {
                EXPECT_EQ(zmosim::Mw100SimUnit::Value(channel, fast), raw) << "channel " << channel;
                continue;
            }
            const long long next = (sinceStart + kSlowMs - 1) / kSlowMs;
            // Before the first FIFO 2 record read, its scans hold that record's values.
            if (!slowerRecordSeen && raw == zmosim::Mw100SimUnit::Value(channel, static_cast<unsigned long long>(next)))
                continue;
            EXPECT_EQ(SlowerFifoValue(channel, sinceStart), raw) << "channel " << channel;
        }
        for (int n = 0; n < kCalcChannels; ++n) {
            const int calcDecimals = simulator.Unit().CalcChannels[static_cast<std::size_t>(n)].Decimals;
            EXPECT_EQ(zmosim::Mw100SimUnit::Value(101 + n, fast),
                std::round(scan.GetChannelValue(measured + n) * std::pow(10.0, calcDecimals)))
                << "computation channel " << n + 1;
        }
    }
    EXPECT_TRUE(slowerRecordSeen);
    simulator.Stop();
}

TEST_F(Mw100EndToEnd, TwoFifosOfDifferentPeriodsWithSkipRecordsKeptRecordEachValueAtItsTime)
{
    RecordTwoPeriodsWithSkipChannels(false);
}

TEST_F(Mw100EndToEnd, TwoFifosOfDifferentPeriodsWithSkipRecordsLeftOutRecordEachValueAtItsTime)
{
    RecordTwoPeriodsWithSkipChannels(true);
}

TEST_F(Mw100EndToEnd, TheInstrumentProgramRecordsWhatTheUnitGenerated)
{
    zmotest::DialogDriverHost host;
    win::testing::Reset();
    zmosim::Mw100Simulator simulator;
    FitUnit(simulator.Unit());
    ASSERT_TRUE(simulator.StartTcp());
    auto* driver = new CMw100;
    driver->SetIPAddress("127.0.0.1");
    driver->SetPort(simulator.Port());
    SetUpThroughTheDialog(*driver);
    ASSERT_EQ(2 * kModuleChannels, driver->GetChannelMax());
    ASSERT_EQ(kCalcChannels, driver->GetCalcChannelMax());
    const std::size_t beforeSend = simulator.Received().size();
    std::string failure;
    ASSERT_TRUE(zmotest::WriteUnitCondition(driver, kMw100Kind, kFastMs, failure, true)) << failure;
    const std::vector<std::string> sent = simulator.Received();
    EXPECT_NE(sent.end(),
        std::find_if(sent.begin() + static_cast<std::ptrdiff_t>(beforeSend), sent.end(),
            [](const std::string& line) { return line.rfind("SR001,", 0) == 0; }))
        << "the channel list sent the first channel's range";
    const std::size_t before = sent.size();
    zmotest::PlaceTmctlLibraries();
    zmotest::PlaceMx100Libraries();

    MeasureRecords(kRecords);
    EXPECT_TRUE(simulator.WaitForLine("XK OFF"));

    std::vector<std::string> received = simulator.Received();
    received.erase(received.begin(), received.begin() + static_cast<std::ptrdiff_t>(before));
    const auto start = std::find(received.begin(), received.end(), "DS0");
    const auto firstData = std::find_if(received.begin(), received.end(), [](const std::string& line) {
        return line.rfind("FF1,", 0) == 0 || line.rfind("FF0,", 0) == 0;
    });
    EXPECT_TRUE(start < firstData) << "measuring starts before the first data";
    EXPECT_EQ("XK OFF", received.back());

    const std::vector<win::FileEntry> files = win::FindFiles(DataFolder() + "/*.SBD");
    ASSERT_EQ(1u, files.size());
    CZmDataFile recorded;
    ASSERT_TRUE(recorded.Open(DataFolder() + "/" + files[0].name, CZmDataFile::kModeRead));
    ASSERT_EQ(2 * kModuleChannels + kCalcChannels, recorded.GetChannelMax());
    ASSERT_GE(recorded.GetRecordCount(), kRecords);
    const long long startMs = simulator.Unit().MeasureStartMs;
    for (int index = 0; index < recorded.GetRecordCount(); ++index) {
        SCOPED_TRACE(index);
        CGetBuffer scan;
        ASSERT_GT(recorded.ReadRecord(index, scan), 0);
        const long long sinceStart = scan.GetTimeMs() - startMs;
        ASSERT_EQ(0, sinceStart % kFastMs) << "a record at a time the unit measured";
        const auto fast = static_cast<unsigned long long>(sinceStart / kFastMs);
        const auto slow = static_cast<unsigned long long>(sinceStart / kSlowMs);
        for (int k = 0; k < 2 * kModuleChannels; ++k) {
            const int channel = (k / kModuleChannels) * 10 + k % kModuleChannels + 1;
            const int decimals = simulator.Unit().Decimals[static_cast<std::size_t>(channel - 1)];
            const double raw = std::round(scan.GetChannelValue(k) * std::pow(10.0, decimals));
            if (k < kModuleChannels) {
                EXPECT_EQ(zmosim::Mw100SimUnit::Value(channel, fast), raw) << k;
            } else if (index > 0 && sinceStart % kSlowMs == 0) {
                EXPECT_EQ(zmosim::Mw100SimUnit::Value(channel, slow), raw) << k;
            } else {
                // The slower FIFO's channels lie between its records around the time.
                EXPECT_GE(raw, zmosim::Mw100SimUnit::Value(channel, slow)) << k;
                EXPECT_LE(raw, zmosim::Mw100SimUnit::Value(channel, slow + 1)) << k;
            }
        }
        for (int n = 0; n < kCalcChannels; ++n) {
            const int position = 2 * kModuleChannels + n;
            const int calcDecimals = simulator.Unit().CalcChannels[static_cast<std::size_t>(n)].Decimals;
            EXPECT_EQ(zmosim::Mw100SimUnit::Value(101 + n, fast),
                std::round(scan.GetChannelValue(position) * std::pow(10.0, calcDecimals)))
                << position;
        }
    }
    simulator.Stop();
}

// The unit trickles one byte now and then in place of a data reply, without
// end: the termination signal still ends the program within 5 s, with the
// records so far whole.
TEST_F(Mw100EndToEnd, ATerminationSignalEndsTheProgramSoonWhileTheUnitTrickles)
{
    zmotest::DialogDriverHost host;
    win::testing::Reset();
    zmosim::Mw100Simulator simulator;
    FitUnit(simulator.Unit());
    ASSERT_TRUE(simulator.StartTcp());
    auto* driver = new CMw100;
    driver->SetIPAddress("127.0.0.1");
    driver->SetPort(simulator.Port());
    SetUpThroughTheDialog(*driver);
    std::string failure;
    ASSERT_TRUE(zmotest::WriteUnitCondition(driver, kMw100Kind, kFastMs, failure, true)) << failure;
    zmotest::PlaceTmctlLibraries();
    zmotest::PlaceMx100Libraries();

    const auto dataPolls = [&simulator] {
        const std::vector<std::string> lines = simulator.Received();
        return std::count_if(lines.begin(), lines.end(), [](const std::string& line) {
            return line.rfind("FF1,", 0) == 0 || line.rfind("FF0,", 0) == 0;
        });
    };
    MeasureRecords(
        kRecords,
        [&] {
            const auto polled = dataPolls();
            simulator.TrickleNext("FF", "", "A", 200);
            for (int waited = 0; waited < 10000 && dataPolls() == polled; waited += 10)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            ASSERT_GT(dataPolls(), polled) << "the reader waits on the trickling reply";
        },
        5000);
    ExpectWholeRecords(kRecords);
    simulator.Stop();
}

} // namespace
