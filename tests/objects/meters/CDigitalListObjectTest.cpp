#include "objects/meters/CDigitalListObject.h"

#include "MeterTestApp.h"
#include "app/DisplayObjectFactory.h"
#include "core/DrawUtility.h"
#include "core/IniFile.h"
#include "core/OperationLog.h"
#include "objects/meters/DigitalValueText.h"
#include "objects/meters/MeterObjectTypes.h"
#include "support/LogText.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>

using metertest::kSection;
using metertest::MeterTestApp;

namespace {

// What a new object saves; a section without keys loads the same but for the alarm-colour enables.
std::map<std::string, std::string> NewObjectKeys()
{
    const std::string font = metertest::FixedPitchFontText(-16);
    const std::string white = std::to_string(RGB(255, 255, 255));
    return {
        { "Version", "101" },
        { "SelectChannel", "" },
        { "UnderLine", "" },
        { "SelectTag", "" },
        { "ChannelNameDisp", "1" },
        { "ColumnCount", "1" },
        { "LineCount", "30" },
        { "UnitDisp", "1" },
        { "WakuLineType", "1" },
        { "WakuColor", "0" },
        { "TagNoDisp", "0" },
        { "IndexDisp", "0" },
        { "IndexDispFlp", "1" },
        { "3DFlag", "0" },
        { "SortFlag", "0" },
        { "DataDispWidth", "8" },
        { "DataDispWidth2", "4" },
        { "DataDispWidth3", "40" },
        { "DataDispWidth4", "10" },
        { "DataDispWidth5", "6" },
        { "CenterDisp1", "2" },
        { "CenterDisp2", "1" },
        { "CenterDisp3", "0" },
        { "CenterDisp4", "1" },
        { "CenterDisp5", "0" },
        { "Font0", font },
        { "Font1", font },
        { "Font2", font },
        { "Font3", font },
        { "Font4", font },
        { "StrColor0", "0" },
        { "StrColor1", "0" },
        { "StrColor2", "0" },
        { "StrColor3", "0" },
        { "StrColor4", "0" },
        { "ChannelNoDisp", "1" },
        { "BackColor", white },
        { "BackColor2", white },
        { "BackColor3", white },
        { "BackColor4", white },
        { "BackColor5", white },
        { "ChannelNoEnable", "0" },
        { "ChannelNameEnable", "0" },
        { "TagNoEnable", "0" },
        { "DataEnable", "1" },
        { "UnitEnable", "0" },
        { "NowAlmStrColorEnable", "1" },
        { "NowAlmBackColorEnable", "0" },
        { "BeforAlmStrColorEnable", "1" },
        { "BeforAlmBackColorEnable", "0" },
        { "NowAlmStrColor", std::to_string(RGB(255, 0, 0)) },
        { "NowAlmBackColor", white },
        { "BeforAlmStrColor", std::to_string(RGB(0, 0, 255)) },
        { "BeforAlmBackColor", white },
        { "ColorNormal_1", "1" },
        { "ColorNormal_2", "1" },
    };
}

std::unique_ptr<CDigitalListObject> Loaded(const std::string& text)
{
    IniFile store;
    store.Parse(std::string(text).data());
    auto object = std::make_unique<CDigitalListObject>();
    object->Load(store, kSection);
    return object;
}

} // namespace

TEST(CDigitalListObject, ANewObjectAndAnEmptySectionDifferOnlyInTheAlarmColourEnables)
{
    MeterTestApp app({ "T1" });
    CDigitalListObject placed;
    EXPECT_EQ(NewObjectKeys(), zmotest::ObjectOwnKeys(placed));
    EXPECT_EQ(50, placed.MinSize.right);
    EXPECT_EQ(10, placed.MinSize.bottom);

    auto loaded = Loaded("[Object]\r\nObjectName=瞬時値一覧\r\n");
    auto expected = NewObjectKeys();
    for (const char* key : { "NowAlmStrColorEnable", "NowAlmBackColorEnable", "BeforAlmStrColorEnable",
             "BeforAlmBackColorEnable" })
        expected[key] = "0";
    EXPECT_EQ(expected, zmotest::ObjectOwnKeys(*loaded));
}

