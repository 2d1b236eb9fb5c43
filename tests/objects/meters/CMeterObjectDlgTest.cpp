#include "objects/meters/CMeterObjectDlg.h"

#include "MeterTestApp.h"
#include "app/DisplayObjectFactory.h"
#include "core/DrawUtility.h"
#include "model/CDispChannelInfo.h"
#include "objects/meters/CMeterObject.h"
#include "objects/meters/MeterImages.h"
#include "objects/meters/MeterObjectTypes.h"
#include "support/DialogControls.h"
#include "ui/frame/DisplayObjectHook.h"
#include "win/dialogs/CFontDialog.h"
#include "win/kernel/DialogResults.h"
#include "win/system/Resources.h"
#include "win/testing.h"

#include <gtest/gtest.h>

#include <cstring>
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

constexpr int kPanel = CMeterObject::kPanel;
constexpr int kRound = CMeterObject::kRound;
constexpr int kCompass = CMeterObject::kCompass;

// Disabled for the compass: range, divisions, read-out and red zone.
const std::vector<int> kScaled { IDC_METER_OBJ_MAX, IDC_METER_OBJ_MIN, IDC_METER_OBJ_NO_DIGITAL,
    IDC_METER_OBJ_AUTO_SPAN, IDC_METER_OBJ_DIGITS, IDC_METER_OBJ_DIGITAL_FONT, IDC_METER_OBJ_RED_ZONE };

class ZonedMeterDialog : public ::testing::Test {
protected:
    ZonedMeterDialog()
        : app({ "A1", "A2", "A3", "A4" })
    {
        win::testing::Reset();
        RegisterMeterObjectTypes();
        SetDisplayObjectFactory(CreateDisplayObject);
        for (int i = 0; i < 4; ++i) {
            CDispChannelInfo& channel = *app.condition.GetChannel(i);
            channel.Min = -10.0 * i;
            channel.Max = 50.0 * (i + 1);
        }
        meter.SetTypeName("メーター");
        meter.DrawRect = RECT { 0, 0, 160, 120 };
        meter.Channel = 0;
    }

    ~ZonedMeterDialog() override { SetDisplayObjectFactory(nullptr); }

    INT_PTR Run(const std::function<void(CMeterObjectDlg&)>& script)
    {
        CMeterObjectDlg dialog(meter);
        return RunScripted(dialog, script);
    }

    static std::string Range(CMeterObjectDlg& dialog)
    {
        return GetText(dialog, IDC_METER_OBJ_MIN) + " .. " + GetText(dialog, IDC_METER_OBJ_MAX);
    }
    // Refused with the text in a warning box; the dialog stays.
    static void ExpectRefusal(CMeterObjectDlg& dialog, const std::string& text)
    {
        const std::size_t before = win::testing::MessageBoxes().size();
        win::testing::AnswerNextMessageBox(IDOK);
        Click(dialog, IDOK);
        ASSERT_EQ(before + 1, win::testing::MessageBoxes().size()) << text;
        const win::testing::MessageBoxRecord& box = win::testing::MessageBoxes().back();
        EXPECT_EQ(text, box.text);
        EXPECT_EQ("警告", box.caption);
        EXPECT_EQ(UINT(MB_ICONWARNING), box.type & MB_ICONWARNING);
        EXPECT_TRUE(dialog.IsWindowVisible());
    }

    MeterTestApp app;
    CMeterObject meter;
};

