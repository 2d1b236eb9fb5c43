// The text box drawn off screen: its outline in layout-change mode, the
// level texts and their line format, blinking, scrolling and raised letters.
#include "objects/shapes/CTextDisp.h"

#include "ShapeDrawing.h"
#include "TextBoxDrawing.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace shapetest;

const RECT kTextDispDrawPlace { 20, 20, 140, 60 };
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kShadow = RGB(128, 128, 128);

class TextDrawing : public ShapeDrawing {
protected:
    void Prepare() { text.Prepare(&kTextDispDrawPlace, &dc); }
    void Draw(BYTE flag = kFull) { text.Draw(&dc, nullptr, flag); }
    std::vector<win::testing::DrawnText> Drawn() const { return textboxtest::TextsWithLetters(recorder); }

    CTextDisp text;
    win::testing::TextRecorder recorder;
};

TEST_F(TextDrawing, AnEmptyTextShowsAGreyOutlineOnlyWhileTheLayoutIsChanged)
{
    const POINT edge { kTextDispDrawPlace.left, (kTextDispDrawPlace.top + kTextDispDrawPlace.bottom) / 2 };
    app.SetLayoutChangeMode(TRUE);
    Prepare();
    Draw();
    EXPECT_EQ(kGrey, image.GetPixel(edge.x, edge.y));
    EXPECT_EQ(kWhite, image.GetPixel(edge.x + 1, edge.y)) << "the background inside";
    text.Lines = { " starts with a blank" };
    Fill(image, kSentinel);
    Draw();
    EXPECT_EQ(kGrey, image.GetPixel(edge.x, edge.y)) << "a first byte of 32 or less counts as empty";

    app.SetLayoutChangeMode(FALSE);
    text.Lines.clear();
    Fill(image, kSentinel);
    Draw();
    EXPECT_EQ(kWhite, image.GetPixel(edge.x, edge.y)) << "at run time only the background";
    EXPECT_EQ(kSentinel, image.GetPixel(kTextDispDrawPlace.right, kTextDispDrawPlace.bottom))
        << "the inner rectangle is filled";
}

// The level's "\n" becomes a line break, which only an object of two or more lines draws as one.
TEST_F(TextDrawing, ALevelTextBreaksItsLineOnlyInAnObjectOfSeveralLines)
{
    AddLevel(text.Levels, kBlue, kRed);
    text.Levels[0].String = "上\\n下";
    text.Lines = { "own" };
    Prepare();
    Draw();
    std::vector<win::testing::DrawnText> drawn = Drawn();
    ASSERT_EQ(1u, drawn.size());
    EXPECT_EQ("上\r\n下", drawn[0].text);
    EXPECT_NE(0u, drawn[0].format & DT_SINGLELINE);
    EXPECT_EQ(kRed, drawn[0].textColor) << "the level's second colour for the letters";
    EXPECT_EQ(kBlue, image.GetPixel(kTextDispDrawPlace.left + 2, kTextDispDrawPlace.top + 2))
        << "its first colour behind them";

    recorder.Clear();
    text.Lines = { "one", "two" };
    text.Levels[0].String = "a\nb";
    Prepare();
    Draw();
    drawn = Drawn();
    ASSERT_EQ(1u, drawn.size());
    EXPECT_EQ("a\r\nb", drawn[0].text);
    EXPECT_EQ(0u, drawn[0].format & DT_SINGLELINE);
    EXPECT_NE(0u, drawn[0].format & DT_WORDBREAK);

    recorder.Clear();
    text.Levels[0].String.clear();
    Draw();
    drawn = Drawn();
    ASSERT_EQ(1u, drawn.size());
    EXPECT_EQ("one\r\ntwo\r\n", drawn[0].text) << "a level without text shows the lines";
}

