// A WT power meter recorded end to end: the instrument build connects to a
// simulated WT1800 of its condition, records three seconds of its items and
// stops; the data file read back holds the meter's values.

#include "MeasureProgramFixture.h"

#include "acquisition/engine/CAllLogger.h"
#include "acquisition/files/CZmDataFile.h"
#include "acquisition/record/CGetBuffer.h"
#include "app/CSharedMemoryBlock.h"
#include "core/IniFile.h"
#include "drivers/wt/CWtSeries.h"
#include "model/CConditionInfo.h"
#include "model/CConditionInfoAll.h"
#include "sim/wt/WtSimulator.h"
#include "support/TmctlTestLibraries.h"
#include "support/Mx100TestLibraries.h"
#include "win/io/FileSystem.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <limits>
#include <string>
#include <thread>
#include <vector>

namespace {

using zmotest::kEndTimeoutMs;
using zmotest::kStartTimeoutMs;
using zmotest::ZmoMeasureProgram;

constexpr int kIntervalMs = 100;
constexpr int kRecords = 3000 / kIntervalMs;
constexpr std::uint32_t kOverRange = 0x7E94F56A;

struct MeterItem {
    const char* function;
    const char* element;
    const char* order;
    const char* prefix;
    bool overRange;
};

const MeterItem kItems[] = {
    { "URMS", "1", "", "", false }, { "IRMS", "1", "", "", false }, { "P", "1", "", "", false },
    { "URMS", "2", "", "", false }, { "IRMS", "2", "", "", false }, { "P", "2", "", "", false },
    { "URMS", "3", "", "", false }, { "IRMS", "3", "", "", false }, { "P", "3", "", "", false },
    { "P", "SIGMA", "", "", false },
    { "UK", "1", "1", "", false }, { "UK", "1", "3", "", false }, { "UK", "1", "5", "", false },
    { "IK", "1", "1", "", false }, { "IK", "1", "3", "", false }, { "IK", "1", "5", "", false },
    { "P", "1", "", "k", false },
    { "IRMS", "3", "", "", true },
};
constexpr int kChannels = static_cast<int>(std::size(kItems));

// The value channel n records in the meter's update u.
float Expected(int n, long update)
{
    const MeterItem& item = kItems[n];
    if (item.overRange)
        return std::numeric_limits<float>::infinity();
    const float value
        = zmosim::WtSimMeter::ValueOf(item.function, std::atoi(item.element), std::atoi(item.order), update);
    return *item.prefix == 'k' ? value * 0.001f : value;
}

// A condition of one WT1800 on the simulator, with the unit's settings sent
// at the start; the program starts measuring by itself.
void WriteMeterCondition(const std::string& name, const std::string& address)
{
    auto* driver = new CWtSeries;
    driver->Context().CommType = WtSeriesContext::kEthernet;
    driver->SetIPAddress(address);
    driver->SetInterval(kIntervalMs);
    driver->SetEquipment("WT1800");
    driver->SetNumOfElement(3);
    driver->SetWiring("P3W4", false);
    driver->GetHarmInfo().Enable = true;
    driver->SetNumOfItem(kChannels);
    for (int n = 0; n < kChannels; ++n) {
        auto* record = static_cast<CWtSeriesRangeInfo*>(driver->GetRangeInfo(n));
        record->Function = kItems[n].function;
        record->Element = kItems[n].element;
        record->Order = kItems[n].order;
        record->UnitPrefix = kItems[n].prefix;
    }
    CAllLogger devices;
    devices.AddLogger(driver);
    CConditionInfoAll condition;
    condition.SetFolder(zmotest::TestFolder());
    condition.EnsureCondition();
    CConditionInfo& header = *condition.GetCondition();
    header.Interval = kIntervalMs;
    header.SaveInterval = kIntervalMs;
    header.RecorderType = { 12 };
    header.RecorderChannelMax = { kChannels };
    header.RecorderMax = 1;
    header.SendRangeInfo = 1;
    condition.SetChannelCounts(kChannels, 0);
    devices.FillConditionChannels(condition, false);
    ASSERT_TRUE(condition.Save(name, nullptr));
    ASSERT_TRUE(devices.SaveLoggerFiles(zmotest::TestFolder(), name));
    IniFile settings;
    settings.SetInt("Environment", "AutoStart", 1);
    settings.SetString("SamplingInfo", "ActiveTitle", name);
    ASSERT_TRUE(settings.SaveAndClear(zmotest::TestFolder() + "/ZmoMeasure.ini", TRUE));
}

// The update (modulo the four the values repeat in) whose value channel 0 carries, -1 for none.
long UpdateOf(float value)
{
    for (long update = 0; update < 4; ++update) {
        if (Expected(0, update) == value)
            return update;
    }
    return -1;
}

TEST_F(ZmoMeasureProgram, TheInstrumentProgramRecordsTheItemsOfAWtMeter)
{
    zmosim::WtSimulator meter;
    meter.Meter().Config().modelField = "WT1803-21";
    meter.Meter().Config().options = "G5";
    meter.Meter().SetItemPattern(kChannels, kOverRange);
    ASSERT_TRUE(meter.StartTcp());
    WriteMeterCondition("Meter", meter.Address());
    zmotest::PlaceTmctlLibraries();
    zmotest::PlaceMx100Libraries();

    win::ProcessHandle program = Start({ "-MW" + std::to_string(m_instance) }, ZMO_INSTRUMENT_PROGRAM);
    ASSERT_TRUE(WaitForLogLine("計測開始(手動)")) << Log();
    // Three seconds of records, as the program's shared block counts them.
    CSharedMemoryBlock block;
    std::string failure;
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
    for (int n = 0; n < kChannels; ++n) {
        std::string item = std::string(":NUM:ITEM") + std::to_string(n + 1) + " " + kItems[n].function + ","
            + kItems[n].element;
        if (*kItems[n].order != '\0')
            item += std::string(",") + kItems[n].order;
        EXPECT_NE(received.end(), std::find(received.begin(), received.end(), item)) << item;
    }

    const std::vector<win::FileEntry> files = win::FindFiles(DataFolder() + "/*.SBD");
    ASSERT_EQ(1u, files.size());
    CZmDataFile recorded;
    ASSERT_TRUE(recorded.Open(DataFolder() + "/" + files[0].name, CZmDataFile::kModeRead));
    ASSERT_EQ(kChannels, recorded.GetChannelMax());
    ASSERT_GE(recorded.GetRecordCount(), kRecords);
    INT64 previousMs = 0;
    for (int index = 0; index < recorded.GetRecordCount(); ++index) {
        CGetBuffer scan;
        ASSERT_GT(recorded.ReadRecord(index, scan), 0) << index;
        if (index > 0) {
            EXPECT_EQ(previousMs + kIntervalMs, scan.GetTimeMs()) << index;
        }
        previousMs = scan.GetTimeMs();
        const long update = UpdateOf(static_cast<float>(scan.GetChannelValue(0)));
        ASSERT_GE(update, 0) << "record " << index << ": " << scan.GetChannelValue(0);
        for (int n = 1; n < kChannels; ++n)
            EXPECT_FLOAT_EQ(Expected(n, update), static_cast<float>(scan.GetChannelValue(n)))
                << "record " << index << " channel " << n;
    }
}

} // namespace
