#include "model/CConditionInfoAll.h"
#include "model/ListSizeCheck.h"

#include "FixtureFiles.h"
#include "core/IniFile.h"
#include "model/CConditionLayout.h"

#include <gtest/gtest.h>

#include <utility>

namespace {

using zmotest::CopyFixture;

using zmotest::TestFolder;

class RecordingLayout : public CConditionLayout {
public:
    BOOL LoadLayout(const std::string& name, int fileType) override
    {
        loaded = name + "," + std::to_string(fileType);
        return TRUE;
    }
    BOOL SaveLayout(const std::string& name, int fileType) override
    {
        saved = name + "," + std::to_string(fileType);
        return TRUE;
    }
    std::string loaded;
    std::string saved;
};

// The program folder is the test's folder, so sets find their files there.
TEST(ConditionFile, LoadsEveryPartOfTheFileAndSavesItBackByteForByte)
{
    CopyFixture("ThreeChannels.chn");
    CConditionInfoAll set;
    RecordingLayout layout;
    ASSERT_TRUE(set.Load("ThreeChannels", false, &layout));

    EXPECT_EQ(layout.loaded, "ThreeChannels,-1");
    EXPECT_TRUE(set.IsLoaded());
    EXPECT_EQ(set.GetName(), "ThreeChannels");
    const CConditionInfo& record = *set.GetCondition();
    EXPECT_EQ(record.Comment, "炉内温度\r\n第2系統");
    EXPECT_EQ(record.RecorderType, std::vector<int> { 18 });
    EXPECT_EQ(record.SaveInterval, 2000);
    EXPECT_EQ(record.PresetMessages[4], "停止");
    EXPECT_EQ(record.AutoPageChange.APCAutoEndPage, 3);
    ASSERT_EQ(record.HisMsg.GetCount(), 1);
    EXPECT_EQ(record.HisMsg.GetAt(0)->Message, "点検\r\n完了");
    EXPECT_EQ(record.HisMsg.GetAt(0)->TimeMil, 1700000000250);
    ASSERT_EQ(record.HisAlm.GetCount(), 1);
    EXPECT_DOUBLE_EQ(record.HisAlm.GetAt(0)->DataVal, 85.5);

    EXPECT_EQ(set.GetChannelCount(1), 2);
    EXPECT_EQ(set.GetChannelCount(2), 1);
    EXPECT_EQ(set.GetChannelCount(0), 3);
    const CDispChannelInfo& first = *set.GetChannel(0);
    EXPECT_EQ(first.AlarmKind[1], 2);
    EXPECT_DOUBLE_EQ(first.AlarmValue[1], 10.5);
    EXPECT_EQ(first.AlarmRelayNo[0], "なし");
    EXPECT_EQ(first.AlarmColor[1], 65280u);
    EXPECT_DOUBLE_EQ(set.GetMin(1), -50.0);
    EXPECT_EQ(set.GetDataType(2), 4);
    EXPECT_EQ(set.GetFormulaCount(), 2);
    EXPECT_EQ(set.GetFormula(0), "CH1=@1/@2*100");
    EXPECT_EQ(set.GetMathFormula(0), "SQRT(@1)");
    // The tag names a channel; a channel without one goes by its number name.
    EXPECT_EQ(set.FindChannelByName("TI-101", -1), 0);
    EXPECT_EQ(set.FindChannelByName("002", -1), 1);
    EXPECT_EQ(set.FindChannelByName("CH1", -1), -1);
    EXPECT_EQ(set.GetIndexOfSequenceNo(2), 2);

    ASSERT_TRUE(set.Save("", &layout));
    EXPECT_EQ(layout.saved, "ThreeChannels,-1");
    EXPECT_EQ(ReadFileBytes(TestFolder() + "/ThreeChannels.chn"), ReadFileBytes(FixturePath("ThreeChannels.chn")));
}

TEST(ConditionFile, Version3FileIsRenumberedAndSavedInTheCurrentForm)
{
    CopyFixture("Version3Condition.chn");
    CConditionInfoAll set;
    ASSERT_TRUE(set.Load("Version3Condition", false, nullptr));

    ASSERT_EQ(set.GetChannelCount(0), 3);
    EXPECT_EQ(set.GetTitle(0), "入口");
    EXPECT_EQ(set.GetTitle(2), "差");
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(set.GetSequenceNo(i), i);
    // Older versions list a count per module.
    EXPECT_EQ(set.GetCondition()->RecorderChannelMax, std::vector<int> { 2 });

    ASSERT_TRUE(set.Save("", nullptr));
    IniFile saved(TestFolder() + "/Version3Condition.chn");
    EXPECT_EQ(saved.GetString("1.基本条件", "FileVersion"), "4.1.0.2");
    EXPECT_EQ(saved.GetString("1.基本条件", "RecorderChannelMax0"), "2");
    std::vector<std::string> sections;
    saved.GetSectionNames(sections);
    EXPECT_EQ(sections,
        (std::vector<std::string> {
            "1.基本条件", "3.チャネル設定_0001", "3.チャネル設定_0002", "3.チャネル設定_0003", "4.演算式" }));
    EXPECT_EQ(saved.GetString("3.チャネル設定_0003", "Title"), "差");
    EXPECT_EQ(saved.GetInt("3.チャネル設定_0003", "SequenceChannelNo", -1), 2);
}

TEST(ConditionFile, FileNamesFollowTheExtensionRule)
{
    CConditionInfoAll set;
    set.SetChannelCounts(1, 0);
    ASSERT_TRUE(set.Save("", nullptr));
    EXPECT_EQ(set.GetName(), "noname");
    EXPECT_TRUE(std::filesystem::exists(TestFolder() + "/noname.chn"));

    ASSERT_TRUE(set.Save("Test.CHN", nullptr));
    EXPECT_EQ(set.GetName(), "Test");
    EXPECT_TRUE(std::filesystem::exists(TestFolder() + "/Test.CHN"));

    CConditionInfoAll other;
    EXPECT_FALSE(other.Load("missing", false, nullptr));
    EXPECT_EQ(other.GetName(), "");
    ASSERT_TRUE(other.Load("Test.CHN", false, nullptr));
    EXPECT_EQ(other.GetName(), "Test");
    EXPECT_EQ(other.GetCondition()->Title, "Test");
}

TEST(ConditionFile, ListsConditionFilesAndRenamesThemWithTheirLayouts)
{
    CConditionInfoAll set;
    set.SetChannelCounts(1, 0);
    ASSERT_TRUE(set.Save("Alpha", nullptr));
    ASSERT_TRUE(set.Save("Beta.CHN", nullptr));
    WriteFileBytes(TestFolder() + "/notes.txt", "x");
    std::filesystem::create_directory(TestFolder() + "/Folder.chn");
    WriteFileBytes(TestFolder() + "/Alpha.dpg", "layout");

    std::vector<std::string> names;
    set.ListConditions(names);
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string> { "Alpha", "Beta" }));

    set.RenameFiles("Alpha", "Gamma");
    EXPECT_EQ(set.GetName(), "Gamma");
    EXPECT_TRUE(std::filesystem::exists(TestFolder() + "/Gamma.chn"));
    EXPECT_TRUE(std::filesystem::exists(TestFolder() + "/Gamma.dpg"));
    EXPECT_FALSE(std::filesystem::exists(TestFolder() + "/Alpha.chn"));
}

