// The text box's layout keys, copies and list label, and its setting dialog.
#include "objects/shapes/CTextDisp.h"

#include "ShapeDrawing.h"
#include "core/DrawUtility.h"
#include "core/IniFile.h"
#include "objects/shapes/CTextObject.h"
#include "objects/shapes/ShapeObjectTypes.h"
#include "objects/shapes/TextBoxControls.h"
#include "ui/frame/DisplayObjectHook.h"
#include "win/dialogs/CFontDialog.h"
#include "win/testing.h"
#include "win/testing/ControlInput.h"
#include "win/testing/FontDialog.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using namespace shapetest;

constexpr char kSection[] = "Object";

TEST(TextDisp, LineKeysHoldABlankBeforeASingleDigitAndEveryKeyComesBack)
{
    ShapeTestApp app({ "T1", "T2" });
    IniFile store;
    store.SetInt(kSection, "LineMax", 12);
    for (int line = 0; line < 12; ++line)
        store.SetString(kSection, line < 10 ? "Line " + std::to_string(line) : "Line" + std::to_string(line),
            "text " + std::to_string(line));
    store.SetInt(kSection, "WakuType", 3);
    store.SetInt(kSection, "TextHaiti", 2);
    store.SetInt(kSection, "3dText", 1);
    store.SetInt(kSection, "Scroll", 1);
    CTextDisp text;
    text.Load(store, kSection);
    ASSERT_EQ(12u, text.Lines.size());
    EXPECT_EQ("text 9", text.Lines[9]);
    EXPECT_EQ("text 11", text.Lines[11]);
    EXPECT_EQ(0u, text.BackColor) << "a missing key reads black, as older layouts were written";
    EXPECT_EQ(-16, text.LogFont.lfHeight) << "without a font key the new object's font stays";

    text.BackColor = RGB(1, 2, 3);
    AddLevel(text.Levels, RGB(4, 5, 6), RGB(7, 8, 9), 1);
    text.Levels[0].Channel = 1;
    const std::string saved = zmotest::SavedText(text);
    for (const char* key : { "WakuType", "TextHaiti", "StrColor", "WakuColor", "BackColor", "LogFont", "LineMax",
             "NonClear", "3DFlag", "3dText", "Scroll", "Channel", "Line 0", "Line 9", "Line10", "Line11" })
        EXPECT_NE(std::string::npos, saved.find(std::string("\n") + key + "=")) << key;
    EXPECT_EQ(std::string::npos, saved.find("Line 10")) << "two digits follow the word directly";
    EXPECT_NE(std::string::npos, saved.find("Level00.TagStr=T2")) << "the level takes its channel's present tag";

    IniFile again;
    text.Save(again, kSection);
    CTextDisp loaded;
    loaded.Load(again, kSection);
    EXPECT_EQ(text.Lines, loaded.Lines);
    EXPECT_EQ(RGB(1, 2, 3), loaded.BackColor);
    EXPECT_EQ(3, loaded.WakuType);
    EXPECT_EQ(2, loaded.TextHaiti);
    EXPECT_EQ(1, loaded.Text3D);
    EXPECT_EQ(1, loaded.Scroll);
    ASSERT_EQ(1u, loaded.Levels.size());
    EXPECT_EQ(1, loaded.Levels[0].Blink);
}

TEST(TextDisp, ADamagedLineCountCostsNoMoreThanTheMostLines)
{
    ShapeTestApp app;
    IniFile store;
    store.SetInt(kSection, "LineMax", 0x7FFFFFFF);
    CTextDisp text;
    text.Load(store, kSection);
    EXPECT_EQ(65536u, text.Lines.size());
    store.SetInt(kSection, "LineMax", -5);
    text.Load(store, kSection);
    EXPECT_TRUE(text.Lines.empty());
}

TEST(TextDisp, SettingsCopyTheLookAndLevelsButNotTheLinesAndTheTypedCopyTakesEverything)
{
    ShapeTestApp app;
    CTextDisp source;
    source.Lines = { "one", "two" };
    source.WakuType = 4;
    source.Text3D = 1;
    source.Scroll = 1;
    source.Channel = 2;
    source.LogFont.lfHeight = -24;
    AddLevel(source.Levels, RGB(1, 1, 1), RGB(2, 2, 2));
    CTextDisp target;
    target.Lines = { "kept" };
    target.CopySettings(source);
    EXPECT_EQ(std::vector<std::string> { "kept" }, target.Lines);
    EXPECT_EQ(4, target.WakuType);
    EXPECT_EQ(1, target.Text3D);
    EXPECT_EQ(1, target.Scroll);
    EXPECT_EQ(2, target.Channel);
    EXPECT_EQ(-24, target.LogFont.lfHeight);
    EXPECT_EQ(1u, target.Levels.size());
    target.CopyFrom(source);
    EXPECT_EQ(source.Lines, target.Lines);
}

