// The measurement program as a process: start-up, the instance rule, the
// monitor instance, the server program and the orderly ends.

#include "acquisition/engine/CAllLogger.h"
#include "acquisition/files/CZmDataFile.h"
#include "acquisition/record/CGetBuffer.h"
#include "app/CSharedMemoryBlock.h"
#include "core/IniFile.h"
#include "drivers/smartdac/CSmartDaq.h"
#include "model/CConditionInfo.h"
#include "model/CConditionInfoAll.h"
#include "sim/smartdac/SmartDacSimulator.h"
#include "MeasureProgramFixture.h"
#include "support/TestEnvironment.h"
#include "support/TestFiles.h"
#include "support/Mx100TestLibraries.h"
#include "support/TmctlTestLibraries.h"
#include "win/io/FileSystem.h"
#include "win/ipc/CopyData.h"
#include "win/ipc/RemoteMessages.h"
#include "win/kernel/LifeMessages.h"
#include "win/system/Process.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

using zmotest::kEndTimeoutMs;
using zmotest::kStartTimeoutMs;
using zmotest::ZmoMeasureProgram;

TEST_F(ZmoMeasureProgram, StartsWithItsWindowAndSharedBlockAndEndsInOrderOnClose)
{
    win::ProcessHandle program = Start({ "-MW" + std::to_string(m_instance) });
    const win::RemoteWindow window = WaitForWindow(ClassName(m_instance), program);
    ASSERT_TRUE(window) << "the main window is published under its class name";
    EXPECT_TRUE(WaitForLogLine("プログラム起動"));

    CSharedMemoryBlock block;
    std::string failure;
    EXPECT_TRUE(block.OpenAsMonitor(m_instance, failure)) << failure;
    block.Close();

    // A catalogue state query (command 102, no request record) is taken by the
    // frame; the same block with dwData 0 is an answer and is not.
    const std::int32_t query[2] = { 102, 0 };
    COPYDATASTRUCT data { 1, sizeof query, const_cast<std::int32_t*>(query) };
    EXPECT_EQ(TRUE, win::SendMessage(window, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&data)));
    data.dwData = 0;
    EXPECT_EQ(FALSE, win::SendMessage(window, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&data)));

    ASSERT_TRUE(win::PostMessage(window, WM_CLOSE, 0, 0));
    ASSERT_TRUE(program.Wait(kEndTimeoutMs));
    EXPECT_EQ(0u, program.ExitCode());
    const std::string log = Log();
    EXPECT_LT(log.find("プログラム起動"), log.find("プログラム終了"));
    IniFile settings(zmotest::TestFolder() + "/ZmoMeasure.ini");
    EXPECT_EQ(10, settings.GetInt("Environment", "AdminTimeOut", -1)) << "the defaults are written";
    EXPECT_EQ(0, settings.GetInt("Environment", "AutoStart", -1));
}

TEST_F(ZmoMeasureProgram, SecondStartOfAnInstanceEndsAndOtherNumbersRunSideBySide)
{
    win::ProcessHandle first = Start({ "-MW" + std::to_string(m_instance) });
    const win::RemoteWindow window = WaitForWindow(ClassName(m_instance), first);
    ASSERT_TRUE(window);

    win::ProcessHandle second = Start({ "-MW" + std::to_string(m_instance) });
    ASSERT_TRUE(second.Wait(kEndTimeoutMs)) << "the second start gives way";
    EXPECT_EQ(window, win::FindWindow(ClassName(m_instance).c_str(), nullptr)) << "the first keeps running";

    win::ProcessHandle other = Start({ "-MW" + std::to_string(m_instance + 1) });
    const win::RemoteWindow otherWindow = WaitForWindow(ClassName(m_instance + 1), other);
    ASSERT_TRUE(otherWindow) << "another number has its own instance";
    EXPECT_FALSE(other.Wait(0));

    win::PostMessage(otherWindow, WM_CLOSE, 0, 0);
    win::PostMessage(window, WM_CLOSE, 0, 0);
    EXPECT_TRUE(other.Wait(kEndTimeoutMs));
    EXPECT_TRUE(first.Wait(kEndTimeoutMs));
}

