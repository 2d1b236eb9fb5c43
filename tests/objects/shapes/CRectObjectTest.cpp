#include "objects/shapes/CRectObject.h"

#include "ShapeDrawing.h"
#include "core/DrawUtility.h"
#include "core/IniFile.h"
#include "objects/shapes/CLevelListDlg.h"
#include "objects/shapes/CLevelSetDlg.h"
#include "objects/shapes/CRectDispSetDlg.h"
#include "objects/shapes/ShapeDialogs.h"
#include "objects/shapes/ShapeObjectTypes.h"
#include "support/DialogControls.h"
#include "support/SteppedClock.h"
#include "ui/frame/CVexa95View.h"
#include "ui/frame/DisplayObjectHook.h"
#include "win/kernel/DialogResults.h"
#include "win/kernel/TimerMessages.h"
#include "win/kernel/WindowPositions.h"
#include "win/kernel/WindowStyles.h"
#include "win/testing.h"
#include "win/testing/ControlInput.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

using namespace shapetest;
using win::testing::Click;

const RECT kPlace { 20, 20, 120, 60 };

class RectDrawing : public ShapeDrawing {
protected:
    void Prepare(const RECT& rect = kPlace) { rectangle.Prepare(&rect, &dc); }
    void Draw(BYTE flag = kFull) { rectangle.Draw(&dc, nullptr, flag); }
    // The columns of the row whose pixels have the colour.
    std::vector<int> ColumnsOf(int y, COLORREF colour) const
    {
        std::vector<int> columns;
        for (int x = 0; x < image.Width(); ++x)
            if (image.GetPixel(x, y) == colour)
                columns.push_back(x);
        return columns;
    }

    CRectObject rectangle;
};

// An odd pen covers the left and top edges up to one pixel inside the right and bottom ones; an even pen lies one
// pixel further right and down.
TEST_F(RectDrawing, AnEvenPenDrawsTheOutlineOnePixelFurtherRightAndDownThanAnOddOne)
{
    rectangle.LineColor = kBlack;
    rectangle.InColor = kWhite;
    for (int width = 1; width <= 4; ++width) {
        Fill(image, kSentinel);
        rectangle.LineType = width;
        Prepare();
        Draw();
        const int shift = width % 2 == 0 ? 1 : 0;
        std::vector<int> expected;
        for (int x = kPlace.left; x < kPlace.left + width; ++x)
            expected.push_back(x + shift);
        for (int x = kPlace.right - width; x < kPlace.right; ++x)
            expected.push_back(x + shift);
        EXPECT_EQ(expected, ColumnsOf(40, kBlack)) << "width " << width;
        EXPECT_EQ(kBlack, image.GetPixel(70, kPlace.top + width - 1 + shift)) << width;
        EXPECT_EQ(kWhite, image.GetPixel(70, kPlace.top + width + shift)) << width;
        EXPECT_EQ(kBlack, image.GetPixel(70, kPlace.bottom - width + shift)) << width;
        EXPECT_EQ(kWhite, image.GetPixel(70, kPlace.bottom - width - 1 + shift)) << width;
    }
}

TEST_F(RectDrawing, TheColourTableRunsAlongTheLongerSideFromTheBottomOrTheLeft)
{
    rectangle.InMode = CRectObject::kColourTable;
    rectangle.LineType = 0;
    const RECT tall { 30, 10, 50, 110 };
    Prepare(tall);
    Draw();
    EXPECT_EQ(GetGradientColor(0, 0, 100), image.GetPixel(40, tall.bottom)) << "entry 0 on the bottom row";
    EXPECT_EQ(GetGradientColor(99, 0, 100), image.GetPixel(40, tall.top + 1));
    EXPECT_NE(image.GetPixel(40, tall.bottom), image.GetPixel(40, tall.top + 1));

    const RECT wide { 60, 10, 200, 30 };
    Prepare(wide);
    Draw();
    EXPECT_EQ(GetGradientColor(0, 0, 140), image.GetPixel(wide.left, 20)) << "entry 0 on the left column";
    EXPECT_EQ(GetGradientColor(139, 0, 140), image.GetPixel(wide.right - 1, 20));
}

