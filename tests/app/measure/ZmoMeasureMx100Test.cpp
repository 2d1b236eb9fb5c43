// An MX100 unit recorded end to end: with the stand-in libraries in the
// program folder and the simulated unit on loopback, the unit dialog finds
// the unit by its search, takes its address and reads its modules, the
// channel list sends the channels, the instrument build measures a condition
// of that one unit for a few seconds and stops; the data file read back holds
// what the unit generated for each record's time.

#include "UnitRecordingRun.h"
#include "support/TestFiles.h"

#include "acquisition/files/CZmDataFile.h"
#include "acquisition/record/CGetBuffer.h"
#include "drivers/mx100/CMx100.h"
#include "drivers/mx100/CMx100SearchListDlg.h"
#include "drivers/mx100/CMx100SetDlg.h"
#include "drivers/mx100/Mx100Api.h"
#include "drivers/mx100/Mx100Models.h"
#include "sim/mx100/Mx100SimFifos.h"
#include "sim/mx100/Mx100Simulator.h"
#include "support/DialogControls.h"
#include "support/DialogDriverHost.h"
#include "support/Mx100TestLibraries.h"
#include "support/TmctlTestLibraries.h"
#include "win/controls/CListBox.h"
#include "win/io/FileSystem.h"
#include "win/testing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cmath>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

