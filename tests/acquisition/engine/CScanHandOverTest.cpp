#include "model/ScanChannels.h"
#include "support/TestEnvironment.h"

#include "acquisition/engine/CScanHandOver.h"
#include "acquisition/engine/CScanHandOverHost.h"
#include "acquisition/files/CZmDataFile.h"
#include "acquisition/files/ShmRecordRing.h"
#include "acquisition/record/CGetBuffer.h"
#include "acquisition/record/ScanValues.h"
#include "app/CSharedMemoryBlock.h"
#include "model/CConditionInfoAll.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

// Rings of FIFO instruments given by their channels' data types, as a
// started measurement leaves them; the condition lists the channels in
// instrument order with 0 decimals.
struct HandOver {
    HandOver(const std::vector<std::vector<int>>& instruments, int intervalMs, int lost = -1)
    {
        condition.EnsureCondition();
        int total = 0;
        for (const auto& types : instruments)
            total += static_cast<int>(types.size());
        condition.SetChannelCounts(total, 0);
        rings.Reset(static_cast<int>(instruments.size()), intervalMs);
        int position = 0;
        for (std::size_t index = 0; index < instruments.size(); ++index) {
            const int instrument = static_cast<int>(index);
            rings.SetChannels(instrument, static_cast<int>(instruments[index].size()));
            rings.SetReferenceEligible(instrument, true);
            rings.SetLost(instrument, instrument == lost);
            for (int type : instruments[index]) {
                condition.GetChannel(position)->DataType = type;
                condition.GetChannel(position)->SetDecimals(0);
                ++position;
            }
        }
        rings.SetReference(rings.FirstUsable(true));
        rings.Begin();
    }

    // Scans numbered on from the instrument's last one, the number as the
    // first 32-bit value and as the seconds.
    void Buffer(int index, int count)
    {
        LOGGER_SAMPLE sample;
        sample.Clear();
        for (int n = 0; n < count; ++n) {
            const std::int32_t number = ++numbers[index];
            sample.time = 1'800'000'000 + number;
            sample.WriteValue(0, number);
            Push(index, sample);
        }
    }
    void Push(int index, const LOGGER_SAMPLE& sample)
    {
        rings.Append(index, sample);
        if (index == rings.GetReference())
            rings.CountScan();
    }
    std::vector<CGetBuffer> Fetch()
    {
        std::vector<CGetBuffer> scans;
        rings.FetchScans(scans);
        return scans;
    }

    CConditionInfoAll condition;
    CScanHandOver rings { &condition };
    std::int32_t numbers[CScanHandOver::kMaxDevices] = {};
};

} // namespace

