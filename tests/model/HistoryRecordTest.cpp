#include "model/CHisAlmDat.h"
#include "model/CHisMsgDat.h"

#include "core/IniFile.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

CHisMsgDat HistoryRecordMakeMessage(INT64 time, const std::string& text)
{
    CHisMsgDat record;
    record.TimeMil = time;
    record.Message = text;
    record.Option = static_cast<int>(0x80000001u);
    record.PenStyle = 2;
    record.PenWidth = 3;
    record.PenColor = 0x00FF8040;
    return record;
}

void ExpectSameMessage(const CHisMsgDat& a, const CHisMsgDat& b)
{
    EXPECT_EQ(a.TimeMil, b.TimeMil);
    EXPECT_EQ(a.Message, b.Message);
    EXPECT_EQ(a.Option, b.Option);
    EXPECT_EQ(a.PenStyle, b.PenStyle);
    EXPECT_EQ(a.PenWidth, b.PenWidth);
    EXPECT_EQ(a.PenColor, b.PenColor);
}

TEST(HistoryRecord, PackedMessageHoldsItsFieldsLittleEndianAndRoundTrips)
{
    // A time beyond 32 bits shows that all 8 bytes travel both ways.
    const CHisMsgDat source = HistoryRecordMakeMessage(0x0000018BCFE56800LL + 7, "ab");
    const std::vector<BYTE> block = source.Pack();
    ASSERT_EQ(block.size(), 31u);
    EXPECT_EQ(block[0], 0x07);
    EXPECT_EQ(block[5], 0x01);
    EXPECT_EQ(block[8], 2);
    EXPECT_EQ(std::memcmp(block.data() + 12, "ab", 2), 0);
    EXPECT_EQ(block[30], 0);

    CHisMsgDat copy;
    EXPECT_FALSE(copy.Unpack(block.data(), 30));
    EXPECT_TRUE(copy.Unpack(block.data(), block.size()));
    ExpectSameMessage(copy, source);

    const std::vector<BYTE> emptyBlock = HistoryRecordMakeMessage(5, "").Pack();
    copy.Message = "old";
    EXPECT_TRUE(copy.Unpack(emptyBlock.data(), emptyBlock.size()));
    EXPECT_EQ(copy.Message, "");
}

TEST(HistoryRecord, UnpackRefusesTextLengthsThatDoNotFitTheBlock)
{
    std::vector<BYTE> block = HistoryRecordMakeMessage(1, "abcd").Pack();
    const std::int32_t lengths[] = { -1, -29, 5, 0x7FFFFFFF, static_cast<std::int32_t>(0x80000000u) };
    for (std::int32_t length : lengths) {
        std::memcpy(block.data() + 8, &length, 4);
        CHisMsgDat record;
        EXPECT_FALSE(record.Unpack(block.data(), block.size())) << length;
        EXPECT_EQ(record.Message, "") << length;
    }
    CHisMsgDat record;
    EXPECT_FALSE(record.Unpack(block.data(), 11));
    EXPECT_FALSE(record.Unpack(nullptr, 40));
}

TEST(HistoryRecord, IniFormKeepsLineBreaksOnOneLine)
{
    IniFile ini;
    const CHisMsgDat source = HistoryRecordMakeMessage(1700000000123, "一行目\r\n二行目\n三");
    source.Write(ini, "S", "HisMsg000.");
    EXPECT_EQ(ini.GetString("S", "HisMsg000.Message"), "一行目\\n二行目\\n三");
    EXPECT_EQ(ini.GetString("S", "HisMsg000.TimeMil"), "1700000000123");

    CHisMsgDat read;
    read.Read(ini, "S", "HisMsg000.");
    EXPECT_EQ(read.Message, "一行目\r\n二行目\r\n三");
    EXPECT_EQ(read.TimeMil, 1700000000123);
    EXPECT_EQ(read.PenColor, 0x00FF8040);

    // The second byte of 表 is 0x5C: followed by n it is no line break.
    const CHisMsgDat trail = HistoryRecordMakeMessage(1700000000124, "表n\r\n表");
    trail.Write(ini, "S", "HisMsg002.");
    EXPECT_EQ(ini.GetString("S", "HisMsg002.Message"), "表n\\n表");
    read.Read(ini, "S", "HisMsg002.");
    EXPECT_EQ(read.Message, "表n\r\n表");

    CHisMsgDat missing;
    missing.Read(ini, "S", "HisMsg001.");
    EXPECT_EQ(missing.TimeMil, CHisMsgDat::kMissingTime);
    EXPECT_EQ(missing.PenWidth, 1);
}

TEST(HistoryRecord, TimesSplitIntoSecondsAndMilliseconds)
{
    CHisAlmDat alarm;
    alarm.TimeMil = 1700000001250;
    int milliseconds = 0;
    EXPECT_EQ(alarm.GetTime(&milliseconds), 1700000001);
    EXPECT_EQ(milliseconds, 250);
    alarm.AlarmKind = 9;
    EXPECT_EQ(alarm.GetKindText(), "上上限");
    EXPECT_EQ(alarm.GetAlarmKindText(0), "OFF");
    EXPECT_EQ(alarm.GetAlarmKindText(100), "");
    EXPECT_EQ(alarm.GetAlarmKindText(-1), "");
    alarm.Reset();
    EXPECT_EQ(alarm.TimeMil, 0);
}

} // namespace
