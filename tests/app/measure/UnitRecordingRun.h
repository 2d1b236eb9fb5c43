#pragma once
// One instrument recorded by the instrument build: a condition of that one
// unit written to the test's folder with the program's settings to start it,
// its channels sent to the unit from the channel list when asked, and the
// program run until it has written some records, then ended as a user ends
// it.

#include "MeasureProgramFixture.h"
#include "support/TestFiles.h"

#include "acquisition/engine/CAllLogger.h"
#include "acquisition/engine/CV4Logger.h"
#include "app/CSharedMemoryBlock.h"
#include "app/services/CChannelSetListDlg.h"
#include "app/services/CVexa95App.h"
#include "core/IniFile.h"
#include "model/CConditionInfoAll.h"
#include "ui/controls/CListCtrlEx.h"
#include "win/kernel/DialogResults.h"
#include "win/testing.h"

#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <string>
#include <thread>

namespace zmotest {

// The channel list's "送信" with its first row selected, which sends every instrument's channels and settings;
// the list is closed without storing anything. False with the list's message when the send was refused.
inline bool SendFromTheChannelList(CConditionInfoAll& condition, CAllLogger& devices, std::string& failure)
{
    CVexa95App app;
    win::testing::Reset();
    CChannelSetListDlg list(&condition, &devices);
    win::testing::ScriptNextDialog([](win::CDialog& shown) {
        dynamic_cast<CListCtrlEx&>(*shown.GetDlgItem(IDC_CHANNEL_LIST_GRID)).SetItemSelected(0, TRUE);
        win::testing::Click(shown, IDC_CHANNEL_LIST_SEND);
        win::testing::Click(shown, IDCANCEL);
    });
    list.DoModal();
    for (const win::testing::MessageBoxRecord& box : win::testing::MessageBoxes())
        failure += box.text;
    return failure.empty();
}

// The driver goes into the condition's device list, which deletes it; with send, the channel list sends the
// channels to the unit before the condition is written.
inline bool WriteUnitCondition(CV4Logger* driver, int kind, int intervalMs, std::string& failure, bool send = false)
{
    const std::string folder = TestFolder();
    const int channels = driver->GetChannelMax() + driver->GetCalcChannelMax();
    CAllLogger devices;
    devices.AddLogger(driver);
    CConditionInfoAll condition;
    condition.SetFolder(folder);
    condition.EnsureCondition();
    CConditionInfo& header = *condition.GetCondition();
    header.Interval = intervalMs;
    header.SaveInterval = intervalMs;
    header.RecorderType = { kind };
    header.RecorderChannelMax = { channels };
    header.RecorderMax = 1;
    header.SendRangeInfo = 1;
    condition.SetChannelCounts(channels, 0);
    devices.FillConditionChannels(condition, false);
    if (send && !SendFromTheChannelList(condition, devices, failure))
        return false;
    if (!condition.Save("Unit", nullptr) || !devices.SaveLoggerFiles(folder, "Unit")) {
        failure = "the condition could not be written to " + folder;
        return false;
    }
    IniFile settings;
    settings.SetInt("Environment", "AutoStart", 1);
    settings.SetString("SamplingInfo", "ActiveTitle", "Unit");
    if (!settings.SaveAndClear(folder + "/ZmoMeasure.ini", TRUE)) {
        failure = "the program's settings could not be written to " + folder;
        return false;
    }
    return true;
}

class UnitRecordingRun : public ZmoMeasureProgram {
protected:
    // The instrument build measures until it has written the records; beforeStop sees the running unit last;
    // the program must end within endLimitMs of the termination signal.
    void MeasureRecords(int records, const std::function<void()>& beforeStop = {}, DWORD endLimitMs = kEndTimeoutMs)
    {
        win::ProcessHandle program
            = Start({ "-MW" + std::to_string(m_instance) }, zmotest::BuildFile(ZMO_INSTRUMENT_PROGRAM));
        // A run that fails before its end leaves no program behind.
        struct KilledUnlessEnded {
            win::ProcessHandle& running;
            ~KilledUnlessEnded()
            {
                if (!running.Wait(0)) {
                    ::kill(running.ProcessId(), SIGKILL);
                    running.Wait(kEndTimeoutMs);
                }
            }
        } killedUnlessEnded { program };
        ASSERT_TRUE(WaitForLogLine("計測開始(手動)")) << Log();
        std::string failure;
        CSharedMemoryBlock block;
        ASSERT_TRUE(block.OpenAsMonitor(m_instance, failure)) << failure;
        for (DWORD waited = 0; waited < kStartTimeoutMs && block.GetWrittenRecordCount() < records; waited += 20)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        EXPECT_GE(block.GetWrittenRecordCount(), records) << Log();
        block.Close();
        if (beforeStop)
            beforeStop();
        ::kill(program.ProcessId(), SIGTERM);
        ASSERT_TRUE(program.Wait(endLimitMs)) << Log();
        EXPECT_EQ(0u, program.ExitCode());
    }
};

} // namespace zmotest