TEST_F(ZmoMeasureProgram, MonitorInstanceFollowsAMeasuringFirstInstanceAndEndsWithIt)
{
    const std::string number = "-MW" + std::to_string(m_instance);
    win::ProcessHandle first = Start({ number });
    const win::RemoteWindow firstWindow = WaitForWindow(ClassName(m_instance), first);
    ASSERT_TRUE(firstWindow);

    win::ProcessHandle idleMonitor = Start({ number, "-ME" });
    ASSERT_TRUE(idleMonitor.Wait(kEndTimeoutMs)) << "a monitor of an idle first instance ends at once";

    CSharedMemoryBlock block;
    std::string failure;
    ASSERT_TRUE(block.OpenAsMonitor(m_instance, failure)) << failure;
    block.SetStartedWord(1);
    win::ProcessHandle monitor = Start({ number, "-ME" });
    ASSERT_TRUE(WaitForWindow(ClassName(m_instance) + "-2nd", monitor)) << "the monitor follows the measurement";

    block.SetStartedWord(0);
    ASSERT_TRUE(monitor.Wait(kEndTimeoutMs)) << "the monitor ends when the measurement ends";
    EXPECT_TRUE(win::FileExists(zmotest::TestFolder() + "/ZmoMeasure2nd.ini")) << "its own window settings";
    EXPECT_FALSE(win::FileExists(zmotest::TestFolder() + "/ZmoMeasure.ini")) << "a monitor writes no settings";
    block.Close();

    win::PostMessage(firstWindow, WM_CLOSE, 0, 0);
    EXPECT_TRUE(first.Wait(kEndTimeoutMs));
}