TEST_F(RectDrawing, ATransparentRectangleDrawsOnlyItsOutlineStraightOntoTheTargetAndHasNoRegion)
{
    rectangle.InMode = CRectObject::kTransparent;
    Prepare();
    EXPECT_TRUE(rectangle.IsTransparent());
    EXPECT_EQ(0, rectangle.HitRegion.PtInRegion(70, 40));
    Draw();
    EXPECT_EQ(kSentinel, image.GetPixel(70, 40));
    EXPECT_EQ(kBlack, image.GetPixel(kPlace.left, 40));
    rectangle.InMode = CRectObject::kFilled;
    EXPECT_FALSE(rectangle.IsTransparent());
}

TEST_F(RectDrawing, AGradientRunsFromTheInsideToTheChangeColourAndALevelSetsBoth)
{
    rectangle.Gradatin = 1;
    rectangle.LineType = 0;
    rectangle.InColor = RGB(0, 0, 0);
    rectangle.InColor2 = RGB(0, 0, 250);
    Prepare();
    Draw();
    EXPECT_LT(GetBValue(image.GetPixel(kPlace.left, 40)), 10);
    EXPECT_GT(GetBValue(image.GetPixel(kPlace.right - 1, 40)), 240);

    rectangle.GradationTate = 1;
    AddLevel(rectangle.Levels, RGB(250, 0, 0), RGB(0, 250, 0));
    Prepare();
    Draw();
    EXPECT_GT(GetRValue(image.GetPixel(70, kPlace.top)), 240) << "the level's first colour at the top";
    EXPECT_GT(GetGValue(image.GetPixel(70, kPlace.bottom - 1)), 240) << "its second at the bottom";
}

TEST_F(RectDrawing, AnUpdateWithUnchangedColoursDrawsNothingAndAFullDrawAlways)
{
    Prepare();
    Draw();
    Fill(image, kSentinel);
    Draw(kUpdate);
    EXPECT_EQ(image.Width() * image.Height(), zmotest::CountOfColour(image, kSentinel));
    Draw(kFull);
    EXPECT_EQ(kWhite, image.GetPixel(70, 40));
}

TEST_F(RectDrawing, InLayoutChangeModeAHiddenRectangleShowsADottedFrame)
{
    rectangle.LineType = 0;
    app.SetLayoutChangeMode(TRUE);
    for (const COLORREF page : { kWhite, kGrey }) {
        Fill(image, kSentinel);
        dc.SetBkColor(page);
        rectangle.InColor = page;
        Prepare();
        Draw();
        const COLORREF frame = page == kGrey ? kWhite : kGrey;
        EXPECT_EQ(frame, image.GetPixel(kPlace.left, kPlace.top)) << page;
        EXPECT_GT(zmotest::CountOfColour(image, frame), 60) << page;
    }
    app.SetLayoutChangeMode(FALSE);
}

// The stripes of a rectangle without an outline keep clear of the pen the line type last set: after a print at twice
// the size the screen's pen is that of the line type again.
TEST_F(RectDrawing, AfterAPrintARectangleWithoutAnOutlineKeepsTheScreensPen)
{
    rectangle.LineType = 5;
    Prepare();
    rectangle.LineType = 0;
    rectangle.InColor = kBlack;
    rectangle.Animation = 1;
    PrintAtTwiceTheSize();
    win::Image paper(240, 160, kSentinel);
    PrintingDc printer(paper);
    rectangle.Prepare(&kPlace, &printer);
    rectangle.Draw(&printer, nullptr, kFull);
    EXPECT_EQ(kBlack, paper.GetPixel(kPlace.left + 1, kPlace.top + 4)) << "a pen of 10: the stripe starts 5 down";
    EXPECT_EQ(kWhite, paper.GetPixel(kPlace.left + 1, kPlace.top + 5));

    Prepare();
    Draw();
    EXPECT_EQ(kBlack, image.GetPixel(kPlace.left + 5, kPlace.top + 1)) << "a pen of 5 again";
    EXPECT_EQ(kWhite, image.GetPixel(kPlace.left + 5, kPlace.top + 2));
}

