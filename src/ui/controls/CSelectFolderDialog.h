#pragma once
// The shell's folder browser as a window object: it starts at a folder typed
// by the user (or a special folder) and gives the full path chosen.

#include "win/dialogs/FolderDialog.h"
#include "win/kernel/CWnd.h"
#include "win/kernel/WinHandles.h"

#include <string>

class CSelectFolderDialog : public win::CWnd {
public:
    // A null owner is the main window; a title is copied when given; root 0 is the whole tree.
    CSelectFolderDialog(win::HWND owner, UINT flags, const char* title, int rootSpecialFolder);
    ~CSelectFolderDialog() override;

    virtual void SetOptions(UINT flags, const char* title, int rootSpecialFolder);
    // Kind 1 the chosen path, else the display name; at most size bytes, cut
    // whole-character, and a terminator after them (the buffer holds size + 1).
    // 0 when there is none.
    virtual int GetSelection(char* buffer, int size, int kind) const;
    virtual void GetSelectionString(std::string& text, int kind) const;
    // 1 chosen, 2 cancelled, -1 failure.
    virtual int DoModal();
    virtual int BrowseFromSpecial(int specialFolder);
    // The initial path takes precedence over an initial special folder.
    virtual int BrowseFrom(const char* path);
    virtual void Reset();
    virtual int Browse();
    // Folder 0 is a null list.
    virtual BOOL GetSpecialFolderIdList(int specialFolder, win::LPITEMIDLIST* list) const;
    virtual void FreeIdLists(win::LPITEMIDLIST result);
    virtual BOOL OnInitialized();
    virtual void OnSelChanged(win::HWND browseWindow, win::LPCITEMIDLIST list);
    virtual BOOL OnValidateFailed(const char* typedName);

private:
    static int BrowseCallback(win::HWND browseWindow, UINT message, LPARAM parameter, LPARAM object);
    const std::string& Source(int kind) const;

    win::HWND m_owner = nullptr;
    win::LPITEMIDLIST m_rootIdList = nullptr;
    win::LPITEMIDLIST m_initialIdList = nullptr;
    int m_rootSpecialFolder = 0;
    int m_initialSpecialFolder = 0;
    std::string m_initialPath;
    std::string m_chosenPath;
    std::string m_displayName;
    UINT m_flags = 0;
    std::string m_title;
};
