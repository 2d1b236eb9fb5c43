// The font dialog: LOGFONT in and out, effects and colour, answered by script.
#include "win/controls/CComboBox.h"
#include "win/dialogs/CFontDialog.h"
#include "win/kernel/DialogResults.h"
#include "win/painting/CFont.h"
#include "win/testing.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

using win::testing::AnswerNextFontDialog;
using win::testing::FontDialogs;

LOGFONT Font(const char* face, LONG height, LONG weight = 400, BYTE italic = 0)
{
    LOGFONT font;
    win::SetFaceName(font, face);
    font.lfHeight = height;
    font.lfWeight = weight;
    font.lfItalic = italic;
    font.lfCharSet = 128;
    return font;
}

TEST(FontDialog, TheAnsweredFontComesBackWithEffectsAndColour)
{
    win::testing::Reset();
    const LOGFONT initial = Font("ＭＳ ゴシック", -16);
    LOGFONT answer = Font("ＭＳ ゴシック", -24, 700, 1);
    answer.lfUnderline = 1;
    answer.lfStrikeOut = 1;
    AnswerNextFontDialog(true, answer, RGB(255, 0, 0));
    win::CFontDialog dialog(&initial);
    ASSERT_EQ(dialog.DoModal(), IDOK);

    ASSERT_FALSE(FontDialogs().empty());
    EXPECT_EQ(FontDialogs().back().initial.lfHeight, -16);
    EXPECT_EQ(FontDialogs().back().flags & (CF_SCREENFONTS | CF_EFFECTS | CF_INITTOLOGFONTSTRUCT),
        CF_SCREENFONTS | CF_EFFECTS | CF_INITTOLOGFONTSTRUCT);
    LOGFONT chosen;
    dialog.GetCurrentFont(&chosen);
    EXPECT_STREQ(chosen.lfFaceName, "ＭＳ ゴシック");
    EXPECT_EQ(chosen.lfHeight, -24);
    EXPECT_EQ(chosen.lfWeight, 700);
    EXPECT_EQ(chosen.lfItalic, 1);
    EXPECT_EQ(chosen.lfUnderline, 1);
    EXPECT_EQ(chosen.lfStrikeOut, 1);
    EXPECT_EQ(chosen.lfCharSet, 128);
    EXPECT_EQ(dialog.GetSize(), 180);
    EXPECT_EQ(dialog.GetColor(), RGB(255, 0, 0));
    EXPECT_TRUE(win::testing::Unanswered().empty());
}

TEST(FontDialog, CancelLeavesTheFontAndWithoutEffectsNoColourIsTaken)
{
    win::testing::Reset();
    const LOGFONT initial = Font("ＭＳ 明朝", -13);
    AnswerNextFontDialog(false);
    win::CFontDialog cancelled(&initial);
    EXPECT_EQ(cancelled.DoModal(), IDCANCEL);
    LOGFONT kept;
    cancelled.GetCurrentFont(&kept);
    EXPECT_EQ(kept.lfHeight, -13);

    win::CFontDialog plain(&initial, CF_SCREENFONTS);
    plain.m_cf.rgbColors = RGB(1, 2, 3);
    bool effectsShown = true;
    win::testing::ScriptNextDialog([&](win::CDialog& shown) {
        effectsShown = shown.GetDlgItem(IDC_FONT_UNDERLINE)->IsWindowVisible() != FALSE;
        win::testing::SetCheck(shown, IDC_FONT_UNDERLINE, true);
        win::testing::Click(shown, IDOK);
    });
    ASSERT_EQ(plain.DoModal(), IDOK);
    EXPECT_FALSE(effectsShown);
    LOGFONT chosen;
    plain.GetCurrentFont(&chosen);
    EXPECT_EQ(chosen.lfUnderline, 0);
    EXPECT_EQ(chosen.lfHeight, -13);
    EXPECT_EQ(plain.GetColor(), RGB(1, 2, 3));
}

TEST(FontDialog, ASizeThatIsNoNumberKeepsTheDialogOpen)
{
    win::testing::Reset();
    const LOGFONT initial = Font("ＭＳ ゴシック", -16);
    win::CFontDialog dialog(&initial);
    bool stayedOpen = false;
    win::testing::AnswerNextMessageBox(IDOK);
    win::testing::ScriptNextDialog([&](win::CDialog& shown) {
        win::testing::SetText(shown, IDC_FONT_SIZE, "大");
        win::testing::Click(shown, IDOK);
        stayedOpen = shown.GetSafeHwnd() != nullptr;
        win::testing::Click(shown, IDCANCEL);
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(win::testing::MessageBoxes().size(), 1u);
}

TEST(FontDialog, AResetForgetsTheRecordsOfEarlierDialogs)
{
    win::testing::Reset();
    const LOGFONT initial = Font("ＭＳ ゴシック", -16);
    AnswerNextFontDialog(false);
    win::CFontDialog dialog(&initial);
    ASSERT_EQ(dialog.DoModal(), IDCANCEL);
    ASSERT_EQ(FontDialogs().size(), 1u);

    win::testing::Reset();
    EXPECT_TRUE(FontDialogs().empty());
}

} // namespace
