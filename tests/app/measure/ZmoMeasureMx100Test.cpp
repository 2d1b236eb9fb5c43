// An MX100 unit recorded end to end: with the stand-in libraries in the
// program folder and the simulated unit on loopback, the unit dialog reads
// the unit's modules, the instrument build measures a condition of that one
// unit for a few seconds and stops; the data file read back holds what the
// unit generated for each record's time.

#include "MeasureProgramFixture.h"

#include "acquisition/engine/CAllLogger.h"
#include "acquisition/files/CZmDataFile.h"
#include "acquisition/record/CGetBuffer.h"
#include "app/CSharedMemoryBlock.h"
#include "core/IniFile.h"
#include "drivers/mx100/CMx100.h"
#include "drivers/mx100/CMx100SetDlg.h"
#include "drivers/mx100/Mx100Api.h"
#include "drivers/mx100/Mx100Models.h"
#include "model/CConditionInfoAll.h"
#include "sim/mx100/Mx100SimFifos.h"
#include "sim/mx100/Mx100Simulator.h"
#include "support/DialogControls.h"
#include "support/DialogDriverHost.h"
#include "support/Mx100TestLibraries.h"
#include "support/TmctlTestLibraries.h"
#include "win/io/FileSystem.h"
#include "win/testing.h"

#include <gtest/gtest.h>

#include <cmath>
#include <csignal>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

namespace {

using zmotest::kEndTimeoutMs;
using zmotest::kStartTimeoutMs;
using zmotest::ZmoMeasureProgram;

constexpr int kMx100Kind = 9;
constexpr int kIntervalMs = 1000;
constexpr int kChannels = 10;
constexpr int kRecords = 4;

class Mx100EndToEnd : public ZmoMeasureProgram {
protected:
    void SetUp() override
    {
        ZmoMeasureProgram::SetUp();
        zmotest::PlaceTmctlLibraries();
        zmotest::PlaceMx100Libraries();
        ASSERT_TRUE(LoadMx100Api()) << Mx100ApiError;
        ASSERT_TRUE(m_sim.Start());
        ::setenv("ZMO_MX100_PORT", std::to_string(m_sim.Port()).c_str(), 1);
    }
    void TearDown() override
    {
        ::unsetenv("ZMO_MX100_PORT");
        m_sim.Stop();
        UnloadMx100Api();
    }
    long long StartMs()
    {
        std::lock_guard<std::mutex> unit(m_sim.UnitLock());
        return m_sim.Unit().Fifos.StartMs;
    }

    zmosim::Mx100Simulator m_sim;
};

bool WriteCondition(CMx100* driver, const std::string& folder, std::string& failure)
{
    const int channels = driver->GetChannelMax();
    CAllLogger devices;
    devices.AddLogger(driver);
    CConditionInfoAll condition;
    condition.SetFolder(folder);
    condition.EnsureCondition();
    CConditionInfo& header = *condition.GetCondition();
    header.Interval = kIntervalMs;
    header.SaveInterval = kIntervalMs;
    header.RecorderType = { kMx100Kind };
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

TEST_F(Mx100EndToEnd, TheInstrumentProgramRecordsWhatTheUnitGenerated)
{
    {
        std::lock_guard<std::mutex> unit(m_sim.UnitLock());
        m_sim.Unit().SetSlot(0, Mx100Models::kUniversalM10, kChannels, kIntervalMs);
        m_sim.Unit().SlotFifo[0] = 0;
        m_sim.Unit().FifoPeriods[0] = kIntervalMs;
    }
    zmotest::DialogDriverHost host;
    win::testing::Reset();
    auto* driver = new CMx100;
    driver->SetIPAddress("127.0.0.1");
    EXPECT_TRUE(dialogtest::ShowSettingsScripted(*driver, 0, [](win::CDialog& dialog) {
        win::testing::Click(dialog, IDC_MX100_SET_READ_CONFIG);
        win::testing::Click(dialog, IDOK);
    }));
    ASSERT_EQ(Mx100Models::kUniversalM10, driver->GetModuleType(0));
    ASSERT_EQ(kChannels, driver->GetChannelMax());
    std::string failure;
    ASSERT_TRUE(WriteCondition(driver, zmotest::TestFolder(), failure)) << failure;

    win::ProcessHandle program = Start({ "-MW" + std::to_string(m_instance) }, ZMO_INSTRUMENT_PROGRAM);
    ASSERT_TRUE(WaitForLogLine("計測開始(手動)")) << Log();
    CSharedMemoryBlock block;
    ASSERT_TRUE(block.OpenAsMonitor(m_instance, failure)) << failure;
    for (DWORD waited = 0; waited < kStartTimeoutMs && block.GetWrittenRecordCount() < kRecords; waited += 20)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_GE(block.GetWrittenRecordCount(), kRecords) << Log();
    block.Close();
    const long long startMs = StartMs();
    ::kill(program.ProcessId(), SIGTERM);
    ASSERT_TRUE(program.Wait(kEndTimeoutMs));
    EXPECT_EQ(0u, program.ExitCode());

    const std::vector<win::FileEntry> files = win::FindFiles(DataFolder() + "/*.SBD");
    ASSERT_EQ(1u, files.size());
    CZmDataFile recorded;
    ASSERT_TRUE(recorded.Open(DataFolder() + "/" + files[0].name, CZmDataFile::kModeRead));
    ASSERT_EQ(kChannels, recorded.GetChannelMax());
    ASSERT_GE(recorded.GetRecordCount(), kRecords);
    for (int index = 0; index < recorded.GetRecordCount(); ++index) {
        SCOPED_TRACE(index);
        CGetBuffer scan;
        ASSERT_GT(recorded.ReadRecord(index, scan), 0);
        const long long sinceStart = scan.GetTimeMs() - startMs;
        ASSERT_EQ(0, sinceStart % kIntervalMs) << "a record at a time the unit measured";
        const long long number = sinceStart / kIntervalMs - 1;
        for (int k = 0; k < kChannels; ++k)
            EXPECT_EQ(zmosim::Mx100SimFifos::Value(k + 1, number),
                std::round(scan.GetChannelValue(k) * std::pow(10.0, recorded.GetChannelDecimals(k))))
                << k;
    }
}

} // namespace

namespace {

TEST_F(ZmoMeasureProgram, WithoutTheUnitLibrariesStartUpWithAnMx100EndsWithTheLoadError)
{
    std::string failure;
    ASSERT_TRUE(WriteCondition(new CMx100, zmotest::TestFolder(), failure)) << failure;
    zmotest::PlaceTmctlLibraries();
    win::ProcessHandle program = Start({ "-MW" + std::to_string(m_instance) }, ZMO_INSTRUMENT_PROGRAM);
    ASSERT_TRUE(program.Wait(kEndTimeoutMs)) << Log();
    EXPECT_NE(std::string::npos, Log().find("DAQMX.DLL load error")) << Log();
    EXPECT_EQ(std::string::npos, Log().find("計測開始")) << Log();
}

} // namespace
