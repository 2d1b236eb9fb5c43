#include "ScriptedDriver.h"
#include "support/SteppedEngineClock.h"
#include "support/TestEnvironment.h"

#include "acquisition/engine/CAllLogger.h"
#include "acquisition/engine/CSamplingThread.h"
#include "acquisition/files/CDataMem.h"
#include "acquisition/files/CZmDataFile.h"
#include "acquisition/record/CGetBuffer.h"
#include "acquisition/record/ScanValues.h"
#include "model/CConditionInfoAll.h"
#include "model/ScanChannels.h"

#include <gtest/gtest.h>

using zmotest::ScriptedDriver;
using zmotest::SteppedEngineClock;

namespace {

constexpr int kHandOverMs = 100;
constexpr int kRecordsPerBlock = 3600;

// One FIFO instrument of one 32-bit channel, which holds the number of the
// scan, measured by an engine and handed over every 100 ms as the frame
// does: into the data store and a data file.
struct RecordedMeasurement {
    explicit RecordedMeasurement(int intervalMs)
        : interval(intervalMs)
        , path(zmotest::TestFolder() + "/catch-up.SBD")
    {
        condition.EnsureCondition();
        condition.SetChannelCounts(1, 0);
        condition.GetChannel(0)->DataType = kScanInt32;
        condition.GetChannel(0)->SetDecimals(0);
        CConditionInfo* header = condition.GetCondition();
        header->Interval = intervalMs;
        header->RecorderMax = 1;
        header->RecorderChannelMax.push_back(1);
        header->RecorderType.push_back(18);
        driver = new ScriptedDriver(true, 1, intervalMs);
        devices.AddLogger(driver);
        engine.SetDeviceList(&devices);
    }
    ~RecordedMeasurement()
    {
        clock.Release();
        engine.Stop();
    }

    bool Start()
    {
        const int recordSize = CGetBuffer(ScanChannelsOf(condition)).GetScanRecordSize();
        return engine.PrepareAcquisition(1, 0, interval, decimals) == 0 && engine.Start() != 0
            && store.Init(kRecordsPerBlock, 1, 0, condition.GetChannelList(), recordSize) == 0
            && file.Open(path, CZmDataFile::kModeCreate, condition.GetCondition(), &condition.GetChannelList());
    }
    // Lets the clock run on and the reader and the worker do what it woke
    // them for.
    bool Run(INT64 milliseconds)
    {
        clock.Step(milliseconds);
        return clock.WaitUntilAsleep(2);
    }
    // What the frame does every 100 ms; false when the count failed.
    bool HandOver()
    {
        const int count = engine.GetNewScanCount();
        if (count <= 0)
            return count == 0;
        scans.clear();
        engine.FetchScans(scans);
        for (CGetBuffer& scan : scans) {
            if (file.AppendRecord(scan, CZmDataFile::kMarkReopened) <= 0)
                return false;
            store.AppendRecord(scan);
        }
        return true;
    }

    int interval;
    std::string path;
    SteppedEngineClock clock { 2026, 12, 15, 12, 0, 0 };
    CConditionInfoAll condition;
    CAllLogger devices;
    ScriptedDriver* driver = nullptr;
    std::vector<int> decimals;
    CSamplingThread engine { &condition };
    CDataMem store;
    CZmDataFile file;
    std::vector<CGetBuffer> scans;
};

} // namespace

TEST(CSamplingThread, AStalledFifoInstrumentsCatchUpReachesTheDataFileWholeAndInOrder)
{
    const struct {
        int interval;
        int burst;
    } cases[] = { { 1000, 3000 }, { 100, CScanHandOver::kFifoCatchUp } };
    for (const auto& c : cases) {
        RecordedMeasurement m(c.interval);
        ASSERT_TRUE(m.Start()) << c.burst;
        // Past the reader's first pause, measuring at the frame's pace.
        for (int step = 0; step < 30; ++step) {
            ASSERT_TRUE(m.Run(kHandOverMs)) << step;
            ASSERT_TRUE(m.HandOver()) << step;
        }
        ASSERT_GT(m.file.GetRecordCount(), 0) << c.burst;

        // The line stalls while the instrument goes on recording; then its
        // reader fetches the whole backlog at once.
        const std::int32_t beforeStall = m.driver->lastSequence;
        ASSERT_TRUE(m.Run(static_cast<INT64>(c.burst) * c.interval)) << c.burst;
        ASSERT_EQ(m.driver->lastSequence - beforeStall, c.burst);
        for (int step = 0; step < 40; ++step) {
            ASSERT_TRUE(m.HandOver()) << c.burst << " " << step;
            ASSERT_TRUE(m.Run(kHandOverMs)) << step;
        }
        m.driver->frozen = true;
        for (int step = 0; step < 10 && m.file.GetRecordCount() < m.driver->lastSequence; ++step) {
            ASSERT_TRUE(m.Run(kHandOverMs)) << step;
            ASSERT_TRUE(m.HandOver()) << step;
        }

        EXPECT_EQ(m.engine.GetScanHandOver().GetDroppedCount(), 0) << c.burst;
        EXPECT_EQ(m.driver->GetDroppedScanCount(), 0) << c.burst;
        const int recorded = m.driver->lastSequence;
        ASSERT_EQ(m.file.GetRecordCount(), recorded) << c.burst;
        EXPECT_EQ(m.store.GetRecordCount(), recorded) << c.burst;
        ASSERT_TRUE(m.file.Close());

        CZmDataFile written;
        ASSERT_TRUE(written.Open(m.path, CZmDataFile::kModeRead));
        ASSERT_EQ(written.GetRecordCount(), recorded);
        CGetBuffer record;
        ASSERT_GT(written.ReadRecord(0, record), 0);
        const INT64 first = record.GetTimeMs();
        for (int index = 0; index < recorded; ++index) {
            ASSERT_GT(written.ReadRecord(index, record), 0) << index;
            ASSERT_EQ(record.GetChannelValue(0), index + 1) << c.burst << " " << index;
            ASSERT_EQ(record.GetTimeMs(), first + static_cast<INT64>(index) * c.interval) << c.burst << " " << index;
        }
    }
}
