#include "app/ListDialogPlacement.h"

#include "app/CRegistryProfile.h"
#include "core/TextUtility.h"
#include "win/controls/CListCtrl.h"
#include "win/kernel/CWnd.h"
#include "win/kernel/WindowPositions.h"

void LoadListDialogPlacement(CRegistryProfile& profile, const char* section, win::CWnd& dialog, win::CListCtrl& list)
{
    for (int column = 0; column < list.GetColumnCount(); ++column) {
        const std::string key = FormatText("Col%d.Width", column);
        list.SetColumnWidth(column, profile.GetProfileInt(section, key, list.GetColumnWidth(column)));
    }
    LoadDialogPlacement(profile, section, dialog);
}

void LoadDialogPlacement(CRegistryProfile& profile, const char* section, win::CWnd& dialog)
{
    WINDOWPLACEMENT placement;
    dialog.GetWindowPlacement(&placement);
    RECT& rect = placement.rcNormalPosition;
    rect.top = profile.GetProfileInt(section, "Window.Top", rect.top);
    rect.bottom = profile.GetProfileInt(section, "Window.Bottom", rect.bottom);
    rect.left = profile.GetProfileInt(section, "Window.Left", rect.left);
    rect.right = profile.GetProfileInt(section, "Window.Right", rect.right);
    const int maximised = profile.GetProfileInt(
        section, "Window.Max", placement.showCmd == static_cast<UINT>(SW_SHOWMAXIMIZED) ? 1 : 0);
    placement.showCmd = maximised != 0 ? SW_SHOWMAXIMIZED : SW_SHOWNORMAL;
    dialog.SetWindowPlacement(&placement);
}

void SaveListDialogPlacement(CRegistryProfile& profile, const char* section, win::CWnd& dialog, win::CListCtrl& list)
{
    for (int column = 0; column < list.GetColumnCount(); ++column)
        profile.WriteProfileInt(section, FormatText("Col%d.Width", column), list.GetColumnWidth(column));
    SaveDialogPlacement(profile, section, dialog);
}

void SaveDialogPlacement(CRegistryProfile& profile, const char* section, win::CWnd& dialog)
{
    WINDOWPLACEMENT placement;
    dialog.GetWindowPlacement(&placement);
    const RECT& rect = placement.rcNormalPosition;
    profile.WriteProfileInt(section, "Window.Top", rect.top);
    profile.WriteProfileInt(section, "Window.Bottom", rect.bottom);
    profile.WriteProfileInt(section, "Window.Left", rect.left);
    profile.WriteProfileInt(section, "Window.Right", rect.right);
    profile.WriteProfileInt(section, "Window.Max", placement.showCmd == static_cast<UINT>(SW_SHOWMAXIMIZED) ? 1 : 0);
}
