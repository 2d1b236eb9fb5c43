#pragma once
// One instrument recorded by the instrument build: a condition of that one
// unit written to the test's folder with the program's settings to start it,
// and the program run until it has written some records, then ended as a user
// ends it.

#include "MeasureProgramFixture.h"

#include "acquisition/engine/CAllLogger.h"
#include "acquisition/engine/CV4Logger.h"
#include "app/CSharedMemoryBlock.h"
#include "core/IniFile.h"
#include "model/CConditionInfoAll.h"

#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <string>
#include <thread>

namespace zmotest {

// The driver goes into the condition's device list, which deletes it.
inline bool WriteUnitCondition(CV4Logger* driver, int kind, int intervalMs, std::string& failure)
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
    // The instrument build measures until it has written the records; beforeStop sees the running unit last.
    void MeasureRecords(int records, const std::function<void()>& beforeStop = {})
    {
        win::ProcessHandle program = Start({ "-MW" + std::to_string(m_instance) }, ZMO_INSTRUMENT_PROGRAM);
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
        ASSERT_TRUE(program.Wait(kEndTimeoutMs));
        EXPECT_EQ(0u, program.ExitCode());
    }
};

} // namespace zmotest
