#pragma once
// Visual styles: the themed parts that owner-drawn controls paint under the
// system's look. Here the "BUTTON" class's push button is the layer's own
// button face; with themes turned off nothing opens and the callers draw the
// classic frame (DrawFrameControl).

#include "win/kernel/WinTypes.h"

namespace win {

class CDC;
class CWnd;

struct ThemeData;
using HTHEME = ThemeData*;

constexpr int BP_PUSHBUTTON = 1;
constexpr int PBS_NORMAL = 1;
constexpr int PBS_HOT = 2;
constexpr int PBS_PRESSED = 3;
constexpr int PBS_DISABLED = 4;
constexpr int PBS_DEFAULTED = 5;

constexpr UINT DFC_BUTTON = 4;
constexpr UINT DFCS_BUTTONPUSH = 0x0010;
constexpr UINT DFCS_ADJUSTRECT = 0x2000;
constexpr UINT DFCS_INACTIVE = 0x0100;
constexpr UINT DFCS_PUSHED = 0x0200;

// The desktop's theme setting; on unless turned off.
void SetThemesEnabled(bool enabled);
bool AreThemesEnabled();

// Null when themes are off or the class list names no class the layer draws.
HTHEME OpenThemeData(const CWnd* window, const char* classList);
void CloseThemeData(HTHEME theme);
BOOL IsThemeBackgroundPartiallyTransparent(HTHEME theme, int part, int state);
// The parent's background under the window's rectangle (here its face colour).
void DrawThemeParentBackground(const CWnd* window, CDC* dc, const RECT* rect);
void DrawThemeBackground(HTHEME theme, CDC* dc, int part, int state, const RECT* rect);

// The classic frame of a push button: raised, or sunken when pushed, on the
// face colour; DFCS_ADJUSTRECT leaves the rectangle inside the frame.
BOOL DrawFrameControl(CDC* dc, RECT* rect, UINT type, UINT state);

} // namespace win