TEST_F(ZonedMeterDialog, OpensWithTheMetersSettingsLineTypesColoursAndFonts)
{
    meter.Channel = 2;
    meter.MeterType = kRound;
    meter.Max = 80;
    meter.Min = -20;
    meter.LineType = 3;
    meter.WakuType = 6;
    meter.LineColor = RGB(1, 2, 3);
    meter.WakuColor = RGB(4, 5, 6);
    meter.ScaleLogFont.lfHeight = -32;
    meter.DigitalLen = 9;
    ASSERT_EQ(IDCANCEL, Run([](CMeterObjectDlg& dialog) {
        EXPECT_EQ("メーター", dialog.GetWindowText());
        EXPECT_EQ(2, SelectedData(dialog, IDC_METER_OBJ_CHANNEL));
        EXPECT_EQ("-20 .. 80", Range(dialog)) << "the meter's range, not the channel's";
        EXPECT_TRUE(dialog.IsDlgButtonChecked(IDC_METER_OBJ_KIND_FIRST + kRound));
        EXPECT_FALSE(dialog.IsDlgButtonChecked(IDC_METER_OBJ_KIND_FIRST + kPanel));
        EXPECT_EQ(3, ComboOf(dialog, IDC_METER_OBJ_NEEDLE_TYPE).GetCurSel());
        EXPECT_EQ(6, ComboOf(dialog, IDC_METER_OBJ_FRAME_TYPE).GetCurSel());
        EXPECT_EQ(RGB(1, 2, 3), SwatchColour(dialog, IDC_METER_OBJ_NEEDLE_COLOR));
        EXPECT_EQ(RGB(255, 255, 255), SwatchColour(dialog, IDC_METER_OBJ_BACK_COLOR));
        EXPECT_EQ(RGB(4, 5, 6), SwatchColour(dialog, IDC_METER_OBJ_FRAME_COLOR));
        EXPECT_EQ("ＭＳ ゴシック", GetText(dialog, IDC_METER_OBJ_SCALE_FACE));
        EXPECT_EQ("24", GetText(dialog, IDC_METER_OBJ_SCALE_SIZE));
        EXPECT_EQ("12", GetText(dialog, IDC_METER_OBJ_DIGITAL_SIZE));
        EXPECT_EQ("9", GetText(dialog, IDC_METER_OBJ_DIGITS));
        Click(dialog, IDCANCEL);
    }));
    meter.Channel = 9;
    Run([](CMeterObjectDlg& dialog) {
        EXPECT_EQ(0, SelectedData(dialog, IDC_METER_OBJ_CHANNEL)) << "a channel the condition lacks";
        Click(dialog, IDCANCEL);
    });
}

TEST_F(ZonedMeterDialog, EachPictureShowsItsKindsBitmapOneToOneAndChoosesTheKind)
{
    const unsigned bitmaps[] = { kMeterPanelBitmap, kMeterRoundBitmap, kMeterCompassBitmap };
    std::vector<std::vector<COLORREF>> shown;
    Run([&](CMeterObjectDlg& dialog) {
        for (int kind = 0; kind < CMeterObjectDlg::kKinds; ++kind) {
            const win::ResourceBlock block = win::FindResource(RT_BITMAP, bitmaps[kind]);
            ASSERT_NE(nullptr, block.bytes);
            LONG width = 0;
            LONG height = 0;
            std::memcpy(&width, block.bytes + 4, sizeof width);
            std::memcpy(&height, block.bytes + 8, sizeof height);
            EXPECT_EQ(48, width);
            EXPECT_EQ(48, height);
            const win::Image image = win::testing::RenderWindow(*dialog.GetDlgItem(IDC_METER_OBJ_PICTURE_FIRST + kind));
            ASSERT_GE(image.Width(), 48);
            ASSERT_GE(image.Height(), 48);
            // 24-bit rows from the bottom, each of 48 × 3 bytes.
            const BYTE* pixels = block.bytes + 40;
            std::vector<COLORREF> drawn;
            for (int y = 0; y < 48; ++y) {
                for (int x = 0; x < 48; ++x) {
                    const BYTE* p = pixels + (47 - y) * 48 * 3 + x * 3;
                    ASSERT_EQ(RGB(p[2], p[1], p[0]), image.GetPixel(x, y)) << kind << " at " << x << "," << y;
                    drawn.push_back(image.GetPixel(x, y));
                }
            }
            shown.push_back(drawn);
        }
        Click(dialog, IDC_METER_OBJ_PICTURE_FIRST + kCompass);
        EXPECT_TRUE(dialog.IsDlgButtonChecked(IDC_METER_OBJ_KIND_FIRST + kCompass));
        EXPECT_FALSE(dialog.IsDlgButtonChecked(IDC_METER_OBJ_KIND_FIRST + kPanel));
        EXPECT_FALSE(IsEnabled(dialog, IDC_METER_OBJ_MAX));
        Click(dialog, IDC_METER_OBJ_PICTURE_FIRST + kRound);
        EXPECT_TRUE(dialog.IsDlgButtonChecked(IDC_METER_OBJ_KIND_FIRST + kRound));
        EXPECT_TRUE(IsEnabled(dialog, IDC_METER_OBJ_MAX));
        Click(dialog, IDC_METER_OBJ_KIND_FIRST + kCompass);
        EXPECT_FALSE(IsEnabled(dialog, IDC_METER_OBJ_MAX)) << "a radio button chooses as its picture does";
        Click(dialog, IDC_METER_OBJ_KIND_FIRST + kRound);
        Click(dialog, IDOK);
    });
    ASSERT_EQ(3u, shown.size());
    EXPECT_NE(shown[0], shown[1]);
    EXPECT_NE(shown[1], shown[2]);
    EXPECT_EQ(kRound, meter.MeterType);
}

