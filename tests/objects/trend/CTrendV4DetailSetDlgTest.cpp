// The trend's detail dialog, run by script on its own copy of the object it
// is given.
#include "objects/trend/CTrendV4DetailSetDlg.h"

#include "TrendTestApp.h"
#include "objects/trend/CTrendV4Object.h"
#include "objects/trend/TrendObjectTypes.h"
#include "ui/frame/DisplayObjectHook.h"
#include "win/dialogs/CFontDialog.h"
#include "win/kernel/DialogResults.h"
#include "win/kernel/SysColor.h"
#include "win/painting/CFont.h"
#include "win/painting/GdiTypes.h"
#include "win/testing.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

using trendtest::TrendTestApp;
using win::testing::Click;
using win::testing::GetText;
using win::testing::MessageBoxes;
using win::testing::SetText;

namespace {

constexpr int kPercentScale = 0;
constexpr int kEngineeringScale = 1;

COLORREF PreviewColour(win::CDialog& shown, int id)
{
    const win::Image image = win::testing::RenderWindow(*shown.GetDlgItem(id));
    return image.GetPixel(image.Width() / 2, image.Height() / 2);
}

class DetailDialog : public ::testing::Test {
protected:
    void SetUp() override
    {
        RegisterTrendObjectTypes();
        SetDisplayObjectFactory(CreateDisplayObject);
        trend.SetTypeName("トレンドグラフ");
        trend.AutoSplit = 1;
        trend.YsclLogMode = 1;
        trend.MsgRowNum = 3;
        trend.MsgBkgColor = RGB(10, 200, 30);
        trend.LC_ColorB = RGB(255, 0, 0);
        trend.IndexFlp = 4;
        win::SetFaceName(trend.MsgLogFont, "ＭＳ ゴシック");
        trend.MsgLogFont.lfHeight = -16;
    }
    void TearDown() override { SetDisplayObjectFactory(nullptr); }

    // The script acts, then OK; a refused OK is followed by Cancel.
    INT_PTR Run(const std::function<void(win::CDialog&)>& act, int scaleType = kEngineeringScale)
    {
        win::testing::Reset();
        win::testing::AnswerNextMessageBox(IDOK);
        CTrendV4DetailSetDlg dialog(&trend, scaleType);
        win::testing::ScriptNextDialog([&](win::CDialog& shown) {
            act(shown);
            Click(shown, IDOK);
            // A refusal keeps the dialog open.
            if (!MessageBoxes().empty())
                Click(shown, IDCANCEL);
        });
        return dialog.DoModal();
    }

