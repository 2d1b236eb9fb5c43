#pragma once
// Messages and codes of controls that edit in place inside another control:
// the dialog code that keeps a dialog's keys away, the control colours, the
// start of an input-method composition, style changes, a list's scrolling,
// and the dialog's focus moved on (WM_NEXTDLGCTL; wParam 1: to the previous).

#include "win/kernel/WinTypes.h"

constexpr UINT WM_NEXTDLGCTL = 0x0028;
constexpr UINT WM_GETDLGCODE = 0x0087;
constexpr UINT WM_IME_STARTCOMPOSITION = 0x010D;
constexpr UINT WM_CTLCOLOREDIT = 0x0133;
constexpr UINT WM_CTLCOLORLISTBOX = 0x0134;

// Answers to WM_GETDLGCODE.
constexpr UINT DLGC_WANTARROWS = 0x0001;
constexpr UINT DLGC_WANTTAB = 0x0002;
constexpr UINT DLGC_WANTALLKEYS = 0x0004;

constexpr UINT WM_STYLECHANGED = 0x007D;
constexpr int GWL_STYLE = -16;

// The old and new styles of WM_STYLECHANGED.
struct STYLESTRUCT {
    DWORD styleOld = 0;
    DWORD styleNew = 0;
};

// A list's scrolling begins and ends (WM_NOTIFY codes; the list hears them reflected).
constexpr UINT LVN_BEGINSCROLL = UINT(-180);
constexpr UINT LVN_ENDSCROLL = UINT(-181);

// A report list without scroll bars.
constexpr DWORD LVS_NOSCROLL = 0x2000;

// The box keeps the texts of its items.
constexpr DWORD CBS_HASSTRINGS = 0x0200;
