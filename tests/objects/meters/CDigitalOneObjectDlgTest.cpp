#include "objects/meters/CDigitalOneObjectDlg.h"

#include "MeterTestApp.h"
#include "app/DisplayObjectFactory.h"
#include "core/DrawUtility.h"
#include "objects/meters/CDigitalOneObject.h"
#include "objects/meters/MeterObjectTypes.h"
#include "objects/shapes/CLevelListDlg.h"
#include "objects/shapes/LevelEntryFactory.h"
#include "objects/shapes/ShapeObjectTypes.h"
#include "support/DialogControls.h"
#include "ui/controls/CListCtrlEx.h"
#include "ui/frame/DisplayObjectHook.h"
#include "win/controls/CComboBox.h"
#include "win/kernel/DialogResults.h"
#include "win/kernel/KeyMessages.h"
#include "win/kernel/Keyboard.h"
#include "win/testing.h"
#include "win/testing/FontDialog.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using metertest::MeterTestApp;
using win::testing::Click;
using win::testing::GetText;
using win::testing::SetCheck;
using win::testing::SetText;

namespace {

using OneObjectDlgDialog = CDigitalOneObjectDlg;

constexpr int kOneObjectDlgChannels = 12;

std::vector<std::string> Tags()
{
    std::vector<std::string> tags;
    for (int i = 1; i <= kOneObjectDlgChannels; ++i)
        tags.push_back(i == 4 ? std::string() : "T" + std::to_string(i));
    return tags;
}

class DigitalOneDialog : public ::testing::Test {
protected:
    DigitalOneDialog()
        : app(Tags())
    {
        win::testing::Reset();
        RegisterShapeObjectTypes();
        RegisterMeterObjectTypes();
        SetDisplayObjectFactory(CreateDisplayObject);
        digital.SetTypeName("瞬時値");
        digital.DrawRect = RECT { 0, 0, 200, 40 };
    }

    ~DigitalOneDialog() override { SetDisplayObjectFactory(nullptr); }

    INT_PTR Run(const std::function<void(OneObjectDlgDialog&)>& script)
    {
        return dialogtest::RunSettingsScript<OneObjectDlgDialog>(digital, script);
    }

    static win::CComboBox& Combo(OneObjectDlgDialog& dialog)
    {
        return dynamic_cast<win::CComboBox&>(*dialog.GetDlgItem(IDC_DIGITAL_ONE_CHANNEL));
    }
    static int SelectedChannel(OneObjectDlgDialog& dialog)
    {
        const int item = Combo(dialog).GetCurSel();
        return item < 0 ? -1 : static_cast<int>(Combo(dialog).GetItemData(item));
    }
    static BOOL Typed(OneObjectDlgDialog& dialog, UINT message, WPARAM key)
    {
        win::MSG msg;
        msg.hwnd = Combo(dialog).GetSafeHwnd();
        msg.message = message;
        msg.wParam = key;
        return dialog.PreTranslateMessage(&msg);
    }
    static bool Enabled(OneObjectDlgDialog& dialog, int id) { return dialog.GetDlgItem(id)->IsWindowEnabled() != 0; }
    static bool Visible(OneObjectDlgDialog& dialog, int id) { return dialog.GetDlgItem(id)->IsWindowVisible() != 0; }
    void AddLevel()
    {
        auto entry = MakeLevelEntry();
        entry->Channel = 1;
        entry->Max = 100;
        entry->Color = RGB(1, 2, 3);
        digital.LevelInfo.Add(std::move(entry));
    }
    // The level list dialog that opens next: its first level deleted, then OK.
    static void ScriptFirstLevelDeletion()
    {
        win::testing::ScriptNextDialog([](win::CDialog& levels) {
            EXPECT_EQ(IDD_LEVEL_LIST, levels.GetTemplate().id);
            auto& rows = dynamic_cast<CListCtrlEx&>(*levels.GetDlgItem(IDC_LEVEL_LIST));
            rows.SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
            Click(levels, IDC_LEVEL_LIST_DELETE);
            Click(levels, IDOK);
        });
    }

