#include "model/CHisAlmInfo.h"
#include "model/CHisMsgInfo.h"

#include "core/IniFile.h"
#include "core/TextUtility.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

void AddMessage(CHisMsgInfo& history, INT64 time, const std::string& text = std::string())
{
    auto record = std::make_unique<CHisMsgDat>();
    record->TimeMil = time;
    record->Message = text;
    history.Add(std::move(record));
}

void AddAlarm(CHisAlmInfo& history, INT64 time, int channel, int level)
{
    auto record = std::make_unique<CHisAlmDat>();
    record->TimeMil = time;
    record->ChannelNo = channel;
    record->LevelNo = level;
    record->DataVal = channel + 0.5;
    history.Add(std::move(record));
}

std::vector<INT64> Times(const CHisMsgInfo& history)
{
    std::vector<INT64> times;
    for (int i = 0; i < history.GetCount(); ++i)
        times.push_back(history.GetAt(i)->TimeMil);
    return times;
}

TEST(HistoryList, SortedIndexesFollowTheKeysAndLeaveTheRecords)
{
    CHisMsgInfo messages;
    AddMessage(messages, 300, "ABD");
    AddMessage(messages, 100, "abc");
    AddMessage(messages, 200, "Abc");
    std::vector<int> order;
    messages.GetSortedIndexes({}, FALSE, order);
    EXPECT_EQ(order, (std::vector<int> { 1, 2, 0 }));
    messages.GetSortedIndexesByKey(CHisMsgInfo::kKeyMessage, FALSE, order);
    EXPECT_EQ(order[2], 0);
    messages.GetSortedIndexes({ CHisMsgInfo::kKeyMessage, CHisMsgInfo::kKeyTime }, TRUE, order);
    EXPECT_EQ(order, (std::vector<int> { 0, 2, 1 }));
    EXPECT_EQ(Times(messages), (std::vector<INT64> { 300, 100, 200 }));
    messages.SortByTime(TRUE);
    EXPECT_EQ(Times(messages), (std::vector<INT64> { 300, 200, 100 }));

    CHisAlmInfo alarms;
    AddAlarm(alarms, 10, 2, 1);
    AddAlarm(alarms, 10, 1, 3);
    AddAlarm(alarms, 5, 1, 0);
    alarms.GetSortedIndexes({ CHisAlmInfo::kKeyChannel, CHisAlmInfo::kKeyLevel }, FALSE, order);
    EXPECT_EQ(order, (std::vector<int> { 2, 1, 0 }));
    alarms.GetSortedIndexes({ 7, CHisAlmInfo::kKeyTime }, TRUE, order);
    EXPECT_EQ(order[2], 2);
}

TEST(HistoryList, RemovalAndLookupByTime)
{
    CHisMsgInfo messages;
    for (INT64 time : { 10, 20, 20, 30, 40 })
        AddMessage(messages, time);
    int index = -1;
    EXPECT_TRUE(messages.Find(20, &index));
    EXPECT_EQ(index, 1);
    EXPECT_FALSE(messages.Find(25));
    EXPECT_FALSE(messages.SetAt(5, CHisMsgDat()));
    EXPECT_FALSE(messages.RemoveAt(5));
    EXPECT_EQ(messages.GetAt(5), nullptr);
    EXPECT_EQ(messages.GetCount(), 5);

    messages.RemoveBefore(-1);
    messages.RemoveAfter(-1);
    EXPECT_EQ(messages.GetCount(), 5);
    messages.RemoveAfter(30);
    messages.RemoveBefore(20);
    EXPECT_EQ(Times(messages), (std::vector<INT64> { 20, 20, 30 }));
    messages.KeepLast(2);
    EXPECT_EQ(Times(messages), (std::vector<INT64> { 20, 30 }));
    messages.KeepLast(5);
    EXPECT_EQ(messages.GetCount(), 2);

    CHisAlmInfo alarms;
    AddAlarm(alarms, -5, 0, 0);
    AddAlarm(alarms, 3, 0, 0);
    alarms.RemoveBefore(-1);
    EXPECT_EQ(alarms.GetCount(), 1);
    alarms.KeepLast(1);
    EXPECT_EQ(alarms.GetCount(), 1);
    EXPECT_FALSE(alarms.RemoveAt(1));
    EXPECT_TRUE(alarms.RemoveAt(0));
}

