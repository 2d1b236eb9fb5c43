#include "acquisition/record/CGetBuffer.h"

#include "acquisition/record/ScanValues.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

namespace {

struct ChannelSpec {
    int dataType;
    int decimals = 0;
    int logger = 0;
};

ScanChannelList MakeChannels(const std::vector<ChannelSpec>& specs)
{
    ScanChannelList channels;
    for (std::size_t i = 0; i < specs.size(); ++i) {
        SCAN_CHANNEL& channel = channels.emplace_back();
        channel.DataType = specs[i].dataType;
        channel.Decimals = specs[i].decimals;
        channel.LoggerNo = specs[i].logger;
        channel.SequenceChannelNo = static_cast<int>(i);
        channel.Option = static_cast<int>(i) * 10;
    }
    return channels;
}

template <typename T> T RawAt(const CGetBuffer& scan, int position)
{
    std::vector<BYTE> record(static_cast<std::size_t>(scan.GetScanRecordSize()));
    scan.WriteRecord(record.data());
    T raw;
    std::memcpy(&raw, record.data() + CGetBuffer::kRecordHeadSize + scan.GetValueOffset(position), sizeof raw);
    return raw;
}

// The scale of every decimals count, inside and past the cached range, is
// exactly what pow gives at run time, from the layout and from a change.
TEST(ScanRecord, ScaleIsTenToTheMinusDecimalsForAnyDecimals)
{
    std::vector<ChannelSpec> specs;
    for (int decimals = -40; decimals <= 40; ++decimals)
        specs.push_back({ kScanInt32, decimals });
    CGetBuffer scan(MakeChannels(specs));
    for (int position = 0; position < scan.GetChannelCount(); ++position) {
        // Read through volatile so that the compiler cannot fold the expected pow.
        volatile int opaque = position - 40;
        const int decimals = opaque;
        EXPECT_EQ(scan.GetChannelDescriptor(position).Scale, std::pow(10.0, -decimals)) << decimals;
        scan.SetChannelDecimals(position, -decimals);
        EXPECT_EQ(scan.GetChannelDescriptor(position).Scale, std::pow(10.0, decimals)) << decimals;
    }
}

// Every data type: its offset in the record, a value stored and read back,
// and the raw bytes the record holds for it.
TEST(ScanRecord, EachTypeTakesItsWidthAndScalesByItsDecimals)
{
    struct Case {
        int dataType;
        int decimals;
        int width;
        double stored;
        double readBack;
    };
    const Case cases[] = {
        { 0, 2, 2, 12.346, 12.35 },
        { 1, 1, 2, 6553.5, 6553.5 },
        { 2, 3, 4, -1234.5676, -1234.568 },
        { 3, 0, 4, 4000000000.0, 4e9 },
        { 4, 3, 4, 12.345, 12.345f },
        { 5, 2, 8, 0.1234567, 0.1234567 },
        { 6, 0, 1, -128.0, -128.0 },
        { 7, 0, 8, 1099511627777.0, 1099511627777.0 },
        { 30, 1, 3, -3.26, -3.3 },
        { 31, 0, 3, 7.0, 7.0 },
        { 32, 0, 5, 70000.0, 70000.0 },
        { 33, 0, 5, 1.0, 1.0 },
        { 34, 0, 5, 0.5, 0.5 },
        { 35, 0, 9, -2.75, -2.75 },
        { 36, 0, 2, 100.0, 100.0 },
        { 37, 4, 9, -12.3456, -12.3456 },
    };
    std::vector<ChannelSpec> specs;
    for (const Case& c : cases)
        specs.push_back({ c.dataType, c.decimals });
    const ScanChannelList channels = MakeChannels(specs);
    CGetBuffer scan(channels);

    int offset = 0;
    for (int i = 0; i < static_cast<int>(std::size(cases)); ++i) {
        const Case& c = cases[i];
        EXPECT_EQ(scan.GetValueOffset(i), offset) << "type " << c.dataType;
        EXPECT_EQ(GetDataTypeWidth(c.dataType), c.width) << "type " << c.dataType;
        EXPECT_EQ(scan.GetChannelDescriptor(i).Option, i * 10);
        scan.SetChannelValue(i, c.stored);
        EXPECT_NEAR(scan.GetChannelValue(i), c.readBack, std::abs(c.readBack) * 1e-12) << "type " << c.dataType;
        EXPECT_EQ(scan.GetChannelStatusByte(i) != nullptr, c.dataType >= 30) << "type " << c.dataType;
        offset += c.width;
    }
    EXPECT_EQ(scan.GetPackedSize(), offset);
    EXPECT_EQ(scan.GetScanRecordSize(), offset + 10);
    EXPECT_EQ(RawAt<std::int16_t>(scan, 0), 1235);
    EXPECT_EQ(RawAt<std::int64_t>(scan, 7), 1099511627777LL);
    EXPECT_EQ(RawAt<std::int64_t>(scan, 15), -123456);
}

TEST(ScanRecord, RoundingIsHalfAwayFromZeroForSignedAndAddsAHalfForUnsigned)
{
    const ScanChannelList channels = MakeChannels({ { 0 }, { 1 }, { 2, 1 }, { 4, 2 }, { 0, 0 } });
    CGetBuffer scan(channels);
    const struct {
        int position;
        double value;
        double expected;
    } cases[] = {
        { 0, 2.5, 3 },
        { 0, -2.5, -3 },
        { 0, 1.4999, 1 },
        { 1, -0.4, 0 },
        { 1, 2.5, 3 },
        { 2, -0.26, -0.3 },
        { 3, 12.345, 12.345f },
        // Out of range values saturate instead of wrapping.
        { 4, 40000.0, 32767 },
        { 4, -1e30, -32768 },
        { 1, -7.0, 0 },
        { 1, 1e9, 65535 },
        { 4, std::numeric_limits<double>::quiet_NaN(), 32767 },
    };
    for (const auto& c : cases) {
        scan.SetChannelValue(c.position, c.value);
        EXPECT_NEAR(scan.GetChannelValue(c.position), c.expected, 1e-9) << c.position << " " << c.value;
    }
}

TEST(ScanRecord, BitChannelsOfOneInstrumentShareWordsOfSixteen)
{
    std::vector<ChannelSpec> specs(20, ChannelSpec { 8 });
    specs.push_back({ 8, 0, 1 });
    specs.push_back({ 8, 0, 2 });
    specs.push_back({ 0 });
    const ScanChannelList channels = MakeChannels(specs);
    CGetBuffer scan(channels);

    EXPECT_EQ(scan.GetValueOffset(15), 0);
    EXPECT_EQ(scan.GetChannelDescriptor(15).BitNo, 15);
    EXPECT_EQ(scan.GetValueOffset(16), 2);
    EXPECT_EQ(scan.GetChannelDescriptor(19).BitNo, 3);
    EXPECT_EQ(scan.GetValueOffset(20), 4);
    EXPECT_EQ(scan.GetValueOffset(21), 6);
    EXPECT_EQ(scan.GetValueOffset(22), 8);
    EXPECT_EQ(scan.GetPackedSize(), 10);
    EXPECT_EQ(scan.GetChannelIndexByNumber(19), 19);

    scan.SetChannelValue(1, 0.5);
    scan.SetChannelValue(15, 1.0);
    scan.SetChannelValue(17, 3.0);
    scan.SetChannelValue(2, 0.49);
    EXPECT_EQ(RawAt<WORD>(scan, 0), 0x8002);
    EXPECT_EQ(RawAt<WORD>(scan, 16), 0x0002);
    EXPECT_DOUBLE_EQ(scan.GetChannelValue(15), 1.0);
    EXPECT_DOUBLE_EQ(scan.GetChannelValue(2), 0.0);
    scan.SetChannelValue(15, -1.0);
    EXPECT_EQ(RawAt<WORD>(scan, 0), 0x0002);
    scan.SetChannelRaw16(20, 0xFFFF);
    EXPECT_DOUBLE_EQ(scan.GetChannelValue(20), 1.0);
}

// Stored files rely on this: a code outside the table (a skipped channel's -1
// among them) takes the width of the channel before it.
TEST(ScanRecord, UnknownTypesTakeTheWidthOfTheChannelBefore)
{
    const ScanChannelList channels = MakeChannels({ { -1 }, { 2 }, { -1 }, { 99 }, { 0 } });
    CGetBuffer scan(channels);
    EXPECT_EQ(scan.GetValueOffset(1), 0);
    EXPECT_EQ(scan.GetValueOffset(2), 4);
    EXPECT_EQ(scan.GetValueOffset(3), 8);
    EXPECT_EQ(scan.GetValueOffset(4), 12);
    EXPECT_EQ(scan.GetPackedSize(), 14);
    scan.SetChannelValue(2, 5.0);
    EXPECT_EQ(scan.GetChannelValue(2), 0.0);
}

TEST(ScanRecord, InvalidMarkersAndSpecialCodesGiveTheirStatus)
{
    struct Case {
        int dataType;
        std::uint64_t raw;
        int status;
    };
    const Case cases[] = {
        { 0, 0x7FFF, 1 },
        { 0, 0x8000, 1 },
        { 30, 0x7E7E, 1 },
        { 0, 0x7FFA, 1 },
        { 0, 0x8003, 1 },
        { 0, 0x8001, 2 },
        { 0, 0x8006, 2 },
        { 30, 0x8181, 2 },
        { 0, 0x8002, 3 },
        { 0, 0x8080, 3 },
        { 0, 0x7F7F, 4 },
        { 30, 0x8004, 4 },
        { 0, 0x8005, 5 },
        { 0, 0x1234, 0 },
        { 1, 0x7FFF, 0 },
        { 31, 0x8002, 0 },
        { 2, 0x7FFF7FFF, 1 },
        { 3, 0x80018001, 2 },
        { 32, 0x80028002, 3 },
        { 33, 0x7F7F7F7F, 4 },
        { 2, 0x80048004, 4 },
        { 2, 0x80058005, 4 },
        { 2, 0x7FFF, 0 },
        { 2, 0x7FFF7FFE, 0 },
        { 3, 0x80008001, 0 },
        { 32, 0x80028003, 0 },
        { 33, 0x7F7E7F7F, 0 },
        { 6, 0x7F, 0 },
        { 7, 0x7FFF7FFF, 0 },
        { 8, 0x7FFF, 0 },
    };
    for (const Case& c : cases)
        EXPECT_EQ(GetValueStatus(c.dataType, &c.raw), c.status) << c.dataType << " " << std::hex << c.raw;

    const float infinite = std::numeric_limits<float>::infinity();
    const float notANumber = std::numeric_limits<float>::quiet_NaN();
    const float huge = 1e30f * 10;
    const float ordinary = 12.5f;
    EXPECT_EQ(GetValueStatus(4, &infinite), 1);
    EXPECT_EQ(GetValueStatus(34, &notANumber), 1);
    EXPECT_EQ(GetValueStatus(4, &huge), 5);
    EXPECT_EQ(GetValueStatus(4, &ordinary), 0);
    const double invalid = 1e30;
    const double negative = -1e31;
    EXPECT_EQ(GetValueStatus(5, &invalid), 5);
    EXPECT_EQ(GetValueStatus(35, &negative), 0);

    const ScanChannelList channels = MakeChannels({ { 0 }, { 32 } });
    CGetBuffer scan(channels);
    scan.SetChannelRaw16(0, 0x7FFF);
    scan.SetChannelRaw32(1, 0x80028002);
    scan.SetChannelRaw32(0, 0x12345678);
    EXPECT_EQ(scan.GetChannelStatus(0), 1);
    EXPECT_EQ(scan.GetChannelStatus(1), 3);
}

TEST(ScanRecord, PositionsOutsideTheScanReadAsNoData)
{
    const ScanChannelList channels = MakeChannels({ { 0 }, { 2 } });
    CGetBuffer scan(channels);
    for (int position : { -1, 2, 3000 }) {
        EXPECT_EQ(scan.GetChannelValue(position), 1e30) << position;
        EXPECT_EQ(scan.GetChannelStatus(position), 5) << position;
        EXPECT_EQ(scan.GetChannelDescriptor(position).Scale, 0.0) << position;
        EXPECT_EQ(scan.GetChannelStatusByte(position), nullptr) << position;
        scan.SetChannelValue(position, 1.0);
        scan.SetChannelFlag(position, 0, 1);
    }
    EXPECT_EQ(scan.GetChannelIndexByNumber(3000), -1);
    EXPECT_EQ(scan.GetChannelIndexByNumber(-1), -1);
    EXPECT_EQ(scan.GetChannelIndexByNumber(5), -1);
    EXPECT_EQ(scan.GetChannelFlag(0, 8), 0);

    CGetBuffer empty;
    EXPECT_EQ(empty.GetScanRecordSize(), 0);
    EXPECT_EQ(empty.GetTimeMs(), -1);
    EXPECT_EQ(empty.GetChannelValue(0), 1e30);
}

TEST(ScanRecord, RecordCarriesTimeStatusAndValuesAndNeedsTheSameLayout)
{
    const ScanChannelList channels = MakeChannels({ { 0, 1 }, { 30 }, { 5 }, { 8 }, { 8 } });
    CGetBuffer scan(channels);
    scan.SetTimeMs(1700000000123);
    scan.SetStatusFlags(0x8001, CGetBuffer::kAssignFlags);
    scan.SetStatusFlags(0x0001, CGetBuffer::kClearFlags);
    scan.SetStatusFlags(0x0010, CGetBuffer::kSetFlags);
    scan.SetChannelValue(0, -3.2);
    scan.SetChannelValue(1, 17);
    *scan.GetChannelStatusByte(1) = 0x05;
    scan.SetChannelValue(2, 1.0 / 3.0);
    scan.SetChannelValue(4, 1);
    scan.SetChannelFlag(1, 7, 3);

    std::vector<BYTE> record(static_cast<std::size_t>(scan.GetScanRecordSize()));
    ASSERT_EQ(record.size(), 10u + 2 + 3 + 8 + 2);
    scan.WriteRecord(record.data());
    const std::int32_t seconds = 1700000000;
    EXPECT_EQ(std::memcmp(record.data(), &seconds, 4), 0);
    EXPECT_EQ(record[4] | (record[5] << 8), 123);
    EXPECT_EQ(record[6] | (record[7] << 8), 0x8010);
    EXPECT_EQ(record[10 + 4], 0x05);

    CGetBuffer read(channels);
    EXPECT_FALSE(read.ReadRecord(record.data(), record.size() - 1));
    EXPECT_EQ(read.GetTime(), 0);
    ASSERT_TRUE(read.ReadRecord(record.data(), record.size()));
    EXPECT_EQ(read.GetTimeMs(), 1700000000123);
    EXPECT_EQ(read.GetStatusFlags(), 0x8010u);
    EXPECT_DOUBLE_EQ(read.GetChannelValue(0), -3.2);
    EXPECT_DOUBLE_EQ(read.GetChannelValue(1), 17);
    EXPECT_DOUBLE_EQ(read.GetChannelValue(2), 1.0 / 3.0);
    EXPECT_DOUBLE_EQ(read.GetChannelValue(3), 0.0);
    EXPECT_DOUBLE_EQ(read.GetChannelValue(4), 1.0);

    CGetBuffer copy;
    copy.Assign(scan);
    EXPECT_EQ(copy.GetChannelFlag(1, 7), 3);
    EXPECT_DOUBLE_EQ(copy.GetChannelValue(0), -3.2);
    copy.ClearValues();
    EXPECT_EQ(copy.GetScanRecordSize(), 0);
    copy.AddSeconds(5);
    int milliseconds = -1;
    EXPECT_EQ(copy.GetTime(&milliseconds), 5);
    EXPECT_EQ(milliseconds, 0);
}

double AnswerWithPosition(int position, const CHANNEL_DESCRIPTOR*, const BYTE*)
{
    return position + 1000.0;
}

TEST(ScanRecord, AnInstalledValueHookAnswersForEveryPosition)
{
    const ScanChannelList channels = MakeChannels({ { 0 }, { 4 } });
    CGetBuffer scan(channels);
    CGetBuffer::SetGetValueHook(AnswerWithPosition);
    EXPECT_DOUBLE_EQ(scan.GetChannelValue(1), 1001.0);
    EXPECT_EQ(scan.GetChannelValue(2), 1e30);
    CGetBuffer::SetGetValueHook(nullptr);
    EXPECT_DOUBLE_EQ(scan.GetChannelValue(1), 0.0);
}

// One serial, one layout: a copy keeps the serial, every change of the
// layout takes a new one, even when the channels are the same.
TEST(ScanRecord, TheLayoutSerialFollowsTheLayout)
{
    const ScanChannelList channels = MakeChannels({ { 0, 1 }, { 4, 2 } });
    CGetBuffer scan(channels);
    CGetBuffer same(channels);
    EXPECT_NE(scan.GetLayoutSerial(), same.GetLayoutSerial());

    const CGetBuffer copied(scan);
    CGetBuffer assigned;
    assigned.Assign(scan);
    CGetBuffer laidOut;
    laidOut.CopyLayoutFrom(scan);
    EXPECT_EQ(copied.GetLayoutSerial(), scan.GetLayoutSerial());
    EXPECT_EQ(assigned.GetLayoutSerial(), scan.GetLayoutSerial());
    EXPECT_EQ(laidOut.GetLayoutSerial(), scan.GetLayoutSerial());

    auto changes = [&](const char* what, auto change) {
        const std::uint64_t before = scan.GetLayoutSerial();
        change();
        EXPECT_NE(scan.GetLayoutSerial(), before) << what;
    };
    changes("rebuilt", [&] { scan.BuildLayout(channels); });
    changes("decimals", [&] { scan.SetChannelDecimals(1, 3); });
    changes("values cleared with the packed size", [&] { scan.ClearValues(); });
    changes("layout of another", [&] { scan.Assign(same); });

    const std::uint64_t before = scan.GetLayoutSerial();
    scan.SetChannelValue(0, 5);
    scan.SetChannelRaw16(0, 7);
    scan.SetTime(1, 2);
    scan.SetChannelFlag(0, 1, 1);
    EXPECT_EQ(scan.GetLayoutSerial(), before) << "values, time and flags are no layout";
}

TEST(ScanHelpers, WordBitsAndInterpolation)
{
    EXPECT_EQ(SetWordBit(0x0000, 3, 1), 0x0008);
    EXPECT_EQ(SetWordBit(0xFFFF, 15, 0), 0x7FFF);
    EXPECT_EQ(SetWordBit(0x1234, 16, 1), 0x1234);
    EXPECT_EQ(SetWordBit(0x1234, -1, 1), 0x1234);
    EXPECT_DOUBLE_EQ(Interpolate(5, 0, 10, 100, 200), 150.0);
    EXPECT_DOUBLE_EQ(Interpolate(5, 3, 3, 100, 200), 0.0);
    EXPECT_DOUBLE_EQ(Interpolate(5, 0, 10, 7, 7), 7.0);
}

} // namespace