// Printed at twice the size, corners of R=20 round off 40 pixels; stripes take white, or the page colour when the
// print keeps it.
TEST_F(RectDrawing, OnAPrinterCornersTakeThePrintScaleAndStripesArePrintedWhiteUnlessThePageColourIs)
{
    constexpr COLORREF kInside = RGB(0, 0, 200);
    PrintAtTwiceTheSize();
    win::Image paper(240, 160, kSentinel);
    PrintingDc printer(paper);
    const POINT nearCorner { kPlace.left + 5, kPlace.top + 5 };
    rectangle.InColor = kInside;
    rectangle.LineType = 0;
    rectangle.Kadomaru = 1;
    rectangle.Prepare(&kPlace, &printer);
    rectangle.Draw(&printer, nullptr, kFull);
    EXPECT_EQ(kSentinel, paper.GetPixel(nearCorner.x, nearCorner.y)) << "outside a corner of 40";
    EXPECT_EQ(kInside, paper.GetPixel(kPlace.left + 20, kPlace.top + 20));
    Prepare();
    Draw();
    EXPECT_EQ(kInside, image.GetPixel(nearCorner.x, nearCorner.y)) << "inside a corner of 20 on the screen";

    app.pageColor = kGrey;
    rectangle.Kadomaru = 0;
    rectangle.Animation = 1;
    for (const BOOL keepsPage : { FALSE, TRUE }) {
        app.printsPageColor = keepsPage;
        Fill(paper, kSentinel);
        rectangle.Prepare(&kPlace, &printer);
        rectangle.Draw(&printer, nullptr, kFull);
        EXPECT_EQ(keepsPage ? 0 : 4 * 5 * 38, zmotest::CountOfColour(paper, kWhite)) << keepsPage;
        EXPECT_EQ(keepsPage ? 4 * 5 * 38 : 0, zmotest::CountOfColour(paper, kGrey)) << keepsPage;
    }
}

class RectStripes : public RectDrawing {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(view.Create("view", WS_OVERLAPPED, RECT { 0, 0, 200, 120 }, nullptr));
        view.ShowWindow(SW_SHOW);
        view.Invalidate(FALSE);
        win::testing::DrainMessages();
        ASSERT_GT(view.GetPaintImage().Width(), 0);
        rectangle.Attach(&view, &kPlace, 0);
        rectangle.Animation = 1;
        rectangle.LineType = 0;
        rectangle.InColor = kBlack;
        rectangle.Prepare();
    }
    // The left edges of the page-coloured stripes on the view, along a row of the rectangle.
    std::vector<int> StripeStarts()
    {
        const win::Image& screen = view.GetPaintImage();
        std::vector<int> starts;
        for (int x = kPlace.left; x < kPlace.right; ++x) {
            const bool stripe = screen.GetPixel(x, 40) == app.pageColor;
            const bool before = x > kPlace.left && screen.GetPixel(x - 1, 40) == app.pageColor;
            if (stripe && !before)
                starts.push_back(x - kPlace.left);
        }
        return starts;
    }
    void Tick()
    {
        win::MSG timer {};
        timer.message = WM_TIMER;
        rectangle.OnMessage(&timer);
    }

    CVexa95View view;
};

TEST_F(RectStripes, StripesMoveRightByFivePixelsPerTickAndComeBackAfterThirty)
{
    const std::vector<std::vector<int>> expected { { 0, 30, 60, 90 }, { 5, 35, 65, 95 }, { 10, 40, 70 },
        { 15, 45, 75 }, { 20, 50, 80 }, { 25, 55, 85 }, { 0, 30, 60, 90 } };
    for (std::size_t tick = 0; tick < expected.size(); ++tick) {
        Tick();
        EXPECT_EQ(expected[tick], StripeStarts()) << "tick " << tick;
    }
}

TEST_F(RectStripes, WithTheStopOptionAndNoMatchingLevelTheStripesStandAtTheStart)
{
    rectangle.AnimeStdStop = 1;
    AddLevel(rectangle.Levels, kBlack, kBlack);
    Tick();
    Tick();
    EXPECT_EQ((std::vector<int> { 5, 35, 65, 95 }), StripeStarts()) << "a matching level lets them run";
    app.SetValue(0, 500);
    for (int tick = 0; tick < 3; ++tick) {
        Tick();
        EXPECT_EQ((std::vector<int> { 0, 30, 60, 90 }), StripeStarts()) << tick;
    }
}

TEST_F(RectStripes, ABlinkingLevelAlternatesWithTheRectanglesOwnColour)
{
    zmotest::SteppedClock clock(1000);
    rectangle.Animation = 0;
    rectangle.InColor = kWhite;
    AddLevel(rectangle.Levels, RGB(200, 0, 0), kBlack, 1);
    win::CDC viewDc(view.GetPaintImage());
    rectangle.Draw(&viewDc, nullptr, kFull);
    const win::Image& screen = view.GetPaintImage();
    for (const COLORREF colour : { RGB(200, 0, 0), kWhite, RGB(200, 0, 0) }) {
        clock.Sleep(500);
        Tick();
        EXPECT_EQ(colour, screen.GetPixel(70, 40));
    }
}