    TrendTestApp app;
    CTrendV4Object trend;
};

TEST_F(DetailDialog, PercentScalesTurnSplittingAndLogarithmsOff)
{
    bool splitEnabled = true;
    EXPECT_EQ(Run(
                  [&](win::CDialog& shown) {
                      splitEnabled = shown.GetDlgItem(IDC_DETAIL_SET_AUTO_SPLIT)->IsWindowEnabled() != FALSE;
                  },
                  kPercentScale),
        IDOK);
    EXPECT_FALSE(splitEnabled);
    EXPECT_EQ(trend.AutoSplit, 0);
    EXPECT_EQ(trend.YsclLogMode, 0);

    trend.AutoSplit = 1;
    EXPECT_EQ(Run([](win::CDialog&) {}), IDOK);
    EXPECT_EQ(trend.AutoSplit, 1);
}

TEST_F(DetailDialog, CancelLeavesTheObjectAsItWas)
{
    const std::string before = zmotest::SavedText(trend);
    win::testing::Reset();
    CTrendV4DetailSetDlg dialog(&trend, kPercentScale);
    win::testing::ScriptNextDialog([&](win::CDialog& shown) {
        win::testing::AnswerNextColorDialog(true, RGB(1, 1, 1));
        Click(shown, IDC_DETAIL_SET_BACK_COLOR);
        win::testing::SetCheck(shown, IDC_DETAIL_SET_DIGITAL, true);
        Click(shown, IDCANCEL);
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(zmotest::SavedText(trend), before);
}

TEST_F(DetailDialog, PreviewsShowTheirColoursAndTheCursorColoursCannotChange)
{
    COLORREF message = 0;
    COLORREF cursor = 0;
    COLORREF picked = 0;
    bool cursorButton = true;
    bool hiddenBox = true;
    EXPECT_EQ(Run([&](win::CDialog& shown) {
        message = PreviewColour(shown, IDC_DETAIL_SET_MSG_BACK_PREVIEW);
        cursor = PreviewColour(shown, IDC_DETAIL_SET_CURSOR_PREVIEW);
        cursorButton = shown.GetDlgItem(IDC_DETAIL_SET_CURSOR_COLOR)->IsWindowEnabled() != FALSE;
        hiddenBox = shown.GetDlgItem(IDC_DETAIL_SET_NO_SECTION_WINDOW)->IsWindowVisible() != FALSE;
        win::testing::AnswerNextColorDialog(true, RGB(0, 0, 250));
        Click(shown, IDC_DETAIL_SET_MSG_BACK_COLOR);
        picked = PreviewColour(shown, IDC_DETAIL_SET_MSG_BACK_PREVIEW);
    }),
        IDOK);
    EXPECT_EQ(message, RGB(10, 200, 30));
    EXPECT_EQ(cursor, win::GetSysColor(COLOR_GRAYTEXT));
    EXPECT_FALSE(cursorButton);
    EXPECT_FALSE(hiddenBox);
    EXPECT_EQ(picked, RGB(0, 0, 250));
    ASSERT_FALSE(win::testing::ColorDialogs().empty());
    EXPECT_EQ(win::testing::ColorDialogs().back().initial, RGB(10, 200, 30));
    EXPECT_EQ(trend.MsgBkgColor, RGB(0, 0, 250));
    EXPECT_EQ(trend.LC_ColorB, RGB(255, 0, 0));
}

TEST_F(DetailDialog, RowCountsOutsideOneToFiveShowNoRowAndStoreZero)
{
    struct Case {
        int stored;
        std::string shown;
        int result;
    };
    for (const Case& c : { Case { 3, "3", 3 }, Case { 7, "", 0 }, Case { 0, "", 0 } }) {
        trend.MsgRowNum = c.stored;
        std::string shown = "?";
        EXPECT_EQ(Run([&](win::CDialog& dialog) { shown = GetText(dialog, IDC_DETAIL_SET_MSG_ROWS); }), IDOK);
        EXPECT_EQ(shown, c.shown) << c.stored;
        EXPECT_EQ(trend.MsgRowNum, c.result) << c.stored;
    }
    EXPECT_EQ(
        Run([](win::CDialog& dialog) { win::testing::ChooseComboItem(dialog, IDC_DETAIL_SET_MSG_ROWS, 4); }), IDOK);
    EXPECT_EQ(trend.MsgRowNum, 5);
}

TEST_F(DetailDialog, TheMantissaDigitsAreAnUnsignedField)
{
    for (const char* refused : { "-2", "abc", "" }) {
        EXPECT_EQ(Run([&](win::CDialog& shown) { SetText(shown, IDC_DETAIL_SET_MANTISSA, refused); }), IDCANCEL);
        ASSERT_EQ(MessageBoxes().size(), 1u) << refused;
        EXPECT_EQ(MessageBoxes()[0].text, "正の整数を入力してください。");
        EXPECT_EQ(trend.IndexFlp, 4);
    }
    std::string shown;
    EXPECT_EQ(Run([&](win::CDialog& dialog) {
        shown = GetText(dialog, IDC_DETAIL_SET_MANTISSA);
        SetText(dialog, IDC_DETAIL_SET_MANTISSA, "6");
        win::testing::SetCheck(dialog, IDC_DETAIL_SET_INDEX_MODE, true);
        win::testing::SetCheck(dialog, IDC_DETAIL_SET_MSG_LINE, true);
    }),
        IDOK);
    EXPECT_EQ(shown, "4");
    EXPECT_EQ(trend.IndexFlp, 6);
    EXPECT_EQ(trend.IndexMode, 1);
    EXPECT_EQ(trend.MsgLineDisp, 1);
}

TEST_F(DetailDialog, TheMessageFontIsPickedWithoutItsColour)
{
    trend.MsgTxtColor = RGB(5, 6, 7);
    LOGFONT chosen = trend.MsgLogFont;
    chosen.lfHeight = -13;
    chosen.lfWeight = 700;
    std::string before;
    std::string after;
    EXPECT_EQ(Run([&](win::CDialog& shown) {
        before = GetText(shown, IDC_DETAIL_SET_MSG_FACE) + " " + GetText(shown, IDC_DETAIL_SET_MSG_SIZE);
        win::testing::AnswerNextFontDialog(true, chosen, RGB(255, 0, 0));
        Click(shown, IDC_DETAIL_SET_MSG_FONT);
        after = GetText(shown, IDC_DETAIL_SET_MSG_SIZE);
    }),
        IDOK);
    EXPECT_EQ(before, "ＭＳ ゴシック 12");
    ASSERT_FALSE(win::testing::FontDialogs().empty());
    EXPECT_EQ(win::testing::FontDialogs().back().initial.lfHeight, -16);
    EXPECT_EQ(win::testing::FontDialogs().back().flags & (CF_SCREENFONTS | CF_EFFECTS), CF_SCREENFONTS | CF_EFFECTS);
    EXPECT_EQ(after, "10");
    EXPECT_EQ(trend.MsgLogFont.lfWeight, 700);
    EXPECT_EQ(trend.MsgLogFont.lfHeight, -13);
    EXPECT_EQ(trend.MsgTxtColor, RGB(5, 6, 7));
}

} // namespace

TEST_F(DetailDialog, TheViewerEditsTheCursorColoursAndTheSectionWindowSetting)
{
    app.viewer = true;
    trend.SelectionDialogHide = 1;
    bool buttonEnabled = false;
    bool boxShown = false;
    bool boxChecked = false;
    EXPECT_EQ(Run([&](win::CDialog& shown) {
        buttonEnabled = shown.GetDlgItem(IDC_DETAIL_SET_END_COLOR)->IsWindowEnabled() != FALSE;
        boxShown = shown.GetDlgItem(IDC_DETAIL_SET_NO_SECTION_WINDOW)->IsWindowVisible() != FALSE;
        boxChecked = shown.IsDlgButtonChecked(IDC_DETAIL_SET_NO_SECTION_WINDOW) != 0;
        win::testing::AnswerNextColorDialog(true, RGB(0, 0, 250));
        Click(shown, IDC_DETAIL_SET_CURSOR_COLOR);
        win::testing::SetCheck(shown, IDC_DETAIL_SET_NO_SECTION_WINDOW, false);
    }),
        IDOK);
    EXPECT_TRUE(buttonEnabled);
    EXPECT_TRUE(boxShown);
    EXPECT_TRUE(boxChecked);
    EXPECT_EQ(RGB(0, 0, 250), trend.LC_ColorB);
    EXPECT_EQ(0, trend.SelectionDialogHide);
}
