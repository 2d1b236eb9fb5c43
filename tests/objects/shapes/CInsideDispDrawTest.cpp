// The system-information box drawn off screen: the item's text with its
// control prefix, the frame, line format, scrolling and blinking, and the
// background a transparent box keeps.
#include "objects/shapes/CInsideDisp.h"

#include "InfoBoxTestApp.h"
#include "ShapeDrawing.h"
#include "TextBoxDrawing.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace shapetest;

const RECT kInsideDispDrawPlace { 20, 20, 140, 50 };
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kGreen = RGB(0, 255, 0);
constexpr int kRemark = 1;
constexpr int kElapsed = 5;

class InfoDrawing : public ::testing::Test {
protected:
    InfoDrawing()
        : image(240, 120, kSentinel)
        , dc(image)
    {
        box.ID = kRemark;
        box.StrColor = kBlue;
    }
    void Prepare() { box.Prepare(&kInsideDispDrawPlace, &dc); }
    void Draw(BYTE flag = kFull) { box.Draw(&dc, nullptr, flag); }
    void Show(const std::string& text) { app.texts[box.ID] = text; }
    std::vector<win::testing::DrawnText> Drawn() const { return textboxtest::TextsWithLetters(recorder); }
    int PixelsOf(const win::Image& on, COLORREF colour) const
    {
        int count = 0;
        for (int y = kInsideDispDrawPlace.top; y <= kInsideDispDrawPlace.bottom; ++y)
            for (int x = kInsideDispDrawPlace.left; x <= kInsideDispDrawPlace.right; ++x)
                count += on.GetPixel(x, y) == colour ? 1 : 0;
        return count;
    }

    InfoBoxTestApp app;
    win::Image image;
    win::CDC dc;
    CInsideDisp box;
    win::testing::TextRecorder recorder;
};

TEST_F(InfoDrawing, TheItemsTextInThePatternChosenFillsTheBoxAndAnUnknownItemIsForgotten)
{
    box.DispType = 3;
    Show("remark");
    Prepare();
    Draw();
    EXPECT_EQ(kRemark, app.asked.first);
    EXPECT_EQ(3, app.asked.second);
    std::vector<win::testing::DrawnText> drawn = Drawn();
    ASSERT_EQ(1u, drawn.size());
    EXPECT_EQ("remark", drawn[0].text);
    EXPECT_EQ(kBlue, drawn[0].textColor);
    EXPECT_NE(0u, drawn[0].format & DT_SINGLELINE);
    EXPECT_EQ(kInsideDispDrawPlace.left + 16 / 4, drawn[0].rect.left) << "left aligned a quarter of the font height in";
    EXPECT_EQ(kInsideDispDrawPlace.top + 2, drawn[0].rect.top);
    EXPECT_EQ(kWhite, image.GetPixel(kInsideDispDrawPlace.right, kInsideDispDrawPlace.bottom))
        << "filled one pixel past the rectangle";

    app.texts.clear();
    recorder.Clear();
    Draw();
    EXPECT_EQ(0, box.ID) << "an item the application does not answer";
    EXPECT_TRUE(Drawn().empty());
}

TEST_F(InfoDrawing, OnlyACarriageReturnWithItsLineFeedBreaksTheLines)
{
    const struct {
        const char* text;
        bool breaks;
    } cases[] = { { "1台目\r\n2台目", true }, { "a\rb", false }, { "a\r", false }, { "a\nb", false } };
    for (const auto& c : cases) {
        Show(c.text);
        Prepare();
        recorder.Clear();
        Draw();
        const std::vector<win::testing::DrawnText> drawn = Drawn();
        ASSERT_EQ(1u, drawn.size()) << c.text;
        EXPECT_EQ(c.breaks, (drawn[0].format & DT_WORDBREAK) != 0) << c.text;
        EXPECT_EQ(!c.breaks, (drawn[0].format & DT_SINGLELINE) != 0) << c.text;
    }
}

TEST_F(InfoDrawing, AColourPrefixShowsTheRestInItsColoursAndMakesItBlink)
{
    Show("&&BACKCOL:255:16777215:1&&ALARM");
    Prepare();
    Draw();
    const std::vector<win::testing::DrawnText> drawn = Drawn();
    ASSERT_EQ(1u, drawn.size());
    EXPECT_EQ("ALARM", drawn[0].text);
    EXPECT_EQ(kWhite, drawn[0].textColor);
    EXPECT_EQ(kRed, image.GetPixel(kInsideDispDrawPlace.left + 1, kInsideDispDrawPlace.top + 1));
    EXPECT_EQ(1, box.IsBlinking());
    EXPECT_EQ("ALARM", box.GetDrawnText());

    recorder.Clear();
    Draw(kUpdate);
    EXPECT_TRUE(Drawn().empty()) << "nothing changed since";

    Show("plain");
    Draw(kUpdate);
    EXPECT_EQ(0, box.IsBlinking()) << "a text without prefix stops the blinking";
    EXPECT_EQ(kWhite, image.GetPixel(kInsideDispDrawPlace.left + 1, kInsideDispDrawPlace.top + 1));
}

