#include "objects/shapes/CLevelInfo.h"
#include "LevelChannels.h"
#include "core/IniFile.h"
#include "core/BitMask.h"
#include "objects/shapes/LevelEntryFactory.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr char kLevelInfoSection[] = "Object3";

LEVEL_INFO MakeEntry(int channel, int alarmLevel, int allAlarm, const std::string& text)
{
    LEVEL_INFO entry;
    entry.Channel = channel;
    entry.TagStr = "TAG" + std::to_string(channel);
    entry.Color = 0x123456u + static_cast<COLORREF>(channel);
    entry.Color2 = 0xABCDEFu;
    entry.Min = -1.25 * channel;
    entry.Max = 1000.5 + channel;
    entry.AutoColor = alarmLevel == 0 ? 1 : 0;
    entry.AlarmLevel = alarmLevel;
    entry.AllAlarmSet = allAlarm;
    entry.String = text;
    entry.Blink = 1;
    entry.Disable = channel % 2;
    entry.ChAlmColor = alarmLevel != 0 ? 1 : 0;
    return entry;
}

void ExpectSameEntry(const LEVEL_INFO& actual, const LEVEL_INFO& expected)
{
    EXPECT_EQ(actual.Channel, expected.Channel);
    EXPECT_EQ(actual.TagStr, expected.TagStr);
    EXPECT_EQ(actual.Color, expected.Color);
    EXPECT_EQ(actual.Color2, expected.Color2);
    EXPECT_DOUBLE_EQ(actual.Min, expected.Min);
    EXPECT_DOUBLE_EQ(actual.Max, expected.Max);
    EXPECT_EQ(actual.AutoColor, expected.AutoColor);
    EXPECT_EQ(actual.AlarmLevel, expected.AlarmLevel);
    EXPECT_EQ(actual.AllAlarmSet, expected.AllAlarmSet);
    EXPECT_EQ(actual.String, expected.String);
    EXPECT_EQ(actual.Blink, expected.Blink);
    EXPECT_EQ(actual.Disable, expected.Disable);
    EXPECT_EQ(actual.ChAlmColor, expected.ChAlmColor);
}

CLevelInfo MakeList(const std::vector<LEVEL_INFO>& entries)
{
    CLevelInfo list;
    for (const LEVEL_INFO& entry : entries) {
        auto made = MakeLevelEntry();
        made->CopyFrom(entry);
        list.Add(std::move(made));
    }
    return list;
}

TEST(CLevelInfo, SavedListLoadsBackInOrderWithOneLineTexts)
{
    // "ソ" ends in the byte 0x5C; followed by "n" it is no escaped line feed.
    const std::vector<LEVEL_INFO> entries { MakeEntry(0, 0, 0, "高温\r\n注意"), MakeEntry(5, 0x05, 0, "ソn"),
        MakeEntry(2, 0, 1, "") };
    IniFile ini;
    MakeList(entries).Save(ini, kLevelInfoSection);

    EXPECT_EQ(ini.GetInt(kLevelInfoSection, "LevelVersion"), 110);
    EXPECT_EQ(ini.GetInt(kLevelInfoSection, "LevelSetMax"), 3);
    EXPECT_EQ(ini.GetString(kLevelInfoSection, "Level00.String"), "高温\r\\n注意");
    EXPECT_EQ(ini.GetInt(kLevelInfoSection, "Level01.Color2"), 0xABCDEF);
    EXPECT_EQ(ini.GetString(kLevelInfoSection, "Level02.Blink"), "1");

    IniFile reread;
    std::string text = ini.GetText();
    reread.Parse(text.data());
    CLevelInfo loaded;
    loaded.Add(MakeLevelEntry());
    loaded.Load(reread, kLevelInfoSection);
    ASSERT_EQ(loaded.size(), entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i)
        ExpectSameEntry(loaded[i], entries[i]);
}

TEST(CLevelInfo, MissingKeysReadAsDefaultsAndNoCountReadsNoEntry)
{
    IniFile ini;
    ini.SetInt(kLevelInfoSection, "LevelSetMax", 1);
    ini.SetInt(kLevelInfoSection, "Level00.Channel", 4);
    CLevelInfo loaded;
    loaded.Load(ini, kLevelInfoSection);
    ASSERT_EQ(loaded.size(), 1u);
    LEVEL_INFO expected;
    expected.Channel = 4;
    ExpectSameEntry(loaded[0], expected);

    ini.SetInt(kLevelInfoSection, "LevelSetMax", -2);
    loaded.Load(ini, kLevelInfoSection);
    EXPECT_TRUE(loaded.empty());
}

TEST(CLevelInfo, ACountAboveWhatAListHoldsReadsThirtyEntries)
{
    IniFile ini;
    ini.SetInt(kLevelInfoSection, "LevelVersion", 1);
    ini.SetInt(kLevelInfoSection, "Level29.Channel", 7);
    for (const int count : { 31, 2147483647 }) {
        ini.SetInt(kLevelInfoSection, "LevelSetMax", count);
        CLevelInfo loaded;
        loaded.Load(ini, kLevelInfoSection);
        ASSERT_EQ(loaded.size(), 30u) << count;
        EXPECT_EQ(loaded[29].Channel, 7) << count;
    }
}

