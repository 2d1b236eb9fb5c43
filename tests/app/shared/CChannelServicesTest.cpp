#include "app/shared/CChannelServices.h"

#include "acquisition/files/CZmDataFile.h"
#include "model/CConditionInfoAll.h"
#include "model/ChannelTypeSetting.h"
#include "support/TestEnvironment.h"
#include "win/controls/CComboBox.h"
#include "win/controls/CListBox.h"
#include "win/dialogs/CDialog.h"
#include "win/kernel/WindowStyles.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct ChannelTexts {
    const char* tag;
    const char* title;
};

void FillChannels(CConditionInfoAll& set, const std::vector<ChannelTexts>& texts, int calculation = 0)
{
    const int measured = static_cast<int>(texts.size()) - calculation;
    set.SetChannelCounts(measured, calculation);
    for (int i = 0; i < static_cast<int>(texts.size()); ++i) {
        CDispChannelInfo& channel = *set.GetChannel(i);
        channel.TagNo = texts[static_cast<std::size_t>(i)].tag;
        channel.Title = texts[static_cast<std::size_t>(i)].title;
        channel.SequenceChannelNo = i;
        channel.ChannelNoName = i < measured ? "CH" + std::to_string(i + 1) : "CH" + std::to_string(i - measured + 1);
    }
}

class ChannelLookup : public ::testing::Test {
protected:
    void SetUp() override
    {
        FillChannels(set,
            { { "CH01", "Inlet" }, { "", "temp" }, { "TEMP2", "Outlet" }, { "TEMP", "Flow" }, { "", "Pressure" },
                { "", "Inlet2" }, { "PR", "TEMPX" }, { "", "温度Ａ1" } });
        services.SetCurrentCondition(&set);
    }

    CConditionInfoAll set;
    CChannelServices services;
};

TEST_F(ChannelLookup, TagBeforeTitleExactBeforePrefix)
{
    const struct {
        const char* name;
        int start;
        int found;
    } cases[] = {
        { "ch", 0, 0 }, // prefix of a tag, whatever the letter case
        { "temp", 0, 3 }, // exact tag before the tag it begins and the exact title
        { "tem", 0, 2 }, // the first tag that begins with it
        { "inlet", 0, 0 }, // exact title
        { "inl", 5, 5 }, // from index 5 only prefixes count
        { "temp", 5, 6 }, // exact passes skipped: the title TEMPX
        { "温度ａ", 0, 7 }, // full-width letters fold too
        { "temp", -7, 3 }, // backwards: tag prefix from 7 down
        { "inlet", -4, 0 }, // backwards: exact title
        { "", 0, -1 }, { "zzz", 0, -1 }, { "TEMP2X", 0, -1 }, // longer than every text
    };
    for (const auto& c : cases)
        EXPECT_EQ(services.FindChannelByName(c.name, c.start), c.found) << c.name << " from " << c.start;
}

TEST_F(ChannelLookup, ListLookupGivesThePositionInTheList)
{
    EXPECT_EQ(services.FindChannelInList("tem", { 4, 3, 2 }), 1);
    EXPECT_EQ(services.FindChannelInList("temp2", { 4, 3, 2 }), 2);
    EXPECT_EQ(services.FindChannelInList("press", { 3, 4 }), 1);
    EXPECT_EQ(services.FindChannelInList("temp", {}), -1);
    EXPECT_EQ(services.FindChannelInList("", { 1 }), -1);
}

TEST_F(ChannelLookup, GivenSetIsSearchedInsteadOfTheCurrentOne)
{
    CConditionInfoAll other;
    FillChannels(other, { { "X", "Other" } });
    EXPECT_EQ(services.FindChannelByName("other", 0, &other), 0);
    EXPECT_EQ(services.FindChannelByName("other", 0), -1);
}

