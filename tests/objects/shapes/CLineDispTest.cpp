#include "objects/shapes/CLineDisp.h"

#include "ShapeDrawing.h"
#include "core/IniFile.h"
#include "objects/shapes/CLineSetDlg.h"
#include "objects/shapes/ShapeDialogs.h"
#include "objects/shapes/ShapeObjectTypes.h"
#include "ui/frame/CDisplayObjectPageInfo.h"
#include "ui/frame/CGraphLayout.h"
#include "win/kernel/DialogResults.h"
#include "win/testing.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace shapetest;
using win::testing::Click;

constexpr COLORREF kLevelColour = RGB(0, 0, 200);

class LineDrawing : public ShapeDrawing {
protected:
    void Place(const RECT& rect) { line.Prepare(&rect, &dc); }
    void Draw(BYTE flag = kFull) { line.Draw(&dc, nullptr, flag); }
    bool Black(int x, int y) const { return image.GetPixel(x, y) == kBlack; }

    CLineDisp line;
};

// A head of 36 degrees and 14 pixels reaches 11 pixels back from its tip and 8 to each side.
TEST_F(LineDrawing, WidthIndexTwoDrawsASolidThreePixelLineWithAHeadOf36DegreesAnd14Pixels)
{
    line.LineWidth = 2;
    Place(RECT { 20, 50, 120, 50 });
    Draw();
    for (const int y : { 49, 50, 51 })
        EXPECT_TRUE(Black(60, y)) << y;
    EXPECT_FALSE(Black(60, 48));
    EXPECT_FALSE(Black(60, 52));
    EXPECT_FALSE(Black(110, 44)) << "no head without an arrow";

    Fill(image, kSentinel);
    line.ArrowDisp = CLineDisp::kArrowAtEnd;
    Place(RECT { 20, 50, 120, 50 });
    Draw();
    EXPECT_TRUE(Black(110, 44));
    EXPECT_TRUE(Black(110, 56));
    EXPECT_TRUE(Black(118, 49));
    EXPECT_FALSE(Black(106, 44)) << "behind the head";
    EXPECT_FALSE(Black(30, 46)) << "no head at the first point";
}

// Printed at twice the size, width index 1 gives a pen of 4 and a head of 2 x 3 + 16 = 22 pixels.
TEST_F(LineDrawing, OnAPrinterThePenAndTheHeadTakeThePrintScale)
{
    PrintAtTwiceTheSize();
    PrintingDc printer(image);
    line.LineWidth = 1;
    line.ArrowDisp = CLineDisp::kArrowAtEnd;
    const RECT points { 20, 50, 200, 50 };
    line.Prepare(&points, &printer);
    line.Draw(&printer, nullptr, kFull);
    int pen = 0;
    for (int y = 40; y < 60; ++y)
        pen += Black(100, y) ? 1 : 0;
    EXPECT_EQ(4, pen);
    EXPECT_TRUE(Black(183, 40)) << "a wing 17 pixels back, 10 up";
    EXPECT_FALSE(Black(176, 40)) << "behind the head";
}

TEST_F(LineDrawing, ALineDrawnUpAndLeftKeepsItsPointsWhenMovedAndItsHeadOnTheSecondPoint)
{
    CGraphLayout layout;
    layout.Pages.emplace_back();
    auto placed = std::make_unique<CLineDisp>();
    CLineDisp& moved = *placed;
    moved.ArrowDisp = CLineDisp::kArrowAtEnd;
    layout.GetPage(0)->AppendObject(std::move(placed));
    const RECT drawn { 150, 110, 30, 50 };
    moved.Prepare(&drawn, &dc);
    layout.MoveObject(0, 0, SIZE { 10, -20 });
    EXPECT_EQ(160, moved.DrawRect.left);
    EXPECT_EQ(90, moved.DrawRect.top);
    EXPECT_EQ(40, moved.DrawRect.right);
    EXPECT_EQ(30, moved.DrawRect.bottom);
    moved.Draw(&dc, nullptr, kFull);
    EXPECT_TRUE(Black(45, 30)) << "a wing of the head beside the second point";
    EXPECT_FALSE(Black(155, 90)) << "none beside the first";

    moved.itemState = 0;
    moved.Attach(nullptr, nullptr, 0);
    EXPECT_NE(0u, moved.itemState & CDisplayObjectInfo::kLineShape) << "attaching marks it a line again";
}

