/*
 * Runs the shell's folder picker and keeps what the user picked. DoModal, BrowseFromSpecial and
 * BrowseFrom each clear the last run with Reset, note a starting folder if they have one and hand
 * over to Browse, which builds the ID lists, shows the picker and stores the results. While the
 * picker is open, BrowseCallback selects the starting folder and passes events to the virtual
 * hooks.
 */
#include "ui/controls/CSelectFolderDialog.h"

#include "win/kernel/CWinApp.h"
#include "win/kernel/MessageQueue.h"
#include "win/text/Cp932.h"

#include <cstring>

namespace {

constexpr std::size_t kPathBytes = MAX_PATH;

win::HWND MainWindow()
{
    const win::CWinApp* app = win::AfxGetApp();
    return app != nullptr && app->m_pMainWnd != nullptr ? app->m_pMainWnd->GetSafeHwnd() : nullptr;
}

// A path or name cut to the platform's 260-byte buffers.
std::string Fit(const char* text)
{
    return text != nullptr ? win::TruncateBytes(text, kPathBytes - 1) : std::string();
}

} // namespace

CSelectFolderDialog::CSelectFolderDialog(win::HWND owner, UINT flags, const char* title, int rootSpecialFolder)
    : m_owner(owner != nullptr ? owner : MainWindow())
{
    CSelectFolderDialog::Reset();
    m_flags = flags;
    m_rootSpecialFolder = rootSpecialFolder;
    m_title = title != nullptr ? win::TruncateBytes(title, 255) : std::string();
}

CSelectFolderDialog::~CSelectFolderDialog()
{
    win::ILFree(m_rootIdList);
    win::ILFree(m_initialIdList);
}

void CSelectFolderDialog::SetOptions(UINT flags, const char* title, int rootSpecialFolder)
{
    m_flags = flags;
    m_rootSpecialFolder = rootSpecialFolder;
    // A null title keeps the one already stored, whereas an empty string clears it and the picker
    // then gets no title.
    if (title != nullptr)
        m_title = win::TruncateBytes(title, 255);
}

// Flags, title and root folder are left alone, so options set once serve later runs too; the
// starting folder and both results are dropped.
void CSelectFolderDialog::Reset()
{
    win::ILFree(m_rootIdList);
    win::ILFree(m_initialIdList);
    m_rootIdList = nullptr;
    m_initialIdList = nullptr;
    m_initialSpecialFolder = 0;
    m_initialPath.clear();
    m_chosenPath.clear();
    m_displayName.clear();
}

const std::string& CSelectFolderDialog::Source(int kind) const
{
    return kind == 1 ? m_chosenPath : m_displayName;
}

int CSelectFolderDialog::GetSelection(char* buffer, int size, int kind) const
{
    const std::string& source = Source(kind);
    // The buffer is left untouched on this path, so a caller must test for 0 before reading it.
    if (source.empty() || buffer == nullptr || size < 0)
        return 0;
    // With size 4, a 7-byte ASCII path gives 4 bytes plus the terminator, and 4 is returned.
    const std::string copied = win::TruncateBytes(source, std::size_t(size));
    std::memcpy(buffer, copied.c_str(), copied.size() + 1);
    return static_cast<int>(copied.size());
}

void CSelectFolderDialog::GetSelectionString(std::string& text, int kind) const
{
    text = Source(kind);
}

int CSelectFolderDialog::DoModal()
{
    Reset();
    return Browse();
}

int CSelectFolderDialog::BrowseFromSpecial(int specialFolder)
{
    Reset();
    m_initialSpecialFolder = specialFolder;
    return Browse();
}

int CSelectFolderDialog::BrowseFrom(const char* path)
{
    Reset();
    m_initialPath = Fit(path);
    return Browse();
}

int CSelectFolderDialog::Browse()
{
    if (!GetSpecialFolderIdList(m_rootSpecialFolder, &m_rootIdList)
        || !GetSpecialFolderIdList(m_initialSpecialFolder, &m_initialIdList)) {
        // The root list may already exist when the second lookup fails, so both are released here.
        FreeIdLists(nullptr);
        return -1;
    }
    char displayName[kPathBytes] = {};
    win::BROWSEINFO info;
    info.hwndOwner = m_owner;
    info.pidlRoot = m_rootIdList;
    info.pszDisplayName = displayName;
    info.lpszTitle = m_title.empty() ? nullptr : m_title.c_str();
    info.ulFlags = m_flags;
    info.lpfn = &CSelectFolderDialog::BrowseCallback;
    info.lParam = reinterpret_cast<LPARAM>(this);
    win::LPITEMIDLIST result = win::SHBrowseForFolderA(&info);
    m_displayName = displayName;
    if (result == nullptr) {
        FreeIdLists(nullptr);
        return 2;
    }
    char path[kPathBytes] = {};
    // A shell folder with no file system path leaves m_chosenPath as it was, while 1 is still
    // returned.
    if (win::SHGetPathFromIDListA(result, path))
        m_chosenPath = path;
    FreeIdLists(result);
    return 1;
}

BOOL CSelectFolderDialog::GetSpecialFolderIdList(int specialFolder, win::LPITEMIDLIST* list) const
{
    *list = nullptr;
    if (specialFolder == 0)
        return TRUE;
    return win::SHGetSpecialFolderLocation(m_owner, specialFolder, list) == S_OK ? TRUE : FALSE;
}

// Takes ownership of the picker's result and frees it with the two member lists. Nulling the
// members keeps a later Reset from freeing them twice.
void CSelectFolderDialog::FreeIdLists(win::LPITEMIDLIST result)
{
    win::ILFree(result);
    win::ILFree(m_rootIdList);
    win::ILFree(m_initialIdList);
    m_rootIdList = nullptr;
    m_initialIdList = nullptr;
}

BOOL CSelectFolderDialog::OnInitialized()
{
    return TRUE;
}

void CSelectFolderDialog::OnSelChanged(win::HWND, win::LPCITEMIDLIST) { }

BOOL CSelectFolderDialog::OnValidateFailed(const char*)
{
    return TRUE;
}

int CSelectFolderDialog::BrowseCallback(win::HWND browseWindow, UINT message, LPARAM parameter, LPARAM object)
{
    auto* dialog = reinterpret_cast<CSelectFolderDialog*>(object);
    switch (message) {
    case BFFM_INITIALIZED:
        // TRUE marks the last argument as a path string, FALSE as an ID list. The ID list is still
        // alive here because Browse frees it only after the picker returns.
        if (!dialog->m_initialPath.empty())
            win::SendMessage(browseWindow, BFFM_SETSELECTIONA, TRUE, LPARAM(dialog->m_initialPath.c_str()));
        else if (dialog->m_initialIdList != nullptr)
            win::SendMessage(browseWindow, BFFM_SETSELECTIONA, FALSE, LPARAM(dialog->m_initialIdList));
        dialog->OnInitialized();
        break;
    case BFFM_SELCHANGED:
        dialog->OnSelChanged(browseWindow, reinterpret_cast<win::LPCITEMIDLIST>(parameter));
        break;
    case BFFM_VALIDATEFAILEDA:
        dialog->OnValidateFailed(reinterpret_cast<const char*>(parameter));
        break;
    default:
        break;
    }
    return 0;
}
