// A WT power meter recorded end to end: the instrument build connects to a
// simulated WT1800 of its condition, records three seconds of its items and
// stops; the data file read back holds the meter's values.

#include "MeasureProgramFixture.h"

#include "acquisition/files/CZmDataFile.h"
#include "acquisition/record/CGetBuffer.h"
#include "app/CSharedMemoryBlock.h"
#include "sim/wt/WtSimulator.h"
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

constexpr int kRecords = 3000 / zmosim::kWtRecordedIntervalMs;

int Channels()
{
    return static_cast<int>(zmosim::WtRecordedItems().size());
}

// The update (modulo the four the values repeat in) whose value channel 0 carries, -1 for none.
long UpdateOf(float value)
{
    for (long update = 0; update < 4; ++update) {
        if (zmosim::WtRecordedValue(0, zmosim::WtSentValue(0, update)) == value)
            return update;
    }
    return -1;
}

TEST_F(ZmoMeasureProgram, TheInstrumentProgramRecordsTheItemsOfAWtMeter)
{
    zmosim::WtSimulator meter;
    meter.Meter().Config().modelField = "WT1803-21";
    meter.Meter().Config().options = "G5";
    meter.Meter().SetItemPattern(zmosim::WtOverRangeItem(), zmosim::WtSimMeter::OverRangePattern);
    ASSERT_TRUE(meter.StartTcp());
    std::string failure;
    ASSERT_TRUE(zmosim::WriteWtRecordedCondition(zmotest::TestFolder(), "Meter", meter.Address(), failure)) << failure;
    zmotest::PlaceTmctlLibraries();
    zmotest::PlaceMx100Libraries();

    win::ProcessHandle program = Start({ "-MW" + std::to_string(m_instance) }, ZMO_INSTRUMENT_PROGRAM);
    ASSERT_TRUE(WaitForLogLine("計測開始(手動)")) << Log();
    // Three seconds of records, as the program's shared block counts them.
    CSharedMemoryBlock block;
    ASSERT_TRUE(block.OpenAsMonitor(m_instance, failure)) << failure;
    for (DWORD waited = 0; waited < kStartTimeoutMs && block.GetWrittenRecordCount() < kRecords; waited += 20)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_GE(block.GetWrittenRecordCount(), kRecords) << Log();
    block.Close();
    ::kill(program.ProcessId(), SIGTERM);
    ASSERT_TRUE(program.Wait(kEndTimeoutMs));
    EXPECT_EQ(0u, program.ExitCode());
    const std::string log = Log();
    EXPECT_LT(log.find("計測開始(手動)"), log.find("計測終了(強制ログオフ)")) << log;

    const std::vector<std::string> received = meter.Received();
    for (int n = 0; n < Channels(); ++n) {
        const std::string item = zmosim::WtItemCommand(n);
        EXPECT_NE(received.end(), std::find(received.begin(), received.end(), item)) << item;
    }

    const std::vector<win::FileEntry> files = win::FindFiles(DataFolder() + "/*.SBD");
    ASSERT_EQ(1u, files.size());
    CZmDataFile recorded;
    ASSERT_TRUE(recorded.Open(DataFolder() + "/" + files[0].name, CZmDataFile::kModeRead));
    ASSERT_EQ(Channels(), recorded.GetChannelMax());
    ASSERT_GE(recorded.GetRecordCount(), kRecords);
    INT64 previousMs = 0;
    for (int index = 0; index < recorded.GetRecordCount(); ++index) {
        CGetBuffer scan;
        ASSERT_GT(recorded.ReadRecord(index, scan), 0) << index;
        if (index > 0) {
            EXPECT_EQ(previousMs + zmosim::kWtRecordedIntervalMs, scan.GetTimeMs()) << index;
        }
        previousMs = scan.GetTimeMs();
        const long update = UpdateOf(static_cast<float>(scan.GetChannelValue(0)));
        ASSERT_GE(update, 0) << "record " << index << ": " << scan.GetChannelValue(0);
        for (int n = 1; n < Channels(); ++n)
            EXPECT_FLOAT_EQ(zmosim::WtRecordedValue(n, zmosim::WtSentValue(n, update)),
                static_cast<float>(scan.GetChannelValue(n)))
                << "record " << index << " channel " << n;
    }
}

} // namespace
