#include "core/TextUtility.h"
#include "drivers/mw100/Mw100Fifo.h"

#include <gtest/gtest.h>

#include <cstring>

namespace zmotest {
namespace {

using namespace Mw100Fifo;

struct Record {
    int channel;
    int value;
    std::array<BYTE, 4> status {};
};

std::string Block(int second, int milliseconds, const std::vector<Record>& records)
{
    std::string bytes = { 26, 4, 1, 9, 0, static_cast<char>(second) };
    bytes += std::string(1, static_cast<char>(milliseconds & 0xFF)) + std::string(1, static_cast<char>(milliseconds >> 8));
    bytes.append(8, '\0');
    for (const Record& r : records) {
        char record[12] = {};
        const auto channel = static_cast<std::int16_t>(r.channel);
        std::memcpy(record, &channel, 2);
        std::memcpy(record + 4, r.status.data(), 4);
        if (r.channel >= 100) {
            const std::int32_t value = r.value;
            std::memcpy(record + 8, &value, 4);
        } else {
            const auto value = static_cast<std::int16_t>(r.value);
            std::memcpy(record + 8, &value, 2);
        }
        bytes.append(record, 12);
    }
    return bytes;
}

DecodedScan Decode(const std::string& block, const Layout& layout = Layout())
{
    DecodedScan scan;
    DecodeBlock(reinterpret_cast<const BYTE*>(block.data()), block.size(), layout, scan);
    return scan;
}

template <class T> T At(const CompactScan& scan, std::size_t slot)
{
    T value {};
    std::memcpy(&value, scan.Values.data() + slot * 2, sizeof value);
    return value;
}

TEST(Mw100FifoBytes, StatusAndHeaderFieldsAreLittleEndian)
{
    BYTE status[kStatusSize] = {};
    status[28] = 0x10;
    status[33] = 0x01;
    EXPECT_EQ(0x0000010000000010ULL, NewestNumber(status));
    BYTE header[kHeaderSize] = {};
    header[20] = 3;
    header[24] = 0x34;
    header[25] = 0x12;
    const Header h = ReadHeader(header);
    EXPECT_EQ(3U, h.Count);
    EXPECT_EQ(0x1234U, h.Size);
    EXPECT_FALSE(IsBlockSizeValid(15));
    EXPECT_TRUE(IsBlockSizeValid(16));
    EXPECT_TRUE(IsBlockSizeValid(4336));
    EXPECT_FALSE(IsBlockSizeValid(4337));
    EXPECT_EQ("FF0,2,001,A005,11,20,10", DataCommand(2, 1, "A005", 11, 20, 10));
}

TEST(Mw100FifoBytes, ABlockGivesItsLocalTimeValuesAndAlarms)
{
    const DecodedScan scan = Decode(Block(7, 250,
        { { 101, 70000, { 0x13, 0x02, 0, 0 } }, { 1, -5 }, { 2, 300, { 0, 0x14, 0x1F, 0x10 } }, { 102, -9 } }));
    EXPECT_EQ(MakeTime64(2026, 4, 1, 9, 0, 7), scan.Time);
    EXPECT_EQ(250, scan.Milliseconds);
    EXPECT_EQ((std::vector<std::int16_t> { -5, 300 }), scan.Measured);
    EXPECT_EQ((std::vector<std::int32_t> { 70000, -9 }), scan.Plain) << "a computation record first stays one";
    ASSERT_EQ(4U, scan.Alarms.size());
    EXPECT_EQ((std::array<BYTE, 4> { 3, 0, 0, 0 }), scan.Alarms[0]);
    EXPECT_EQ((std::array<BYTE, 4> { 0, 4, 15, 0 }), scan.Alarms[2]);
}

TEST(Mw100FifoBytes, ModbusValuesSplitOffAndTakeTheConditionsDecimals)
{
    const BYTE display[] = { 0, 0, 1, 3, 0, 2 };
    const signed char unit[] = { 1, 2, 1, 0 };
    Layout layout;
    layout.ChannelMax = 2;
    layout.CalcChannelMax = 2;
    layout.CalcOnCount = 1;
    layout.FirstModbusCalcIndex = 1;
    layout.SplitsModbus = true;
    layout.DisplayDecimals = display;
    layout.DisplayDecimalsCount = sizeof display;
    layout.UnitDecimals = unit;
    layout.UnitDecimalsCount = sizeof unit;
    const DecodedScan scan = Decode(Block(0, 0, { { 1, 1 }, { 101, 11 }, { 161, 1234 }, { 162, 5 } }), layout);
    EXPECT_EQ(std::vector<std::int32_t> { 11 }, scan.Plain);
    // Index 1 corrected by 2 - 1 to 2: display entry 2 + 2 (0) against unit entry 1 (2); then 2
    // against 1.
    EXPECT_EQ((std::vector<std::int32_t> { 12, 50 }), scan.Modbus);

    layout.SplitsModbus = false;
    EXPECT_EQ((std::vector<std::int32_t> { 11, 1234, 5 }), Decode(Block(0, 0, { { 101, 11 }, { 161, 1234 }, { 162, 5 } }), layout).Plain);
}

TEST(Mw100FifoBytes, TheScanLeavesRoomForThePlainComputationValues)
{
    DecodedScan decoded;
    decoded.Time = 100;
    decoded.Measured = { 1, 2, 3 };
    decoded.Plain = { 40 };
    decoded.Modbus = { 50, 60 };
    decoded.Alarms = { { 1, 2, 3, 4 } };
    const FifoScan scan = ToScan(decoded, 2);
    EXPECT_EQ(3, scan.Measured);
    EXPECT_EQ(3, scan.Scan.Count16);
    EXPECT_EQ(4, scan.Scan.Count32);
    EXPECT_EQ(3, At<std::int16_t>(scan.Scan, 2));
    EXPECT_EQ(40, At<std::int32_t>(scan.Scan, 3));
    EXPECT_EQ(50, At<std::int32_t>(scan.Scan, 7));
    EXPECT_EQ(60, At<std::int32_t>(scan.Scan, 9));
    EXPECT_EQ(std::string("\x01\x02\x03\x04", 4), scan.Scan.Alarms);

    decoded.Plain.clear();
    decoded.Modbus.clear();
    const FifoScan plain = ToScan(decoded, 0);
    EXPECT_EQ(0, plain.Scan.Count16) << "no counts without computation";
    EXPECT_EQ(0, plain.Scan.Count32);
    decoded.Measured.clear();
    EXPECT_EQ(-1, ToScan(decoded, 1).Scan.Count16);

    decoded.Measured.assign(kMaxValues + 10, 7);
    decoded.Alarms.assign(kMaxAlarmEntries + 10, { 1, 1, 1, 1 });
    const FifoScan full = ToScan(decoded, 5);
    EXPECT_LE(full.Scan.Values.size(), static_cast<std::size_t>(LOGGER_SAMPLE::kValueAreaSize));
    EXPECT_EQ(static_cast<std::size_t>(kMaxAlarmEntries) * 4, full.Scan.Alarms.size());
}

TEST(Mw100FifoBytes, ASlowerFifoIsSpreadOverTheScanInterval)
{
    DecodedScan previous;
    previous.Time = 1000;
    previous.Milliseconds = 0;
    previous.Measured = { 100, -10 };
    previous.Plain = { 0 };
    DecodedScan now = previous;
    now.Time = 1002;
    now.Measured = { 200, -21 };
    now.Plain = { 7 };
    now.Alarms = { { 1, 0, 0, 0 } };
    std::deque<FifoScan> out;
    AppendScans(now, &previous, 4, 500, 2000, 1, out);
    ASSERT_EQ(4U, out.size());
    const int expectedMs[] = { 500, 1000, 1500, 2000 };
    const std::int16_t first[] = { 125, 150, 175, 200 };
    const std::int16_t second[] = { -12, -15, -18, -21 };
    const std::int32_t calc[] = { 1, 3, 5, 7 };
    for (std::size_t m = 0; m < 4; ++m) {
        SCOPED_TRACE(m);
        const CompactScan& s = out[m].Scan;
        EXPECT_EQ(1000 * 1000LL + expectedMs[m], s.Time * 1000LL + s.Milliseconds);
        EXPECT_EQ(first[m], At<std::int16_t>(s, 0));
        EXPECT_EQ(second[m], At<std::int16_t>(s, 1));
        EXPECT_EQ(calc[m], At<std::int32_t>(s, 2));
        EXPECT_EQ(m == 3 ? 2 : 0, s.Count16) << "only the record itself has counts";
        EXPECT_EQ(m == 3 ? 4U : 0U, s.Alarms.size());
    }

    out.clear();
    AppendScans(now, nullptr, 3, 100, 300, 0, out);
    ASSERT_EQ(3U, out.size());
    EXPECT_EQ(200, At<std::int16_t>(out[0].Scan, 0)) << "without a previous record its own values";
    out.clear();
    AppendScans(now, &previous, 1, 1000, 500, 0, out);
    EXPECT_EQ(1U, out.size());
}

// A scan of a FIFO at the time in seconds with its measured values.
FifoScan TimedScan(std::int32_t seconds, std::vector<std::int16_t> measured, std::vector<std::int32_t> plain = {})
{
    DecodedScan d;
    d.Time = seconds;
    d.Measured = std::move(measured);
    d.Plain = std::move(plain);
    return ToScan(d, d.Plain.empty() ? 0 : 1);
}

TEST(Mw100FifoBytes, TheMergePairsScansByTheirTimesAndKeepsTheRest)
{
    std::deque<FifoScan> one;
    std::deque<FifoScan> two;
    for (int k = 0; k < 3; ++k) {
        DecodedScan d;
        d.Time = 10 + k;
        d.Measured = { static_cast<std::int16_t>(k) };
        d.Plain = { 1000 + k };
        one.push_back(ToScan(d, 1));
    }
    // The second FIFO began a second earlier; its scans hold no SKIP channel.
    for (int k = 0; k < 5; ++k) {
        DecodedScan d;
        d.Time = 9 + k;
        d.Measured = { static_cast<std::int16_t>(100 + k), static_cast<std::int16_t>(200 + k) };
        two.push_back(ToScan(d, 1));
    }
    // FIFO 1: channels 0 and 1 (1 SKIP); FIFO 2: channels 2, 3 (SKIP) and 4.
    const MapEntry map[] = { { 0, 0, 0 }, { 0, -1, 1 }, { 1, 0, 1 }, { 1, -1, 2 }, { 1, 2, 2 } };
    std::deque<CompactScan> out;
    MergeScans({ &one, &two, nullptr }, map, 5, 3, 1, 1000, out);
    ASSERT_EQ(3U, out.size());
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        const CompactScan& s = out[static_cast<std::size_t>(k)];
        EXPECT_EQ(10 + k, s.Time);
        EXPECT_EQ(k, At<std::int16_t>(s, 0));
        EXPECT_EQ(101 + k, At<std::int16_t>(s, 1)) << "the second FIFO's scan of the same time";
        EXPECT_EQ(201 + k, At<std::int16_t>(s, 2)) << "the channel after the SKIP channel";
        EXPECT_EQ(1000 + k, At<std::int32_t>(s, 3));
        EXPECT_EQ(0, s.Count16);
        EXPECT_TRUE(s.Alarms.empty());
    }
    EXPECT_TRUE(one.empty());
    ASSERT_EQ(1U, two.size()) << "the older scan is dropped, the newer waits for the next fetch";
    EXPECT_EQ(13, two.front().Scan.Time);
    MergeScans({ &one, &two, nullptr }, map, 5, 3, 1, 1000, out);
    EXPECT_EQ(3U, out.size()) << "nothing merged while a list is empty";