// The label is cut at 40 bytes, but never inside a double-byte character.
TEST(TextDisp, TheListLabelIsTheStartOfTheFirstLineCutOnACharacterBoundary)
{
    ShapeTestApp app;
    CTextDisp text;
    std::string label = "x";
    text.GetListLabel(label);
    EXPECT_EQ("", label) << "no lines";
    const std::string kanji = "漢";
    ASSERT_EQ(2u, kanji.size());
    text.Lines = { std::string(39, 'a') + kanji + std::string(9, 'b'), "second" };
    ASSERT_EQ(50u, text.Lines[0].size());
    text.GetListLabel(label);
    EXPECT_EQ(std::string(39, 'a'), label);
    text.Lines = { std::string(38, 'a') + kanji + std::string(10, 'b') };
    text.GetListLabel(label);
    EXPECT_EQ(std::string(38, 'a') + kanji, label);
    text.Lines = { "short" };
    text.GetListLabel(label);
    EXPECT_EQ("short", label);
}

TEST(TextDisp, ZoomScalesTheFontHeightRoundingHalvesAwayFromZero)
{
    ShapeTestApp app;
    CTextDisp text;
    text.DrawRect = RECT { 0, 0, 100, 50 };
    text.LogFont.lfHeight = -15;
    text.Zoom(1.5);
    EXPECT_EQ(-23, text.LogFont.lfHeight) << "-22.5 goes to -23";
    text.LogFont.lfHeight = 5;
    text.Zoom(0.5);
    EXPECT_EQ(3, text.LogFont.lfHeight) << "2.5 goes to 3";
}

class TextDialog : public ::testing::Test {
protected:
    void SetUp() override
    {
        win::testing::Reset();
        RegisterShapeObjectTypes();
        SetDisplayObjectFactory(CreateDisplayObject);
        text.SetTypeName("テキスト");
        text.DrawRect = RECT { 0, 0, 120, 40 };
    }
    void TearDown() override { SetDisplayObjectFactory(nullptr); }

    BOOL Edit(const std::function<void(win::CDialog&)>& script)
    {
        win::testing::ScriptNextDialog(script);
        return text.EditSettings(0);
    }

    ShapeTestApp app { { "T1" } };
    CTextDisp text;
};

TEST_F(TextDialog, TickingTransparencyClearsAndDisablesScrollingAndOkTakesIt)
{
    text.Scroll = 1;
    EXPECT_TRUE(Edit([](win::CDialog& dialog) {
        EXPECT_EQ(1u, dialog.IsDlgButtonChecked(IDC_TEXT_OBJECT_SCROLL));
        EXPECT_TRUE(dialog.GetDlgItem(IDC_TEXT_BOX_BACK_COLOR)->IsWindowEnabled());
        win::testing::Click(dialog, IDC_TEXT_BOX_TRANSPARENT);
        EXPECT_EQ(0u, dialog.IsDlgButtonChecked(IDC_TEXT_OBJECT_SCROLL));
        EXPECT_FALSE(dialog.GetDlgItem(IDC_TEXT_OBJECT_SCROLL)->IsWindowEnabled());
        EXPECT_FALSE(dialog.GetDlgItem(IDC_TEXT_BOX_BACK_COLOR)->IsWindowEnabled());
        win::testing::Click(dialog, IDOK);
    }));
    EXPECT_EQ(1, text.NonClear);
    EXPECT_EQ(0, text.Scroll);
    EXPECT_TRUE(text.IsTransparent());

    EXPECT_TRUE(Edit([](win::CDialog& dialog) {
        EXPECT_FALSE(dialog.GetDlgItem(IDC_TEXT_OBJECT_SCROLL)->IsWindowEnabled()) << "opened transparent";
        win::testing::Click(dialog, IDC_TEXT_BOX_TRANSPARENT);
        EXPECT_TRUE(dialog.GetDlgItem(IDC_TEXT_OBJECT_SCROLL)->IsWindowEnabled());
        win::testing::Click(dialog, IDC_TEXT_OBJECT_SCROLL);
        win::testing::Click(dialog, IDOK);
    }));
    EXPECT_EQ(0, text.NonClear);
    EXPECT_EQ(1, text.Scroll);
}