TEST(ConditionFile, OlderVersionsListAChannelCountPerModule)
{
    const struct {
        const char* version;
        int channels;
    } cases[] = { { "4.1.0.2", 16 }, { "4.0.0.0", 32 }, { "", 32 } };
    for (const auto& c : cases) {
        IniFile ini;
        ini.SetString("1.基本条件", "FileVersion", c.version);
        ini.SetInt("1.基本条件", "RecorderMax", 1);
        ini.SetString("1.基本条件", "RecorderChannelMax0", "16,16");
        CConditionInfo record;
        record.Load(ini, "1.基本条件");
        EXPECT_EQ(record.RecorderChannelMax, std::vector<int> { c.channels }) << c.version;
    }
}

// Counts that would size or index the channel list from a damaged file.
TEST(ConditionFile, RefusesCountsOutsideTheLimits)
{
    struct Case {
        const char* key;
        const char* value;
    };
    const Case cases[] = {
        { "ChannelMax", "-1" },
        { "CalcChannelMax", "-5" },
        { "ChannelMax", "3001" },
        { "RecorderMax", "101" },
        { "RecorderMax", "-1" },
        { "RecorderChannelMax0", "-2" },
    };
    for (const Case& c : cases) {
        IniFile ini;
        ini.SetString("1.基本条件", "FileVersion", "4.1.0.2");
        ini.SetInt("1.基本条件", "ChannelMax", 1);
        ini.SetInt("1.基本条件", "RecorderMax", 1);
        ini.SetInt("1.基本条件", "RecorderChannelMax0", 1);
        ini.SetString("1.基本条件", c.key, c.value);
        CConditionInfoAll set;
        EXPECT_FALSE(set.ReadFromIni(ini, true, nullptr)) << c.key << "=" << c.value;
        EXPECT_EQ(set.GetChannelCount(0), 0) << c.key;
        EXPECT_EQ(set.GetChannel(0), nullptr) << c.key;
        EXPECT_FALSE(set.IsLoaded()) << c.key;
    }

    // Expression counts: missing lines read empty, up to the list's maximum.
    for (const auto& [count, expected] : { std::pair { 2000000000, kMaxFormulaLines }, std::pair { 3, 3 } }) {
        IniFile ini;
        ini.SetInt("4.演算式", "FormulaMax", count);
        ini.SetString("4.演算式", "0000Formula", "CH1=1");
        CConditionInfoAll set;
        EXPECT_TRUE(set.ReadFromIni(ini, false, nullptr));
        ASSERT_EQ(set.GetFormulaCount(), expected) << count;
        EXPECT_EQ(set.GetFormula(0), "CH1=1");
        EXPECT_EQ(set.GetFormula(expected - 1), "");
    }
}

} // namespace
