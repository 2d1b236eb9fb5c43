// A DARWIN unit recorded as a user records the simulator program's unit: the
// unit dialog reads its configuration, the channel list sends the channels,
// and the instrument build measures a condition of that one unit for a few
// records; every record holds the values the unit scanned at its time.

#include "UnitRecordingRun.h"

#include "acquisition/engine/DeviceKind.h"
#include "acquisition/files/CZmDataFile.h"
#include "acquisition/record/CGetBuffer.h"
#include "drivers/darwin/CDarwin.h"
#include "drivers/darwin/CDarwinSetDlg.h"
#include "sim/darwin/DarwinSimulator.h"
#include "support/DialogControls.h"
#include "support/DialogDriverHost.h"
#include "win/io/FileSystem.h"
#include "win/testing.h"

#include <gtest/gtest.h>

#include <cmath>
#include <mutex>
#include <string>
#include <vector>

namespace {

constexpr int kDarwinRecords = 4;

class DarwinUnitRecording : public zmotest::UnitRecordingRun { };

TEST_F(DarwinUnitRecording, TheSimulatorsOwnUnitIsReadThroughItsDialogAndRecorded)
{
    zmotest::DialogDriverHost host;
    win::testing::Reset();
    zmosim::DarwinSimulator simulator;
    {
        const std::lock_guard<std::mutex> lock(simulator.UnitLock());
        simulator.Unit().FitStandAlone();
    }
    ASSERT_TRUE(simulator.StartTcp());
    auto* driver = new CDarwin;
    driver->SetIPAddress("127.0.0.1");
    driver->SetPort(simulator.Port());
    EXPECT_TRUE(dialogtest::ShowSettingsScripted(*driver, 0, [](win::CDialog& dialog) {
        win::testing::Click(dialog, IDC_DARWIN_SET_READ_CONFIG);
        win::testing::Click(dialog, IDOK);
    }));
    ASSERT_TRUE(win::testing::MessageBoxes().empty()) << win::testing::MessageBoxes()[0].text;
    const int channels = driver->GetChannelMax();
    ASSERT_EQ(10, channels);
    const int intervalMs = driver->GetMinimumInterval();
    ASSERT_GT(intervalMs, 0);
    driver->SetInterval(intervalMs);
    std::string failure;
    ASSERT_TRUE(zmotest::WriteUnitCondition(driver, DeviceKind::Darwin, intervalMs, failure, true)) << failure;

    MeasureRecords(kDarwinRecords);

    const std::vector<win::FileEntry> files = win::FindFiles(DataFolder() + "/*.SBD");
    ASSERT_EQ(1u, files.size());
    CZmDataFile recorded;
    ASSERT_TRUE(recorded.Open(DataFolder() + "/" + files[0].name, CZmDataFile::kModeRead));
    ASSERT_EQ(channels, recorded.GetChannelMax());
    ASSERT_GE(recorded.GetRecordCount(), kDarwinRecords);
    const std::lock_guard<std::mutex> lock(simulator.UnitLock());
    const std::vector<zmosim::DarwinSimSentScan>& sent = simulator.Unit().sent;
    for (int index = 0; index < recorded.GetRecordCount(); ++index) {
        SCOPED_TRACE(index);
        CGetBuffer scan;
        ASSERT_GT(recorded.ReadRecord(index, scan), 0);
        const zmosim::DarwinSimSentScan* match = nullptr;
        for (const zmosim::DarwinSimSentScan& unitScan : sent)
            if (unitScan.timeMs == scan.GetTimeMs())
                match = &unitScan;
        ASSERT_NE(nullptr, match) << "a record at a time the unit scanned: " << scan.GetTimeMs();
        for (int channel = 0; channel < channels; ++channel) {
            const double raw = std::round(scan.GetChannelValue(channel) * std::pow(10.0, recorded.GetChannelDecimals(channel)));
            EXPECT_EQ(match->values[static_cast<std::size_t>(channel)], raw) << "channel " << channel + 1;
        }
    }
    simulator.Stop();
}

} // namespace