// The edit's lines lose their trailing blanks; a line that starts with a quote runs to the closing quote.
TEST_F(TextDialog, OkSplitsTheEditAtLineFeedsWithoutTrailingBlanksAndKeepsQuotedLinesWhole)
{
    text.Lines = { "first", "second" };
    EXPECT_TRUE(Edit([](win::CDialog& dialog) {
        EXPECT_EQ("first\r\nsecond", dialog.GetDlgItemText(IDC_TEXT_OBJECT_LINES));
        win::testing::SetText(dialog, IDC_TEXT_OBJECT_LINES, "A  \t\r\n\"q1\r\nq2\"\r\n   \r\nB");
        win::testing::Click(dialog, IDOK);
    }));
    EXPECT_EQ((std::vector<std::string> { "A", "\"q1\nq2\"", "", "B" }), text.Lines);
    EXPECT_TRUE(Edit([](win::CDialog& dialog) { win::testing::Click(dialog, IDOK); }));
    EXPECT_EQ(4u, text.Lines.size()) << "a quoted line comes back whole, without an empty line after it";
}

TEST_F(TextDialog, OkTakesTheFrameColoursFontAlignmentAndRaisedLetters)
{
    const LOGFONT chosen = DefaultFixedPitchFont(-32, FW_BOLD);
    EXPECT_TRUE(Edit([&chosen](win::CDialog& dialog) {
        EXPECT_FALSE(dialog.GetDlgItem(IDC_TEXT_BOX_FRAME_COLOR)->IsWindowEnabled()) << "no frame";
        EXPECT_EQ("12", dialog.GetDlgItemText(IDC_TEXT_BOX_FONT_SIZE));
        win::testing::ChooseComboItem(dialog, IDC_TEXT_BOX_FRAME_TYPE, 3);
        EXPECT_TRUE(dialog.GetDlgItem(IDC_TEXT_BOX_FRAME_COLOR)->IsWindowEnabled());
        win::testing::SetCheck(dialog, IDC_TEXT_BOX_FRAME_3D, true);
        win::testing::SetCheck(dialog, IDC_TEXT_OBJECT_TEXT_3D, true);
        win::testing::ChooseComboItem(dialog, IDC_TEXT_BOX_ALIGNMENT, 2);
        win::testing::AnswerNextFontDialog(true, chosen, RGB(255, 0, 0));
        win::testing::Click(dialog, IDC_TEXT_BOX_FONT);
        EXPECT_EQ("24", dialog.GetDlgItemText(IDC_TEXT_BOX_FONT_SIZE));
        win::testing::Click(dialog, IDOK);
    }));
    EXPECT_EQ(3, text.WakuType);
    EXPECT_EQ(1, text.Frame3D);
    EXPECT_EQ(1, text.Text3D);
    EXPECT_EQ(TextBoxLook::kRight, text.TextHaiti);
    EXPECT_EQ(-32, text.LogFont.lfHeight);
    EXPECT_EQ(RGB(255, 0, 0), text.StrColor);
    ASSERT_EQ(1u, win::testing::FontDialogs().size());
    EXPECT_NE(0u, win::testing::FontDialogs()[0].flags & CF_EFFECTS);
}

// The level dialog edits the object's own levels at once.
TEST_F(TextDialog, CancelKeepsTheLevelChangeButNothingElse)
{
    AddLevel(text.Levels, kWhite, kBlack);
    text.Lines = { "kept" };
    EXPECT_FALSE(Edit([](win::CDialog& dialog) {
        win::testing::SetText(dialog, IDC_TEXT_OBJECT_LINES, "changed");
        win::testing::SetCheck(dialog, IDC_TEXT_OBJECT_TEXT_3D, true);
        ScriptFirstLevelDeletion();
        win::testing::Click(dialog, IDC_TEXT_OBJECT_LEVELS);
        win::testing::Click(dialog, IDCANCEL);
    }));
    EXPECT_TRUE(text.Levels.empty());
    EXPECT_EQ(std::vector<std::string> { "kept" }, text.Lines);
    EXPECT_EQ(0, text.Text3D);
}

TEST_F(TextDialog, WhileTheStartUpPageIsMadeThereAreNoLevelsAndNoScrolling)
{
    app.SetStartupPage(TRUE);
    EXPECT_FALSE(Edit([](win::CDialog& dialog) {
        EXPECT_FALSE(dialog.GetDlgItem(IDC_TEXT_OBJECT_LEVELS)->IsWindowVisible());
        EXPECT_FALSE(dialog.GetDlgItem(IDC_TEXT_OBJECT_SCROLL)->IsWindowVisible());
        EXPECT_TRUE(dialog.GetDlgItem(IDC_TEXT_OBJECT_TEXT_3D)->IsWindowVisible());
        win::testing::Click(dialog, IDCANCEL);
    }));
    app.SetStartupPage(FALSE);
}

} // namespace