TEST(CDigitalListObject, SaveThenLoadGivesEveryKeyBack)
{
    MeterTestApp app({ "T1", "T2", "" });
    CDigitalListObject object;
    object.SetTypeName("瞬時値一覧");
    object.DrawRect = RECT { 5, 6, 305, 186 };
    object.SelectChannel = { 2, 0, 3 };
    object.UnderLine = { 0, 1, 0 };
    object.SelectTag = { "T2", "", "CH3" };
    object.ColumnCount = 3;
    object.LineCount = 7;
    object.Disp = { 1, 0, 0, 1, 0 };
    object.WakuLineType = 4;
    object.WakuColor = RGB(1, 2, 3);
    object.IndexDisp = 1;
    object.IndexDispFlp = 3;
    object.Frame3D = 1;
    object.SortFlag = 2;
    object.DataDispWidth = { 5, 6, 7, 9, 3 };
    object.CenterDisp = { 0, 2, 1, 0, 2 };
    for (int f = 0; f < digital_list::kFieldCount; ++f)
        object.Font[f] = DefaultFixedPitchFont(-10 - f, FW_BOLD);
    object.StrColor = { 1, 2, 3, 4, 5 };
    object.BackColor = { 11, 12, 13, 14, 15 };
    object.AlarmApply = { 0, 1, 1, 0, 1 };
    object.NowAlmStrColorEnable = 0;
    object.NowAlmBackColorEnable = 1;
    object.BeforAlmStrColorEnable = 0;
    object.BeforAlmBackColorEnable = 1;
    object.NowAlmStrColor = 21;
    object.NowAlmBackColor = 22;
    object.BeforAlmStrColor = 23;
    object.BeforAlmBackColor = 24;
    object.ColorNormal_1 = 0;
    object.ColorNormal_2 = 0;

    const std::string saved = zmotest::SavedText(object);
    auto loaded = Loaded(saved);
    EXPECT_EQ(saved, zmotest::SavedText(*loaded));
    EXPECT_EQ((std::vector<std::string> { "T2", "", "CH3" }), loaded->SelectTag);
    EXPECT_EQ(-13, loaded->Font[digital_list::kTag].lfHeight);
}

TEST(CDigitalListObject, AnOlderVersionGivesEveryFieldTheValueBackgroundAndTheAlarmBackgroundsFollowTheTag)
{
    const struct {
        const char* version;
        COLORREF numberBack;
        COLORREF alarmBack;
    } cases[] = {
        { "Version=100\r\n", 11, 11 },
        { "", 11, 11 },
        { "Version=101\r\n", 12, 14 },
    };
    for (const auto& c : cases) {
        auto loaded = Loaded(std::string("[Object]\r\n") + c.version
            + "BackColor=11\r\nBackColor2=12\r\nBackColor3=13\r\nBackColor4=14\r\nBackColor5=15\r\n");
        EXPECT_EQ(c.numberBack, loaded->BackColor[digital_list::kNumber]) << c.version;
        EXPECT_EQ(c.numberBack == 11 ? 11u : 15u, loaded->BackColor[digital_list::kUnit]) << c.version;
        EXPECT_EQ(c.alarmBack, loaded->NowAlmBackColor) << c.version;
        EXPECT_EQ(c.alarmBack, loaded->BeforAlmBackColor) << c.version;
    }
}

TEST(CDigitalListObject, TheUnderlineListIsFittedToTheEntries)
{
    const struct {
        const char* underline;
        std::vector<int> fitted;
    } cases[] = {
        { "", { 1, 1, 1 } },
        { "UnderLine=0\r\n", { 0, 1, 1 } },
        { "UnderLine=0,0,1,0,0\r\n", { 0, 0, 1 } },
    };
    for (const auto& c : cases) {
        auto loaded = Loaded(std::string("[Object]\r\nSelectChannel=1,2,3\r\n") + c.underline);
        EXPECT_EQ(c.fitted, loaded->UnderLine) << c.underline;
    }
}