TEST_F(TextDrawing, AnUpdateRedrawsOnlyWhatChangedUnlessTheTextIsTransparent)
{
    text.Lines = { "same" };
    Prepare();
    Draw();
    recorder.Clear();
    Draw(kUpdate);
    EXPECT_TRUE(Drawn().empty());
    AddLevel(text.Levels, kBlue, kRed);
    Draw(kUpdate);
    EXPECT_EQ(1u, Drawn().size()) << "a level changed the colours";
    recorder.Clear();
    text.NonClear = 1;
    Draw(kUpdate);
    EXPECT_EQ(1u, Drawn().size()) << "a transparent text always redraws";
}

// Raised letters: a copy below right and one above left, grey on black, light grey on white.
TEST_F(TextDrawing, RaisedLettersDrawTheirShadowGreyOnBlackAndTheirLightLightGreyOnWhite)
{
    text.Lines = { "3D" };
    text.Text3D = 1;
    text.StrColor = kRed;
    text.BackColor = kBlack;
    Prepare();
    Draw();
    std::vector<win::testing::DrawnText> drawn = Drawn();
    ASSERT_EQ(3u, drawn.size());
    EXPECT_EQ(kShadow, drawn[0].textColor);
    EXPECT_EQ(drawn[2].rect.left + 1, drawn[0].rect.left);
    EXPECT_EQ(drawn[2].rect.top + 1, drawn[0].rect.top);
    EXPECT_EQ(kWhite, drawn[1].textColor);
    EXPECT_EQ(drawn[2].rect.left - 1, drawn[1].rect.left);
    EXPECT_EQ(kRed, drawn[2].textColor);

    recorder.Clear();
    text.BackColor = kWhite;
    Prepare();
    Draw();
    drawn = Drawn();
    ASSERT_EQ(3u, drawn.size());
    EXPECT_EQ(kBlack, drawn[0].textColor);
    EXPECT_EQ(kGrey, drawn[1].textColor);
}

TEST_F(TextDrawing, AFramedTextKeepsItsLettersInsideAndAlignedLeftMovesThemOffTheFrame)
{
    text.Lines = { "framed" };
    text.WakuType = 4;
    text.WakuColor = kBlue;
    Prepare();
    Draw();
    EXPECT_EQ(kBlue, image.GetPixel(kTextDispDrawPlace.left + 2, kTextDispDrawPlace.top + 10))
        << "the frame of width 4 around the inner";
    EXPECT_EQ(kWhite, image.GetPixel(kTextDispDrawPlace.left + 5, kTextDispDrawPlace.top + 10));
    const std::vector<win::testing::DrawnText> drawn = Drawn();
    ASSERT_EQ(1u, drawn.size());
    EXPECT_EQ(kTextDispDrawPlace.left + 4 + 2, drawn[0].rect.left) << "the full pen width in, then 2 more";
    EXPECT_EQ(kTextDispDrawPlace.top + 4 + 1, drawn[0].rect.top);
}

// The view's timer forwarded to the text, with the acquisition clock stepped.
class TextOnTheView : public TextDrawing {
protected:
    void SetUp() override { text.Attach(&onView.view, &kTextDispDrawPlace, 0); }
    win::Image& Screen() { return onView.Screen(); }
    void Tick() { textboxtest::TimerView::Tick(text); }
    int LetterPixels()
    {
        int count = 0;
        for (int y = kTextDispDrawPlace.top; y < kTextDispDrawPlace.bottom; ++y)
            for (int x = kTextDispDrawPlace.left; x < kTextDispDrawPlace.right; ++x)
                count += Screen().GetPixel(x, y) == kRed ? 1 : 0;
        return count;
    }

    textboxtest::TimerView onView;
    zmotest::SteppedClock& clock = onView.clock;
};