TEST_F(ZonedMeterDialog, TheCompassDisablesRangeIntervalReadoutAndRedZoneButNotTheScaleFont)
{
    const struct {
        int kind;
        int autoCheck;
        int noScaleValues;
        int redZone;
        bool span;
        bool scaleFont;
        bool redZoneValue;
    } cases[] = {
        { kPanel, 1, 0, 0, false, true, false },
        { kPanel, 0, 1, 1, true, false, true },
        { kRound, 0, 0, 1, true, true, true },
        { kCompass, 0, 0, 1, false, true, false },
        { kCompass, 1, 1, 0, false, false, false },
    };
    for (const auto& c : cases) {
        meter.MeterType = c.kind;
        meter.AutoCheck = c.autoCheck;
        meter.ScaleSpan = 10;
        meter.NonScaleVal = c.noScaleValues;
        meter.RedZoneDisp = c.redZone;
        Run([&](CMeterObjectDlg& dialog) {
            for (const int id : kScaled)
                EXPECT_EQ(c.kind != kCompass, IsEnabled(dialog, id)) << c.kind << " " << id;
            EXPECT_EQ(c.span, IsEnabled(dialog, IDC_METER_OBJ_SPAN)) << c.kind;
            EXPECT_EQ(c.scaleFont, IsEnabled(dialog, IDC_METER_OBJ_SCALE_FONT)) << c.kind;
            EXPECT_EQ(c.redZoneValue, IsEnabled(dialog, IDC_METER_OBJ_RED_ZONE_VALUE)) << c.kind;
            EXPECT_EQ(c.redZoneValue, IsEnabled(dialog, IDC_METER_OBJ_RED_ZONE_BEEP)) << c.kind;
            Click(dialog, IDCANCEL);
        });
    }
}

TEST_F(ZonedMeterDialog, TheCheckBoxesEnableWhatTheyGovern)
{
    const struct {
        int check;
        std::vector<int> governed;
        bool enabledWhenTicked;
    } rules[] = {
        { IDC_METER_OBJ_AUTO_SPAN, { IDC_METER_OBJ_SPAN }, false },
        { IDC_METER_OBJ_NO_SCALE_VALUES, { IDC_METER_OBJ_SCALE_FONT }, false },
        { IDC_METER_OBJ_NO_DIGITAL, { IDC_METER_OBJ_DIGITAL_FONT, IDC_METER_OBJ_DIGITS }, false },
        { IDC_METER_OBJ_RED_ZONE, { IDC_METER_OBJ_RED_ZONE_VALUE, IDC_METER_OBJ_RED_ZONE_BEEP }, true },
    };
    Run([&](CMeterObjectDlg& dialog) {
        for (const auto& rule : rules) {
            for (const bool ticked : { true, false }) {
                SetCheck(dialog, rule.check, ticked);
                for (const int id : rule.governed)
                    EXPECT_EQ(ticked == rule.enabledWhenTicked, IsEnabled(dialog, id)) << rule.check << " " << id;
            }
        }
        Click(dialog, IDCANCEL);
    });
}