TEST(CDigitalListObject, PrepareFindsEntriesByTagAndEmptiesThoseWhoseChannelIsGone)
{
    MeterTestApp app({ "T1", "", "T3" });
    CDigitalListObject object;
    // By tag to another index; by the number name; a lost tag with a valid default; a lost tag past the end;
    // no tag: the number; past the last channel; already empty.
    object.SelectChannel = { 1, 1, 2, 9, 3, 4, 0 };
    object.SelectTag = { "T3", "CH2", "gone", "gone", "", "" };
    object.Prepare(&object.DrawRect);
    EXPECT_EQ((std::vector<int> { 3, 2, 2, 0, 3, 0, 0 }), object.SelectChannel);

    std::vector<int> channels { 7 };
    EXPECT_TRUE(object.GetChannels(channels));
    EXPECT_EQ((std::vector<int> { 2, 1, 1, -1, 2, -1, -1 }), channels);
    object.SelectChannel.clear();
    EXPECT_FALSE(object.GetChannels(channels));
    EXPECT_TRUE(channels.empty());

    // A channel taken out of the condition leaves its entry empty at the next Prepare.
    object.SelectChannel = { 1, 3 };
    object.SelectTag = { "T1", "T3" };
    app.condition.DeleteChannels(2, 1);
    app.condition.RebuildNameMap();
    object.Prepare(&object.DrawRect);
    EXPECT_EQ((std::vector<int> { 1, 0 }), object.SelectChannel);
}

TEST(CDigitalListObject, CountsOfZeroOrLessReadAsOneAndTheTableHoldsAtMost3000Cells)
{
    const zmotest::OwnLogFile ownLog;
    MeterTestApp app({ "T1" });
    const struct {
        int columns;
        int rows;
        int fittedColumns;
        int fittedRows;
        bool logged;
    } cases[] = {
        { 0, 0, 1, 1, false },
        { 30, 100, 30, 100, false },
        { -5, 4, 1, 4, true },
        { 2, -1, 2, 1, true },
        { 100, 100, 30, 100, true },
        { 1, 5000, 1, 3000, true },
        { 2147483647, 2147483647, 1, 3000, true },
    };
    for (const auto& c : cases) {
        const std::string before = zmotest::LogText();
        CDigitalListObject object;
        object.ColumnCount = c.columns;
        object.LineCount = c.rows;
        const RECT place { 0, 0, 400, 300 };
        object.Prepare(&place);
        EXPECT_EQ(c.fittedColumns, object.ColumnCount) << c.columns << " x " << c.rows;
        EXPECT_EQ(c.fittedRows, object.LineCount) << c.columns << " x " << c.rows;
        EXPECT_EQ(static_cast<std::size_t>(c.fittedColumns * c.fittedRows),
            object.GetTableLayout().cells[digital_list::kValue].size());
        EXPECT_EQ(c.logged, zmotest::LogText() != before) << c.columns << " x " << c.rows;
    }
}

