#include "ui/frame/CRectTracker2.h"

#include "ui/frame/TrackerGeometry.h"
#include "win/kernel/CWnd.h"
#include "win/kernel/KeyMessages.h"
#include "win/kernel/Keyboard.h"
#include "win/kernel/MessageQueue.h"
#include "win/kernel/MessageRetrieval.h"
#include "win/kernel/MouseMessages.h"
#include "win/kernel/TickCount.h"
#include "win/painting/CClientDC.h"

#include <memory>
#include <utility>

using namespace TrackerGeometry;

namespace {

std::function<DWORD()>& TickSource()
{
    static std::function<DWORD()> source;
    return source;
}

DWORD Now()
{
    const std::function<DWORD()>& source = TickSource();
    return source ? source() : win::GetTickCount();
}

} // namespace

void CRectTracker2::SetTickSource(std::function<DWORD()> source)
{
    TickSource() = std::move(source);
}

BOOL CRectTracker2::TrackDrag(win::CWnd* window, POINT point, BOOL allowInvert, win::CWnd* clipWindow, int moveOnly)
{
    MoveOnly = moveOnly;
    const int hit = FindHit(point);
    if (hit == kHitNothing)
        return FALSE;
    AllowInvert = allowInvert;
    return RunDrag(hit, window, point, clipWindow);
}

BOOL CRectTracker2::TrackNewRect(win::CWnd* window, POINT point, BOOL allowInvert)
{
    AllowInvert = allowInvert;
    Rect = RECT { point.x, point.y, point.x, point.y };
    return RunDrag(kHitBottomRight, window, point, nullptr);
}

void CRectTracker2::ApplyDragRules(int hit, const RECT& start)
{
    if (hit == kHitMiddle) {
        Rect.right = Rect.left + Width(start);
        Rect.bottom = Rect.top + Height(start);
    } else if (win::IsKeyDown(VK_MENU) || (Style & kKeepAspectRatio) != 0) {
        KeepAspectRatio(hit, Rect, start);
    } else if (win::IsKeyDown(VK_SHIFT) || (Style & kKeepSquare) != 0) {
        if (IsLineMode())
            SnapLine(hit, Rect);
        else
            KeepSquare(hit, Rect);
    }
    EnforceMinimumSize(hit, &Rect);
}

bool CRectTracker2::FollowMouse(int hit, const win::MSG& msg, POINT cursorOffset, const RECT& start, bool& moved,
    win::CWnd* clipWindow, win::CDC* dc, win::CWnd* window)
{
    const RECT old = Rect;
    const Moved coordinates = MovedCoordinates(hit, Rect);
    if (coordinates.x != nullptr)
        *coordinates.x = GET_X_LPARAM(msg.lParam) - cursorOffset.x;
    if (coordinates.y != nullptr)
        *coordinates.y = GET_Y_LPARAM(msg.lParam) - cursorOffset.y;
    ApplyDragRules(hit, start);
    FinalErase = msg.message == WM_LBUTTONUP;
    const bool changed = !SameRect(old, Rect);
    if (changed || FinalErase) {
        if (moved) {
            Erase = TRUE;
            DrawFeedback(&old, clipWindow, dc, window);
        }
        NotifyRectChanged(&old);
        if (!FinalErase)
            moved = true;
    }
    if (FinalErase)
        return true;
    if (changed) {
        Erase = FALSE;
        DrawFeedback(&Rect, clipWindow, dc, window);
    }
    return false;
}

BOOL CRectTracker2::RunDrag(int hit, win::CWnd* window, POINT point, win::CWnd* clipWindow)
{
    if (window == nullptr || win::CWnd::GetCapture() != nullptr)
        return FALSE;
    const RECT start = Rect;
    window->SetCapture();
    window->UpdateWindow();
    if (clipWindow != nullptr)
        clipWindow->UpdateWindow();
    const POINT reference = ReferencePoint(hit, Rect);
    const POINT cursorOffset { point.x - reference.x, point.y - reference.y };
    auto dc = std::make_unique<win::CClientDC>(clipWindow != nullptr ? clipWindow : window);
    bool moved = false;
    const DWORD began = Now();
    for (;;) {
        win::MSG msg;
        const BOOL got = win::GetMessage(&msg);
        if (!got || win::CWnd::GetCapture() != window)
            break;
        bool cancel = false;
        if (msg.message == WM_KEYDOWN) {
            cancel = msg.wParam == VK_ESCAPE;
            if (!cancel)
                continue;
        } else if (msg.message == WM_RBUTTONDOWN) {
            cancel = true;
        } else if (msg.message != WM_MOUSEMOVE && msg.message != WM_LBUTTONUP) {
            win::DispatchMessage(msg);
            continue;
        }
        if (cancel) {
            if (moved) {
                Erase = FinalErase = TRUE;
                DrawFeedback(&Rect, clipWindow, dc.get(), window);
            }
            Rect = start;
            break;
        }
        if (FollowMouse(hit, msg, cursorOffset, start, moved, clipWindow, dc.get(), window))
            break;
    }
    dc.reset();
    if (win::CWnd::GetCapture() == window)
        win::ReleaseCapture();
    const DWORD ended = Now();
    if (hit != kHitMiddle ? !moved : ended - began < kClickMilliseconds)
        Rect = start;
    Erase = FinalErase = FALSE;
    return SameRect(Rect, start) ? FALSE : TRUE;
}