TEST_F(InfoDrawing, AFramePrefixDrawsItsOwnFrameInsteadOfTheConfiguredOne)
{
    box.WakuType = 1;
    box.WakuColor = kGreen;
    Show("&&Waku:3:0:255&& x");
    Prepare();
    Draw();
    // A pen 3 wide along the rectangle one pixel in at the right: its outer pixel at the left lies outside.
    const int middle = (kInsideDispDrawPlace.top + kInsideDispDrawPlace.bottom) / 2;
    for (const int x : { kInsideDispDrawPlace.left, kInsideDispDrawPlace.left + 1, kInsideDispDrawPlace.right - 2,
             kInsideDispDrawPlace.right - 1, kInsideDispDrawPlace.right })
        EXPECT_EQ(kRed, image.GetPixel(x, middle)) << x;
    EXPECT_EQ(kWhite, image.GetPixel(kInsideDispDrawPlace.left + 2, middle));
    EXPECT_EQ(kWhite, image.GetPixel(kInsideDispDrawPlace.right - 3, middle));
    EXPECT_EQ(0, PixelsOf(image, kGreen)) << "the configured frame is not drawn";
    ASSERT_EQ(1u, Drawn().size());
    EXPECT_EQ(" x", Drawn()[0].text);

    recorder.Clear();
    Show("&&BACKCOL:255");
    Draw();
    ASSERT_EQ(1u, Drawn().size());
    EXPECT_EQ("&&BACKCOL:255", Drawn()[0].text) << "without a second mark the text shows as it is";
    EXPECT_LT(0, PixelsOf(image, kGreen)) << "and the configured frame is back";
    EXPECT_EQ(kWhite, image.GetPixel(kInsideDispDrawPlace.left + 1, middle));
}

TEST_F(InfoDrawing, WithoutAFrameTheLayoutChangeModeShowsAGreyOutline)
{
    Show("t");
    app.SetLayoutChangeMode(TRUE);
    Prepare();
    Draw();
    EXPECT_EQ(kGrey, image.GetPixel(kInsideDispDrawPlace.left, kInsideDispDrawPlace.top + 5));
    app.SetLayoutChangeMode(FALSE);
    Draw();
    EXPECT_EQ(kWhite, image.GetPixel(kInsideDispDrawPlace.left, kInsideDispDrawPlace.top + 5));
}

// The view's timer forwarded to the box, with the acquisition clock stepped.
class InfoOnTheView : public InfoDrawing {
protected:
    void SetUp() override { box.Attach(&onView.view, &kInsideDispDrawPlace, 0); }
    win::Image& Screen() { return onView.Screen(); }
    void Paint()
    {
        win::CDC screen(Screen());
        box.Draw(&screen, nullptr, kFull);
    }
    void Tick() { textboxtest::TimerView::Tick(box); }

    textboxtest::TimerView onView;
    zmotest::SteppedClock& clock = onView.clock;
};

TEST_F(InfoOnTheView, ABlinkingItemDropsItsLettersEveryOther500ms)
{
    Show("&&BACKCOL:255:16777215:1&&ALARM");
    box.Prepare();
    Paint();
    EXPECT_LT(0, PixelsOf(Screen(), kWhite));
    const bool letters[] = { false, true, false };
    for (const bool shown : letters) {
        clock.Sleep(500);
        Tick();
        EXPECT_EQ(shown, PixelsOf(Screen(), kWhite) > 0) << "phase " << int(box.GetBlinkPhase());
        EXPECT_EQ(kRed, Screen().GetPixel(kInsideDispDrawPlace.left + 1, kInsideDispDrawPlace.top + 1));
    }
    ASSERT_EQ(1, box.GetBlinkPhase());
    Show("&&BACKCOL:255:16777215:0&&ALARM");
    Paint();
    EXPECT_LT(0, PixelsOf(Screen(), kWhite)) << "a text that stops blinking in its dark half shows again";
}

// A transparent box repaints the page under it from its own copy, also when it blinks on the timer.
TEST_F(InfoOnTheView, ATransparentBoxKeepsThePageUnderItAndBlinksOnIt)
{
    Screen().Fill(kGreen);
    box.NonClear = 1;
    Show("&&BACKCOL:255:16777215:1&&ALARM");
    box.Prepare();
    box.Draw(&dc, nullptr, kUpdate);
    EXPECT_EQ(kSentinel, image.GetPixel(kInsideDispDrawPlace.left + 1, kInsideDispDrawPlace.top + 1))
        << "no update before a full paint";
    Paint();
    EXPECT_EQ(kGreen, Screen().GetPixel(kInsideDispDrawPlace.left + 1, kInsideDispDrawPlace.top + 1))
        << "no background of its own";
    EXPECT_LT(0, PixelsOf(Screen(), kWhite));
    clock.Sleep(500);
    Tick();
    EXPECT_EQ(0, PixelsOf(Screen(), kWhite)) << "the dark half shows the page alone";
    clock.Sleep(500);
    Tick();
    EXPECT_LT(0, PixelsOf(Screen(), kWhite));
}

// The scrolling copies move one pixel on every tick, also while the text stays the same.
TEST_F(InfoOnTheView, AScrollingItemMovesOnePixelATick)
{
    Show("fixed");
    box.Scroll = 1;
    box.Prepare();
    Paint();
    const int width = kInsideDispDrawPlace.right - kInsideDispDrawPlace.left;
    for (int tick = 1; tick <= 3; ++tick) {
        recorder.Clear();
        Tick();
        const std::vector<win::testing::DrawnText> drawn = Drawn();
        ASSERT_EQ(2u, drawn.size()) << tick;
        EXPECT_EQ(kInsideDispDrawPlace.left + 4 - tick, drawn[0].rect.left) << tick;
        EXPECT_EQ(kInsideDispDrawPlace.left + 1 + width - tick, drawn[1].rect.left) << tick;
    }
}

TEST_F(InfoOnTheView, TheTimerRefreshesNothingElseOnItsOwn)
{
    Show("still");
    box.Prepare();
    Paint();
    recorder.Clear();
    Tick();
    box.ID = kElapsed;
    Show("0:00:01");
    Tick();
    EXPECT_TRUE(Drawn().empty()) << "the clock and elapsed time wait for the view's update";
}

} // namespace
