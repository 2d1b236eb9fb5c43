#include "objects/shapes/CAnimationObject.h"

#include "PictureTestApp.h"
#include "objects/shapes/CLineDisp.h"
#include "support/MetaFileBytes.h"
#include "win/io/FileSystem.h"
#include "win/kernel/TimerMessages.h"
#include "win/painting/CDC.h"
#include "win/painting/Image.h"
#include "win/testing.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

constexpr COLORREF kSentinel = RGB(255, 0, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kGreen = RGB(0, 160, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kYellow = RGB(255, 255, 0);
constexpr BYTE kFull = 0;
constexpr BYTE kUpdate = 1;
const RECT kPlace { 20, 10, 84, 58 };

class AnimationDrawing : public ::testing::Test {
protected:
    AnimationDrawing()
        : image(160, 100, kSentinel)
        , dc(image)
    {
        auto placed = std::make_unique<CAnimationObject>();
        animation = placed.get();
        animation->SetTypeName("アニメーション表示");
        app.layout.GetPage(0)->AppendObject(std::move(placed));
        app.WriteDataFile("red.bmp", SolidBmp(64, 48, kRed));
        app.WriteDataFile("green.bmp", SolidBmp(64, 48, kGreen));
        app.WriteDataFile("blue.bmp", SolidBmp(64, 48, kBlue));
    }

    void Prepare(const RECT& rect = kPlace) { animation->Prepare(&rect, &dc); }
    void Tick()
    {
        win::MSG msg {};
        msg.message = WM_TIMER;
        msg.wParam = CAnimationObject::kFrameTimer;
        animation->OnMessage(&msg);
    }
    // The frame after each of the ticks.
    std::vector<int> FramesOver(int ticks)
    {
        std::vector<int> frames;
        for (int i = 0; i < ticks; ++i) {
            Tick();
            frames.push_back(animation->GetFrame());
        }
        return frames;
    }
    COLORREF DrawnCentre(BYTE flag = kFull)
    {
        image.Fill(kSentinel);
        animation->Draw(&dc, nullptr, flag);
        return image.GetPixel((kPlace.left + kPlace.right) / 2, (kPlace.top + kPlace.bottom) / 2);
    }
    void WatchChannel(double minimum, double maximum)
    {
        animation->DispFlag = 1;
        animation->Channel = 1;
        animation->Min = minimum;
        animation->Max = maximum;
    }

    PictureTestApp app;
    win::Image image;
    win::CDC dc;
    CAnimationObject* animation = nullptr;
};

TEST_F(AnimationDrawing, FramesCycleUpToTheFirstGapAtTheChosenSpeed)
{
    animation->FileNames = { "red.bmp", "green.bmp", "", "blue.bmp", "" };
    struct Case {
        int speed;
        std::vector<int> frames;
    };
    const Case cases[] = {
        { 0, { 1, 0, 1, 0 } },
        { 4, { 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 1 } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.speed);
        animation->Speed = c.speed;
        Prepare();
        EXPECT_EQ(CAnimationObject::kNoPicture, animation->GetKind(2));
        EXPECT_EQ(CAnimationObject::kBmp, animation->GetKind(3));
        EXPECT_EQ(kRed, DrawnCentre());
        EXPECT_EQ(c.frames, FramesOver(static_cast<int>(c.frames.size())));
    }
    Prepare();
    Tick();
    EXPECT_EQ(kGreen, DrawnCentre());
}

TEST_F(AnimationDrawing, AutomaticSpeedFollowsTheFifthOfTheRangeTheValueLiesIn)
{
    animation->FileNames = { "red.bmp", "green.bmp" };
    animation->AutoSpeed = 1;
    struct Case {
        double minimum;
        double maximum;
        double value;
        int ticks;
    };
    const Case cases[] = {
        { 0, 100, 0, 5 },
        { 0, 100, 10, 5 },
        { 0, 100, 50, 3 },
        { 0, 100, 90, 1 },
        { 0, 100, 100, 1 },
        // A range without width, which only a layout file can hold, runs at the slowest step.
        { 20, 20, 20, 5 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        WatchChannel(c.minimum, c.maximum);
        app.SetValue(1, c.value);
        Prepare();
        DrawnCentre();
        EXPECT_EQ(c.ticks, animation->GetTicksPerFrame());
    }
}

TEST_F(AnimationDrawing, OutOfRangeTheAnimationStopsAndCanHideUntilTheValueReturns)
{
    animation->FileNames = { "red.bmp", "green.bmp" };
    WatchChannel(0, 10);
    app.SetValue(1, 5);
    Prepare();
    EXPECT_EQ(kRed, DrawnCentre());
    Tick();
    app.SetValue(1, 11);
    EXPECT_EQ(kSentinel, DrawnCentre(kUpdate)) << "leaving the range changes nothing that shows";
    FramesOver(3);
    EXPECT_EQ(1, animation->GetFrame()) << "stopped on its picture";
    EXPECT_EQ(kGreen, DrawnCentre());

    animation->AutoElseNoneDisp = 1;
    app.SetValue(1, 5);
    DrawnCentre();
    app.SetValue(1, -1);
    EXPECT_EQ(app.pageColor, DrawnCentre(kUpdate)) << "only the background shows";
    app.SetValue(1, 10);
    EXPECT_EQ(kGreen, DrawnCentre(kUpdate)) << "the upper bound lies in the range";
    EXPECT_EQ(kSentinel, DrawnCentre(kUpdate)) << "nothing changed since";
    Tick();
    EXPECT_EQ(0, animation->GetFrame());
}

TEST_F(AnimationDrawing, LayoutChangeModeShowsTheFirstPictureWithItsOutline)
{
    animation->FileNames = { "red.bmp", "green.bmp" };
    Prepare();
    Tick();
    app.SetLayoutChangeMode(TRUE);
    EXPECT_EQ(kRed, DrawnCentre());
    EXPECT_EQ(0, animation->GetFrame());
    EXPECT_EQ(kBlack, image.GetPixel(kPlace.left, kPlace.top + 5));
    EXPECT_EQ(kBlack, image.GetPixel(kPlace.right - 1, kPlace.top + 5));
    EXPECT_EQ(app.pageColor, image.GetPixel(kPlace.right, kPlace.top + 5));
    app.SetLayoutChangeMode(FALSE);
}

// A line has no region to leave out of the frame's copy: while measuring, the frame carries it drawn again.
TEST_F(AnimationDrawing, ALineAboveStaysVisibleWhenTheAnimationDrawsItself)
{
    animation->FileNames = { "red.bmp", "green.bmp" };
    auto line = std::make_unique<CLineDisp>();
    line->SetTypeName("直線");
    line->LineColor = kBlue;
    line->DrawRect = RECT { 10, 30, 100, 30 };
    line->ObjectIndex = 1;
    app.layout.GetPage(0)->AppendObject(std::move(line));
    Prepare();
    app.SetMeasuring(TRUE);
    DrawnCentre();
    EXPECT_EQ(kBlue, image.GetPixel(50, 30));
    EXPECT_EQ(kRed, image.GetPixel(50, 29));
    Tick();
    DrawnCentre();
    EXPECT_EQ(kBlue, image.GetPixel(50, 30)) << "the next frame";
    app.SetMeasuring(FALSE);
    DrawnCentre();
    EXPECT_EQ(kGreen, image.GetPixel(50, 30)) << "outside a measurement the page draws its lines after";
}

TEST_F(AnimationDrawing, AMetafileWithoutBackPaintLetsThePageShowThrough)
{
    app.WriteDataFile("half.emf", zmotest::HalfFilledEnhMetaFile(kYellow));
    animation->FileNames = { "half.emf" };
    const POINT left { kPlace.left + 10, kPlace.top + 20 };
    const POINT right { kPlace.right - 10, kPlace.top + 20 };
    for (int backPaint : { 0, 1 }) {
        SCOPED_TRACE(backPaint);
        animation->BackPaint = backPaint;
        Prepare();
        EXPECT_EQ(backPaint == 0, animation->IsTransparent() != 0);
        DrawnCentre();
        EXPECT_EQ(kYellow, image.GetPixel(left.x, left.y));
        EXPECT_EQ(backPaint ? app.pageColor : kSentinel, image.GetPixel(right.x, right.y));
    }
}

TEST_F(AnimationDrawing, PictureSizeModeTakesTheFirstPicturesSize)
{
    app.WriteDataFile("small.bmp", SolidBmp(64, 48, kBlue));
    animation->FileNames = { "small.bmp" };
    animation->ResizeMode = CAnimationObject::kPictureSize;
    Prepare(RECT { 10, 5, 150, 95 });
    EXPECT_EQ(74, animation->DrawRect.right);
    EXPECT_EQ(53, animation->DrawRect.bottom);
    Prepare(RECT { 12, 6, 150, 95 });
    EXPECT_EQ(76, animation->DrawRect.right) << "a picture kept from before sizes the rectangle too";
}

TEST_F(AnimationDrawing, AnUnreadableFirstPictureNamesItselfInRed)
{
    app.WriteDataFile("broken.bmp", "not a bitmap");
    for (const char* name : { "broken.bmp", "picture.png", "missing.jpg" }) {
        SCOPED_TRACE(name);
        animation->FileNames = { name };
        Prepare();
        EXPECT_EQ(CAnimationObject::kNoPicture, animation->GetKind(0));
        win::testing::TextRecorder texts;
        DrawnCentre();
        ASSERT_EQ(1u, texts.Texts().size());
        const win::testing::DrawnText& text = texts.Texts()[0];
        EXPECT_EQ(std::string(name) + " が読み込めません", text.text);
        EXPECT_EQ(kRed, text.textColor);
        EXPECT_EQ(-12, text.font.lfHeight);
        EXPECT_EQ(kBlack, image.GetPixel(kPlace.left, kPlace.top + 5));
    }
    app.pageColor = kRed;
    win::testing::TextRecorder texts;
    Prepare();
    DrawnCentre();
    ASSERT_EQ(1u, texts.Texts().size());
    EXPECT_EQ(RGB(255, 255, 255), texts.Texts()[0].textColor) << "white on a red page";
}

TEST_F(AnimationDrawing, OnlyAChangedPathIsDecodedAgain)
{
    animation->FileNames = { "red.bmp" };
    Prepare();
    app.WriteDataFile("red.bmp", SolidBmp(64, 48, kBlue));
    Prepare();
    EXPECT_EQ(kRed, DrawnCentre()) << "the same path keeps its picture";
    animation->FileNames = { "green.bmp" };
    Prepare();
    EXPECT_EQ(kGreen, DrawnCentre());
}

TEST_F(AnimationDrawing, RemovingTheObjectLeavesItsPastedPicturesOnDisk)
{
    const std::string pasted = app.WriteDataFile("Clip/$1.bmp", SolidBmp(4, 4, kRed));
    animation->FileNames = { "Clip/$1.bmp" };
    Prepare();
    app.layout.DeleteObject(0, 0);
    EXPECT_TRUE(win::FileExists(pasted));
}

} // namespace