TEST_F(LineDrawing, AnUnchangedUpdateIsSkippedUnlessTheLineRedrawsAlways)
{
    Place(RECT { 20, 30, 200, 30 });
    Draw();
    EXPECT_TRUE(Black(100, 30));
    Fill(image, kSentinel);
    Draw(kUpdate);
    EXPECT_EQ(image.Width() * image.Height(), zmotest::CountOfColour(image, kSentinel));
    line.AllTime = 1;
    Draw(kUpdate);
    EXPECT_TRUE(Black(100, 30));

    line.AllTime = 0;
    AddLevel(line.Levels, kLevelColour, 0);
    Draw(kUpdate);
    EXPECT_EQ(kLevelColour, image.GetPixel(100, 30)) << "a new colour draws";
}

TEST_F(LineDrawing, InLayoutChangeModeALineThePageColourIsDottedAndALevelStillRecoloursIt)
{
    app.SetLayoutChangeMode(TRUE);
    line.LineColor = kWhite;
    line.LineWidth = 3;
    for (const COLORREF page : { kWhite, kGrey }) {
        Fill(image, kSentinel);
        dc.SetBkColor(page);
        line.LineColor = page;
        Place(RECT { 20, 30, 200, 30 });
        Draw();
        const COLORREF dots = page == kGrey ? kWhite : kGrey;
        EXPECT_LT(zmotest::CountOfColour(image, page), 100) << "the gaps between the dots only";
        EXPECT_GT(zmotest::CountOfColour(image, dots), 40);
        EXPECT_LT(zmotest::CountOfColour(image, dots), 180) << "dotted, one pixel wide";
    }
    Fill(image, kSentinel);
    AddLevel(line.Levels, kLevelColour, 0);
    Draw();
    EXPECT_EQ(kLevelColour, image.GetPixel(100, 30));
    app.SetLayoutChangeMode(FALSE);
}

TEST(LineDisp, KeysComeBackWithRefreshedNamesAndTheLineKeepsNoRegion)
{
    ShapeTestApp app({ "T1", "T2" });
    CLineDisp line;
    line.SetTypeName("直線");
    line.LineColor = RGB(1, 2, 3);
    line.LineType = 3;
    line.LineWidth = 5;
    line.AllTime = 1;
    line.ArrowDisp = 2;
    AddLevel(line.Levels, kLevelColour, 0);
    line.Levels[0].Channel = 1;
    line.DrawRect = RECT { 90, 80, 10, 20 };
    IniFile store;
    line.Save(store, "Object");
    EXPECT_EQ("T2", store.GetString("Object", "Level00.TagStr"));

    CLineDisp loaded;
    loaded.Load(store, "Object");
    EXPECT_EQ(RGB(1, 2, 3), loaded.LineColor);
    EXPECT_EQ(3, loaded.LineType);
    EXPECT_EQ(5, loaded.LineWidth);
    EXPECT_EQ(1, loaded.AllTime);
    EXPECT_EQ(2, loaded.ArrowDisp);
    ASSERT_EQ(1u, loaded.Levels.size());
    EXPECT_EQ(1, loaded.Levels[0].Channel);
    loaded.Prepare();
    EXPECT_EQ(90, loaded.DrawRect.left) << "the points as drawn";
    EXPECT_EQ(nullptr, loaded.HitRegion.GetSafeHandle());
    EXPECT_TRUE(loaded.EditSettings(1)) << "a new line opens no dialog";
}

