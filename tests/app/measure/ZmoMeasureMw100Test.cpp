// An MW100 unit recorded end to end: the unit dialog reads a simulated unit's
// modules, the channel list sends the channels, the instrument build measures
// a condition of that one unit for a few seconds and stops; the data file
// read back holds what the unit generated for each record's time.

#include "UnitRecordingRun.h"

#include "acquisition/files/CZmDataFile.h"
#include "acquisition/record/CGetBuffer.h"
#include "drivers/mw100/CMw100.h"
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
};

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
