#pragma once
// The files dropped on a window that accepts them (CWnd::DragAcceptFiles):
// WM_DROPFILES carries a drop handle in wParam. The handle is valid while
// the message runs, until DragFinish.

#include "win/kernel/WinTypes.h"

#include <string>
#include <vector>

constexpr UINT WM_DROPFILES = 0x0233;

namespace win {

struct HDROP__;
// The files of one drop (WM_DROPFILES' wParam), read with DragQueryFile.
using HDROP = HDROP__*;

// index 0xFFFFFFFF: the number of files. A null buffer: the length of the
// file's path. Otherwise the path (cp932, at most size - 1 bytes and a zero)
// and the bytes copied; 0 for a bad handle or index.
UINT DragQueryFile(HDROP drop, UINT index, char* buffer, UINT size);
// Where the files were dropped, in the window's client coordinates.
BOOL DragQueryPoint(HDROP drop, POINT* point);
void DragFinish(HDROP drop);

// The layer's side: a handle for files dropped at a point.
HDROP CreateDropHandle(std::vector<std::string> paths, POINT point);

} // namespace win