TEST_F(ZonedMeterDialog, AnotherChannelFillsTheRangeWithItsDisplayRangeWhichTheUserMayChange)
{
    ASSERT_EQ(IDOK, Run([](CMeterObjectDlg& dialog) {
        win::testing::ChooseComboItem(dialog, IDC_METER_OBJ_CHANNEL, 3);
        EXPECT_EQ("-30 .. 200", Range(dialog));
        SetText(dialog, IDC_METER_OBJ_MAX, "150");
        SetCheck(dialog, IDC_METER_OBJ_AUTO_SPAN, false);
        SetText(dialog, IDC_METER_OBJ_SPAN, "oops");
        win::testing::AnswerNextMessageBox(IDOK);
        win::testing::ChooseComboItem(dialog, IDC_METER_OBJ_CHANNEL, 1);
        EXPECT_EQ("-10 .. 100", Range(dialog)) << "also when another control holds a bad number";
        EXPECT_EQ("oops", GetText(dialog, IDC_METER_OBJ_SPAN));
        SetText(dialog, IDC_METER_OBJ_SPAN, "20");
        SetText(dialog, IDC_METER_OBJ_MAX, "120");
        Click(dialog, IDOK);
    }));
    EXPECT_EQ(1, meter.Channel);
    EXPECT_DOUBLE_EQ(-10.0, meter.Min);
    EXPECT_DOUBLE_EQ(120.0, meter.Max);
}

TEST_F(ZonedMeterDialog, OkRefusesWhatTheChecksFindAndKeepsTheDialogOpen)
{
    const struct {
        const char* min;
        const char* max;
        bool manualSpan;
        const char* span;
        bool redZone;
        const char* redZoneValue;
        int kind;
        const char* refusal;
    } cases[] = {
        { "100", "0", false, "0", false, "0", kCompass, "最大値と最小値の設定が正しくありません。" },
        { "5", "5", false, "0", false, "0", kPanel, "最大値と最小値の設定が正しくありません。" },
        { "0", "100", true, "150", false, "0", kPanel, "目盛り間隔の設定が正しくありません。" },
        { "0", "100", true, "0.00001", false, "0", kPanel, "目盛り間隔の設定が正しくありません。" },
        { "-100", "-50", true, "10", false, "0", kRound, "目盛り間隔の設定が正しくありません。" },
        { "0", "100", false, "0", true, "100.5", kPanel, "レッドゾーンの値が正しくありません。" },
        { "0", "100", false, "0", true, "-1", kPanel, "レッドゾーンの値が正しくありません。" },
    };
    const std::string before = zmotest::SavedText(meter);
    for (const auto& c : cases) {
        ASSERT_EQ(IDCANCEL, Run([&](CMeterObjectDlg& dialog) {
            SetCheck(dialog, IDC_METER_OBJ_AUTO_SPAN, !c.manualSpan);
            SetCheck(dialog, IDC_METER_OBJ_RED_ZONE, c.redZone);
            SetText(dialog, IDC_METER_OBJ_MIN, c.min);
            SetText(dialog, IDC_METER_OBJ_MAX, c.max);
            if (c.manualSpan)
                SetText(dialog, IDC_METER_OBJ_SPAN, c.span);
            if (c.redZone)
                SetText(dialog, IDC_METER_OBJ_RED_ZONE_VALUE, c.redZoneValue);
            Click(dialog, IDC_METER_OBJ_PICTURE_FIRST + c.kind);
            ExpectRefusal(dialog, c.refusal);
            Click(dialog, IDCANCEL);
        }));
    }
    EXPECT_EQ(before, zmotest::SavedText(meter));

    ASSERT_EQ(IDOK, Run([](CMeterObjectDlg& dialog) {
        SetCheck(dialog, IDC_METER_OBJ_AUTO_SPAN, false);
        SetCheck(dialog, IDC_METER_OBJ_RED_ZONE, true);
        SetText(dialog, IDC_METER_OBJ_SPAN, "100");
        SetText(dialog, IDC_METER_OBJ_RED_ZONE_VALUE, "100");
        Click(dialog, IDOK);
    }));
    EXPECT_DOUBLE_EQ(100.0, meter.ScaleSpan) << "an interval as large as the maximum";
    EXPECT_DOUBLE_EQ(100.0, meter.RedZoneValu) << "a red zone from the maximum";
}