TEST_F(TextOnTheView, ABlinkingLevelKeepsTheBackgroundAndDropsTheLettersEveryOther500ms)
{
    text.Lines = { "ALARM" };
    AddLevel(text.Levels, kBlue, kRed, 1);
    text.Prepare();
    win::CDC screen(Screen());
    text.Draw(&screen, nullptr, kFull);
    ASSERT_EQ(1, text.IsBlinking());
    EXPECT_LT(0, LetterPixels());
    const bool letters[] = { false, true, false, true };
    for (const bool shown : letters) {
        clock.Sleep(500);
        Tick();
        EXPECT_EQ(shown, LetterPixels() > 0) << "phase " << int(text.GetBlinkPhase());
        EXPECT_EQ(kBlue, Screen().GetPixel(kTextDispDrawPlace.left + 2, kTextDispDrawPlace.top + 2))
            << "the background stays";
    }
    clock.Sleep(500);
    Tick();
    ASSERT_EQ(1, text.GetBlinkPhase());
    app.SetLayoutChangeMode(TRUE);
    text.Draw(&screen, nullptr, kFull);
    EXPECT_EQ(0, text.GetBlinkPhase()) << "the layout is changed while the timer stands";
    app.SetLayoutChangeMode(FALSE);
    text.Draw(&screen, nullptr, kFull);
    EXPECT_LT(0, LetterPixels()) << "and the letters are back";
}

// A transparent text repaints the page under it from its own copy, also when it blinks on the timer.
TEST_F(TextOnTheView, ATransparentBlinkingTextShowsThePageAloneInItsDarkHalf)
{
    constexpr COLORREF kGreen = RGB(0, 255, 0);
    Screen().Fill(kGreen);
    text.Lines = { "ALARM" };
    text.NonClear = 1;
    AddLevel(text.Levels, kBlue, kRed, 1);
    text.Prepare();
    win::CDC screen(Screen());
    text.Draw(&screen, nullptr, kFull);
    EXPECT_LT(0, LetterPixels());
    EXPECT_EQ(kGreen, Screen().GetPixel(kTextDispDrawPlace.left + 2, kTextDispDrawPlace.top + 2)) << "nothing filled";
    clock.Sleep(500);
    Tick();
    EXPECT_EQ(0, LetterPixels()) << "the dark half";
    EXPECT_EQ(kGreen, Screen().GetPixel(kTextDispDrawPlace.left + 2, kTextDispDrawPlace.top + 2));
    clock.Sleep(500);
    Tick();
    EXPECT_LT(0, LetterPixels());
}

// Each tick moves both copies 2 pixels left; the second runs one width behind the first (its rectangle 4 pixels
// further in), and a copy past the width starts again from the right.
TEST_F(TextOnTheView, AScrollingTextMovesTwoPixelsATickWithItsTwoCopiesOneWidthApart)
{
    text.Lines = { "news" };
    text.Scroll = 1;
    text.Prepare();
    const int width = kTextDispDrawPlace.right - kTextDispDrawPlace.left;
    for (int tick = 0; tick < 3; ++tick) {
        recorder.Clear();
        Tick();
        const std::vector<win::testing::DrawnText> drawn = Drawn();
        ASSERT_EQ(2u, drawn.size()) << tick;
        EXPECT_EQ(kTextDispDrawPlace.left + 1 - 2 * tick, drawn[0].rect.left) << tick;
        EXPECT_EQ(drawn[0].rect.left + width + 4, drawn[1].rect.left) << tick;
    }
    for (int tick = 3; tick <= width / 2; ++tick)
        Tick();
    recorder.Clear();
    Tick();
    const std::vector<win::testing::DrawnText> drawn = Drawn();
    ASSERT_EQ(2u, drawn.size());
    EXPECT_EQ(kTextDispDrawPlace.left + 1 + width, drawn[0].rect.left)
        << "past the width the first copy comes from the right";
    EXPECT_EQ(-width + 2, text.GetScrollPositions().x);
}

TEST_F(TextOnTheView, TheTimerLeavesATextThatNeitherScrollsNorBlinksAlone)
{
    text.Lines = { "still" };
    text.Prepare();
    Tick();
    EXPECT_TRUE(Drawn().empty());
}

} // namespace