TEST(CScanHandOver, TheFirstCountTrimsTheLaterInstrumentsToTheReferenceUpToOneSecond)
{
    const struct {
        int interval;
        int secondBuffered;
        int secondFirstNumber;
    } cases[] = { { 1000, 5, 3 }, { 100, 5, 3 }, { 2000, 7, 1 } };
    for (const auto& c : cases) {
        HandOver h({ { kScanInt32 }, { kScanInt32 } }, c.interval);
        h.Buffer(0, 5);
        h.Buffer(1, 7);
        EXPECT_EQ(h.rings.GetNewScanCount(), 5) << c.interval;
        EXPECT_EQ(h.rings.Buffered(1), c.secondBuffered) << c.interval;
        const std::vector<CGetBuffer> scans = h.Fetch();
        ASSERT_EQ(scans.size(), 5u) << c.interval;
        EXPECT_EQ(scans[0].GetChannelValue(0), 1.0);
        EXPECT_EQ(scans[0].GetChannelValue(1), c.secondFirstNumber) << c.interval;
        EXPECT_EQ(scans[4].GetChannelValue(1), c.secondFirstNumber + 4) << c.interval;
        EXPECT_EQ(scans[4].GetTime(), 1'800'000'005);
    }
}

TEST(CScanHandOver, OneInstrumentsBacklogIsNeverCheckedForLatenessAndIsHandedOverInBoundedBatches)
{
    HandOver h({ { kScanInt32 } }, 1000);
    EXPECT_EQ(h.rings.GetNewScanCount(), 0);
    const int backlog = 2 * CScanHandOver::kHandOverLimit + 7;
    ASSERT_GT(backlog, CScanHandOver::kLateLimitSlow);
    h.Buffer(0, backlog);
    std::int32_t expected = 1;
    for (int left = backlog; left > 0;) {
        ASSERT_EQ(h.rings.GetNewScanCount(), left);
        const std::vector<CGetBuffer> scans = h.Fetch();
        ASSERT_EQ(static_cast<int>(scans.size()), std::min(left, CScanHandOver::kHandOverLimit));
        for (const CGetBuffer& scan : scans) {
            ASSERT_EQ(scan.GetChannelValue(0), expected);
            ASSERT_EQ(scan.GetTime(), 1'800'000'000 + expected);
            ++expected;
        }
        left -= static_cast<int>(scans.size());
    }
    EXPECT_EQ(h.rings.GetNewScanCount(), 0);
    EXPECT_EQ(h.rings.GetDroppedCount(), 0);
}

TEST(CScanHandOver, AReferenceBacklogAboveTheLateLimitFailsTheCount)
{
    const struct {
        int interval;
        int limit;
    } cases[] = { { 100, 6000 }, { 1000, 600 } };
    for (const auto& c : cases) {
        HandOver h({ { kScanInt32 }, { kScanInt32 } }, c.interval);
        h.Buffer(0, 1);
        h.Buffer(1, 1);
        EXPECT_EQ(h.rings.GetNewScanCount(), 1) << c.interval;
        h.Buffer(0, c.limit - 1);
        EXPECT_EQ(h.rings.GetNewScanCount(), 1) << c.interval;
        h.Buffer(0, 1);
        EXPECT_EQ(h.rings.GetNewScanCount(), -1) << c.interval;
    }
}

TEST(CScanHandOver, AnInstrumentAheadOfTheReferenceForTenCountsHasOneScanSkipped)
{
    for (const BYTE noDriftCorrection : { 0, 1 }) {
        HandOver h({ { kScanInt32 }, { kScanInt32 } }, 1000);
        h.rings.SetNoDriftCorrection(noDriftCorrection);
        h.Buffer(0, 1);
        h.Buffer(1, 1);
        EXPECT_EQ(h.rings.GetNewScanCount(), 1);
        h.Buffer(1, 1);
        std::vector<double> handed;
        for (int count = 1; count < 10; ++count) {
            EXPECT_EQ(h.rings.GetNewScanCount(), 1);
            for (const CGetBuffer& scan : h.Fetch())
                handed.push_back(scan.GetChannelValue(1));
            h.Buffer(0, 1);
            h.Buffer(1, 1);
        }
        EXPECT_EQ(h.rings.GetNewScanCount(), 1);
        testing::internal::CaptureStdout();
        const std::vector<CGetBuffer> scans = h.Fetch();
        const std::string console = testing::internal::GetCapturedStdout();
        ASSERT_EQ(scans.size(), 1u);
        EXPECT_EQ(handed, (std::vector<double> { 1, 2, 3, 4, 5, 6, 7, 8, 9 }));
        EXPECT_EQ(scans[0].GetChannelValue(1), 10.0);
        if (noDriftCorrection == 0) {
            EXPECT_EQ(h.rings.Buffered(1), 0);
            EXPECT_EQ(console, "\nErase 1  2027/01/15 17:00:11.000\n");
        } else {
            EXPECT_EQ(h.rings.Buffered(1), 1);
            EXPECT_TRUE(console.empty());
        }
    }
}

// The instrument's states of every level become the flags as they are; the
// status byte marks the levels whose state is 1 to 8, for a channel in alarm
// on no level, on some and on all.
TEST(CScanHandOver, AlarmStatesBecomeTheFlagsAndTheLevelsInAlarmTheStatusByte)
{
    const struct {
        BYTE states[8];
        BYTE mask;
    } cases[] = {
        { { 0, 0, 0, 0, 0, 0, 0, 0 }, 0x00 },
        { { 1, 0, 8, 9, 0, 255, 2, 0 }, 0x45 },
        { { 0, 0, 0, 0, 0, 0, 0, 9 }, 0x00 },
        { { 8, 7, 6, 5, 4, 3, 2, 1 }, 0xFF },
    };
    const int count = static_cast<int>(std::size(cases));
    HandOver h({ std::vector<int>(count, kScanWithStatus + kScanInt16) }, 1000);
    LOGGER_SAMPLE sample;
    sample.Clear();
    for (int channel = 0; channel < count; ++channel)
        for (int level = 0; level < 8; ++level)
            sample.SetAlarmState(channel, level, cases[channel].states[level]);
    h.Push(0, sample);
    ASSERT_EQ(h.rings.GetNewScanCount(), 1);
    std::vector<CGetBuffer> scans = h.Fetch();
    ASSERT_EQ(scans.size(), 1u);
    for (int channel = 0; channel < count; ++channel) {
        for (int level = 0; level < 8; ++level)
            EXPECT_EQ(scans[0].GetChannelFlag(channel, level), cases[channel].states[level]) << channel << level;
        ASSERT_NE(scans[0].GetChannelStatusByte(channel), nullptr);
        EXPECT_EQ(*scans[0].GetChannelStatusByte(channel), cases[channel].mask) << channel;
    }
}

TEST(CScanHandOver, ALostInstrumentsPositionsAreMarkedWhileTheOthersValuesContinue)
{
    HandOver h({ { kScanInt16, kScanInt32, kScanBit, kScanBit }, { kScanInt16, kScanInt32, kScanFloat, 30 } }, 1000, 1);
    LOGGER_SAMPLE sample;
    sample.Clear();
    sample.time = 1'800'000'000;
    sample.WriteValue<std::int16_t>(0, 123);
    sample.WriteValue<std::int32_t>(2, 45678);
    sample.WriteValue<std::uint16_t>(6, 0b10);
    sample.SetAlarmState(1, 2, 1);
    h.Push(0, sample);
    ASSERT_EQ(h.rings.GetNewScanCount(), 1);
    std::vector<CGetBuffer> scans = h.Fetch();
    ASSERT_EQ(scans.size(), 1u);
    CGetBuffer& scan = scans[0];
    EXPECT_EQ(scan.GetChannelValue(0), 123.0);
    EXPECT_EQ(scan.GetChannelValue(1), 45678.0);
    EXPECT_EQ(scan.GetChannelValue(2), 0.0);
    EXPECT_EQ(scan.GetChannelValue(3), 1.0);
    EXPECT_EQ(scan.GetChannelFlag(1, 2), 1);
    EXPECT_EQ(scan.GetChannelFlag(1, 1), 0);

    EXPECT_EQ(scan.GetChannelValue(4), 0x7FFF);
    EXPECT_EQ(scan.GetChannelValue(5), 0x7FFF7FFF);
    EXPECT_TRUE(std::isinf(scan.GetChannelValue(6)));
    EXPECT_EQ(scan.GetChannelValue(7), 0x7FFF);
    ASSERT_NE(scan.GetChannelStatusByte(7), nullptr);
    EXPECT_EQ(*scan.GetChannelStatusByte(7), 0xFF);
    for (int position = 4; position < 8; ++position)
        for (int level = 0; level < CGetBuffer::kFlagsPerChannel; ++level)
            EXPECT_EQ(scan.GetChannelFlag(position, level), 1) << position << " " << level;
}

// A scan that stands for a read the instrument did not answer is recorded as
// a lost instrument's would be, and the next read is recorded again.
TEST(CScanHandOver, AScanMarkedAsNoDataIsPlacedAsALostInstrumentsAndTheNextReadAsItsValues)
{
    HandOver h({ { kScanInt16 }, { kScanInt16, kScanInt32, kScanBit } }, 1000);
    LOGGER_SAMPLE sample;
    for (int n = 0; n < 3; ++n) {
        sample.Clear();
        sample.time = 1'800'000'000 + n;
        h.Push(0, sample);
        sample.WriteValue<std::int16_t>(0, 321);
        sample.WriteValue<std::int32_t>(2, 98765);
        sample.WriteValue<std::uint16_t>(6, 1);
        if (n == 1)
            sample.MarkNoData();
        h.Push(1, sample);
    }
    const std::vector<CGetBuffer> scans = h.Fetch();
    ASSERT_EQ(scans.size(), 3u);
    for (int n : { 0, 2 }) {
        EXPECT_EQ(scans[n].GetChannelValue(1), 321.0) << n;
        EXPECT_EQ(scans[n].GetChannelValue(2), 98765.0) << n;
        EXPECT_EQ(scans[n].GetChannelValue(3), 1.0) << n;
        EXPECT_EQ(scans[n].GetChannelFlag(1, 0), 0) << n;
    }
    EXPECT_EQ(scans[1].GetChannelValue(1), 0x7FFF);
    EXPECT_NE(scans[1].GetChannelStatus(1), kStatusOrdinary);
    EXPECT_EQ(scans[1].GetChannelValue(2), 0x7FFF7FFF);
    EXPECT_EQ(scans[1].GetChannelValue(3), 0.0);
    for (int position = 1; position < 4; ++position)
        EXPECT_EQ(scans[1].GetChannelFlag(position, 0), 1) << position;
}

// The data file keeps a scan's values, not its flags: a controller's scan
// without a read reads back from the file as no reading by its word values,
// whether its bits share a word or each take their own.
TEST(CScanHandOver, AScanWithoutAReadIsRecordedWithTheInvalidMarkerInEveryWordChannel)
{
    for (const int bitType : { kScanBit, kScanInt8 }) {
        HandOver h({ { kScanInt16, kScanInt16, bitType, bitType } }, 100);
        LOGGER_SAMPLE sample;
        for (int n = 0; n < 3; ++n) {
            sample.Clear();
            sample.time = 1'800'000'000 + n;
            sample.WriteValue<std::int16_t>(0, static_cast<std::int16_t>(100 + n));
            sample.WriteValue<std::int16_t>(2, 42);
            sample.WriteValue<std::uint16_t>(4, 1);
            if (n == 1)
                sample.MarkNoData();
            h.Push(0, sample);
        }
        std::vector<CGetBuffer> scans = h.Fetch();
        ASSERT_EQ(scans.size(), 3u);
        const std::string path = zmotest::TestFolder() + "/controller" + std::to_string(bitType) + ".SBD";
        CZmDataFile file;
        ASSERT_TRUE(file.Open(path, CZmDataFile::kModeCreate, h.condition.GetCondition(), &h.condition.GetChannelList()));
        for (CGetBuffer& scan : scans)
            ASSERT_GT(file.AppendRecord(scan, 0), 0);
        file.Close();

        ASSERT_TRUE(file.Open(path, CZmDataFile::kModeRead));
        ASSERT_EQ(file.GetRecordCount(), 3);
        std::vector<CGetBuffer> recorded(3);
        for (int n = 0; n < 3; ++n)
            ASSERT_GT(file.ReadRecord(n, recorded[n]), 0) << bitType << " " << n;
        for (int n : { 0, 2 }) {
            EXPECT_EQ(recorded[n].GetChannelValue(0), 100.0 + n) << bitType << " " << n;
            EXPECT_EQ(recorded[n].GetChannelValue(1), 42.0) << bitType << " " << n;
            EXPECT_EQ(recorded[n].GetChannelValue(2), 1.0) << bitType << " " << n;
            for (int channel = 0; channel < 2; ++channel)
                EXPECT_EQ(recorded[n].GetChannelStatus(channel), kStatusOrdinary) << bitType << " " << n;
        }
        for (int channel = 0; channel < 2; ++channel) {
            EXPECT_EQ(recorded[1].GetChannelValue(channel), 0x7FFF) << bitType << " " << channel;
            EXPECT_EQ(recorded[1].GetChannelStatus(channel), kStatusOver) << bitType << " " << channel;
            EXPECT_EQ(recorded[1].GetChannelFlag(channel, 0), 0) << "flags are not recorded";
        }
    }
}

TEST(CScanHandOver, CountsFromTheInstrumentStayInsideItsOwnPositions)
{
    HandOver h({ { kScanInt16, kScanInt16 }, { kScanInt16 } }, 1000);
    LOGGER_SAMPLE sample;
    sample.Clear();
    sample.count16 = 2000;
    for (int n = 0; n < 2000; ++n)
        sample.WriteValue<std::int16_t>(n * 2, static_cast<std::int16_t>(n + 1));
    h.Push(0, sample);
    sample.count16 = 1;
    sample.WriteValue<std::int16_t>(0, 77);
    h.Push(1, sample);
    ASSERT_EQ(h.rings.GetNewScanCount(), 1);
    const std::vector<CGetBuffer> scans = h.Fetch();
    ASSERT_EQ(scans.size(), 1u);
    EXPECT_EQ(scans[0].GetChannelValue(0), 1.0);
    EXPECT_EQ(scans[0].GetChannelValue(1), 2.0);
    EXPECT_EQ(scans[0].GetChannelValue(2), 77.0);
}

namespace {

// Notes what the hand-over asks of its owner and keeps the hand-over's own
// correction and placing.
struct RecordingHost : CScanHandOverHost {
    void AlignDeviceScan(int count, int index, LOGGER_SAMPLE& work) override
    {
        calls.push_back("align " + std::to_string(index) + " of " + std::to_string(count));
        rings->AlignDeviceScan(count, index, work);
    }
    void PlaceDeviceValues(int index, int& position, CGetBuffer& scan, const LOGGER_SAMPLE& work) override
    {
        calls.push_back("place " + std::to_string(index));
        rings->PlaceDeviceValues(index, position, scan, work);
    }
    void OnScanFetched(CGetBuffer& scan) override
    {
        calls.push_back("fetched " + std::to_string(scan.GetTime() - 1'800'000'000));
    }
    CScanHandOver* rings = nullptr;
    std::vector<std::string> calls;
};

} // namespace

TEST(CScanHandOver, OnlyTheFirstScanOfAHandOverIsAlignedAndTheOwnerSeesEveryScan)
{
    CConditionInfoAll condition;
    condition.EnsureCondition();
    condition.SetChannelCounts(2, 0);
    RecordingHost host;
    CScanHandOver rings(&condition, &host);
    host.rings = &rings;
    rings.Reset(2, 1000);
    for (int index = 0; index < 2; ++index)
        rings.SetChannels(index, 1);
    rings.Begin();
    LOGGER_SAMPLE sample;
    sample.Clear();
    for (int n = 1; n <= 2; ++n) {
        sample.time = 1'800'000'000 + n;
        rings.Append(0, sample);
        rings.Append(1, sample);
        rings.CountScan();
    }
    ASSERT_EQ(rings.GetNewScanCount(), 2);
    std::vector<CGetBuffer> scans;
    ASSERT_EQ(rings.FetchScans(scans), 2);
    EXPECT_EQ(host.calls,
        (std::vector<std::string> {
            "align 0 of 2", "place 0", "align 1 of 2", "place 1", "fetched 1", "place 0", "place 1", "fetched 2" }));
    EXPECT_EQ(rings.Buffered(0) + rings.Buffered(1), 0);
}

TEST(CScanHandOver, AMonitorInstanceFollowsTheFirstInstancesRing)
{
    CConditionInfoAll condition;
    condition.EnsureCondition();
    condition.SetChannelCounts(2, 0);
    for (int channel = 0; channel < 2; ++channel) {
        condition.GetChannel(channel)->DataType = kScanInt32;
        condition.GetChannel(channel)->SetDecimals(0);
    }
    CGetBuffer published(ScanChannelsOf(condition));
    CSharedMemoryBlock block;
    std::string failure;
    ASSERT_TRUE(block.Create(zmotest::UniqueInstanceNumber(3), "", "", "", failure)) << failure;
    block.WriteMeasurementLayout(1'800'000'000, 2, 0, published.GetScanRecordSize());

    CScanHandOver monitor(&condition);
    monitor.SetSharedMemory(&block);
    monitor.FollowSharedRing();
    EXPECT_EQ(monitor.MonitorNewScanCount(), 0);

    const int publishedCount = CScanHandOver::kHandOverLimit + 3;
    for (int n = 1; n <= publishedCount; ++n) {
        published.SetTime(1'800'000'000 + n, 0);
        published.SetChannelValue(0, n);
        published.SetChannelValue(1, 10 * n);
        ASSERT_TRUE(ShmAppendRecord(&block, published));
    }
    EXPECT_EQ(monitor.MonitorNewScanCount(), publishedCount);
    std::vector<CGetBuffer> scans;
    ASSERT_EQ(monitor.FetchMonitorScans(scans), CScanHandOver::kHandOverLimit) << "one hand-over at a time";
    EXPECT_EQ(scans[0].GetChannelValue(0), 1.0);
    EXPECT_EQ(monitor.MonitorNewScanCount(), 3);
    scans.clear();
    ASSERT_EQ(monitor.FetchMonitorScans(scans), 3);
    EXPECT_EQ(scans[2].GetChannelValue(0), publishedCount);
    EXPECT_EQ(scans[2].GetChannelValue(1), 10.0 * publishedCount);
    EXPECT_EQ(scans[2].GetTime(), 1'800'000'000 + publishedCount);
    EXPECT_EQ(monitor.MonitorNewScanCount(), 0) << "every record is taken once";
    EXPECT_EQ(monitor.GetScanCount(), publishedCount);
}

TEST(CScanHandOver, ASingleAlignedScanAveragesAnInstrumentBehindTheReference)
{
    HandOver h({ { kScanInt32 }, { kScanInt32 } }, 1000);
    CGetBuffer scan;
    EXPECT_FALSE(h.rings.FetchAlignedScan(scan)) << "no scan counted yet";
    h.Buffer(0, 1);
    h.Buffer(1, 1);
    EXPECT_EQ(h.rings.GetNewScanCount(), 1);
    ASSERT_EQ(h.Fetch().size(), 1u);
    h.Buffer(0, 2);
    h.Buffer(1, 1);
    for (int count = 0; count < 10; ++count)
        EXPECT_EQ(h.rings.GetNewScanCount(), 1) << "the second instrument lags one scan behind";

    testing::internal::CaptureStdout();
    ASSERT_TRUE(h.rings.FetchAlignedScan(scan));
    const std::string console = testing::internal::GetCapturedStdout();
    EXPECT_EQ(scan.GetChannelValue(0), 2.0);
    EXPECT_EQ(scan.GetTime(), 1'800'000'002);
    EXPECT_EQ(scan.GetChannelValue(1), 1.0) << "the mean of scans 1 and 2, truncated";
    EXPECT_EQ(h.rings.Buffered(1), 1) << "the averaged scan stays buffered";
    EXPECT_EQ(console, "\nAverage Set 1  2027/01/15 17:00:01.000\n");
}

TEST(CScanHandOver, AFullRingDropsWhatComesAfterItAndFailsTheCountAsLate)
{
    for (const int interval : { 10, 1000 }) {
        HandOver h({ { kScanInt32 } }, interval);
        const int bound = CScanHandOver::kRingBound;
        h.Buffer(0, bound);
        EXPECT_EQ(h.rings.GetNewScanCount(), bound) << "one instrument has no late check of its own";
        LOGGER_SAMPLE sample;
        sample.Clear();
        EXPECT_FALSE(h.rings.Append(0, sample));
        EXPECT_FALSE(h.rings.Append(0, sample));
        EXPECT_EQ(h.rings.Buffered(0), bound);
        EXPECT_EQ(h.rings.GetPeak(0), bound);
        EXPECT_EQ(h.rings.GetDroppedCount(), 2);
        EXPECT_EQ(h.rings.GetNewScanCount(), -1) << interval;
    }
}

TEST(CScanHandOver, ThePassOfATickIsHandedOverOnlyOnceItEnds)
{
    HandOver h({ { kScanInt32 }, { kScanInt32 } }, 1000);
    h.Buffer(0, 2);
    h.Buffer(1, 2);
    h.rings.BeginPass();
    h.Buffer(0, 1);
    EXPECT_EQ(h.rings.GetNewScanCount(), 2) << "the instrument after the reference has not had its scan yet";
    EXPECT_EQ(h.rings.Buffered(0), 2);
    EXPECT_EQ(h.Fetch().size(), 2u);
    h.Buffer(1, 1);
    h.rings.EndPass();
    EXPECT_EQ(h.rings.GetNewScanCount(), 1);
    const std::vector<CGetBuffer> scans = h.Fetch();
    ASSERT_EQ(scans.size(), 1u);
    EXPECT_EQ(scans[0].GetChannelValue(0), 3.0);
    EXPECT_EQ(scans[0].GetChannelValue(1), 3.0);
}
