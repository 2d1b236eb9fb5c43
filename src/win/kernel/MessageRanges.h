#pragma once
// Where the numbers of a program's own messages begin: WM_USER and up for a
// window class's private messages, WM_APP and up for the application's.

#include "win/kernel/WinTypes.h"

constexpr UINT WM_USER = 0x0400;
constexpr UINT WM_APP = 0x8000;
