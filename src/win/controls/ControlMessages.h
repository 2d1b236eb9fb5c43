#pragma once
// Messages and results of buttons, edits, list boxes and combo boxes.

#include "win/kernel/WinTypes.h"

// A bitmap a button shows (lParam a CBitmap* of the caller's, which it keeps alive); the previous one is answered.
constexpr UINT BM_GETIMAGE = 0x00F6;
constexpr UINT BM_SETIMAGE = 0x00F7;
constexpr WPARAM IMAGE_BITMAP = 0;
constexpr int BST_UNCHECKED = 0;
constexpr int BST_CHECKED = 1;
constexpr int BST_INDETERMINATE = 2;

// Edits: margins, lines and selection.
constexpr UINT EM_SETSEL = 0x00B1;
constexpr UINT EM_GETLINECOUNT = 0x00BA;
constexpr UINT EM_GETFIRSTVISIBLELINE = 0x00CE;
constexpr UINT EM_SETMARGINS = 0x00D3;
constexpr UINT EM_GETMARGINS = 0x00D4;
constexpr WPARAM EC_LEFTMARGIN = 0x0001;
constexpr WPARAM EC_RIGHTMARGIN = 0x0002;

// Error results of list and combo boxes.
constexpr int LB_ERR = -1;
constexpr int CB_ERR = -1;