TEST(CLevelInfo, OldKeyFormTurnsAlarmLevelNumbersIntoMasks)
{
    IniFile ini;
    ini.SetInt(kLevelInfoSection, "LevelVersion", 100);
    ini.SetInt(kLevelInfoSection, "LevelSetMax", 3);
    const int oldLevels[] = { 3, 0, 9 };
    for (int i = 0; i < 3; ++i) {
        const std::string suffix = "0" + std::to_string(i);
        ini.SetInt(kLevelInfoSection, "LevelAlarmLevel" + suffix, oldLevels[i]);
        ini.SetInt(kLevelInfoSection, "LevelAllAlarmSet" + suffix, i == 1 ? 1 : 0);
        ini.SetDouble(kLevelInfoSection, "LevelMin" + suffix, 2.5);
        ini.SetString(kLevelInfoSection, "String" + suffix, "a\\nb");
    }
    ini.SetInt(kLevelInfoSection, "Level00.ChAlmColor", 1);
    CLevelInfo loaded;
    loaded.Load(ini, kLevelInfoSection);
    ASSERT_EQ(loaded.size(), 3u);
    EXPECT_EQ(loaded[0].AlarmLevel, 0x4);
    EXPECT_TRUE(loaded[0].IsAlarmEntry());
    EXPECT_EQ(loaded[0].ChAlmColor, 0);
    EXPECT_EQ(loaded[1].AlarmLevel, 0);
    EXPECT_TRUE(loaded[1].IsAllAlarmEntry());
    EXPECT_EQ(loaded[2].AlarmLevel, 9) << "a number outside 1 to 8 stays as read";
    EXPECT_DOUBLE_EQ(loaded[2].Min, 2.5);
    EXPECT_EQ(loaded[2].String, "a\nb");
}

class ExtendedEntry : public LEVEL_INFO {
public:
    void CopyFrom(const LEVEL_INFO& other) override
    {
        LEVEL_INFO::CopyFrom(other);
        ++copies;
    }
    static inline int copies = 0;
};

TEST(CLevelInfo, CopyFromMakesFreshEntriesThroughTheFactory)
{
    CLevelInfo source = MakeList({ MakeEntry(1, 0, 0, "x"), MakeEntry(7, 0x80, 0, "y") });
    CLevelInfo target = MakeList({ MakeEntry(3, 0, 1, "old"), MakeEntry(4, 0, 0, ""), MakeEntry(5, 0, 0, "") });
    ExtendedEntry::copies = 0;
    SetLevelEntryFactory([]() -> LEVEL_INFO* { return new ExtendedEntry; });
    target.CopyFrom(source);
    SetLevelEntryFactory(nullptr);

    ASSERT_EQ(target.size(), 2u);
    EXPECT_EQ(ExtendedEntry::copies, 2);
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_NE(dynamic_cast<ExtendedEntry*>(&target[i]), nullptr);
        EXPECT_NE(&target[i], &source[i]);
        ExpectSameEntry(target[i], source[i]);
    }
    source[0].String = "changed";
    EXPECT_EQ(target[0].String, "x");
}

TEST(CLevelInfo, EntriesExchangeContentsAndStayTheSameObjects)
{
    CLevelInfo list = MakeList({ MakeEntry(1, 0, 0, "a"), MakeEntry(2, 0, 0, "b") });
    const LEVEL_INFO* first = &list[0];
    list.SwapContents(0, 1);
    EXPECT_EQ(&list[0], first);
    EXPECT_EQ(list[0].String, "b");
    EXPECT_EQ(list[1].String, "a");
}

TEST(CLevelInfo, EntriesFollowTheirChannelsByName)
{
    CConditionInfoAll condition;
    FillLevelChannels(condition);
    CLevelInfo list = MakeList({ MakeEntry(0, 0, 0, ""), MakeEntry(1, 0, 0, ""), MakeEntry(3, 0, 0, "") });
    list[0].TagStr = "PRESS";
    list[1].TagStr = "GONE";
    list[2].TagStr = "";
    list.RebindChannels(condition);
    EXPECT_EQ(2, list[0].Channel);
    EXPECT_EQ(1, list[1].Channel) << "an unknown name keeps the index";
    EXPECT_EQ(3, list[2].Channel);

    list.RefreshTagStrs(condition);
    EXPECT_EQ("PRESS", list[0].TagStr);
    EXPECT_EQ("CH2", list[1].TagStr) << "no tag: the channel-number name";
    EXPECT_EQ("CALC1", list[2].TagStr);
}

TEST(BitMask, BitsOutsideTheMaskAreNeverSet)
{
    EXPECT_TRUE(IsBitSet(0x80000000u, 31));
    EXPECT_FALSE(IsBitSet(0xFFFFFFFFu, 32));
    EXPECT_EQ(SetBit(0x5u, 40, TRUE), 0x5u);
    EXPECT_EQ(SetBit(0x5u, 1, TRUE), 0x7u);
    EXPECT_EQ(SetBit(0x5u, 2, FALSE), 0x1u);

    LEVEL_INFO entry;
    EXPECT_EQ(entry.SetAlarmLevel(3, TRUE), 0x8);
    EXPECT_TRUE(entry.IsAlarmLevelSet(3));
    EXPECT_FALSE(entry.IsAlarmLevelSet(-1));
    EXPECT_EQ(entry.SetAlarmLevel(3, FALSE), 0);
}

} // namespace