TEST(RectObject, OlderKeysAndMissingOnesLoadAsOlderLayoutsMeantThem)
{
    ShapeTestApp app({ "T1" });
    using Keys = std::vector<std::pair<const char*, int>>;
    const struct {
        Keys keys;
        int inMode;
    } cases[] = { { { { "Touka", 1 } }, CRectObject::kTransparent },
        { { { "GrdColor", 1 } }, CRectObject::kColourTable },
        { { { "InMode", 0 }, { "GrdColor", 1 }, { "Touka", 1 } }, CRectObject::kTransparent },
        { { { "InMode", 2 }, { "Touka", 0 } }, CRectObject::kColourTable }, { {}, CRectObject::kFilled } };
    for (const auto& c : cases) {
        IniFile store;
        store.SetString("Object", "ObjectName", "四角");
        for (const auto& [key, value] : c.keys)
            store.SetInt("Object", key, value);
        CRectObject rectangle;
        EXPECT_EQ(0xFFFFFFu, rectangle.InColor) << "a new rectangle is white inside";
        rectangle.Load(store, "Object");
        EXPECT_EQ(c.inMode, rectangle.InMode) << c.keys.size();
        EXPECT_EQ(0u, rectangle.InColor) << "a section without the key is black inside";
        EXPECT_EQ(1, rectangle.LineType);
        EXPECT_EQ(20, rectangle.KadoR);
    }
}

TEST(RectObject, SaveWritesTheTwelveKeysAndLoadGivesEveryFieldBack)
{
    ShapeTestApp app({ "T1", "T2" });
    CRectObject rectangle;
    rectangle.SetTypeName("四角");
    rectangle.LineColor = 1;
    rectangle.InColor = 2;
    rectangle.InColor2 = 3;
    rectangle.LineType = 4;
    rectangle.InMode = 2;
    rectangle.Kadomaru = 1;
    rectangle.KadoR = 7;
    rectangle.Gradatin = 1;
    rectangle.GradationTate = 1;
    rectangle.Animation = 1;
    rectangle.AnimationType = 3;
    rectangle.AnimeStdStop = 1;
    AddLevel(rectangle.Levels, 8, 9);
    rectangle.Levels[0].Channel = 1;
    IniFile store;
    rectangle.Save(store, "Object");
    const std::vector<std::pair<const char*, int>> keys { { "LineColor", 1 }, { "InColor", 2 }, { "InColor2", 3 },
        { "LineType", 4 }, { "InMode", 2 }, { "Kadomaru", 1 }, { "KadoR", 7 }, { "Gradatin", 1 },
        { "GradationTate", 1 }, { "Animation", 1 }, { "AnimationType", 3 }, { "AnimeStdStop", 1 } };
    for (const auto& [key, value] : keys)
        EXPECT_EQ(value, store.GetInt("Object", key, -1)) << key;
    for (const char* older : { "Touka", "GrdColor" })
        EXPECT_EQ(-1, store.GetInt("Object", older, -1)) << "never written: " << older;

    CRectObject loaded;
    loaded.Load(store, "Object");
    const std::vector<int> fields { int(loaded.LineColor), int(loaded.InColor), int(loaded.InColor2), loaded.LineType,
        loaded.InMode, loaded.Kadomaru, loaded.KadoR, loaded.Gradatin, loaded.GradationTate, loaded.Animation,
        loaded.AnimationType, loaded.AnimeStdStop };
    EXPECT_EQ((std::vector<int> { 1, 2, 3, 4, 2, 1, 7, 1, 1, 1, 3, 1 }), fields);
    ASSERT_EQ(1u, loaded.Levels.size());
    EXPECT_EQ("T2", loaded.Levels[0].TagStr);
}

