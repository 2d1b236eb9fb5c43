#pragma once
// The folder browser: a plain call, and the shell's form with a browse
// window, item id lists and a callback.


#include "win/kernel/MessageRanges.h"
#include "win/kernel/WinHandles.h"

#include <string>

using HRESULT = LONG;

namespace win {

// TRUE when the user chose a folder; folder is then its path (cp932).
BOOL BrowseForFolder(HWND owner, const std::string& title, const std::string& initialFolder, std::string& folder);

// An item of the shell's namespace: here always a folder's path.
struct ITEMIDLIST;
using LPITEMIDLIST = ITEMIDLIST*;
using LPCITEMIDLIST = const ITEMIDLIST*;

// The browser's callback: (browse window, BFFM_* notice, notice's parameter, BROWSEINFO's lParam).
using BFFCALLBACK = int (*)(HWND, UINT, LPARAM, LPARAM);

struct BROWSEINFO {
    HWND hwndOwner = nullptr;
    // The browse root (null: the whole tree).
    LPCITEMIDLIST pidlRoot = nullptr;
    // MAX_PATH bytes for the chosen folder's display name.
    char* pszDisplayName = nullptr;
    const char* lpszTitle = nullptr;
    UINT ulFlags = 0;
    BFFCALLBACK lpfn = nullptr;
    LPARAM lParam = 0;
    int iImage = 0;
};

// Runs the browser: the callback hears BFFM_INITIALIZED on a browse window
// that takes BFFM_SETSELECTIONA (wParam TRUE: lParam a cp932 path, FALSE: an
// id list), then BFFM_SELCHANGED with the chosen folder. The chosen folder's
// id list (free it with ILFree), or null when the user cancelled.
LPITEMIDLIST SHBrowseForFolderA(BROWSEINFO* info);
// The list's path into path (MAX_PATH bytes); FALSE for a null list.
BOOL SHGetPathFromIDListA(LPCITEMIDLIST list, char* path);
// CSIDL_PERSONAL and CSIDL_DESKTOPDIRECTORY (the home folder and its
// "Desktop"); S_OK or E_FAIL.
HRESULT SHGetSpecialFolderLocation(HWND owner, int folder, LPITEMIDLIST* list);
void ILFree(LPITEMIDLIST list);

} // namespace win

constexpr UINT BIF_RETURNONLYFSDIRS = 0x0001;
constexpr UINT BIF_EDITBOX = 0x0010;
constexpr UINT BIF_NEWDIALOGSTYLE = 0x0040;
constexpr UINT BIF_NONEWFOLDERBUTTON = 0x0200;
constexpr UINT BFFM_INITIALIZED = 1;
constexpr UINT BFFM_SELCHANGED = 2;
constexpr UINT BFFM_VALIDATEFAILEDA = 3;
constexpr UINT BFFM_SETSELECTIONA = WM_USER + 102;
constexpr int CSIDL_DESKTOP = 0x0000;
constexpr int CSIDL_PERSONAL = 0x0005;
constexpr int CSIDL_DESKTOPDIRECTORY = 0x0010;
constexpr HRESULT S_OK = 0;
constexpr HRESULT E_FAIL = static_cast<HRESULT>(0x80004005);