    // Scans of the lowest FIFO from before the other FIFO's first are dropped.
    one = { TimedScan(11, { 1 }), TimedScan(12, { 2 }), TimedScan(13, { 3 }), TimedScan(14, { 4 }) };
    two = { TimedScan(13, { 113, 213 }), TimedScan(14, { 114, 214 }) };
    out.clear();
    MergeScans({ &one, &two, nullptr }, map, 5, 3, 0, 1000, out);
    ASSERT_EQ(2U, out.size());
    EXPECT_EQ(13, out[0].Time);
    EXPECT_EQ(3, At<std::int16_t>(out[0], 0));
    EXPECT_EQ(113, At<std::int16_t>(out[0], 1));
    EXPECT_EQ(14, out[1].Time);
    EXPECT_EQ(214, At<std::int16_t>(out[1], 2));
    EXPECT_TRUE(one.empty());
    EXPECT_TRUE(two.empty());
}

TEST(Mw100FifoBytes, SkipRecordsAreDroppedOnlyWhenTheBlockHoldsThem)
{
    const std::vector<bool> skipped = { false, true, false };
    DecodedScan all;
    all.Measured = { 1, 2, 3 };
    all.Plain = { 7 };
    all.Alarms = { { 1, 0, 0, 0 }, { 2, 0, 0, 0 }, { 3, 0, 0, 0 }, { 9, 0, 0, 0 } };
    DropSkipped(all, skipped);
    EXPECT_EQ((std::vector<std::int16_t> { 1, 3 }), all.Measured);
    ASSERT_EQ(3U, all.Alarms.size());
    EXPECT_EQ(3, all.Alarms[1][0]);
    EXPECT_EQ(9, all.Alarms[2][0]) << "the computation record's entry stays";

    DecodedScan leftOut;
    leftOut.Measured = { 1, 3 };
    DropSkipped(leftOut, skipped);
    EXPECT_EQ((std::vector<std::int16_t> { 1, 3 }), leftOut.Measured) << "the unit left SKIP out";

    DecodedScan none;
    none.Measured = { 1, 2 };
    DropSkipped(none, { false, false });
    EXPECT_EQ((std::vector<std::int16_t> { 1, 2 }), none.Measured);
}

TEST(Mw100FifoBytes, InstantRecordsWithoutDataAreNotStored)
{
    std::string data(20, '\0');
    data[1] = static_cast<char>(0x82);
    auto add = [&data](std::uint16_t channel, std::uint32_t value, BYTE low, BYTE high) {
        char record[8] = {};
        std::memcpy(record, &channel, 2);
        record[2] = static_cast<char>(low);
        record[3] = static_cast<char>(high);
        std::memcpy(record + 4, &value, 4);
        data.append(record, 8);
    };
    add(1, 0x8002, 0, 0);
    add(2, 123, 0x21, 0x43);
    add(3, 0x8005, 0, 0);
    add(101, 0x80028002u, 0, 0);
    add(102, 0x80058005u, 0, 0);
    add(103, 0x80020000u, 0, 0);
    data.append(2, '\0');
    DecodedScan scan;
    ASSERT_TRUE(DecodeInstant(reinterpret_cast<const BYTE*>(data.data()), data.size(), Layout(), scan));
    EXPECT_EQ(std::vector<std::int16_t> { 123 }, scan.Measured);
    EXPECT_EQ(std::vector<std::int32_t> { static_cast<std::int32_t>(0x80020000u) }, scan.Plain);
    ASSERT_EQ(2U, scan.Alarms.size());
    EXPECT_EQ((std::array<BYTE, 4> { 1, 2, 3, 4 }), scan.Alarms[0]);

    std::string empty(20, '\0');
    add(1, 0x8002, 0, 0);
    EXPECT_FALSE(DecodeInstant(reinterpret_cast<const BYTE*>(empty.data()), empty.size(), Layout(), scan));
}

TEST(Mw100FifoBytes, TheDisabledScanMarksEveryChannelWithoutValue)
{
    const CompactScan scan = DisabledScan({ false, true, false });
    EXPECT_EQ(32767, At<std::int16_t>(scan, 0));
    EXPECT_EQ(0, At<std::int16_t>(scan, 1));
    EXPECT_EQ(32767, At<std::int16_t>(scan, 2));
}

} // namespace
} // namespace zmotest
