/*
 * Moves a slider by program, by keys and by dragging, and compares the WM_HSCROLL messages its
 * parent receives. The parent asks the slider for its position while handling each message, so a
 * test can tell that the slider moved before it spoke. A last test, with its own windows, counts
 * tick marks with and without automatic ticks.
 */
#include "win/controls/CSliderCtrl.h"
#include "win/kernel/Keyboard.h"
#include "win/kernel/ScrollBars.h"
#include "win/kernel/ScrollMessages.h"
#include "win/kernel/WindowStyles.h"
#include "win/testing.h"
#include "win/testing/ControlInput.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A parent that keeps every WM_HSCROLL with the slider's position at that moment.
class SliderParent : public win::CWnd {
public:
    struct Notice {
        int code;
        int position;
        int sliderPosition;
        LPARAM from;
        bool operator==(const Notice&) const = default;
    };
    std::vector<Notice> notices;
    // Must be set before the first scroll message, because the handler reads the position through
    // it.
    win::CSliderCtrl* slider = nullptr;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_HSCROLL) {
            notices.push_back(Notice { LOWORD(wParam), HIWORD(wParam), slider->GetPos(), lParam });
            return 0;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

class SliderTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(parent.Create("parent", WS_OVERLAPPED, RECT { 0, 0, 300, 100 }, nullptr));
        ASSERT_TRUE(slider.Create("", WS_CHILD | WS_VISIBLE, RECT { 10, 10, 290, 40 }, &parent, 3075));
        parent.slider = &slider;
        slider.SetRange(0, 99);
        slider.SetLineSize(1);
        slider.SetPageSize(10);
        slider.SetPos(40);
    }
    // Builds the expected notice with the same number as the message's position and as the
    // slider's own, so a comparison fails if the two disagree.
    SliderParent::Notice Seen(int code, int position) const
    {
        return SliderParent::Notice { code, position, position, LPARAM(slider.GetSafeHwnd()) };
    }

    // Declared before the slider, so that the slider, its child, is destroyed first.
    SliderParent parent;
    win::CSliderCtrl slider;
};

TEST_F(SliderTest, KeepsItsRangeSizesAndPositionWithoutTellingTheParent)
{
    EXPECT_EQ(0, slider.GetRangeMin());
    EXPECT_EQ(99, slider.GetRangeMax());
    EXPECT_EQ(1, slider.GetLineSize());
    // SetPageSize returns the size it replaces, here the 10 set by the fixture.
    EXPECT_EQ(10, slider.SetPageSize(50));
    EXPECT_EQ(50, slider.GetPageSize());
    slider.SetPos(150);
    EXPECT_EQ(99, slider.GetPos()) << "kept within the range";
    // Narrowing the range pulls the position along, from 99 to 0.
    slider.SetRange(0, 0);
    EXPECT_EQ(0, slider.GetPos());
    EXPECT_TRUE(parent.notices.empty());
}

TEST_F(SliderTest, MovesByItselfAndTellsTheParentTheNewPosition)
{
    struct Step {
        const char* what;
        UINT key;
        int code;
        int position;
    };
    // Each row starts where the one before ended: 40, 41, 40, 50, 40, 99, 0. Changing the order
    // changes the expected positions.
    const Step steps[] = {
        { "Right", VK_RIGHT, SB_LINEDOWN, 41 },
        { "Left", VK_LEFT, SB_LINEUP, 40 },
        { "Page Down", VK_NEXT, SB_PAGEDOWN, 50 },
        { "Page Up", VK_PRIOR, SB_PAGEUP, 40 },
        { "End", VK_END, SB_BOTTOM, 99 },
        { "Home", VK_HOME, SB_TOP, 0 },
    };
    for (const Step& step : steps) {
        parent.notices.clear();
        win::testing::PressKey(slider, step.key);
        // The whole list is compared, so a key must give exactly one notice, with no SB_ENDSCROLL
        // after it.
        EXPECT_EQ(std::vector<SliderParent::Notice>({ Seen(step.code, step.position) }), parent.notices) << step.what;
    }
}

TEST_F(SliderTest, ADraggedThumbTracksThenEndsWithItsPosition)
{
    // Unlike a key, a drag reports three times, in this order and with the same position.
    win::testing::DragSliderThumb(slider, 70);
    const std::vector<SliderParent::Notice> expected { Seen(SB_THUMBTRACK, 70), Seen(SB_THUMBPOSITION, 70),
        Seen(SB_ENDSCROLL, 70) };
    EXPECT_EQ(expected, parent.notices);
}

} // namespace

TEST(SliderTicksTest, MarksATickEveryFrequencyOnlyWithAutomaticTicks)
{
    win::CWnd parent;
    ASSERT_TRUE(parent.Create("parent", WS_OVERLAPPED, RECT { 0, 0, 300, 100 }, nullptr));
    win::CSliderCtrl ticked;
    win::CSliderCtrl plain;
    ASSERT_TRUE(ticked.Create("", WS_CHILD | win::TBS_AUTOTICKS, RECT { 0, 0, 200, 30 }, &parent, 1));
    ASSERT_TRUE(plain.Create("", WS_CHILD, RECT { 0, 40, 200, 70 }, &parent, 2));
    struct Case {
        int minimum;
        int maximum;
        int frequency;
        int tics;
    };
    // There is a tick at the minimum, at each full step and at the maximum. 0 to 10000 by 1000
    // gives 11. 0 to 4500 has five, at 0 to 4000, and the end makes six. A frequency of 0 counts
    // like 1, so 0 to 10 gives 11.
    for (const Case& c : { Case { 0, 10000, 1000, 11 }, Case { -10000, 10000, 1000, 21 }, Case { 0, 4500, 1000, 6 },
             Case { 0, 10, 0, 11 } }) {
        ticked.SetRange(c.minimum, c.maximum);
        ticked.SetTicFreq(c.frequency);
        plain.SetRange(c.minimum, c.maximum);
        plain.SetTicFreq(c.frequency);
        EXPECT_EQ(c.tics, ticked.GetNumTics()) << c.minimum << " .. " << c.maximum << " every " << c.frequency;
        EXPECT_EQ(0, plain.GetNumTics());
    }
}
