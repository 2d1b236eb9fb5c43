#include "objects/meters/CMeterSetDlg.h"

#include "MeterTestApp.h"
#include "app/DisplayObjectFactory.h"
#include "core/DrawUtility.h"
#include "model/CDispChannelInfo.h"
#include "objects/meters/CMeterObjectNew.h"
#include "objects/meters/MeterObjectTypes.h"
#include "objects/shapes/CMeterZoneSetDlg.h"
#include "support/DialogControls.h"
#include "ui/frame/DisplayObjectHook.h"
#include "win/dialogs/CFontDialog.h"
#include "win/kernel/DialogResults.h"
#include "win/kernel/KeyMessages.h"
#include "win/kernel/Keyboard.h"
#include "win/testing.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace metertest;
using namespace dialogtest;
using win::testing::Click;
using win::testing::GetText;
using win::testing::SetCheck;
using win::testing::SetText;

namespace {

constexpr int kChannelNoFont = IDC_METER_SET_ROW_FONT_FIRST;
constexpr int kScaleFont = IDC_METER_SET_ROW_FONT_FIRST + kMeterSetRowStride * CMeterSetDlg::kScaleRow;

// Row r's colours and box at the first font id + 7 r + 1 … 6.
constexpr int RowId(int row, int offset)
{
    return IDC_METER_SET_ROW_FONT_FIRST + kMeterSetRowStride * row + offset;
}

class RoundMeterDialog : public ::testing::Test {
protected:
    RoundMeterDialog()
        : app({ "TMP1", "PRS1", "TMP2", "FLW", "", "TMPX", "PRS2" })
    {
        win::testing::Reset();
        RegisterMeterObjectTypes();
        SetDisplayObjectFactory(CreateDisplayObject);
        meter.SetTypeName("メーター２");
        meter.DrawRect = RECT { 0, 0, 200, 200 };
    }

    ~RoundMeterDialog() override { SetDisplayObjectFactory(nullptr); }

    INT_PTR Run(const std::function<void(CMeterSetDlg&)>& script)
    {
        CMeterSetDlg dialog(meter);
        return RunScripted(dialog, script);
    }

    static int SelectedChannel(CMeterSetDlg& dialog) { return SelectedData(dialog, IDC_METER_SET_CHANNEL); }
    static BOOL Typed(CMeterSetDlg& dialog, UINT message, WPARAM key)
    {
        return SendThroughFilter(dialog, IDC_METER_SET_CHANNEL, message, key);
    }
    // The text typed into a range edit, then the focus leaves it.
    static void EnterRange(CMeterSetDlg& dialog, int id, const std::string& text)
    {
        dialog.GetDlgItem(id)->SetFocus();
        SetText(dialog, id, text);
        dialog.GetDlgItem(IDC_METER_SET_STEP)->SetFocus();
    }
    static std::string Steps(CMeterSetDlg& dialog)
    {
        return GetText(dialog, IDC_METER_SET_STEP) + " / " + GetText(dialog, IDC_METER_SET_STEP2);
    }

