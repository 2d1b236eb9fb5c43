#include "ui/controls/ResizerMessages.h"

#include "win/kernel/PlacementMessages.h"
#include "win/kernel/WindowPositions.h"

BOOL FeedResizer(CWndResize& resize, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_GETMINMAXINFO && resize.IsAttached()) {
        const SIZE initial = resize.GetInitialWindowSize();
        reinterpret_cast<win::MINMAXINFO*>(lParam)->ptMinTrackSize = POINT { initial.cx, initial.cy };
        return TRUE;
    }
    if (message == WM_SIZE)
        resize.OnSize(static_cast<UINT>(wParam), LOWORD(lParam), HIWORD(lParam));
    return FALSE;
}
