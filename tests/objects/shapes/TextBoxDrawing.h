#pragma once
// The drawing tests of the text box and the system-information box: the
// texts drawn with letters, and a page view to which the view's timer is
// forwarded while the acquisition clock is stepped.

#include "support/SteppedClock.h"
#include "ui/frame/CDisplayObjectInfo.h"
#include "ui/frame/CVexa95View.h"
#include "win/kernel/TimerMessages.h"
#include "win/kernel/WindowPositions.h"
#include "win/kernel/WindowStyles.h"
#include "win/testing/ControlInput.h"
#include "win/testing/TextRecorder.h"

#include <gtest/gtest.h>

#include <vector>

namespace textboxtest {

// The texts drawn with letters, in order.
inline std::vector<win::testing::DrawnText> TextsWithLetters(const win::testing::TextRecorder& recorder)
{
    std::vector<win::testing::DrawnText> drawn;
    for (const win::testing::DrawnText& text : recorder.Texts())
        if (!text.text.empty())
            drawn.push_back(text);
    return drawn;
}

// A shown page view; Tick forwards its timer to the object as the view does.
class TimerView {
public:
    TimerView()
    {
        EXPECT_TRUE(view.Create("view", WS_OVERLAPPED, RECT { 0, 0, 240, 120 }, nullptr));
        view.ShowWindow(SW_SHOW);
        view.Invalidate(FALSE);
        win::testing::DrainMessages();
        EXPECT_GT(view.GetPaintImage().Width(), 0);
    }
    win::Image& Screen() { return view.GetPaintImage(); }
    static void Tick(CDisplayObjectInfo& object)
    {
        win::MSG timer {};
        timer.message = WM_TIMER;
        timer.wParam = 106;
        EXPECT_EQ(0, object.OnMessage(&timer));
    }

    zmotest::SteppedClock clock { 1000 };
    CVexa95View view;
};

} // namespace textboxtest