TEST_F(ZonedMeterDialog, NoSelectedChannelRefusesOkSilentlyAndABadNumberWithTheFrameworksMessage)
{
    ASSERT_EQ(IDCANCEL, Run([](CMeterObjectDlg& dialog) {
        ComboOf(dialog, IDC_METER_OBJ_CHANNEL).SetCurSel(-1);
        Click(dialog, IDOK);
        EXPECT_TRUE(win::testing::MessageBoxes().empty());
        EXPECT_TRUE(dialog.IsWindowVisible());
        win::testing::ChooseComboItem(dialog, IDC_METER_OBJ_CHANNEL, 1);
        SetText(dialog, IDC_METER_OBJ_DIGITS, "11");
        win::testing::AnswerNextMessageBox(IDOK);
        Click(dialog, IDOK);
        EXPECT_EQ(1u, win::testing::MessageBoxes().size());
        EXPECT_TRUE(dialog.IsWindowVisible());
        Click(dialog, IDCANCEL);
    }));
}

TEST_F(ZonedMeterDialog, AnUncheckedRedZoneKeepsItsBeepStateWhichOkSaves)
{
    meter.RedZoneDisp = 1;
    meter.RedZoneValu = 90;
    ASSERT_EQ(IDOK, Run([](CMeterObjectDlg& dialog) {
        SetCheck(dialog, IDC_METER_OBJ_RED_ZONE_BEEP, true);
        SetText(dialog, IDC_METER_OBJ_RED_ZONE_VALUE, "500");
        SetCheck(dialog, IDC_METER_OBJ_RED_ZONE, false);
        EXPECT_FALSE(IsEnabled(dialog, IDC_METER_OBJ_RED_ZONE_BEEP));
        EXPECT_TRUE(dialog.IsDlgButtonChecked(IDC_METER_OBJ_RED_ZONE_BEEP));
        Click(dialog, IDOK);
    }));
    EXPECT_EQ(0, meter.RedZoneDisp);
    EXPECT_EQ(1, meter.RedZoneBeep);
    EXPECT_DOUBLE_EQ(500.0, meter.RedZoneValu) << "not checked while the red zone is off";
}

