#pragma once
// Where a resizable list dialog stood and how wide its columns were, kept in
// a profile section ("Col%d.Width", "Window.Top", "Window.Bottom",
// "Window.Left", "Window.Right", "Window.Max").

class CRegistryProfile;

namespace win {
class CListCtrl;
class CWnd;
} // namespace win

// The stored values, the current ones where none is stored.
void LoadDialogPlacement(CRegistryProfile& profile, const char* section, win::CWnd& dialog);
void SaveDialogPlacement(CRegistryProfile& profile, const char* section, win::CWnd& dialog);
// The window's placement and the list's column widths.
void LoadListDialogPlacement(CRegistryProfile& profile, const char* section, win::CWnd& dialog, win::CListCtrl& list);
void SaveListDialogPlacement(CRegistryProfile& profile, const char* section, win::CWnd& dialog, win::CListCtrl& list);