TEST(RectObject, CopyingSettingsKeepsEachLevelsChannelWhenTheCountsMatchAndNeverTakesTheDirection)
{
    ShapeTestApp app({ "T1", "T2", "T3" });
    CRectObject source;
    source.InColor = RGB(1, 1, 1);
    source.AnimationType = CRectObject::kUpwards;
    source.DrawRect = RECT { 1, 2, 3, 4 };
    AddLevel(source.Levels, RGB(2, 2, 2), RGB(3, 3, 3), 1);
    source.Levels[0].Channel = 2;
    source.Levels[0].TagStr = "T3";

    CRectObject target;
    target.DrawRect = RECT { 10, 20, 30, 40 };
    AddLevel(target.Levels, 0, 0);
    target.Levels[0].Channel = 1;
    target.Levels[0].TagStr = "T2";
    target.CopySettings(source);
    EXPECT_EQ(RGB(1, 1, 1), target.InColor);
    EXPECT_EQ(CRectObject::kRightwards, target.AnimationType);
    EXPECT_EQ(10, target.DrawRect.left);
    EXPECT_EQ(RGB(2, 2, 2), target.Levels[0].Color);
    EXPECT_EQ(1, target.Levels[0].Blink);
    EXPECT_EQ(1, target.Levels[0].Channel);
    EXPECT_EQ("T2", target.Levels[0].TagStr);

    AddLevel(target.Levels, 0, 0);
    target.CopySettings(source);
    ASSERT_EQ(1u, target.Levels.size()) << "another count: the whole list";
    EXPECT_EQ(2, target.Levels[0].Channel);

    CRectObject copy;
    copy.CopyFrom(source);
    EXPECT_EQ(CRectObject::kUpwards, copy.AnimationType);
    EXPECT_EQ(1, copy.DrawRect.left);
}

class RectDialog : public ::testing::Test {
protected:
    void SetUp() override
    {
        win::testing::Reset();
        RegisterShapeObjectTypes();
        SetDisplayObjectFactory(CreateDisplayObject);
        rectangle.SetTypeName("四角");
        AddLevel(rectangle.Levels, RGB(1, 2, 3), RGB(4, 5, 6));
    }
    void TearDown() override { SetDisplayObjectFactory(nullptr); }

    static bool Enabled(win::CDialog& dialog, int id) { return dialog.GetDlgItem(id)->IsWindowEnabled() != FALSE; }
    static bool Shown(win::CDialog& dialog, int id) { return dialog.GetDlgItem(id)->IsWindowVisible() != FALSE; }

    ShapeTestApp app { { "T1", "T2" } };
    CRectObject rectangle;
};

TEST_F(RectDialog, TheControlsFollowTheInsideModeTheCornersTheGradientAndTheAnimation)
{
    rectangle.InColor = RGB(10, 20, 30);
    win::testing::ScriptNextDialog([](win::CDialog& shown) {
        EXPECT_EQ("矩形表示", shown.GetWindowText());
        EXPECT_TRUE(Enabled(shown, IDC_SHAPE_IN_COLOR));
        EXPECT_EQ(RGB(10, 20, 30), dialogtest::SwatchColour(shown, IDC_SHAPE_IN_COLOR));
        EXPECT_FALSE(Enabled(shown, IDC_RECT_SET_RADIUS));
        EXPECT_FALSE(Shown(shown, IDC_RECT_SET_CHANGE_COLOR));
        EXPECT_FALSE(Enabled(shown, IDC_RECT_SET_LEFTWARDS));

        win::testing::SetCheck(shown, IDC_RECT_SET_COLOUR_TABLE, true);
        Click(shown, IDC_RECT_SET_COLOUR_TABLE);
        EXPECT_EQ(CRectDispSetDlg::kUnusedSwatch, dialogtest::SwatchColour(shown, IDC_SHAPE_IN_COLOR));
        EXPECT_EQ(CRectDispSetDlg::kUnusedSwatch, dialogtest::SwatchColour(shown, IDC_RECT_SET_CHANGE_COLOR));
        for (const int id : { IDC_SHAPE_IN_COLOR, IDC_RECT_SET_CHANGE_COLOR, IDC_SHAPE_GRADATION, IDC_RECT_SET_VERTICAL })
            EXPECT_FALSE(Enabled(shown, id)) << id;
        Click(shown, IDC_RECT_SET_FILLED);
        EXPECT_EQ(RGB(10, 20, 30), dialogtest::SwatchColour(shown, IDC_SHAPE_IN_COLOR)) << "its own colour back";

        Click(shown, IDC_RECT_SET_ROUNDED);
        EXPECT_TRUE(Enabled(shown, IDC_RECT_SET_RADIUS));
        Click(shown, IDC_SHAPE_GRADATION);
        EXPECT_TRUE(Shown(shown, IDC_RECT_SET_CHANGE_COLOR));
        EXPECT_TRUE(Shown(shown, IDC_RECT_SET_VERTICAL));
        Click(shown, IDC_RECT_SET_ANIMATION);
        for (const int id : { IDC_RECT_SET_RIGHTWARDS, IDC_RECT_SET_DOWNWARDS, IDC_RECT_SET_STOP_UNMATCHED })
            EXPECT_TRUE(Enabled(shown, id)) << id;

        // With the gradient ticked the level colours are the gradient's first and last.
        win::testing::ScriptNextDialog([](win::CDialog& list) {
            win::testing::ScriptNextDialog([](win::CDialog& entry) {
                EXPECT_EQ("開始色", entry.GetDlgItem(IDC_LEVEL_SET_COLOR)->GetWindowText());
                EXPECT_TRUE(entry.GetDlgItem(IDC_LEVEL_SET_BLINK)->IsWindowVisible());
                Click(entry, IDCANCEL);
            });
            Click(list, IDC_LEVEL_LIST_ADD);
            Click(list, IDCANCEL);
        });
        Click(shown, IDC_SHAPE_LEVELS);
        Click(shown, IDCANCEL);
    });
    EXPECT_FALSE(rectangle.EditSettings(0));
    EXPECT_TRUE(win::testing::Unanswered().empty());
}

