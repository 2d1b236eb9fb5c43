#include "model/CConditionInfoAll.h"

#include "core/IniFile.h"
#include "model/ChannelTypeSetting.h"
#include "model/ModelFactories.h"
#include "model/PageTransitionFlag.h"

#include <gtest/gtest.h>

namespace {

std::vector<std::string> Names(const CConditionInfoAll& set)
{
    std::vector<std::string> names;
    for (const auto& channel : set.GetChannelList())
        names.push_back(channel->ChannelNoName);
    return names;
}

std::vector<int> DataTypes(const CConditionInfoAll& set)
{
    std::vector<int> types;
    for (const auto& channel : set.GetChannelList())
        types.push_back(channel->DataType);
    return types;
}

std::vector<std::string> Titles(const CConditionInfoAll& set)
{
    std::vector<std::string> titles;
    for (const auto& channel : set.GetChannelList())
        titles.push_back(channel->Title);
    return titles;
}

void NameChannels(CConditionInfoAll& set)
{
    for (int i = 0; i < static_cast<int>(set.GetChannelList().size()); ++i)
        set.GetChannelList()[static_cast<std::size_t>(i)]->Title = std::string(1, static_cast<char>('a' + i));
}

IniFile ConditionWithSkippedChannel()
{
    IniFile ini;
    const char* basic = "1.基本条件";
    ini.SetString(basic, "FileVersion", "4.1.0.2");
    ini.SetInt(basic, "ChannelMax", 4);
    ini.SetInt(basic, "CalcChannelMax", 1);
    ini.SetInt(basic, "RecorderMax", 2);
    ini.SetInt(basic, "RecorderChannelMax0", 2);
    ini.SetInt(basic, "RecorderChannelMax1", 2);
    const struct {
        const char* tag;
        int dataType;
        int logger;
    } channels[] = { { "A", 0, 0 }, { "SKIP", -1, 0 }, { "B", 2, 1 }, { "NEG", -1, -3 }, { "C", 4, 0 } };
    for (int i = 0; i < 5; ++i) {
        const std::string section = "3.チャネル設定_000" + std::to_string(i + 1);
        ini.SetString(section, "TagNo", channels[i].tag);
        ini.SetInt(section, "DataType", channels[i].dataType);
        ini.SetInt(section, "LoggerNo", channels[i].logger);
        ini.SetInt(section, "SequenceChannelNo", i);
    }
    return ini;
}

TEST(ConditionChannels, SetChannelCountsNumbersMeasuredAndCalculationChannels)
{
    CConditionInfoAll set;
    set.SetChannelCounts(3, 2);
    EXPECT_EQ(Names(set), (std::vector<std::string> { "1", "2", "3", "CH1", "CH2" }));
    EXPECT_EQ(DataTypes(set), (std::vector<int> { 0, 0, 0, 4, 4 }));
    EXPECT_EQ(set.FindChannelByName("CH2", -1), 4);

    set.SetChannelCounts(2, 1);
    EXPECT_EQ(Names(set), (std::vector<std::string> { "1", "2", "CH1" }));

    set.SetChannelCounts(-1, 1);
    set.SetChannelCounts(2000, 1001);
    EXPECT_EQ(set.GetChannelCount(0), 3);
}

TEST(ConditionChannels, BlankInsertAndRemoveKeepTheCounts)
{
    CConditionInfoAll set;
    set.SetChannelCounts(3, 1);
    NameChannels(set);

    set.InsertBlankChannel(1);
    EXPECT_EQ(Titles(set), (std::vector<std::string> { "a", "", "b", "c" }));
    set.RemoveChannel(0);
    EXPECT_EQ(Titles(set), (std::vector<std::string> { "", "b", "c", "" }));
    // The blank appended at the end takes the kind of the removed position.
    EXPECT_EQ(DataTypes(set).back(), 0);
    set.RemoveChannel(3);
    EXPECT_EQ(DataTypes(set).back(), 4);
    set.RemoveChannel(4);
    set.InsertBlankChannel(4);
    EXPECT_EQ(set.GetChannelList().size(), 4u);
    EXPECT_EQ(set.GetChannelCount(1), 3);
    EXPECT_EQ(set.GetChannelCount(2), 1);
}

TEST(ConditionChannels, DeleteAndInsertAdjustTheCounts)
{
    CConditionInfoAll set;
    set.SetChannelCounts(2, 2);
    set.DeleteChannels(1, 3);
    EXPECT_EQ(set.GetChannelCount(1), 1);
    EXPECT_EQ(set.GetChannelCount(2), 0);
    EXPECT_EQ(set.GetChannelList().size(), 1u);

    set.SetChannelCounts(3, 2);
    set.DeleteChannels(3, 1);
    EXPECT_EQ(set.GetChannelCount(2), 1);
    set.DeleteChannels(0, 2);
    EXPECT_EQ(set.GetChannelCount(1), 1);
    set.DeleteChannels(1, 5);
    set.DeleteChannels(-1, 1);
    EXPECT_EQ(set.GetChannelList().size(), 2u);

    set.InsertChannels(0, 2, 0);
    EXPECT_EQ(set.GetChannelCount(1), 3);
    // At the end one more blank is appended first and counted as calculation channel.
    set.InsertChannels(set.GetChannelCount(0), 2, 4);
    EXPECT_EQ(set.GetChannelCount(2), 4);
    EXPECT_EQ(set.GetChannelList().size(), 7u);
    set.InsertChannels(100, 1, 0);
    EXPECT_EQ(set.GetChannelList().size(), 7u);
}

TEST(ConditionChannels, DropSkippedRemovesChannelsAndLowersTheirInstrumentCount)
{
    IniFile ini = ConditionWithSkippedChannel();
    CConditionInfoAll set;
    ASSERT_TRUE(set.ReadFromIni(ini, true, nullptr));

    // The skipped channel with a negative instrument number is kept, never used as an index.
    EXPECT_EQ(Titles(set).size(), 4u);
    EXPECT_EQ(set.GetCondition()->RecorderChannelMax, (std::vector<int> { 1, 2 }));
    EXPECT_EQ(set.GetChannelCount(1), 3);
    EXPECT_EQ(set.GetChannelCount(2), 1);
    EXPECT_EQ(set.GetIndexOfSequenceNo(1), -1);
    EXPECT_EQ(set.GetIndexOfSequenceNo(2), 1);
    EXPECT_EQ(set.FindChannelByName("B", -1), 1);
    EXPECT_EQ(set.FindChannelByName("C", -1), 3);
    EXPECT_EQ(set.FindChannelByName("SKIP", -1), -1);

    CConditionInfoAll whole;
    ASSERT_TRUE(whole.ReadFromIni(ini, false, nullptr));
    EXPECT_EQ(whole.GetChannelList().size(), 5u);
    EXPECT_EQ(whole.FindChannelByName("SKIP", -1), 1);
}

TEST(ConditionChannels, OlderChannelNumbersCountFromOneAndAreNotWrittenBack)
{
    IniFile ini;
    ini.SetString("3.チャネル設定_0001", "ChannelNoEnable", "0");
    ini.SetString("3.チャネル設定_0001", "NormalChannelNo", "12");
    ini.SetString("3.チャネル設定_0001", "SequenceChannelNo", "40");
    CDispChannelInfo channel;
    channel.Load(ini, "3.チャネル設定_0001");
    EXPECT_EQ(channel.SequenceChannelNo, 11);

    IniFile saved;
    channel.Save(saved, "X");
    EXPECT_EQ(saved.GetString("X", "ChannelNoEnable", "none"), "none");
    EXPECT_EQ(saved.GetInt("X", "SequenceChannelNo", 0), 11);
}

TEST(ConditionChannels, AccessorsClampOrRefuseIndexesAsTheyShould)
{
    CConditionInfoAll set;
    EXPECT_EQ(set.GetChannelCount(0), 0);
    EXPECT_EQ(set.GetIndexOfSequenceNo(0), -1);
    set.SetChannelCounts(2, 1);
    set.SetTitle(0, "first");
    set.SetTagNo(1, "T2");

    EXPECT_EQ(set.GetTitle(-4), "first");
    EXPECT_EQ(set.GetTitle(3), "");
    EXPECT_EQ(set.GetTagOrName(0, false), "");
    EXPECT_EQ(set.GetTagOrName(0, true), "1");
    EXPECT_EQ(set.GetTagOrName(1, false), "T2");
    EXPECT_EQ(set.FindChannelByTag("T2", -1), 1);
    EXPECT_EQ(set.GetSequenceNo(-1), -1);
    EXPECT_EQ(set.GetChannelNoName(3), "");
    EXPECT_EQ(set.GetIndexOfSequenceNo(3000), -1);
    EXPECT_EQ(set.GetIndexOfSequenceNo(-1), -1);
    EXPECT_EQ(set.GetChannel(3), nullptr);
    EXPECT_EQ(set.GetChannel(-1), set.GetChannel(0));
    EXPECT_DOUBLE_EQ(set.GetLoggerMax(2), 0.0);
    EXPECT_DOUBLE_EQ(set.GetLoggerMax(1), 100.0);
    int logger = 0;
    int channel = 0;
    set.GetLoggerChannel(5, logger, channel);
    EXPECT_EQ(logger, -1);
    EXPECT_EQ(channel, -1);

    set.SetDecimals(0, -7);
    EXPECT_EQ(set.GetChannel(0)->GetFloatingPoint(), -1);
    EXPECT_EQ(set.GetDecimals(0), 0);
    set.SetFormula(5, "x");
    set.SetFormula(0, "y");
    EXPECT_EQ(set.GetFormula(0), "y");
    std::string line = "old";
    EXPECT_EQ(set.GetFormula(1, &line), "");
    EXPECT_EQ(line, "");
}

TEST(ConditionChannels, LabelsFollowTheChannelTypeSetting)
{
    CConditionInfoAll set;
    set.SetChannelCounts(2, 0);
    set.GetChannel(1)->ChannelNoName = "1:002";
    SetChannelTypeSetting(0);
    EXPECT_EQ(set.GetChannelLabel(0), "001");
    EXPECT_EQ(set.GetChannelLabelText(1), "002");
    SetChannelTypeSetting(1);
    EXPECT_EQ(set.GetChannelLabel(1), "1:002");
    SetChannelTypeSetting(0);
}

TEST(ConditionChannels, CopyFromMakesAnIndependentDeepCopy)
{
    CConditionInfoAll set;
    set.SetChannelCounts(2, 1);
    set.SetTagNo(2, "CALC");
    set.RebuildNameMap();
    set.AddFormula("CH1=1");
    set.GetCondition()->HisMsg.AddCopy(CHisMsgDat());
    set.StartTime = 1234;

    CConditionInfoAll copy;
    copy.CopyFrom(set);
    set.SetTitle(0, "changed");
    set.GetCondition()->HisMsg.Clear();

    EXPECT_EQ(copy.GetTitle(0), "");
    EXPECT_EQ(copy.FindChannelByName("CALC", -1), 2);
    EXPECT_EQ(copy.GetFormula(0), "CH1=1");
    EXPECT_EQ(copy.GetCondition()->HisMsg.GetCount(), 1);
    EXPECT_EQ(copy.StartTime, 1234);
}

// Channels are deleted with the page-transition flag raised, and every
// channel is made through the replaceable creator.
class WatchedChannel : public CDispChannelInfo {
public:
    ~WatchedChannel() override { flagSeenAtDeletion = g_PageTransitionFlag; }
    static inline int created = 0;
    static inline BYTE flagSeenAtDeletion = 0;
};

TEST(ConditionChannels, ChannelsComeFromTheHookAndAreDeletedUnderTheTransitionFlag)
{
    SetDispChannelInfoFactory([]() -> CDispChannelInfo* {
        ++WatchedChannel::created;
        return new WatchedChannel;
    });
    {
        CConditionInfoAll set;
        set.SetChannelCounts(2, 0);
        EXPECT_EQ(WatchedChannel::created, 2);
        set.Clear();
        EXPECT_EQ(WatchedChannel::flagSeenAtDeletion, 1);
        EXPECT_EQ(g_PageTransitionFlag, 0);
    }
    SetDispChannelInfoFactory(nullptr);
    std::unique_ptr<CDispChannelInfo> plain(CreateDispChannelInfo());
    EXPECT_EQ(dynamic_cast<WatchedChannel*>(plain.get()), nullptr);
}

} // namespace
