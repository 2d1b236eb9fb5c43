#include "objects/shapes/CCircleObject.h"

#include "ShapeDrawing.h"
#include "core/IniFile.h"
#include "objects/shapes/CCircleSetDlg.h"
#include "objects/shapes/ShapeDialogs.h"
#include "objects/shapes/ShapeObjectTypes.h"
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

namespace {

using namespace shapetest;
using win::testing::Click;

const RECT kPlace { 20, 20, 80, 60 };
const POINT kCentre { 50, 40 };
constexpr COLORREF kLevelInside = RGB(200, 0, 0);
constexpr COLORREF kLevelOutline = RGB(0, 150, 0);

class CircleDrawing : public ShapeDrawing {
protected:
    void Draw(BYTE flag = kFull)
    {
        circle.Draw(&dc, nullptr, flag);
    }
    void Prepare() { circle.Prepare(&kPlace, &dc); }

    CCircleObject circle;
};

TEST_F(CircleDrawing, ANewCircleIsWhiteInsideWithAOnePixelBlackOutlineAndLineTypeZeroHasNone)
{
    Prepare();
    Draw();
    EXPECT_EQ(kWhite, image.GetPixel(kCentre.x, kCentre.y));
    EXPECT_EQ(kBlack, image.GetPixel(kPlace.left, kCentre.y)) << "the outline on the left edge";
    EXPECT_EQ(kWhite, image.GetPixel(kPlace.left + 1, kCentre.y)) << "one pixel wide";
    EXPECT_EQ(kBlack, image.GetPixel(kCentre.x, kPlace.top));
    EXPECT_EQ(kSentinel, image.GetPixel(kPlace.left - 1, kCentre.y));
    EXPECT_EQ(kSentinel, image.GetPixel(kPlace.left + 1, kPlace.top + 1)) << "outside the ellipse the screen stays";

    Fill(image, kSentinel);
    circle.LineType = 0;
    Prepare();
    Draw();
    EXPECT_EQ(0, zmotest::CountOfColour(image, kBlack));
    EXPECT_EQ(kWhite, image.GetPixel(kCentre.x, kCentre.y));
}

TEST_F(CircleDrawing, ATransparentCircleStillDrawsItsGradientWithoutOneOnlyItsOutline)
{
    circle.InColor = RGB(0, 0, 200);
    circle.Touka = 1;
    circle.Gradation = 1;
    Prepare();
    Draw();
    const COLORREF centre = image.GetPixel(kCentre.x, kCentre.y);
    EXPECT_GE(GetBValue(centre), 250) << "white at the centre";
    EXPECT_GE(GetRValue(centre), 240);
    const COLORREF rim = image.GetPixel(kPlace.left + 2, kCentre.y);
    EXPECT_LE(GetRValue(rim), 20) << "the inside colour at the rim";
    EXPECT_EQ(kBlack, image.GetPixel(kPlace.left, kCentre.y)) << "the outline drawn again";

    Fill(image, kSentinel);
    circle.Gradation = 0;
    Prepare();
    Draw();
    EXPECT_EQ(kSentinel, image.GetPixel(kCentre.x, kCentre.y));
    EXPECT_EQ(kBlack, image.GetPixel(kPlace.left, kCentre.y));
    EXPECT_EQ(0, circle.HitRegion.PtInRegion(kCentre.x, kCentre.y)) << "a transparent circle has an empty region";
}

// A pen of 2 is 4 pixels wide when printed at twice the size, drawn straight onto the paper.
TEST_F(CircleDrawing, OnAPrinterTheOutlineTakesThePrintScale)
{
    auto outlineAtLeft = [](const win::Image& target) {
        int width = 0;
        for (int x = kPlace.left; x < kCentre.x; ++x)
            width += target.GetPixel(x, kCentre.y) == kBlack ? 1 : 0;
        return width;
    };
    circle.LineType = 2;
    Prepare();
    Draw();
    EXPECT_EQ(2, outlineAtLeft(image));

    PrintAtTwiceTheSize();
    win::Image paper(240, 160, kSentinel);
    PrintingDc printer(paper);
    circle.Prepare(&kPlace, &printer);
    circle.Draw(&printer, nullptr, kFull);
    EXPECT_EQ(4, outlineAtLeft(paper));
    EXPECT_EQ(kWhite, paper.GetPixel(kCentre.x, kCentre.y));
}

TEST_F(CircleDrawing, AnUpdateWithUnchangedColoursDrawsNothingAChangeOrAFullDrawDoes)
{
    Prepare();
    Draw();
    Fill(image, kSentinel);
    Draw(kUpdate);
    EXPECT_EQ(image.Width() * image.Height(), zmotest::CountOfColour(image, kSentinel));

    Draw(kFull);
    EXPECT_EQ(kWhite, image.GetPixel(kCentre.x, kCentre.y));

    AddLevel(circle.Levels, kLevelInside, kLevelOutline);
    Fill(image, kSentinel);
    Draw(kUpdate);
    EXPECT_EQ(kLevelInside, image.GetPixel(kCentre.x, kCentre.y)) << "the level's colours differ from the drawn ones";
    EXPECT_EQ(kLevelOutline, image.GetPixel(kPlace.left, kCentre.y));
}

TEST_F(CircleDrawing, InLayoutChangeModeAHiddenCircleShowsADottedFrameAndLevelsAreNotAsked)
{
    AddLevel(circle.Levels, kLevelInside, kLevelOutline);
    circle.LineType = 0;
    app.SetLayoutChangeMode(TRUE);
    for (const COLORREF page : { kWhite, kGrey }) {
        Fill(image, kSentinel);
        dc.SetBkColor(page);
        circle.InColor = page;
        Prepare();
        Draw();
        const COLORREF frame = page == kGrey ? kWhite : kGrey;
        EXPECT_EQ(frame, image.GetPixel(kPlace.left, kPlace.top)) << page;
        EXPECT_GT(zmotest::CountOfColour(image, frame), 40) << "dotted along the four sides";
        EXPECT_EQ(page, image.GetPixel(kCentre.x, kCentre.y)) << "the circle's own colour";
    }
    Fill(image, kSentinel);
    circle.LineType = 1;
    Prepare();
    Draw();
    EXPECT_EQ(kSentinel, image.GetPixel(kPlace.left, kPlace.top)) << "an outline shows it already";
    app.SetLayoutChangeMode(FALSE);
}

// The view forwards its timer to the page; a blinking level shows its colours in the second half of each second.
TEST_F(CircleDrawing, ABlinkingLevelAlternatesEvery500msOnTheViewAndStopsWithoutAMatch)
{
    zmotest::SteppedClock clock(1000);
    CVexa95View view;
    ASSERT_TRUE(view.Create("view", WS_OVERLAPPED, RECT { 0, 0, 200, 120 }, nullptr));
    view.ShowWindow(SW_SHOW);
    view.Invalidate(FALSE);
    win::testing::DrainMessages();
    ASSERT_GT(view.GetPaintImage().Width(), 0);
    circle.Attach(&view, &kPlace, 0);
    AddLevel(circle.Levels, kLevelInside, kLevelOutline, 1);
    circle.Prepare();
    win::Image& screen = view.GetPaintImage();
    win::CDC viewDc(screen);
    circle.Draw(&viewDc, nullptr, kFull);
    EXPECT_EQ(kWhite, screen.GetPixel(kCentre.x, kCentre.y)) << "phase 0 after preparing";
    ASSERT_EQ(1, circle.IsBlinking());

    win::MSG timer {};
    timer.message = WM_TIMER;
    const COLORREF expected[] = { kLevelInside, kWhite, kLevelInside };
    for (const COLORREF colour : expected) {
        clock.Sleep(500);
        EXPECT_EQ(0, circle.OnMessage(&timer));
        EXPECT_EQ(colour, screen.GetPixel(kCentre.x, kCentre.y));
    }

    app.SetValue(0, 500);
    clock.Sleep(500);
    circle.OnMessage(&timer);
    EXPECT_EQ(kWhite, screen.GetPixel(kCentre.x, kCentre.y)) << "no match: the circle's own colours";
    EXPECT_EQ(0, circle.IsBlinking());
    screen.SetPixel(kCentre.x, kCentre.y, kSentinel);
    app.SetValue(0, kValue);
    clock.Sleep(500);
    circle.OnMessage(&timer);
    EXPECT_EQ(kSentinel, screen.GetPixel(kCentre.x, kCentre.y)) << "a circle that does not blink waits for the view";
}

TEST(CircleObject, KeysComeBackWithRefreshedNamesAndTheListLabelNamesTheFirstLevelsChannel)
{
    ShapeTestApp app({ "T1", "T2", "T3" });
    CCircleObject circle;
    circle.SetTypeName("丸");
    circle.LineColor = RGB(1, 2, 3);
    circle.InColor = RGB(4, 5, 6);
    circle.LineType = 7;
    circle.Touka = 1;
    circle.Gradation = 1;
    AddLevel(circle.Levels, RGB(7, 8, 9), RGB(10, 11, 12), 1);
    circle.Levels[0].Channel = 1;
    circle.Levels[0].TagStr = "old";
    IniFile store;
    circle.Save(store, "Object");
    EXPECT_EQ("T2", store.GetString("Object", "Level00.TagStr"));

    CCircleObject loaded;
    loaded.Load(store, "Object");
    EXPECT_EQ(circle.LineColor, loaded.LineColor);
    EXPECT_EQ(circle.InColor, loaded.InColor);
    EXPECT_EQ(7, loaded.LineType);
    EXPECT_EQ(1, loaded.Touka);
    EXPECT_EQ(1, loaded.Gradation);
    ASSERT_EQ(1u, loaded.Levels.size());
    EXPECT_EQ(RGB(10, 11, 12), loaded.Levels[0].Color2);

    std::string label;
    loaded.ObjectIndex = 4;
    loaded.GetListLabel(label);
    EXPECT_EQ("  5:002:Name2", label);
    loaded.Levels.Clear();
    loaded.GetListLabel(label);
    EXPECT_EQ("5", label);

    IniFile empty;
    CCircleObject defaults;
    defaults.Load(empty, "Object");
    EXPECT_EQ(1, defaults.LineType);
    EXPECT_EQ(0xFFFFFFu, defaults.InColor);
}

class CircleDialog : public ::testing::Test {
protected:
    void SetUp() override
    {
        win::testing::Reset();
        RegisterShapeObjectTypes();
        SetDisplayObjectFactory(CreateDisplayObject);
        circle.SetTypeName("丸");
        AddLevel(circle.Levels, kLevelInside, kLevelOutline);
    }
    void TearDown() override { SetDisplayObjectFactory(nullptr); }