TEST_F(ZonedMeterDialog, OkTakesEverySettingAndTheFontsWithTheirEffectsAndColours)
{
    meter.StrColor = RGB(0, 0, 128);
    LOGFONT chosen = DefaultFixedPitchFont(-24);
    chosen.lfUnderline = 1;
    ASSERT_EQ(IDOK, Run([&](CMeterObjectDlg& dialog) {
        win::testing::ChooseComboItem(dialog, IDC_METER_OBJ_CHANNEL, 2);
        Click(dialog, IDC_METER_OBJ_KIND_FIRST + kRound);
        SetCheck(dialog, IDC_METER_OBJ_AUTO_SPAN, false);
        SetText(dialog, IDC_METER_OBJ_SPAN, "25");
        win::testing::AnswerNextFontDialog(true, chosen, RGB(255, 0, 0));
        Click(dialog, IDC_METER_OBJ_DIGITAL_FONT);
        EXPECT_EQ("18", GetText(dialog, IDC_METER_OBJ_DIGITAL_SIZE));
        SetText(dialog, IDC_METER_OBJ_DIGITS, "10");
        SetCheck(dialog, IDC_METER_OBJ_NO_SCALE_VALUES, true);
        SetCheck(dialog, IDC_METER_OBJ_NO_DIGITAL, true);
        SetCheck(dialog, IDC_METER_OBJ_TRANSPARENT, true);
        SetCheck(dialog, IDC_METER_OBJ_3D, true);
        SetCheck(dialog, IDC_METER_OBJ_RED_ZONE, true);
        SetText(dialog, IDC_METER_OBJ_RED_ZONE_VALUE, "120");
        SetCheck(dialog, IDC_METER_OBJ_RED_ZONE_BEEP, true);
        win::testing::ChooseComboItem(dialog, IDC_METER_OBJ_NEEDLE_TYPE, 5);
        win::testing::ChooseComboItem(dialog, IDC_METER_OBJ_FRAME_TYPE, 0);
        win::testing::AnswerNextColorDialog(true, RGB(9, 9, 9));
        Click(dialog, IDC_METER_OBJ_NEEDLE_COLOR);
        win::testing::AnswerNextColorDialog(true, RGB(8, 8, 8));
        Click(dialog, IDC_METER_OBJ_BACK_COLOR);
        win::testing::AnswerNextColorDialog(true, RGB(7, 7, 7));
        Click(dialog, IDC_METER_OBJ_FRAME_COLOR);
        Click(dialog, IDOK);
    }));
    ASSERT_EQ(1u, win::testing::FontDialogs().size());
    EXPECT_EQ(DWORD(CF_SCREENFONTS | CF_EFFECTS), win::testing::FontDialogs()[0].flags & (CF_SCREENFONTS | CF_EFFECTS));
    EXPECT_EQ(RGB(0, 0, 128), win::testing::FontDialogs()[0].color) << "opened on the read-out's colour";
    EXPECT_EQ(2, meter.Channel);
    EXPECT_EQ(kRound, meter.MeterType);
    EXPECT_DOUBLE_EQ(-20.0, meter.Min);
    EXPECT_DOUBLE_EQ(150.0, meter.Max) << "the range the channel brought";
    EXPECT_EQ(0, meter.AutoCheck);
    EXPECT_DOUBLE_EQ(25.0, meter.ScaleSpan);
    EXPECT_EQ(1, meter.NonScaleVal);
    EXPECT_EQ(1, meter.NoneDigital);
    EXPECT_EQ(10, meter.DigitalLen);
    EXPECT_EQ(1, meter.NonBackColor);
    EXPECT_EQ(1, meter.Frame3D);
    EXPECT_EQ(1, meter.RedZoneDisp);
    EXPECT_DOUBLE_EQ(120.0, meter.RedZoneValu);
    EXPECT_EQ(1, meter.RedZoneBeep);
    EXPECT_EQ(5, meter.LineType);
    EXPECT_EQ(0, meter.WakuType);
    EXPECT_EQ(RGB(9, 9, 9), meter.LineColor);
    EXPECT_EQ(RGB(8, 8, 8), meter.BackColor);
    EXPECT_EQ(RGB(7, 7, 7), meter.WakuColor);
    EXPECT_EQ(-24, meter.LogFont.lfHeight);
    EXPECT_EQ(1, meter.LogFont.lfUnderline);
    EXPECT_EQ(RGB(255, 0, 0), meter.StrColor);
}

TEST_F(ZonedMeterDialog, EditSettingsPreparesTheMeterAfterOkOnly)
{
    win::testing::ScriptNextDialog([](win::CDialog& shown) {
        EXPECT_EQ(IDD_METER_OBJECT, shown.GetTemplate().id);
        Click(shown, IDC_METER_OBJ_PICTURE_FIRST + kRound);
        Click(shown, IDCANCEL);
    });
    EXPECT_FALSE(meter.EditSettings(0));
    EXPECT_EQ(kPanel, meter.MeterType);
    EXPECT_EQ(0u, meter.itemState & CDisplayObjectInfo::kEllipseTracking);

    win::testing::ScriptNextDialog([](win::CDialog& shown) {
        Click(shown, IDC_METER_OBJ_PICTURE_FIRST + kRound);
        Click(shown, IDOK);
    });
    EXPECT_TRUE(meter.EditSettings(0));
    EXPECT_NE(0u, meter.itemState & CDisplayObjectInfo::kEllipseTracking) << "prepared as a round kind";
}

} // namespace