TEST(CDigitalListObject, CopySettingsLeavesListsCountsAndPlaceWhileCopyFromTakesAll)
{
    MeterTestApp app({ "T1", "T2" });
    CDigitalListObject source;
    source.SetTypeName("瞬時値一覧");
    source.DrawRect = RECT { 1, 2, 200, 150 };
    source.SelectChannel = { 2, 1 };
    source.UnderLine = { 0, 1 };
    source.SelectTag = { "T2", "T1" };
    source.ColumnCount = 2;
    source.LineCount = 4;
    source.SortFlag = 1;
    source.BackColor[digital_list::kTag] = RGB(9, 9, 9);
    source.Font[digital_list::kName].lfHeight = -30;
    source.ColorNormal_2 = 0;
    source.AlarmApply[digital_list::kUnit] = 1;
    source.Prepare(&source.DrawRect);

    CDigitalListObject target;
    target.SetTypeName("瞬時値一覧");
    target.DrawRect = RECT { 300, 300, 400, 340 };
    target.SelectChannel = { 1 };
    target.CopySettings(source);
    EXPECT_EQ(std::vector<int> { 1 }, target.SelectChannel);
    EXPECT_TRUE(target.UnderLine.empty());
    EXPECT_EQ(1, target.ColumnCount);
    EXPECT_EQ(30, target.LineCount);
    EXPECT_EQ(300, target.DrawRect.left);
    EXPECT_EQ(1, target.SortFlag);
    EXPECT_EQ(RGB(9, 9, 9), target.BackColor[digital_list::kTag]);
    EXPECT_EQ(-30, target.Font[digital_list::kName].lfHeight);
    EXPECT_EQ(0, target.ColorNormal_2);
    EXPECT_EQ(1, target.AlarmApply[digital_list::kUnit]);

    CDigitalListObject whole;
    whole.CopyFrom(source);
    EXPECT_EQ(zmotest::SavedText(source), zmotest::SavedText(whole));
    EXPECT_EQ(source.GetTableLayout().gridLines, whole.GetTableLayout().gridLines);
    EXPECT_EQ(source.GetCellRect(digital_list::kValue, 7).left, whole.GetCellRect(digital_list::kValue, 7).left);
}

TEST(CDigitalListObject, TheFactoryMakesItUnderItsTypeName)
{
    MeterTestApp app({ "T1" });
    RegisterMeterObjectTypes();
    std::unique_ptr<CDisplayObjectInfo> object(CreateDisplayObject("瞬時値一覧"));
    ASSERT_NE(nullptr, dynamic_cast<CDigitalListObject*>(object.get()));
    EXPECT_EQ("瞬時値一覧", object->GetTypeName());
    RegisterDisplayObjectType("瞬時値一覧", nullptr);
}

TEST(CDigitalListObject, ValueTextsHaveNoLeadingBlankAndEightCharacterStatusTexts)
{
    const struct {
        WORD raw;
        const char* text;
    } statuses[] = {
        { 1234, "12.34" },
        { 0x8002, "  SKIP  " },
        { 0x7F7F, " XXXXXX " },
        { 0x8005, "   --   " },
        { 0x7FFF, " ****** " },
        { 0x8001, " ****** " },
    };
    MeterTestApp app({ "T1" });
    CDigitalListObject object;
    object.SelectChannel = { 1 };
    object.Prepare(&object.DrawRect);
    for (const auto& c : statuses) {
        app.SetRaw(0, c.raw);
        EXPECT_EQ(c.text, object.GetFieldText(digital_list::kValue, 0)) << c.raw;
    }
    EXPECT_EQ("", object.GetFieldText(digital_list::kValue, -1));

    const struct {
        double value;
        int digits;
        const char* text;
    } exponents[] = {
        { 12345.678, 2, "1.23E+04" },
        { 0.000123, 1, "1.2E-04" },
        { -0.5, 0, "-5E-01" },
        { 1e-100, 1, "1.0E-100" },
    };
    for (const auto& c : exponents)
        EXPECT_EQ(c.text, DigitalListValueText(0, c.value, 2, true, c.digits)) << c.value;
}

TEST(CDigitalListObject, TheExponentFormTakesItsDigitsFromTheObject)
{
    MeterTestApp app({ "T1" }, true);
    app.SetValue(0, 12345.678);
    CDigitalListObject object;
    object.SelectChannel = { 1 };
    object.IndexDisp = 1;
    object.IndexDispFlp = 2;
    object.Prepare(&object.DrawRect);
    EXPECT_EQ("1.23E+04", object.GetFieldText(digital_list::kValue, 0));
    object.IndexDisp = 0;
    EXPECT_EQ("12345.68", object.GetFieldText(digital_list::kValue, 0));
}