TEST_F(RectDialog, OkStoresEveryChangeAndANonNumberCornerKeepsTheDialogOpen)
{
    win::testing::ScriptNextDialog([](win::CDialog& shown) {
        win::testing::ChooseComboItem(shown, IDC_SHAPE_LINE_TYPE, 0);
        Click(shown, IDC_RECT_SET_TRANSPARENT);
        Click(shown, IDC_RECT_SET_ROUNDED);
        Click(shown, IDC_RECT_SET_ANIMATION);
        Click(shown, IDC_RECT_SET_UPWARDS);
        win::testing::SetText(shown, IDC_RECT_SET_RADIUS, "x");
        win::testing::AnswerNextMessageBox(IDOK);
        Click(shown, IDOK);
        EXPECT_TRUE(shown.IsWindowVisible()) << "still open";
        win::testing::SetText(shown, IDC_RECT_SET_RADIUS, "12");
        ScriptFirstLevelDeletion();
        Click(shown, IDC_SHAPE_LEVELS);
        Click(shown, IDOK);
    });
    ASSERT_TRUE(rectangle.EditSettings(0));
    EXPECT_EQ(0, rectangle.LineType);
    EXPECT_EQ(CRectObject::kTransparent, rectangle.InMode);
    EXPECT_EQ(1, rectangle.Kadomaru);
    EXPECT_EQ(12, rectangle.KadoR);
    EXPECT_EQ(1, rectangle.Animation);
    EXPECT_EQ(CRectObject::kUpwards, rectangle.AnimationType);
    EXPECT_TRUE(rectangle.Levels.empty());
    EXPECT_EQ(0, rectangle.HitRegion.PtInRegion(50, 50)) << "prepared again: transparent";
}

TEST_F(RectDialog, CancelLeavesTheRectangleAndItsLevelsAndTheStartupPageHidesLevelsAndAnimation)
{
    win::testing::ScriptNextDialog([](win::CDialog& shown) {
        EXPECT_TRUE(Shown(shown, IDC_SHAPE_LEVELS));
        Click(shown, IDC_RECT_SET_COLOUR_TABLE);
        ScriptFirstLevelDeletion();
        Click(shown, IDC_SHAPE_LEVELS);
        Click(shown, IDCANCEL);
    });
    EXPECT_FALSE(rectangle.EditSettings(0));
    EXPECT_EQ(CRectObject::kFilled, rectangle.InMode);
    EXPECT_EQ(1u, rectangle.Levels.size());

    app.SetLoadingBootLayout(TRUE);
    win::testing::ScriptNextDialog([](win::CDialog& shown) {
        for (const int id : { IDC_SHAPE_LEVELS, IDC_RECT_SET_ANIMATION, IDC_RECT_SET_RIGHTWARDS, IDC_RECT_SET_LEFTWARDS,
                 IDC_RECT_SET_UPWARDS, IDC_RECT_SET_DOWNWARDS, IDC_RECT_SET_STOP_UNMATCHED })
            EXPECT_FALSE(Shown(shown, id)) << id;
        EXPECT_TRUE(Shown(shown, IDC_RECT_SET_ROUNDED));
        Click(shown, IDCANCEL);
    });
    rectangle.EditSettings(0);
    app.SetLoadingBootLayout(FALSE);
    EXPECT_TRUE(win::testing::Unanswered().empty());
}

} // namespace