    void RunDialog(int answer)
    {
        win::testing::ScriptNextDialog([answer](win::CDialog& shown) {
            EXPECT_EQ("円表示", shown.GetWindowText());
            EXPECT_TRUE(shown.GetDlgItem(IDC_SHAPE_LEVELS)->IsWindowVisible());
            win::testing::ChooseComboItem(shown, IDC_SHAPE_LINE_TYPE, 3);
            win::testing::SetCheck(shown, IDC_CIRCLE_SET_TOUKA, true);
            win::testing::AnswerNextColorDialog(true, RGB(9, 9, 9));
            Click(shown, IDC_SHAPE_IN_COLOR);
            ScriptFirstLevelDeletion();
            Click(shown, IDC_SHAPE_LEVELS);
            Click(shown, answer);
        });
        edited = circle.EditSettings(0);
    }

    ShapeTestApp app { { "T1", "T2" } };
    CCircleObject circle;
    BOOL edited = FALSE;
};

TEST_F(CircleDialog, OkStoresTheEditedCopyIntoTheCircleLevelsIncluded)
{
    RunDialog(IDOK);
    EXPECT_TRUE(edited);
    EXPECT_EQ(3, circle.LineType);
    EXPECT_EQ(1, circle.Touka);
    EXPECT_EQ(RGB(9, 9, 9), circle.InColor);
    EXPECT_TRUE(circle.Levels.empty());
    EXPECT_TRUE(win::testing::Unanswered().empty());
}

TEST_F(CircleDialog, CancelLeavesTheCircleAsItWasLevelsIncluded)
{
    RunDialog(IDCANCEL);
    EXPECT_FALSE(edited);
    EXPECT_EQ(1, circle.LineType);
    EXPECT_EQ(0, circle.Touka);
    EXPECT_EQ(0xFFFFFFu, circle.InColor);
    EXPECT_EQ(1u, circle.Levels.size());
}

TEST_F(CircleDialog, TheStartupPageHidesTheLevelButtonAndANewCircleOpensNoDialog)
{
    app.SetLoadingBootLayout(TRUE);
    win::testing::ScriptNextDialog([](win::CDialog& shown) {
        EXPECT_FALSE(shown.GetDlgItem(IDC_SHAPE_LEVELS)->IsWindowVisible());
        Click(shown, IDCANCEL);
    });
    circle.EditSettings(0);
    app.SetLoadingBootLayout(FALSE);
    EXPECT_TRUE(circle.EditSettings(1));
    EXPECT_TRUE(win::testing::Unanswered().empty());
}

} // namespace