TEST_F(ZmoMeasureProgram, ServerProgramBesideItIsStartedWithTheInstanceAndConsoleSwitches)
{
    const std::string server = zmotest::TestFolder() + "/ZmoServer";
    ASSERT_TRUE(win::CopyFile(zmotest::BuildFile(ZMO_SERVER_STAND_IN), server, false));
    ::chmod(server.c_str(), 0755);

    win::ProcessHandle program = Start({ "-MW" + std::to_string(m_instance), "-CON" });
    const win::RemoteWindow window = WaitForWindow(ClassName(m_instance), program);
    ASSERT_TRUE(window);
    const std::string recorded = zmotest::TestFolder() + "/server-arguments.txt";
    for (int i = 0; i < 500 && ReadFileBytes(recorded).empty(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ("-MW" + std::to_string(m_instance) + " -CON", ReadFileBytes(recorded));

    win::PostMessage(window, WM_CLOSE, 0, 0);
    EXPECT_TRUE(program.Wait(kEndTimeoutMs));
}

TEST_F(ZmoMeasureProgram, TerminationSignalIsALogOffThatEndsInOrder)
{
    for (const int signal : { SIGTERM, SIGINT }) {
        win::DeleteFile(zmotest::TestFolder() + "/ZmoMeasure.ini");
        win::DeleteFile(zmotest::TestFolder() + "/Log.txt");
        win::ProcessHandle program = Start({ "-MW" + std::to_string(m_instance) });
        ASSERT_TRUE(WaitForWindow(ClassName(m_instance), program));
        ::kill(program.ProcessId(), signal);
        ASSERT_TRUE(program.Wait(kEndTimeoutMs)) << signal;
        EXPECT_EQ(0u, program.ExitCode());
        EXPECT_NE(Log().find("プログラム終了"), std::string::npos) << signal;
        EXPECT_TRUE(win::FileExists(zmotest::TestFolder() + "/ZmoMeasure.ini")) << signal;
    }
}

// The demo as a newcomer meets it: the seed in the program folder, the
// measurement starts by itself and its data file grows until the log-off.
TEST_F(ZmoMeasureProgram, TheDemoSeedMeasuresByItselfAndEndsWithAWholeFile)
{
    for (const win::FileEntry& entry : win::FindFiles(std::string(zmotest::SourceFile(ZMO_DEMO_SEED)) + "/*"))
        ASSERT_TRUE(win::CopyFile(std::string(zmotest::SourceFile(ZMO_DEMO_SEED)) + "/" + entry.name,
            zmotest::TestFolder() + "/" + entry.name, true));
    const std::string data = std::string(std::getenv("HOME")) + "/ZMDATA";
    win::ProcessHandle program = Start({ "-MW" + std::to_string(m_instance) });
    ASSERT_TRUE(WaitForLogLine("計測開始(手動)"));

    std::string file;
    UINT64 firstSize = 0;
    bool grew = false;
    for (DWORD waited = 0; waited < kStartTimeoutMs && !grew; waited += 50) {
        const std::vector<win::FileEntry> files = win::FindFiles(data + "/*.SBD");
        if (files.size() == 1) {
            file = data + "/" + files[0].name;
            grew = firstSize != 0 && files[0].size > firstSize;
            if (firstSize == 0)
                firstSize = files[0].size;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    ASSERT_TRUE(grew) << "a data file grows in " << data;

    ::kill(program.ProcessId(), SIGTERM);
    ASSERT_TRUE(program.Wait(kEndTimeoutMs));
    EXPECT_EQ(0u, program.ExitCode());
    const std::string log = Log();
    EXPECT_LT(log.find("計測開始(手動)"), log.find("計測終了(強制ログオフ)"));
    EXPECT_LT(log.find("計測終了(強制ログオフ)"), log.find("プログラム終了"));
    CZmDataFile recorded;
    ASSERT_TRUE(recorded.Open(file, CZmDataFile::kModeRead));
    EXPECT_GT(recorded.GetRecordCount(), 0);
    EXPECT_EQ(10, recorded.GetChannelMax());
    win::FileEntry entry;
    ASSERT_TRUE(win::GetFileEntry(file, entry));
    EXPECT_EQ(static_cast<UINT64>(recorded.GetDataOffset())
            + static_cast<UINT64>(recorded.GetRecordCount()) * static_cast<UINT64>(recorded.GetRecordSize()),
        entry.size)
        << "every record whole, nothing behind them";
}

TEST_F(ZmoMeasureProgram, AMonitorInstanceFollowsAMeasurementAndRecordsNothing)
{
    for (const win::FileEntry& entry : win::FindFiles(std::string(zmotest::SourceFile(ZMO_DEMO_SEED)) + "/*"))
        ASSERT_TRUE(win::CopyFile(std::string(zmotest::SourceFile(ZMO_DEMO_SEED)) + "/" + entry.name,
            zmotest::TestFolder() + "/" + entry.name, true));
    const std::string data = std::string(std::getenv("HOME")) + "/ZMDATA";
    const std::string number = "-MW" + std::to_string(m_instance);
    win::ProcessHandle first = Start({ number });
    ASSERT_TRUE(WaitForLogLine("計測開始(手動)"));
    CSharedMemoryBlock block;
    std::string failure;
    ASSERT_TRUE(block.OpenAsMonitor(m_instance, failure)) << failure;
    // The first scan handed over replaces the computed start time with its own.
    for (int i = 0; i < 1000 && block.GetWrittenRecordCount() == 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    ASSERT_GT(block.GetWrittenRecordCount(), 0) << "the first instance records";
    const std::string fileName = block.GetDataFileName();
    const INT64 startTime = block.GetStartTime();

    win::ProcessHandle monitor = Start({ number, "-ME" });
    ASSERT_TRUE(WaitForWindow(ClassName(m_instance) + "-2nd", monitor));
    const int written = block.GetWrittenRecordCount();
    for (int i = 0; i < 200 && block.GetWrittenRecordCount() < written + 10; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_GE(block.GetWrittenRecordCount(), written + 10) << "the first instance records on";
    EXPECT_EQ(1u, win::FindFiles(data + "/*.SBD").size()) << "the monitor records nothing";
    EXPECT_EQ(fileName, block.GetDataFileName());
    EXPECT_EQ(startTime, block.GetStartTime());
    EXPECT_EQ(1, block.GetStartedWord());

    ::kill(first.ProcessId(), SIGTERM);
    ASSERT_TRUE(first.Wait(kEndTimeoutMs));
    EXPECT_TRUE(monitor.Wait(kEndTimeoutMs)) << "the monitor ends with the measurement";
    block.Close();
    EXPECT_EQ(1u, win::FindFiles(data + "/*.SBD").size());
}

constexpr int kUnitDecimals = 4;
constexpr int kUnitChannels = 10;

// A condition of one SMARTDAC+ unit with an analogue input module, on the
// loopback port given, with the unit's login; the program starts it by itself.
void WriteUnitCondition(const std::string& name, int port)
{
    auto* driver = new CSmartDaq;
    driver->SetIPAddress("127.0.0.1");
    driver->SetPort(port);
    driver->SetUserName("user");
    driver->SetUserId("id");
    driver->SetPassword("secret");
    driver->SetInterval(100);
    driver->SetModuleType(0, 1);
    CAllLogger devices;
    devices.AddLogger(driver);
    CConditionInfoAll condition;
    condition.SetFolder(zmotest::TestFolder());
    condition.EnsureCondition();
    CConditionInfo& header = *condition.GetCondition();
    header.Interval = 100;
    header.SaveInterval = 100;
    header.RecorderType = { 18 };
    header.RecorderChannelMax = { kUnitChannels };
    header.RecorderMax = 1;
    condition.SetChannelCounts(kUnitChannels, 0);
    devices.FillConditionChannels(condition, false);
    ASSERT_TRUE(condition.Save(name, nullptr));
    ASSERT_TRUE(devices.SaveLoggerFiles(zmotest::TestFolder(), name));
    IniFile settings;
    settings.SetInt("Environment", "AutoStart", 1);
    settings.SetString("SamplingInfo", "ActiveTitle", name);
    ASSERT_TRUE(settings.SaveAndClear(zmotest::TestFolder() + "/ZmoMeasure.ini", TRUE));
}

// The instrument build connects to the unit of its condition, records what
// the unit sends and closes the line when it stops; a program folder without
// the MX100 and WT libraries leaves those two families out, logged.
TEST_F(ZmoMeasureProgram, TheInstrumentProgramWithoutTheVendorLibrariesRecordsTheValuesASmartDacUnitSends)
{
    zmosim::SmartDacSimConfig config;
    config.Fit(0, "GX90XA-10-U2", kUnitDecimals);
    config.LoginPrompt = 402;
    config.UserName = "user";
    config.UserId = "id";
    config.Password = "secret";
    zmosim::SmartDacSimulator unit(config);
    ASSERT_TRUE(unit.StartTcp());
    WriteUnitCondition("Unit", unit.Port());

    win::ProcessHandle program
        = Start({ "-MW" + std::to_string(m_instance) }, zmotest::BuildFile(ZMO_INSTRUMENT_PROGRAM));
    ASSERT_TRUE(WaitForLogLine("計測開始(手動)")) << Log();
    EXPECT_NE(std::string::npos, Log().find("MX100 読込 エラー DAQMX.DLL load error")) << Log();
    EXPECT_NE(std::string::npos, Log().find("tmctl 読込 エラー")) << Log();
    CSharedMemoryBlock block;
    std::string failure;
    ASSERT_TRUE(block.OpenAsMonitor(m_instance, failure)) << failure;
    for (DWORD waited = 0; waited < kStartTimeoutMs && block.GetWrittenRecordCount() < 20; waited += 20)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_GE(block.GetWrittenRecordCount(), 20) << Log();
    block.Close();
    ::kill(program.ProcessId(), SIGTERM);
    ASSERT_TRUE(program.Wait(kEndTimeoutMs));
    EXPECT_EQ(0u, program.ExitCode());
    EXPECT_TRUE(unit.WaitForLine("CLogout")) << "the stop closes the line";

    const std::vector<win::FileEntry> files = win::FindFiles(DataFolder() + "/*.SBD");
    ASSERT_EQ(1u, files.size());
    CZmDataFile recorded;
    ASSERT_TRUE(recorded.Open(DataFolder() + "/" + files[0].name, CZmDataFile::kModeRead));
    ASSERT_EQ(kUnitChannels, recorded.GetChannelMax());
    ASSERT_GE(recorded.GetRecordCount(), 20);
    const double scale = std::pow(10.0, kUnitDecimals);
    long long previous = -1;
    INT64 previousMs = 0;
    for (int index = 0; index < recorded.GetRecordCount(); ++index) {
        CGetBuffer scan;
        ASSERT_GT(recorded.ReadRecord(index, scan), 0) << index;
        const long long record = std::llround(scan.GetChannelValue(0) * scale) / 1000;
        if (previous >= 0) {
            EXPECT_EQ(previous + 1, record) << "each of the unit's records once, in order";
            EXPECT_EQ(previousMs + 100, scan.GetTimeMs()) << index;
        }
        for (int channel = 0; channel < kUnitChannels; ++channel)
            EXPECT_EQ(zmosim::SmartDacSimUnit::ValueOf(record, channel),
                std::llround(scan.GetChannelValue(channel) * scale))
                << "record " << record << " channel " << channel;
        previous = record;
        previousMs = scan.GetTimeMs();
    }
}

// The unit trickles its FIFO answer a byte now and then mid-run: the
// termination signal still ends the program within 5 s, with the records so
// far whole.
TEST_F(ZmoMeasureProgram, ATerminationSignalEndsTheProgramSoonWhileASmartDacUnitTrickles)
{
    zmosim::SmartDacSimConfig config;
    config.Fit(0, "GX90XA-10-U2", kUnitDecimals);
    config.LoginPrompt = 402;
    config.UserName = "user";
    config.UserId = "id";
    config.Password = "secret";
    zmosim::SmartDacSimulator unit(config);
    ASSERT_TRUE(unit.StartTcp());
    WriteUnitCondition("Unit", unit.Port());
    zmotest::PlaceTmctlLibraries();
    zmotest::PlaceMx100Libraries();

    win::ProcessHandle program
        = Start({ "-MW" + std::to_string(m_instance) }, zmotest::BuildFile(ZMO_INSTRUMENT_PROGRAM));
    ASSERT_TRUE(WaitForLogLine("計測開始(手動)")) << Log();
    CSharedMemoryBlock block;
    std::string failure;
    ASSERT_TRUE(block.OpenAsMonitor(m_instance, failure)) << failure;
    for (DWORD waited = 0; waited < kStartTimeoutMs && block.GetWrittenRecordCount() < 5; waited += 20)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_GE(block.GetWrittenRecordCount(), 5) << Log();
    block.Close();
    const auto fifoReads = [&unit] {
        const std::vector<std::string> lines = unit.Received();
        return std::count_if(
            lines.begin(), lines.end(), [](const std::string& line) { return line.rfind("FFifoCur", 0) == 0; });
    };
    const auto asked = fifoReads();
    unit.TrickleNext("FFifoCur", "", "E", 200);
    for (int waited = 0; waited < 10000 && fifoReads() == asked; waited += 10)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_GT(fifoReads(), asked) << "the reader waits on the trickling answer";

    ::kill(program.ProcessId(), SIGTERM);
    const bool ended = program.Wait(5000);
    if (!ended)
        ::kill(program.ProcessId(), SIGKILL);
    ASSERT_TRUE(ended) << Log();
    EXPECT_EQ(0u, program.ExitCode());
    ExpectWholeRecords(5);
}

} // namespace