    MeterTestApp app;
    CDigitalOneObject digital;
};

TEST_F(DigitalOneDialog, OpensOnTheObjectsChannelOrElseTheFirst)
{
    const struct {
        int channel;
        int selected;
    } cases[] = { { 3, 3 }, { 11, 11 }, { -1, 0 }, { 40, 0 } };
    for (const auto& c : cases) {
        digital.DispChannel = c.channel;
        Run([&](OneObjectDlgDialog& dialog) {
            EXPECT_EQ(kOneObjectDlgChannels, Combo(dialog).GetCount());
            EXPECT_EQ(c.selected, SelectedChannel(dialog)) << c.channel;
            Click(dialog, IDCANCEL);
        });
    }
}

TEST_F(DigitalOneDialog, OpensWithTheObjectsSettingsAndFonts)
{
    digital.WakuType = 4;
    digital.WakuColor = RGB(1, 2, 3);
    digital.InsideLineColor = RGB(4, 5, 6);
    digital.BackColor[digital_one::kUnit] = RGB(7, 8, 9);
    digital.LogFont[digital_one::kValue].lfHeight = -32;
    digital.DispFormat = { 1, 0, 5, 2, -3 };
    digital.DataLength[digital_one::kName] = 21;
    digital.DispType = 2;
    digital.Touka = 1;
    ASSERT_EQ(IDCANCEL, Run([](OneObjectDlgDialog& dialog) {
        EXPECT_EQ("デジタル瞬時値", dialog.GetWindowText());
        EXPECT_EQ(4, dynamic_cast<win::CComboBox&>(*dialog.GetDlgItem(IDC_DIGITAL_ONE_LINE_TYPE)).GetCurSel());
        EXPECT_EQ(RGB(1, 2, 3), dialogtest::SwatchColour(dialog, IDC_DIGITAL_ONE_FRAME_COLOR));
        EXPECT_EQ(RGB(4, 5, 6), dialogtest::SwatchColour(dialog, IDC_DIGITAL_ONE_INSIDE_COLOR));
        EXPECT_EQ(
            RGB(7, 8, 9), dialogtest::SwatchColour(dialog, OneObjectDlgDialog::kBackColorIds[digital_one::kUnit]));
        EXPECT_EQ("ＭＳ ゴシック", GetText(dialog, OneObjectDlgDialog::kFaceIds[digital_one::kNumber]));
        EXPECT_EQ("12", GetText(dialog, OneObjectDlgDialog::kSizeIds[digital_one::kNumber]))
            << "16 pixels at 96 per inch";
        EXPECT_EQ("24", GetText(dialog, OneObjectDlgDialog::kSizeIds[digital_one::kValue]));
        EXPECT_EQ("21", GetText(dialog, OneObjectDlgDialog::kLengthIds[digital_one::kName]));
        const std::vector<std::string> aligned { "中央", "左詰", "中央", "右詰", "中央" };
        for (int f = 0; f < digital_one::kFieldCount; ++f)
            EXPECT_EQ(aligned[f], GetText(dialog, OneObjectDlgDialog::kAlignIds[f])) << f;
        const std::vector<bool> shown { true, true, false, true, true };
        const std::vector<bool> coloured { false, false, false, true, false };
        for (int f = 0; f < digital_one::kFieldCount; ++f) {
            EXPECT_EQ(shown[f], dialog.IsDlgButtonChecked(OneObjectDlgDialog::kDisplayIds[f]) != 0) << f;
            EXPECT_EQ(coloured[f], dialog.IsDlgButtonChecked(OneObjectDlgDialog::kChangeColorIds[f]) != 0) << f;
        }
        EXPECT_TRUE(dialog.IsDlgButtonChecked(IDC_DIGITAL_ONE_ONE_ROW + 2));
        EXPECT_TRUE(dialog.IsDlgButtonChecked(IDC_DIGITAL_ONE_TRANSPARENT));
        Click(dialog, IDCANCEL);
    }));
}

TEST_F(DigitalOneDialog, WithoutAFrameItsColourEdgeAndInnerLinesAreOff)
{
    const int framed[] = { IDC_DIGITAL_ONE_FRAME_COLOR, IDC_DIGITAL_ONE_3D, IDC_DIGITAL_ONE_INSIDE_LINE };
    const auto allEnabled = [&](OneObjectDlgDialog& dialog, bool enabled) {
        for (const int id : framed)
            EXPECT_EQ(enabled, Enabled(dialog, id)) << id;
    };
    ASSERT_EQ(IDOK, Run([&](OneObjectDlgDialog& dialog) {
        allEnabled(dialog, false);
        EXPECT_TRUE(Enabled(dialog, IDC_DIGITAL_ONE_INSIDE_COLOR)) << "the inner-line colour stays";
        win::testing::ChooseComboItem(dialog, IDC_DIGITAL_ONE_LINE_TYPE, 6);
        allEnabled(dialog, true);
        win::testing::ChooseComboItem(dialog, IDC_DIGITAL_ONE_LINE_TYPE, 0);
        allEnabled(dialog, false);
        win::testing::ChooseComboItem(dialog, IDC_DIGITAL_ONE_LINE_TYPE, 2);
        Click(dialog, IDOK);
    }));
    EXPECT_EQ(2, digital.WakuType);

    ASSERT_EQ(IDCANCEL, Run([&](OneObjectDlgDialog& dialog) {
        allEnabled(dialog, true);
        Click(dialog, IDCANCEL);
    }));
}

TEST_F(DigitalOneDialog, ExponentDisplayShowsAndHidesTheMantissaDigits)
{
    digital.IndexDisp = 1;
    digital.IndexDispFlp = 4;
    ASSERT_EQ(IDOK, Run([](OneObjectDlgDialog& dialog) {
        EXPECT_TRUE(Visible(dialog, IDC_DIGITAL_ONE_DIGITS));
        EXPECT_TRUE(Visible(dialog, IDC_DIGITAL_ONE_DIGITS_LABEL));
        EXPECT_EQ("4", GetText(dialog, IDC_DIGITAL_ONE_DIGITS));
        SetCheck(dialog, IDC_DIGITAL_ONE_EXPONENT, false);
        EXPECT_FALSE(Visible(dialog, IDC_DIGITAL_ONE_DIGITS));
        EXPECT_FALSE(Visible(dialog, IDC_DIGITAL_ONE_DIGITS_LABEL));
        SetCheck(dialog, IDC_DIGITAL_ONE_EXPONENT, true);
        EXPECT_TRUE(Visible(dialog, IDC_DIGITAL_ONE_DIGITS));
        SetText(dialog, IDC_DIGITAL_ONE_DIGITS, "2");
        Click(dialog, IDOK);
    }));
    EXPECT_EQ(1, digital.IndexDisp);
    EXPECT_EQ(2, digital.IndexDispFlp);
}

TEST_F(DigitalOneDialog, TypedLettersSearchTogetherWithinTwoSecondsAndF3GoesOn)
{
    ASSERT_EQ(IDOK, Run([](OneObjectDlgDialog& dialog) {
        UINT64 now = 10000;
        dialog.SetTickSource([&now] { return now; });
        EXPECT_TRUE(Typed(dialog, WM_CHAR, 't'));
        EXPECT_EQ(0, SelectedChannel(dialog)) << "T1";
        now += 2000;
        EXPECT_TRUE(Typed(dialog, WM_CHAR, '1'));
        now += 1999;
        EXPECT_TRUE(Typed(dialog, WM_CHAR, '1'));
        EXPECT_EQ(10, SelectedChannel(dialog)) << "T11: the pauses were not longer than 2000 ms";
        EXPECT_FALSE(Typed(dialog, WM_KEYDOWN, VK_F3)) << "the same text from the next channel";
        EXPECT_EQ(10, SelectedChannel(dialog)) << "nothing after T11 begins with t11, so it stays";

        now += 2001;
        EXPECT_TRUE(Typed(dialog, WM_CHAR, 'n'));
        EXPECT_EQ(0, SelectedChannel(dialog)) << "a new text after the pause: the title Name1";
        EXPECT_TRUE(Typed(dialog, WM_KEYDOWN, VK_F3));
        EXPECT_EQ(1, SelectedChannel(dialog)) << "F3 moves to the next match";
        now += 100;
        EXPECT_TRUE(Typed(dialog, WM_CHAR, 'a'));
        EXPECT_TRUE(Typed(dialog, WM_CHAR, 'm'));
        EXPECT_TRUE(Typed(dialog, WM_CHAR, 'e'));
        EXPECT_TRUE(Typed(dialog, WM_CHAR, '4'));
        EXPECT_EQ(3, SelectedChannel(dialog)) << "the untagged channel by its title";
        EXPECT_FALSE(Typed(dialog, WM_CHAR, 'x')) << "nothing matches name4x";
        EXPECT_EQ(3, SelectedChannel(dialog));
        Click(dialog, IDOK);
    }));
    EXPECT_EQ(3, digital.DispChannel);
    EXPECT_EQ("CH4", digital.DispTag) << "without a tag, the channel-number name";
}

TEST_F(DigitalOneDialog, TheChosenChannelIsRememberedByItsTagSoTheObjectFollowsIt)
{
    ASSERT_EQ(IDOK, Run([](OneObjectDlgDialog& dialog) {
        win::testing::ChooseComboItem(dialog, IDC_DIGITAL_ONE_CHANNEL, 6);
        Click(dialog, IDOK);
    }));
    EXPECT_EQ(6, digital.DispChannel);
    EXPECT_EQ("T7", digital.DispTag);
    digital.Prepare();
    EXPECT_EQ(6, digital.GetShownChannel());

    CDispChannelInfo moved;
    CDispChannelInfo other;
    app.condition.CopyChannelTo(6, moved);
    app.condition.CopyChannelTo(0, other);
    app.condition.SetChannel(0, moved);
    app.condition.SetChannel(6, other);
    app.condition.RebuildNameMap();
    digital.Prepare();
    EXPECT_EQ(0, digital.GetShownChannel());
}

TEST_F(DigitalOneDialog, WithAnEmptyChannelTableTheObjectShowsNoChannel)
{
    app.condition.SetChannelCounts(0, 0);
    app.condition.RebuildNameMap();
    digital.DispChannel = 2;
    digital.DispTag = "T3";
    ASSERT_EQ(IDOK, Run([](OneObjectDlgDialog& dialog) {
        EXPECT_EQ(0, Combo(dialog).GetCount());
        EXPECT_EQ(-1, Combo(dialog).GetCurSel());
        Click(dialog, IDOK);
    }));
    EXPECT_EQ(-1, digital.DispChannel);
    EXPECT_EQ("", digital.DispTag);
}

TEST_F(DigitalOneDialog, OkTakesEverySettingAndTheEditedLevels)
{
    AddLevel();
    LOGFONT chosen = DefaultFixedPitchFont(-20);
    ASSERT_EQ(IDOK, Run([&](OneObjectDlgDialog& dialog) {
        SetCheck(dialog, OneObjectDlgDialog::kDisplayIds[digital_one::kName], false);
        SetCheck(dialog, OneObjectDlgDialog::kDisplayIds[digital_one::kTag], true);
        SetCheck(dialog, OneObjectDlgDialog::kChangeColorIds[digital_one::kUnit], true);
        SetText(dialog, OneObjectDlgDialog::kLengthIds[digital_one::kValue], "12");
        win::testing::ChooseComboItem(dialog, OneObjectDlgDialog::kAlignIds[digital_one::kNumber], 2);
        win::testing::ChooseComboItem(dialog, IDC_DIGITAL_ONE_LINE_TYPE, 1);
        SetCheck(dialog, IDC_DIGITAL_ONE_3D, true);
        SetCheck(dialog, IDC_DIGITAL_ONE_INSIDE_LINE, true);
        SetCheck(dialog, IDC_DIGITAL_ONE_TRANSPARENT, true);
        Click(dialog, IDC_DIGITAL_ONE_ONE_ROW + 3);
        win::testing::AnswerNextColorDialog(true, RGB(9, 9, 9));
        Click(dialog, IDC_DIGITAL_ONE_FRAME_COLOR);
        win::testing::AnswerNextColorDialog(true, RGB(8, 8, 8));
        Click(dialog, IDC_DIGITAL_ONE_INSIDE_COLOR);
        win::testing::AnswerNextColorDialog(true, RGB(7, 7, 7));
        Click(dialog, OneObjectDlgDialog::kBackColorIds[digital_one::kTag]);
        win::testing::AnswerNextFontDialog(true, chosen, RGB(255, 0, 0));
        Click(dialog, OneObjectDlgDialog::kFontIds[digital_one::kUnit]);
        EXPECT_EQ("15", GetText(dialog, OneObjectDlgDialog::kSizeIds[digital_one::kUnit]));
        win::testing::AnswerNextFontDialog(false);
        Click(dialog, OneObjectDlgDialog::kFontIds[digital_one::kValue]);
        ScriptFirstLevelDeletion();
        Click(dialog, IDC_DIGITAL_ONE_LEVELS);
        Click(dialog, IDOK);
    }));
    EXPECT_EQ((OneObjectDlgDialog::PerField<int> { 1, 0, 1, 1, 1 }), digital.Disp);
    EXPECT_EQ((OneObjectDlgDialog::PerField<int> { 0, 0, 0, 1, 1 }), digital.ChangeColor);
    EXPECT_EQ((OneObjectDlgDialog::PerField<int> { 4, 40, 10, 12, 4 }), digital.DataLength);
    EXPECT_EQ((OneObjectDlgDialog::PerField<int> { 2, 0, 1, 2, 0 }), digital.DispFormat);
    EXPECT_EQ(1, digital.WakuType);
    EXPECT_EQ(1, digital.Frame3D);
    EXPECT_EQ(1, digital.InsideLine);
    EXPECT_EQ(1, digital.Touka);
    EXPECT_EQ(3, digital.DispType);
    EXPECT_EQ(RGB(9, 9, 9), digital.WakuColor);
    EXPECT_EQ(RGB(8, 8, 8), digital.InsideLineColor);
    EXPECT_EQ(RGB(7, 7, 7), digital.BackColor[digital_one::kTag]);
    EXPECT_EQ(-20, digital.LogFont[digital_one::kUnit].lfHeight);
    EXPECT_EQ(RGB(255, 0, 0), digital.StrColor[digital_one::kUnit]);
    EXPECT_EQ(-16, digital.LogFont[digital_one::kValue].lfHeight);
    EXPECT_TRUE(digital.LevelInfo.empty());
}

TEST_F(DigitalOneDialog, CancelAfterFontsColoursAndLevelsLeavesTheObjectExactlyAsItWas)
{
    AddLevel();
    digital.DispChannel = 2;
    digital.DispTag = "T3";
    const std::string before = zmotest::SavedText(digital);
    LOGFONT chosen = DefaultFixedPitchFont(-20);
    ASSERT_EQ(IDCANCEL, Run([&](OneObjectDlgDialog& dialog) {
        win::testing::ChooseComboItem(dialog, IDC_DIGITAL_ONE_CHANNEL, 5);
        win::testing::AnswerNextFontDialog(true, chosen, RGB(255, 0, 0));
        Click(dialog, OneObjectDlgDialog::kFontIds[digital_one::kNumber]);
        win::testing::AnswerNextColorDialog(true, RGB(9, 9, 9));
        Click(dialog, OneObjectDlgDialog::kBackColorIds[digital_one::kValue]);
        win::testing::AnswerNextColorDialog(true, RGB(8, 8, 8));
        Click(dialog, IDC_DIGITAL_ONE_INSIDE_COLOR);
        ScriptFirstLevelDeletion();
        Click(dialog, IDC_DIGITAL_ONE_LEVELS);
        EXPECT_TRUE(dialog.WorkingCopy().LevelInfo.empty()) << "the levels are edited on the copy";
        SetText(dialog, OneObjectDlgDialog::kLengthIds[digital_one::kUnit], "x");
        Click(dialog, IDOK);
        EXPECT_EQ(1u, win::testing::MessageBoxes().size()) << "the refusal of the number";
        EXPECT_TRUE(dialog.IsWindowVisible());
        Click(dialog, IDCANCEL);
    }));
    EXPECT_EQ(before, zmotest::SavedText(digital));
}

TEST_F(DigitalOneDialog, TheFactorysObjectOpensTheDialogAndIsLaidOutAfterOkOnly)
{
    std::unique_ptr<CDisplayObjectInfo> made(CreateDisplayObject("瞬時値"));
    auto& placed = dynamic_cast<CDigitalOneObject&>(*made);
    placed.DrawRect = RECT { 0, 0, 200, 40 };
    win::testing::ScriptNextDialog([](win::CDialog& shown) {
        EXPECT_EQ(IDD_DIGITAL_ONE_SET, shown.GetTemplate().id);
        win::testing::ChooseComboItem(shown, IDC_DIGITAL_ONE_CHANNEL, 4);
        Click(shown, IDCANCEL);
    });
    EXPECT_FALSE(placed.EditSettings(0));
    EXPECT_EQ(0, placed.DispChannel);
    EXPECT_EQ(-1, placed.GetShownChannel()) << "never laid out";

    win::testing::ScriptNextDialog([](win::CDialog& shown) {
        win::testing::ChooseComboItem(shown, IDC_DIGITAL_ONE_CHANNEL, 4);
        Click(shown, IDOK);
    });
    EXPECT_TRUE(placed.EditSettings(0));
    EXPECT_EQ(4, placed.GetShownChannel());
    EXPECT_EQ("T5", placed.DispTag);
}

} // namespace