TEST(HistoryList, IniFormRoundTripsBothHistories)
{
    CHisMsgInfo messages;
    AddMessage(messages, 1700000000001, "a\r\nb");
    AddMessage(messages, 1700000000002, "c");
    CHisAlmInfo alarms;
    AddAlarm(alarms, 1700000000003, 4, 2);

    IniFile ini;
    messages.Write(ini, "1.基本条件");
    alarms.Write(ini, "1.基本条件");
    EXPECT_EQ(ini.GetString("1.基本条件", "HisMsg001.Message"), "c");
    EXPECT_EQ(ini.GetString("1.基本条件", "HisAlm000.ChannelNo"), "4");

    CHisMsgInfo readMessages;
    AddMessage(readMessages, 1);
    readMessages.Read(ini, "1.基本条件");
    EXPECT_EQ(Times(readMessages), (std::vector<INT64> { 1700000000001, 1700000000002 }));
    EXPECT_EQ(readMessages.GetAt(0)->Message, "a\r\nb");
    CHisAlmInfo readAlarms;
    readAlarms.Read(ini, "1.基本条件");
    ASSERT_EQ(readAlarms.GetCount(), 1);
    EXPECT_EQ(readAlarms.GetAt(0)->LevelNo, 2);
    EXPECT_DOUBLE_EQ(readAlarms.GetAt(0)->DataVal, 4.5);

    CHisMsgInfo copy;
    copy.CopyFrom(messages);
    messages.Clear();
    EXPECT_EQ(copy.GetCount(), 2);
}

// A size key counts only up to the last record present: records missing in
// between read as defaults, none are made up behind the last one, and the
// list's own maximum still bounds the count.
TEST(HistoryList, SizesCountUpToTheLastRecordPresentAndReadGapsAsDefaults)
{
    struct Case {
        const char* size;
        std::vector<int> present;
        int count;
    };
    const Case cases[] = {
        { "-1", { 0 }, 0 },
        { "4", { 0 }, 1 },
        { "65536", {}, 0 },
        { "4", { 0, 2 }, 3 },
        { "2", { 0, 5 }, 2 },
        { "2000000000", { 0, 1234 }, 1235 },
        { "2000000000", { 0, CHisMsgInfo::kMaxRecords + 3 }, CHisMsgInfo::kMaxRecords },
    };
    for (const Case& c : cases) {
        IniFile ini;
        ini.SetString("S", "HisMsgSize", c.size);
        ini.SetString("S", "HisAlmSize", c.size);
        for (int index : c.present) {
            ini.SetString("S", FormatText("HisMsg%03d.TimeMil", index), "7");
            ini.SetString("S", FormatText("HisAlm%03d.TimeMil", index), "8");
        }
        ini.SetString("S", "HisMsg01.TimeMil", "9");
        ini.SetString("S", "HisMsg0009.Message", "not a record's key");
        const std::string text = ini.GetText();
        CHisMsgInfo messages;
        messages.Read(ini, "S");
        ASSERT_EQ(messages.GetCount(), c.count) << c.size;
        CHisAlmInfo alarms;
        alarms.Read(ini, "S");
        ASSERT_EQ(alarms.GetCount(), c.count) << c.size;
        EXPECT_EQ(ini.GetText(), text) << "reading adds no key";
        if (c.count < 3)
            continue;
        EXPECT_EQ(messages.GetAt(0)->TimeMil, 7);
        EXPECT_EQ(messages.GetAt(1)->TimeMil, CHisMsgDat::kMissingTime) << "a gap reads as defaults";
        EXPECT_EQ(alarms.GetAt(1)->TimeMil, 0);
        if (c.present.back() != c.count - 1)
            continue;
        EXPECT_EQ(messages.GetAt(c.count - 1)->TimeMil, 7);
        EXPECT_EQ(alarms.GetAt(c.count - 1)->TimeMil, 8);
    }
}

// A condition that names a large count but holds no records saves back as small as it came.
TEST(HistoryList, AnEmptyHistoryWithALargeCountSavesBackEmpty)
{
    IniFile ini;
    ini.SetString("1.基本条件", "HisMsgSize", "65536");
    ini.SetString("1.基本条件", "HisAlmSize", "65536");
    CHisMsgInfo messages;
    messages.Read(ini, "1.基本条件");
    CHisAlmInfo alarms;
    alarms.Read(ini, "1.基本条件");
    IniFile saved;
    messages.Write(saved, "1.基本条件");
    alarms.Write(saved, "1.基本条件");
    EXPECT_EQ(saved.GetInt("1.基本条件", "HisMsgSize", -1), 0);
    EXPECT_EQ(saved.GetInt("1.基本条件", "HisAlmSize", -1), 0);
    EXPECT_LT(saved.GetText().size(), 64u) << saved.GetText().substr(0, 200);
}

} // namespace