namespace {

using zmotest::kEndTimeoutMs;
using zmotest::ZmoMeasureProgram;

constexpr int kMx100Kind = 9;
constexpr int kIntervalMs = 1000;
constexpr int kChannels = 10;
constexpr int kMx100Records = 4;

constexpr char kFoundHost[] = "mx100-bench";

// The unit as a user sets it up: "検索" finds the one unit on the network, "選択" takes its address and host
// name, "構成の取得" reads its modules.
void Mx100SetUpThroughTheDialog(CMx100& driver)
{
    EXPECT_TRUE(dialogtest::ShowSettingsScripted(driver, 0, [](win::CDialog& dialog) {
        win::testing::ScriptNextDialog([](win::CDialog& list) {
            EXPECT_EQ(1, dynamic_cast<win::CListBox&>(*list.GetDlgItem(IDC_MX100_SEARCH_LIST)).GetCount());
            EXPECT_EQ("127.0.0.1", win::testing::GetText(list, IDC_MX100_SEARCH_ADDRESS));
            win::testing::Click(list, IDOK);
        });
        win::testing::Click(dialog, IDC_MX100_SET_SEARCH);
        EXPECT_EQ("127.0.0.1", win::testing::GetText(dialog, IDC_MX100_SET_IP_ADDRESS));
        win::testing::Click(dialog, IDC_MX100_SET_READ_CONFIG);
        win::testing::Click(dialog, IDOK);
    }));
    EXPECT_TRUE(win::testing::MessageBoxes().empty()) << win::testing::MessageBoxes().front().text;
}

class Mx100EndToEnd : public zmotest::UnitRecordingRun {
protected:
    void SetUp() override
    {
        UnitRecordingRun::SetUp();
        zmotest::PlaceTmctlLibraries();
        zmotest::PlaceMx100Libraries();
        ASSERT_TRUE(LoadMx100Api()) << Mx100ApiError;
        ASSERT_TRUE(m_sim.Start());
        ::setenv("ZMO_MX100_PORT", std::to_string(m_sim.Port()).c_str(), 1);
        ::setenv("ZMO_MX100_SEARCH", ("127.0.0.1:" + std::to_string(m_sim.Port())).c_str(), 1);
    }
    void TearDown() override
    {
        ::unsetenv("ZMO_MX100_SEARCH");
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

TEST_F(Mx100EndToEnd, TheInstrumentProgramRecordsWhatTheUnitGenerated)
{
    {
        std::lock_guard<std::mutex> unit(m_sim.UnitLock());
        m_sim.Unit().HostName = kFoundHost;
        m_sim.Unit().SetSlot(0, Mx100Models::kUniversalM10, kChannels, kIntervalMs);
        m_sim.Unit().SlotFifo[0] = 0;
        m_sim.Unit().FifoPeriods[0] = kIntervalMs;
    }
    zmotest::DialogDriverHost host;
    win::testing::Reset();
    auto* driver = new CMx100;
    driver->SetIPAddress("192.168.1.50");
    Mx100SetUpThroughTheDialog(*driver);
    ASSERT_EQ("127.0.0.1", driver->GetConnectionText());
    EXPECT_EQ(kFoundHost, driver->GetHostName());
    ASSERT_EQ(Mx100Models::kUniversalM10, driver->GetModuleType(0));
    ASSERT_EQ(kChannels, driver->GetChannelMax());
    const std::size_t before = m_sim.Calls().size();
    std::string failure;
    ASSERT_TRUE(zmotest::WriteUnitCondition(driver, kMx100Kind, kIntervalMs, failure, true)) << failure;
    const std::vector<std::string> calls = m_sim.Calls();
    EXPECT_NE(
        calls.end(), std::find(calls.begin() + static_cast<std::ptrdiff_t>(before), calls.end(), "setConfigDataMX"))
        << "the channel list sent the channels to the unit";

    long long startMs = -1;
    MeasureRecords(kMx100Records, [&] { startMs = StartMs(); });

    const std::vector<win::FileEntry> files = win::FindFiles(DataFolder() + "/*.SBD");
    ASSERT_EQ(1u, files.size());
    CZmDataFile recorded;
    ASSERT_TRUE(recorded.Open(DataFolder() + "/" + files[0].name, CZmDataFile::kModeRead));
    ASSERT_EQ(kChannels, recorded.GetChannelMax());
    ASSERT_GE(recorded.GetRecordCount(), kMx100Records);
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

// The unit stops answering the data call in the middle of a run: the
// termination signal still ends the program within 5 s, with the records so
// far whole.
TEST_F(Mx100EndToEnd, ATerminationSignalEndsTheProgramSoonWhileTheUnitNeverAnswers)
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
    driver->SetIPAddress("192.168.1.50");
    Mx100SetUpThroughTheDialog(*driver);
    ASSERT_EQ(kChannels, driver->GetChannelMax());
    std::string failure;
    ASSERT_TRUE(zmotest::WriteUnitCondition(driver, kMx100Kind, kIntervalMs, failure, true)) << failure;

    const auto dataCalls = [this] {
        const std::vector<std::string> calls = m_sim.Calls();
        return std::count(calls.begin(), calls.end(), "talkFIFODataMX");
    };
    MeasureRecords(
        2,
        [&] {
            const auto called = dataCalls();
            m_sim.StallNext("talkFIFODataMX");
            for (int waited = 0; waited < 10000 && dataCalls() == called; waited += 10)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            ASSERT_GT(dataCalls(), called) << "the reader waits on the unanswered call";
        },
        5000);
    ExpectWholeRecords(2);
}

} // namespace

namespace {

// The family is left out of the run: the program starts, and the condition
// with the unit names the load error instead of measuring.
TEST_F(ZmoMeasureProgram, WithoutTheUnitLibrariesAConditionWithAnMx100NamesTheLoadErrorAndDoesNotStart)
{
    std::string failure;
    ASSERT_TRUE(zmotest::WriteUnitCondition(new CMx100, kMx100Kind, kIntervalMs, failure)) << failure;
    zmotest::PlaceTmctlLibraries();
    win::ProcessHandle program = Start({ "-MW" + std::to_string(m_instance) }, zmotest::BuildFile(ZMO_INSTRUMENT_PROGRAM));
    ASSERT_TRUE(WaitForLogLine("測定器を作成できません [9]")) << Log();
    EXPECT_NE(std::string::npos, Log().find("MX100 読込 エラー DAQMX.DLL load error")) << Log();
    EXPECT_EQ(std::string::npos, Log().find("計測開始")) << Log();
    ::kill(program.ProcessId(), SIGTERM);
    ASSERT_TRUE(program.Wait(kEndTimeoutMs)) << Log();
    EXPECT_EQ(0u, program.ExitCode());
}

} // namespace