class LineDialog : public ::testing::Test {
protected:
    void SetUp() override
    {
        win::testing::Reset();
        RegisterShapeObjectTypes();
        AddLevel(line.Levels, kLevelColour, 0);
    }

    ShapeTestApp app { { "T1", "T2" } };
    CLineDisp line;
};

TEST_F(LineDialog, OkSetsTheLineAndTheLevelListChangesItAtOnceWhateverTheOutcome)
{
    for (const int answer : { IDCANCEL, IDOK }) {
        AddLevel(line.Levels, kLevelColour, 0);
        win::testing::ScriptNextDialog([answer](win::CDialog& shown) {
            EXPECT_EQ("ライン表示", shown.GetWindowText());
            auto& pattern = dynamic_cast<HLinePatternCb2&>(*shown.GetDlgItem(IDC_SHAPE_LINE_TYPE));
            EXPECT_EQ(HLinePatternCb2::kDashStyles, pattern.GetCount());
            EXPECT_EQ(0, pattern.GetCurSel());
            win::testing::ChooseComboItem(shown, IDC_SHAPE_LINE_TYPE, 2);
            win::testing::ChooseComboItem(shown, IDC_LINE_SET_WIDTH, 4);
            win::testing::ChooseComboItem(shown, IDC_LINE_SET_ARROWS, 2);
            win::testing::SetCheck(shown, IDC_LINE_SET_ALL_TIME, true);
            win::testing::AnswerNextColorDialog(true, RGB(5, 6, 7));
            Click(shown, IDC_SHAPE_LINE_COLOR);
            ScriptFirstLevelDeletion();
            Click(shown, IDC_SHAPE_LEVELS);
            Click(shown, answer);
        });
        const std::size_t before = line.Levels.size();
        EXPECT_EQ(answer == IDOK ? TRUE : FALSE, line.EditSettings(0));
        EXPECT_EQ(before - 1, line.Levels.size()) << answer;
    }
    EXPECT_EQ(2, line.LineType);
    EXPECT_EQ(4, line.LineWidth);
    EXPECT_EQ(2, line.ArrowDisp);
    EXPECT_EQ(1, line.AllTime);
    EXPECT_EQ(RGB(5, 6, 7), line.LineColor);
    EXPECT_TRUE(win::testing::Unanswered().empty());
}

// A stored value that a box has no item for shows no selection, and OK keeps it rather than storing -1.
TEST_F(LineDialog, OkKeepsStoredValuesThatTheBoxesDoNotShow)
{
    line.LineType = 7;
    line.LineWidth = 9;
    line.ArrowDisp = 5;
    win::testing::ScriptNextDialog([](win::CDialog& shown) {
        EXPECT_EQ(-1, dynamic_cast<win::CComboBox&>(*shown.GetDlgItem(IDC_LINE_SET_WIDTH)).GetCurSel());
        Click(shown, IDOK);
    });
    EXPECT_TRUE(line.EditSettings(0));
    EXPECT_EQ(7, line.LineType);
    EXPECT_EQ(9, line.LineWidth);
    EXPECT_EQ(5, line.ArrowDisp);
}

TEST_F(LineDialog, CancelChangesNoSettingAndTheStartupPageHidesLevelsAndTheUpdateBox)
{
    app.SetLoadingBootLayout(TRUE);
    win::testing::ScriptNextDialog([](win::CDialog& shown) {
        EXPECT_FALSE(shown.GetDlgItem(IDC_SHAPE_LEVELS)->IsWindowVisible());
        EXPECT_FALSE(shown.GetDlgItem(IDC_LINE_SET_ALL_TIME)->IsWindowVisible());
        win::testing::ChooseComboItem(shown, IDC_LINE_SET_WIDTH, 5);
        Click(shown, IDCANCEL);
    });
    EXPECT_FALSE(line.EditSettings(0));
    app.SetLoadingBootLayout(FALSE);
    EXPECT_EQ(0, line.LineWidth);
}

} // namespace
