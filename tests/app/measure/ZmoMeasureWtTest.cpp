// A WT power meter recorded end to end: the instrument build connects to a
// simulated WT1800 of its condition, records three seconds of its items and
// stops; the data file read back holds the meter's values.

#include "MeasureProgramFixture.h"
#include "support/TestFiles.h"

#include "acquisition/files/CZmDataFile.h"
#include "acquisition/record/CGetBuffer.h"
#include "app/CSharedMemoryBlock.h"
#include "sim/wt/WtSimulator.h"
#include "sim/wt/recorded/WtRecordComparison.h"
#include "sim/wt/recorded/WtRecordedMeter.h"
#include "support/TmctlTestLibraries.h"
#include "support/Mx100TestLibraries.h"
#include "win/io/FileSystem.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <string>
#include <thread>
#include <vector>

namespace {

using zmotest::kEndTimeoutMs;
using zmotest::kStartTimeoutMs;
using zmotest::ZmoMeasureProgram;

constexpr int kWtRecords = 3000 / zmosim::kWtRecordedIntervalMs;

int Channels()
{
    return static_cast<int>(zmosim::WtRecordedItems().size());
}

std::vector<std::string> LogLines(const std::string& log)
{
    std::vector<std::string> lines;
    for (std::size_t start = 0, end; (end = log.find('\n', start)) != std::string::npos; start = end + 1)
        lines.push_back(log.substr(start, end - start));
    return lines;
}

TEST_F(ZmoMeasureProgram, TheInstrumentProgramRecordsTheItemsOfAWtMeter)
{
    zmosim::WtSimulator meter;
    meter.Meter().Config().modelField = "WT1803-21";
    meter.Meter().Config().options = "G5";
    meter.Meter().SetItemPattern(zmosim::WtOverRangeItem(), zmosim::WtSimMeter::OverRangePattern);
    const std::string meterLog = zmotest::TestFolder() + "/meter.log";
    ASSERT_TRUE(meter.LogToFile(meterLog));
    ASSERT_TRUE(meter.StartTcp());
    std::string failure;
    ASSERT_TRUE(zmosim::WriteWtRecordedCondition(zmotest::TestFolder(), "Meter", meter.Address(), failure)) << failure;
    zmotest::PlaceTmctlLibraries();
    zmotest::PlaceMx100Libraries();

    win::ProcessHandle program
        = Start({ "-MW" + std::to_string(m_instance) }, zmotest::BuildFile(ZMO_INSTRUMENT_PROGRAM));
    ASSERT_TRUE(WaitForLogLine("計測開始(手動)")) << Log();
    // Three seconds of records, as the program's shared block counts them.
    CSharedMemoryBlock block;
    ASSERT_TRUE(block.OpenAsMonitor(m_instance, failure)) << failure;
    for (DWORD waited = 0; waited < kStartTimeoutMs && block.GetWrittenRecordCount() < kWtRecords; waited += 20)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_GE(block.GetWrittenRecordCount(), kWtRecords) << Log();
    block.Close();
    ::kill(program.ProcessId(), SIGTERM);
    ASSERT_TRUE(program.Wait(kEndTimeoutMs));
    EXPECT_EQ(0u, program.ExitCode());
    // The stop is the measurement's last line; only the program's own end follows it.
    const std::vector<std::string> lines = LogLines(Log());
    ASSERT_GE(lines.size(), 2u) << Log();
    EXPECT_TRUE(lines[lines.size() - 2].ends_with("計測終了(強制ログオフ)\r")) << Log();
    EXPECT_TRUE(lines.back().ends_with("プログラム終了\r")) << Log();

    const std::vector<win::FileEntry> files = win::FindFiles(DataFolder() + "/*.SBD");
    ASSERT_EQ(1u, files.size());
    CZmDataFile recorded;
    ASSERT_TRUE(recorded.Open(DataFolder() + "/" + files[0].name, CZmDataFile::kModeRead));
    ASSERT_EQ(Channels(), recorded.GetChannelMax());
    ASSERT_GE(recorded.GetRecordCount(), kWtRecords);
    INT64 previousMs = 0;
    for (int index = 0; index < recorded.GetRecordCount(); ++index) {
        CGetBuffer scan;
        ASSERT_GT(recorded.ReadRecord(index, scan), 0) << index;
        if (index > 0) {
            EXPECT_EQ(previousMs + zmosim::kWtRecordedIntervalMs, scan.GetTimeMs()) << index;
        }
        previousMs = scan.GetTimeMs();
    }
    meter.Stop();
    std::vector<std::string> report;
    const bool matched = zmosim::CompareWtRecords(DataFolder() + "/" + files[0].name, meterLog, report);
    EXPECT_TRUE(matched) << testing::PrintToString(report);
}

// The meter stops answering its value queries mid-run: the termination
// signal still ends the program within 5 s, with the records so far whole.
TEST_F(ZmoMeasureProgram, ATerminationSignalEndsTheProgramSoonWhileAWtMeterNeverAnswers)
{
    zmosim::WtSimulator meter;
    meter.Meter().Config().modelField = "WT1803-21";
    meter.Meter().Config().options = "G5";
    ASSERT_TRUE(meter.StartTcp());
    std::string failure;
    ASSERT_TRUE(zmosim::WriteWtRecordedCondition(zmotest::TestFolder(), "Meter", meter.Address(), failure)) << failure;
    zmotest::PlaceTmctlLibraries();
    zmotest::PlaceMx100Libraries();

    win::ProcessHandle program
        = Start({ "-MW" + std::to_string(m_instance) }, zmotest::BuildFile(ZMO_INSTRUMENT_PROGRAM));
    ASSERT_TRUE(WaitForLogLine("計測開始(手動)")) << Log();
    CSharedMemoryBlock block;
    ASSERT_TRUE(block.OpenAsMonitor(m_instance, failure)) << failure;
    for (DWORD waited = 0; waited < kStartTimeoutMs && block.GetWrittenRecordCount() < 2; waited += 20)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_GE(block.GetWrittenRecordCount(), 2) << Log();
    block.Close();
    const auto valueQueries = [&meter] {
        const std::vector<std::string> lines = meter.Received();
        return std::count_if(lines.begin(), lines.end(), [](const std::string& line) {
            return line.find("VAL?") != std::string::npos || line.find(":MEAS:BIN?") != std::string::npos;
        });
    };
    const auto asked = valueQueries();
    for (const char* prefix : { ":NUM:VAL?", ":MEAS:BIN?", ":MEAS:NORM:VAL?" })
        meter.StallNext(prefix);
    for (int waited = 0; waited < 10000 && valueQueries() == asked; waited += 10)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_GT(valueQueries(), asked) << "the reader waits on the unanswered query";

    ::kill(program.ProcessId(), SIGTERM);
    const bool ended = program.Wait(5000);
    if (!ended)
        ::kill(program.ProcessId(), SIGKILL);
    ASSERT_TRUE(ended) << Log();
    EXPECT_EQ(0u, program.ExitCode());
    ExpectWholeRecords(2);
    meter.Stop();
}

} // namespace