    MeterTestApp app;
    CMeterObjectNew meter;
};

TEST_F(RoundMeterDialog, OpensOnTheMetersChannelOrElseTheFirst)
{
    const struct {
        int channel;
        int selected;
    } cases[] = { { 3, 3 }, { -1, 0 }, { 40, 0 } };
    for (const auto& c : cases) {
        meter.Channel = c.channel;
        Run([&](CMeterSetDlg& dialog) {
            EXPECT_EQ(7, ComboOf(dialog, IDC_METER_SET_CHANNEL).GetCount());
            EXPECT_EQ(c.selected, SelectedChannel(dialog)) << c.channel;
            Click(dialog, IDCANCEL);
        });
    }
}

TEST_F(RoundMeterDialog, OpensWithTheMetersSettingsAndFontsInPointsOnTheirButtons)
{
    meter.ScaleMin = -5;
    meter.ScaleLineColor = RGB(1, 2, 3);
    meter.Texts[round_meter::kTag].BackColor = RGB(4, 5, 6);
    meter.NeedleCenterColor = RGB(7, 8, 9);
    meter.WakuWidth = 7;
    meter.Texts[round_meter::kValue].Font.lfHeight = -32;
    meter.Zones[1].Width = 33;
    ASSERT_EQ(IDCANCEL, Run([](CMeterSetDlg& dialog) {
        EXPECT_EQ("メーター", dialog.GetWindowText());
        EXPECT_EQ("-5", GetText(dialog, IDC_METER_SET_SCALE_MIN));
        EXPECT_EQ("100", GetText(dialog, IDC_METER_SET_SCALE_MAX));
        EXPECT_EQ("-30", GetText(dialog, IDC_METER_SET_START_ANGLE));
        EXPECT_EQ("30", GetText(dialog, RowId(0, 3))) << "the channel number's left edge";
        EXPECT_EQ(7, ComboOf(dialog, IDC_METER_SET_FRAME_TYPE).GetCurSel());
        EXPECT_EQ(RGB(1, 2, 3), SwatchColour(dialog, IDC_METER_SET_ARC_COLOR));
        EXPECT_EQ(RGB(4, 5, 6), SwatchColour(dialog, RowId(2, 2)));
        EXPECT_EQ(RGB(7, 8, 9), SwatchColour(dialog, IDC_METER_SET_NEEDLE_CENTER_COLOR));
        EXPECT_EQ("ＭＳ ゴシック [12]", GetText(dialog, kChannelNoFont)) << "height -16 at 96 pixels per inch";
        EXPECT_EQ("ＭＳ ゴシック [24]", GetText(dialog, RowId(3, 0)));
        EXPECT_EQ(33u, dialog.WorkingZones().ZoneWidth2);
        Click(dialog, IDCANCEL);
    }));
}

TEST_F(RoundMeterDialog, TheDialsLabelsReadWholeAndLieOverNoOtherControl)
{
    std::vector<std::string> crowded;
    Run([&](CMeterSetDlg& dialog) {
        crowded = win::testing::CrowdedLabels(dialog);
        Click(dialog, IDCANCEL);
    });
    for (const char* label :
        { "中心 X", "Y", "半径", "開始位置", "終了位置", "先端半径", "先端幅", "後端半径", "後端幅", "中心半径" }) {
        for (const std::string& line : crowded)
            EXPECT_NE(0u, line.rfind(std::string(label) + ":", 0)) << line;
    }
}

TEST_F(RoundMeterDialog, ATransparentMeterOrTextRowHasNoBackgroundColourToChoose)
{
    meter.Touka = 1;
    meter.Texts[round_meter::kChannelName].Touka = 0;
    Run([](CMeterSetDlg& dialog) {
        EXPECT_FALSE(IsEnabled(dialog, IDC_METER_SET_BACK_COLOR));
        EXPECT_TRUE(IsEnabled(dialog, RowId(1, 2)));
        EXPECT_FALSE(IsEnabled(dialog, RowId(0, 2)));
        std::vector<std::pair<int, int>> rules { { IDC_METER_SET_TRANSPARENT, IDC_METER_SET_BACK_COLOR } };
        for (int row = 0; row < CMeterSetDlg::kRows; ++row)
            rules.emplace_back(IDC_METER_SET_ROW_TOUKA_FIRST + row, RowId(row, 2));
        for (const auto& [check, button] : rules) {
            SetCheck(dialog, check, true);
            EXPECT_FALSE(IsEnabled(dialog, button)) << check;
            SetCheck(dialog, check, false);
            EXPECT_TRUE(IsEnabled(dialog, button)) << check;
        }
        Click(dialog, IDCANCEL);
    });
}

TEST_F(RoundMeterDialog, TypedLettersSearchTagsThenTitlesUntilAPauseAndF3FindsTheNext)
{
    meter.Channel = 3;
    ASSERT_EQ(IDOK, Run([](CMeterSetDlg& dialog) {
        UINT64 now = 5000;
        dialog.SetTickSource([&now] { return now; });
        for (const char c : std::string("prs")) {
            EXPECT_TRUE(Typed(dialog, WM_CHAR, static_cast<unsigned char>(c))) << c;
            now += 400;
        }
        EXPECT_EQ(1, SelectedChannel(dialog)) << "the first tag that begins with PRS";
        EXPECT_TRUE(Typed(dialog, WM_KEYDOWN, VK_F3));
        EXPECT_EQ(6, SelectedChannel(dialog)) << "PRS2 after the selection";

        now += 1001;
        EXPECT_TRUE(Typed(dialog, WM_CHAR, 't'));
        EXPECT_EQ(0, SelectedChannel(dialog)) << "a new search: TMP1";
        EXPECT_TRUE(Typed(dialog, WM_KEYDOWN, VK_F3));
        EXPECT_EQ(2, SelectedChannel(dialog));
        EXPECT_TRUE(Typed(dialog, WM_KEYDOWN, VK_F3));
        EXPECT_EQ(5, SelectedChannel(dialog));

        now += 1001;
        for (const char c : std::string("name5"))
            EXPECT_TRUE(Typed(dialog, WM_CHAR, static_cast<unsigned char>(c))) << c;
        EXPECT_EQ(4, SelectedChannel(dialog)) << "no tag begins with it: the title";
        now += 200;
        EXPECT_FALSE(Typed(dialog, WM_CHAR, 'q')) << "nothing matches: the key goes on";
        EXPECT_EQ(4, SelectedChannel(dialog));
        now += 1001;
        EXPECT_TRUE(Typed(dialog, WM_CHAR, 'f'));
        Click(dialog, IDOK);
    }));
    EXPECT_EQ(3, meter.Channel);
    EXPECT_EQ("FLW", meter.TagNo);
}

TEST_F(RoundMeterDialog, LeavingARangeEditProposesTenDivisionsAsTheStepsAndKeepsTheRange)
{
    constexpr int kMin = IDC_METER_SET_SCALE_MIN;
    constexpr int kMax = IDC_METER_SET_SCALE_MAX;
    const struct {
        const char* min;
        const char* max;
        int left;
        const char* steps;
    } cases[] = {
        { "0", "50", kMax, "5 / 1" },
        { "0", "50", kMin, "5 / 1" },
        { "0.3", "47.2", kMax, "5 / 1" },
        { "-200", "800", kMin, "100 / 20" },
        { "-", "50", kMax, "7 / 3" },
        { ".", "50", kMax, "7 / 3" },
        { "", "50", kMax, "7 / 3" },
        { "0", "", kMin, "7 / 3" },
        { "1.000001", "1.000009", kMax, "7 / 3" },
        { "-1e308", "1e308", kMax, "7 / 3" },
    };
    for (const auto& c : cases) {
        Run([&](CMeterSetDlg& dialog) {
            SetText(dialog, IDC_METER_SET_STEP, "7");
            SetText(dialog, IDC_METER_SET_STEP2, "3");
            SetText(dialog, c.left == kMin ? kMax : kMin, c.left == kMin ? c.max : c.min);
            EnterRange(dialog, c.left, c.left == kMin ? c.min : c.max);
            EXPECT_EQ(c.steps, Steps(dialog)) << c.min << " to " << c.max;
            EXPECT_EQ(c.min, GetText(dialog, kMin));
            EXPECT_EQ(c.max, GetText(dialog, kMax));
            Click(dialog, IDCANCEL);
        });
    }
    EXPECT_TRUE(win::testing::MessageBoxes().empty());
}

TEST_F(RoundMeterDialog, ABadNumberElsewhereStopsTheProposalWithTheFrameworksMessage)
{
    Run([](CMeterSetDlg& dialog) {
        SetText(dialog, IDC_METER_SET_STEP2_LENGTH, "x");
        win::testing::AnswerNextMessageBox(IDOK);
        EnterRange(dialog, IDC_METER_SET_SCALE_MAX, "50");
        EXPECT_EQ(1u, win::testing::MessageBoxes().size());
        EXPECT_EQ("10 / 2", Steps(dialog));
        Click(dialog, IDCANCEL);
    });
}

TEST_F(RoundMeterDialog, TheZoneDialogEditsTheWorkingZonesWhichReachTheMeterOnlyWithOk)
{
    meter.Zones[0] = round_meter::MeterZone { 0, 10, 20, 15, RGB(0, 0, 255) };
    const std::string before = zmotest::SavedText(meter);
    auto editZoneOne = [](int answer) {
        win::testing::ScriptNextDialog([answer](win::CDialog& zones) {
            EXPECT_EQ(IDD_METER_ZONE_SET, zones.GetTemplate().id);
            EXPECT_EQ("10", GetText(zones, IDC_METER_ZONE_START_FIRST));
            SetCheck(zones, IDC_METER_ZONE_SWITCH_FIRST, true);
            SetText(zones, IDC_METER_ZONE_END_FIRST, "35");
            Click(zones, answer);
        });
    };
    ASSERT_EQ(IDCANCEL, Run([&](CMeterSetDlg& dialog) {
        editZoneOne(IDCANCEL);
        Click(dialog, IDC_METER_SET_ZONES);
        EXPECT_EQ(0, dialog.WorkingZones().Zone1);
        EXPECT_DOUBLE_EQ(20.0, dialog.WorkingZones().ZoneEndValue1) << "the zone dialog's Cancel";
        editZoneOne(IDOK);
        Click(dialog, IDC_METER_SET_ZONES);
        EXPECT_EQ(1, dialog.WorkingZones().Zone1);
        EXPECT_DOUBLE_EQ(35.0, dialog.WorkingZones().ZoneEndValue1);
        Click(dialog, IDCANCEL);
    }));
    EXPECT_EQ(before, zmotest::SavedText(meter)) << "the meter dialog's Cancel";

    ASSERT_EQ(IDOK, Run([&](CMeterSetDlg& dialog) {
        SetText(dialog, IDC_METER_SET_RADIUS, "101");
        win::testing::AnswerNextMessageBox(IDOK);
        Click(dialog, IDC_METER_SET_ZONES);
        EXPECT_TRUE(win::testing::Unanswered().empty()) << "a refused number opens no zone dialog";
        SetText(dialog, IDC_METER_SET_RADIUS, "40");
        editZoneOne(IDOK);
        Click(dialog, IDC_METER_SET_ZONES);
        Click(dialog, IDOK);
    }));
    EXPECT_EQ(1, meter.Zones[0].Enable);
    EXPECT_DOUBLE_EQ(10.0, meter.Zones[0].StartValue);
    EXPECT_DOUBLE_EQ(35.0, meter.Zones[0].EndValue);
    EXPECT_EQ(15u, meter.Zones[0].Width);
    EXPECT_EQ(RGB(0, 0, 255), meter.Zones[0].Color);
    EXPECT_EQ(40u, meter.HarfWidth);
}

TEST_F(RoundMeterDialog, NumbersOutsideTheirRangeAreRefusedAndTheDialogStaysOpen)
{
    const struct {
        int id;
        const char* text;
    } cases[] = {
        { IDC_METER_SET_NEEDLE_CENTER_WIDTH, "51" },
        { IDC_METER_SET_CENTER_X, "101" },
        { RowId(4, 6), "101" },
        { IDC_METER_SET_STEP_LENGTH, "" },
        { IDC_METER_SET_START_ANGLE, "1.5" },
        { IDC_METER_SET_SCALE_MIN, "zero" },
    };
    const std::string before = zmotest::SavedText(meter);
    for (const auto& c : cases) {
        win::testing::Reset();
        ASSERT_EQ(IDCANCEL, Run([&](CMeterSetDlg& dialog) {
            SetText(dialog, c.id, c.text);
            win::testing::AnswerNextMessageBox(IDOK);
            Click(dialog, IDOK);
            EXPECT_EQ(1u, win::testing::MessageBoxes().size()) << c.id;
            EXPECT_TRUE(dialog.IsWindowVisible()) << c.id;
            Click(dialog, IDCANCEL);
        }));
    }
    EXPECT_EQ(before, zmotest::SavedText(meter));

    ASSERT_EQ(IDOK, Run([](CMeterSetDlg& dialog) {
        SetText(dialog, IDC_METER_SET_NEEDLE_CENTER_WIDTH, "50");
        SetText(dialog, IDC_METER_SET_START_ANGLE, "-400");
        Click(dialog, IDOK);
    }));
    EXPECT_EQ(50u, meter.NeedleCenterWidth);
    EXPECT_EQ(-400, meter.ScaleStart);
}

TEST_F(RoundMeterDialog, OkTakesEverySettingAndTheTagWithoutTheNumberName)
{
    meter.Channel = 0;
    meter.TagNo = "TMP1";
    LOGFONT chosen = DefaultFixedPitchFont(-20);
    ASSERT_EQ(IDOK, Run([&](CMeterSetDlg& dialog) {
        win::testing::ChooseComboItem(dialog, IDC_METER_SET_CHANNEL, 4);
        SetText(dialog, IDC_METER_SET_SCALE_MIN, "-10");
        SetText(dialog, IDC_METER_SET_SCALE_MAX, "90");
        SetText(dialog, IDC_METER_SET_STEP, "20");
        SetText(dialog, IDC_METER_SET_STEP2, "4");
        SetText(dialog, IDC_METER_SET_STEP_LENGTH, "12");
        SetText(dialog, IDC_METER_SET_STEP2_WIDTH, "2");
        SetText(dialog, IDC_METER_SET_CORNER, "6");
        SetText(dialog, IDC_METER_SET_CENTER_Y, "55");
        SetText(dialog, IDC_METER_SET_END_ANGLE, "190");
        SetText(dialog, IDC_METER_SET_NEEDLE_FRONT_WIDTH, "4");
        SetText(dialog, RowId(1, 5), "75");
        SetCheck(dialog, IDC_METER_SET_ROW_ENABLE_FIRST + 1, true);
        SetCheck(dialog, IDC_METER_SET_ROW_ENABLE_FIRST + CMeterSetDlg::kScaleRow, false);
        SetCheck(dialog, IDC_METER_SET_ROW_TOUKA_FIRST + 3, false);
        SetCheck(dialog, IDC_METER_SET_3D, true);
        SetCheck(dialog, IDC_METER_SET_TRANSPARENT, false);
        SetCheck(dialog, IDC_METER_SET_ANTI_ALIAS, false);
        win::testing::ChooseComboItem(dialog, IDC_METER_SET_FRAME_TYPE, 8);
        win::testing::AnswerNextColorDialog(true, RGB(9, 9, 9));
        Click(dialog, IDC_METER_SET_NEEDLE_COLOR);
        win::testing::AnswerNextColorDialog(true, RGB(8, 8, 8));
        Click(dialog, RowId(3, 2));
        win::testing::AnswerNextColorDialog(false, RGB(7, 7, 7));
        Click(dialog, IDC_METER_SET_STEP_COLOR);
        win::testing::AnswerNextFontDialog(true, chosen);
        Click(dialog, kScaleFont);
        EXPECT_EQ("ＭＳ ゴシック [15]", GetText(dialog, kScaleFont));
        win::testing::AnswerNextFontDialog(false);
        Click(dialog, kChannelNoFont);
        Click(dialog, IDOK);
    }));
    ASSERT_EQ(2u, win::testing::FontDialogs().size());
    EXPECT_EQ(DWORD(CF_SCREENFONTS), win::testing::FontDialogs()[0].flags & (CF_SCREENFONTS | CF_EFFECTS));
    EXPECT_EQ(4, meter.Channel);
    EXPECT_EQ("", meter.TagNo) << "a channel without a tag is not named by its number";
    EXPECT_DOUBLE_EQ(-10.0, meter.ScaleMin);
    EXPECT_DOUBLE_EQ(90.0, meter.ScaleMax);
    EXPECT_DOUBLE_EQ(20.0, meter.ScaleStep);
    EXPECT_DOUBLE_EQ(4.0, meter.ScaleStep2);
    EXPECT_EQ(12u, meter.ScaleStepLineLen);
    EXPECT_EQ(2u, meter.ScaleStep2LineWidth);
    EXPECT_EQ(6u, meter.WakuKadoR);
    EXPECT_EQ(55u, meter.CenterY);
    EXPECT_EQ(190, meter.ScaleEnd);
    EXPECT_EQ(4u, meter.NeedleFrontWidth);
    EXPECT_EQ(75u, meter.Texts[round_meter::kChannelName].PosRight);
    EXPECT_EQ(1, meter.Texts[round_meter::kChannelName].Enable);
    EXPECT_EQ(0, meter.ScaleNumEnable);
    EXPECT_EQ(0, meter.Texts[round_meter::kValue].Touka);
    EXPECT_EQ(1, meter.Frame3D);
    EXPECT_EQ(0, meter.Touka);
    EXPECT_EQ(0, meter.AntiArias);
    EXPECT_EQ(8, meter.WakuWidth);
    EXPECT_EQ(RGB(9, 9, 9), meter.NeedleColor);
    EXPECT_EQ(RGB(8, 8, 8), meter.Texts[round_meter::kValue].BackColor);
    EXPECT_EQ(COLORREF(0), meter.ScaleStepLineColor) << "the colour dialog was cancelled";
    EXPECT_EQ(-20, meter.ScaleFont.lfHeight);
    EXPECT_EQ(-16, meter.Texts[round_meter::kChannelNo].Font.lfHeight);
}

TEST_F(RoundMeterDialog, WithoutAChannelOkStoresNoneAndNoTag)
{
    meter.Channel = 1;
    meter.TagNo = "PRS1";
    ASSERT_EQ(IDOK, Run([](CMeterSetDlg& dialog) {
        ComboOf(dialog, IDC_METER_SET_CHANNEL).SetCurSel(-1);
        Click(dialog, IDOK);
    }));
    EXPECT_EQ(-1, meter.Channel);
    EXPECT_EQ("", meter.TagNo) << "not the first channel's tag";
}

TEST_F(RoundMeterDialog, TheStoredTagKeepsTheMeterOnItsChannelAfterTheChannelsAreReordered)
{
    ASSERT_EQ(IDOK, Run([](CMeterSetDlg& dialog) {
        win::testing::ChooseComboItem(dialog, IDC_METER_SET_CHANNEL, 2);
        Click(dialog, IDOK);
    }));
    EXPECT_EQ("TMP2", meter.TagNo);
    app.condition.GetChannel(2)->TagNo = "FLW2";
    app.condition.GetChannel(5)->TagNo = "TMP2";
    app.condition.RebuildNameMap();
    meter.Prepare(nullptr, nullptr);
    EXPECT_EQ(5, meter.Channel);
}

TEST_F(RoundMeterDialog, EditSettingsLaysTheMeterOutAfterOkOnly)
{
    win::testing::ScriptNextDialog([](win::CDialog& shown) {
        EXPECT_EQ(IDD_METER_SET, shown.GetTemplate().id);
        SetText(shown, IDC_METER_SET_SCALE_MAX, "50");
        Click(shown, IDCANCEL);
    });
    EXPECT_FALSE(meter.EditSettings(0));
    EXPECT_DOUBLE_EQ(100.0, meter.ScaleMax);
    EXPECT_EQ(0, meter.GetDialRect().right) << "never laid out";

    win::testing::ScriptNextDialog([](win::CDialog& shown) { Click(shown, IDOK); });
    EXPECT_TRUE(meter.EditSettings(0));
    EXPECT_LT(0, meter.GetDialRect().right);
}

} // namespace