TEST(ChannelLabels, FormatColumnsPadsEachColumn)
{
    SetChannelTypeSetting(1);
    CDispChannelInfo channel;
    channel.ChannelNoName = "CH1";
    channel.Title = "Temp";
    EXPECT_EQ(CChannelServices::FormatColumns(channel, 0, 10, 5, false), "Temp      ");
    EXPECT_EQ(CChannelServices::FormatColumns(channel, 0, 0, 4, true), "    ");
    channel.TagNo = "T1";
    EXPECT_EQ(CChannelServices::FormatColumns(channel, 5, 6, 4, false), "CH1  :Temp   [ T1   ]");
    EXPECT_EQ(CChannelServices::FormatColumns(channel, 5, 0, 3, false), "CH1   T1 ");
    EXPECT_EQ(CChannelServices::FormatColumns(channel, 0, 0, 3, false), "T1 ");
}

TEST(ChannelLabels, ChoicesListMeasuredThenCalculationChannels)
{
    SetChannelTypeSetting(1);
    CConditionInfoAll set;
    FillChannels(set, { { "T1", "Inlet" }, { "", "Out" }, { "", "Sum" } }, 1);
    CChannelServices services;
    ChannelColumnWidths widths;
    ASSERT_TRUE(services.GetConditionChannelWidths(&set, widths));
    EXPECT_EQ(widths.Label, 3);
    EXPECT_EQ(widths.Title, 5);
    EXPECT_EQ(widths.Tag, 2);
    EXPECT_EQ(services.MakeChannelChoices(&set, false),
        (std::vector<ChannelChoice> { { "CH1:Inlet [ T1 ]", 0 }, { "CH2:Out  ", 1 }, { "CH1:Sum  ", 2 } }));
    EXPECT_EQ(services.MakeChannelChoices(&set, true).size(), 2u);
    EXPECT_FALSE(services.GetConditionChannelWidths(nullptr, widths));
    EXPECT_TRUE(services.MakeChannelChoices(nullptr, false).empty());
}

class ChooserBoxes : public win::CDialog {
public:
    static constexpr int kList = 10;
    static constexpr int kCombo = 11;

    ChooserBoxes()
        : CDialog(Template())
    {
        Create();
    }
    win::CComboBox& Combo() { return *static_cast<win::CComboBox*>(GetDlgItem(kCombo)); }
    win::CListBox& List() { return *static_cast<win::CListBox*>(GetDlgItem(kList)); }

private:
    static win::DialogTemplate Template()
    {
        win::DialogTemplate t;
        t.cx = 200;
        t.cy = 120;
        t.items = { { kList, win::ControlKind::ListBox, "", win::Units(5, 5, 60, 80) },
            { kCombo, win::ControlKind::ComboBox, "", win::Units(80, 5, 80, 80), CBS_DROPDOWNLIST } };
        return t;
    }
};

TEST(ChannelLabels, ChoosersAreFilledWithLabelsAndChannelIndices)
{
    SetChannelTypeSetting(1);
    CConditionInfoAll set;
    FillChannels(set, { { "T1", "Inlet" }, { "", "Out" }, { "", "Sum" } }, 1);
    CChannelServices services;
    ChooserBoxes boxes;
    services.FillChannelCombo(&set, &boxes.Combo(), true);
    ASSERT_EQ(boxes.Combo().GetCount(), 2);
    EXPECT_EQ(boxes.Combo().GetItemData(1), 1u);
    services.FillChannelListBox(&set, &boxes.List(), false);
    ASSERT_EQ(boxes.List().GetCount(), 3);
    EXPECT_EQ(boxes.List().GetText(0), "CH1:Inlet [ T1 ]");
    EXPECT_EQ(boxes.List().GetItemData(2), 2u);
    EXPECT_GT(boxes.List().GetHorizontalExtent(), 0);
    services.FillChannelListBox(nullptr, &boxes.List(), false);
    EXPECT_EQ(boxes.List().GetCount(), 3);
}

