#pragma once
// The rectangle tracker of layout-change mode: a frame and eight handles
// around a display object's rectangle, the hit code of the part under the
// mouse with its cursor, and the modal drag that moves or resizes the
// rectangle with exclusive-or feedback; also the rubber band that marks an
// area or draws a new object. In line mode the rectangle's corners (left,
// top) and (right, bottom) are the ends of a line. A short-lived value made
// for one draw, hit test or drag, in the tracked window's client coordinates.

#include "win/kernel/WinHandles.h"
#include "win/kernel/WinTypes.h"

#include <functional>

namespace win {
class CDC;
class CWnd;
struct MSG;
} // namespace win

class CRectTracker2 {
public:
    // Style bits.
    static constexpr int kSolidLine = 0x01;
    static constexpr int kDottedLine = 0x02;
    static constexpr int kHatchedBorder = 0x04;
    static constexpr int kResizeInside = 0x08;
    static constexpr int kResizeOutside = 0x10;
    static constexpr int kHatchInside = 0x20;
    static constexpr int kLineMode = 0x40;
    // The drag feedback is the ellipse inscribed in the rectangle (circles).
    static constexpr int kEllipseFeedback = 0x80;
    // As if Shift were held.
    static constexpr int kKeepSquare = 0x100;
    // As if Alt were held.
    static constexpr int kKeepAspectRatio = 0x200;

    // Hit codes; in line mode 0 is the start point and 2 the end point.
    static constexpr int kHitNothing = -1;
    static constexpr int kHitTopLeft = 0;
    static constexpr int kHitTopRight = 1;
    static constexpr int kHitBottomRight = 2;
    static constexpr int kHitBottomLeft = 3;
    static constexpr int kHitTop = 4;
    static constexpr int kHitRight = 5;
    static constexpr int kHitBottom = 6;
    static constexpr int kHitLeft = 7;
    static constexpr int kHitMiddle = 8;
    // Only chooses the cursor over the hatched border.
    static constexpr int kHitBorder = 9;

    // A move that ends sooner after the press is a click and moves nothing.
    static constexpr DWORD kClickMilliseconds = 200;

    // The clock of every tracker's click rule; an empty source restores the tick count.
    static void SetTickSource(std::function<DWORD()> source);

    CRectTracker2(const RECT& rect, int style, int moveOnly);

    virtual void DrawFeedback(const RECT* rect, win::CWnd* clipWindow, win::CDC* dc, win::CWnd* window);
    virtual void EnforceMinimumSize(int hit, RECT* rect);
    // Called for every change of the rectangle during a drag; nothing here.
    virtual void NotifyRectChanged(const RECT* oldRect);
    // Bit set of the handles drawn and hit-tested.
    virtual UINT GetVisibleHandles();
    virtual ~CRectTracker2();
    // Edge of a handle in pixels for the rectangle (null: the tracker's own).
    virtual int GetHandleExtent(const RECT* rect);

    // Red handles for a locked object, else blue for the current one, else white.
    void DrawSelection(win::CDC* dc, BOOL current, BOOL locked);
    // For WM_SETCURSOR: FALSE when the code is not HTCLIENT or the mouse hits nothing.
    BOOL UpdateCursor(win::CWnd* window, UINT hitTest);
    int HitTestPoint(POINT point);
    int FindHit(POINT point);
    // TRUE when the drag changed the rectangle.
    BOOL TrackDrag(win::CWnd* window, POINT point, BOOL allowInvert, win::CWnd* clipWindow, int moveOnly);
    BOOL TrackNewRect(win::CWnd* window, POINT point, BOOL allowInvert);
    // Border and handles included.
    void GetCoveredRect(RECT* out);
    // The square of a handle, where the grabbed one stays on an inverted rectangle.
    RECT GetHandleRect(int hit);

    int Style;
    RECT Rect;
    SIZE MinimumSize { 4, 4 };
    int HandleSize;
    BOOL AllowInvert = FALSE;
    RECT LastRect {};
    SIZE LastSize {};
    BOOL Erase = FALSE;
    BOOL FinalErase = FALSE;
    // Bit 0: every hit inside the tracker is a move.
    int MoveOnly;

private:
    bool IsLineMode() const { return (Style & kLineMode) != 0; }
    bool HasLine() const { return (Style & (kSolidLine | kDottedLine)) != 0; }
    bool HasHandles() const { return (Style & (kResizeInside | kResizeOutside)) != 0; }
    bool IsMoveOnly() const { return (MoveOnly & 1) != 0; }
    RECT DrawnRect() const;
    int FindLineHit(POINT point);
    void DrawHandles(win::CDC* dc, COLORREF fill);
    void DrawHatching(win::CDC* dc, const RECT& r);
    void DrawEllipseFeedback(win::CDC* dc, const RECT& r);
    void DrawLineFeedback(win::CDC* dc, const RECT& r);
    BOOL RunDrag(int hit, win::CWnd* window, POINT point, win::CWnd* clipWindow);
    // One mouse move or button release of a drag; true when the drag ends.
    bool FollowMouse(int hit, const win::MSG& msg, POINT cursorOffset, const RECT& start, bool& moved,
        win::CWnd* clipWindow, win::CDC* dc, win::CWnd* window);
    void ApplyDragRules(int hit, const RECT& start);
};
