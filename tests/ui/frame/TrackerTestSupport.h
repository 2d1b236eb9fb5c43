#pragma once
// What the tracker and selection tests share: a window that records the
// input reaching it, a stepped clock for the trackers' click rule, and
// rectangles as text.

#include "support/RectText.h"
#include "ui/frame/CRectTracker2.h"
#include "win/kernel/CWnd.h"
#include "win/kernel/KeyMessages.h"
#include "win/kernel/MouseMessages.h"
#include "win/kernel/PaintMessages.h"
#include "win/kernel/WindowPositions.h"
#include "win/kernel/WindowStyles.h"
#include "win/testing.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace trackertest {

class TrackedWindow : public win::CWnd {
public:
    std::vector<UINT> received;
    std::vector<RECT> painted;

    TrackedWindow()
    {
        Create("tracked", WS_OVERLAPPED, RECT { 0, 0, 300, 240 }, nullptr);
        ShowWindow(SW_SHOW);
    }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_PAINT) {
            painted.push_back(GetUpdateRect());
            return 0;
        }
        if (message == WM_KEYDOWN || message == WM_KEYUP || message == WM_CHAR || message == WM_LBUTTONUP)
            received.push_back(message);
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

// Every test starts at tick 1000 and moves on only where its input says so.
class TrackerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        CRectTracker2::SetTickSource([this] { return now; });
    }
    void TearDown() override
    {
        CRectTracker2::SetTickSource({});
        win::testing::ClearQueuedInput();
        win::testing::Reset();
    }
    void Wait(DWORD milliseconds)
    {
        win::testing::QueueAction([this, milliseconds] { now += milliseconds; });
    }
    // A press is where the track starts; this is the rest of the drag.
    void Drag(win::CWnd& window, POINT to, DWORD releasedAfter = 300)
    {
        win::testing::QueueMouse(window, WM_MOUSEMOVE, to.x, to.y, MK_LBUTTON);
        Wait(releasedAfter);
        win::testing::QueueMouse(window, WM_LBUTTONUP, to.x, to.y);
    }

    DWORD now = 1000;
};

} // namespace trackertest