TEST(ChannelLabels, RecordedChannelsComeFromTheOpenDataFile)
{
    SetChannelTypeSetting(1);
    CConditionInfoAll set;
    FillChannels(set, { { "T1", "Inlet" }, { "", "Out" }, { "", "Sum" } }, 1);
    const std::string path = zmotest::TestFolder() + "/Run1.SBD";
    CZmDataFile file;
    CChannelServices services;
    ChannelColumnWidths widths;
    EXPECT_FALSE(services.GetRecordedChannelWidths(&file, widths));
    ASSERT_TRUE(file.Open(path, CZmDataFile::kModeCreate, set.GetCondition(), &set.GetChannelList()));
    ASSERT_TRUE(services.GetRecordedChannelWidths(&file, widths));
    EXPECT_EQ(widths.Title, 5);
    EXPECT_EQ(services.MakeRecordedChannelChoices(&file, false), services.MakeChannelChoices(&set, false));
    ChooserBoxes boxes;
    services.FillRecordedChannelCombo(&file, &boxes.Combo(), true);
    EXPECT_EQ(boxes.Combo().GetCount(), 2);
    file.Close();
    services.FillRecordedChannelListBox(&file, &boxes.List(), false);
    EXPECT_EQ(boxes.List().GetCount(), 0);
}

TEST(ChannelExpressions, TagsBecomeReferencesOutsideQuotes)
{
    CConditionInfoAll set;
    FillChannels(set, { { "TEMP", "" }, { "TEMP2", "" }, { "", "" }, { "", "" }, { "CALC3", "" } }, 3);
    std::vector<std::string> lines { "TEMP2+TEMP", "TEMP+\"TEMP\"+TEMP", "TEMPX*TEMP", "CALC3　+1", "MYTEMP" };
    CChannelServices().ReplaceTagsInExpressions(&set, lines);
    EXPECT_EQ(lines, (std::vector<std::string> { "@2+@1", "@1+\"TEMP\"+@1", "TEMPX*@1", "CH3 +1", "MYTEMP" }));
}

TEST(ChannelExpressions, NoTagsChangeNothing)
{
    CConditionInfoAll set;
    FillChannels(set, { { "", "A" } });
    std::vector<std::string> lines { "A　+1" };
    CChannelServices().ReplaceTagsInExpressions(&set, lines);
    EXPECT_EQ(lines[0], "A　+1");
}

TEST(RangeTexts, PastedRangesBecomeColumns)
{
    const struct {
        int kind;
        int column;
        const char* text;
        const char* expected;
    } cases[] = {
        { 18, 0, "DC1-5V", "Volt\t6V\t1.000\t5.000\tScale" },
        { 10, 0, "0～10VDC", "Volt\t20V\t0.000\t10.000\tON" },
        { 17, 0, "DC0-5V", "Volt\t6V\t0.000\t5.000\tScale" },
        { 9, 0, "Pt100Ω", "RTD1\tPt100" },
        { 10, 0, "Pt100", "RTD\tPt100" },
        { 18, 0, "RTD Pt100", "RTD Pt100" },
        { 9, 0, "T熱電対", "TC\tType-T" },
        { 18, 0, "T熱電対", "TC\tT" },
        { 18, 2, "0 ～ 100", "0\t100" },
        { 18, 2, "0～100", "0\t100" },
        { 18, 1, "0～100", "0～100" },
    };
    for (const auto& c : cases) {
        std::string text = c.text;
        CChannelServices::NormalizeRangeTextOfKind(c.kind, c.column, text);
        EXPECT_EQ(text, c.expected) << c.text << " kind " << c.kind;
    }
}

TEST(ChannelListColumns, FindsTheColumnPosition)
{
    EXPECT_EQ(CChannelServices::FindChannelListColumn({ 7, 3, 9 }, 9), 2);
    EXPECT_EQ(CChannelServices::FindChannelListColumn({ 7, 3, 9 }, 4), -1);
}

} // namespace
