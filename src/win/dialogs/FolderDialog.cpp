/*
 * Asks for a folder with Qt's directory dialog and passes the answer on either as a path or as a
 * shell item id list. The shell's form builds a browse window, lets the callback set the selection
 * on it, then hands that selection to the plain call. Paths and titles are cp932 here and turn
 * into UTF-8 only where Qt takes them. The lists given out are heap objects that belong to the
 * caller until ILFree.
 */
#include "win/dialogs/FolderDialog.h"

#include "win/kernel/CWnd.h"
#include "win/kernel/ModalOwner_p.h"
#include "win/kernel/QtApplication_p.h"
#include "win/kernel/ScriptHooks_p.h"
#include "win/kernel/WindowStyles.h"
#include "win/text/Cp932.h"

#include <QFileDialog>

#include <cstdlib>
#include <cstring>

namespace win {

BOOL BrowseForFolder(HWND owner, const std::string& title, const std::string& initialFolder, std::string& folder)
{
    EnsureQtApplication();
    bool ok = false;
    std::string chosen;
    // A hook that takes the call fills in ok and chosen itself, so no dialog opens; both ways meet
    // at the check below.
    if (!scripting::InterceptFolderDialog(title, initialFolder, ok, chosen)) {
        QWidget* parent = ModalSafeOwner(CWnd::FromHandle(owner));
        const QString path = QFileDialog::getExistingDirectory(parent, QString::fromStdString(Cp932ToUtf8(title)),
            QString::fromStdString(Cp932ToUtf8(initialFolder)),
            QFileDialog::ShowDirsOnly | QFileDialog::DontUseNativeDialog);
        ok = !path.isEmpty();
        chosen = Utf8ToCp932(path.toStdString());
    }
    // On a cancel the caller's folder keeps its old value.
    if (!ok || chosen.empty())
        return FALSE;
    folder = chosen;
    return TRUE;
}

} // namespace win

struct win::ITEMIDLIST {
    std::string path;
};

namespace win {
namespace {

// The browse window the callback talks to: it keeps the selection asked for.
class BrowseWindow : public CWnd {
public:
    std::string selection;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // A null lParam goes to the base class too, because both forms of the selection are read
        // through that pointer.
        if (message != BFFM_SETSELECTIONA || lParam == 0)
            return CWnd::WindowProc(message, wParam, lParam);
        selection = wParam ? std::string(reinterpret_cast<const char*>(lParam))
                           : reinterpret_cast<LPCITEMIDLIST>(lParam)->path;
        return TRUE;
    }
};

std::string DisplayName(const std::string& path)
{
    // The search starts one character before the end, so a trailing slash is not taken for the
    // separator: "/home/a/" is cut after index 5 to "a/", and the slash is then dropped.
    const std::size_t slash = path.find_last_of('/', path.size() > 1 ? path.size() - 2 : 0);
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    if (name.size() > 1 && name.back() == '/')
        name.pop_back();
    return name;
}

} // namespace

LPITEMIDLIST SHBrowseForFolderA(BROWSEINFO* info)
{
    if (info == nullptr)
        return nullptr;
    EnsureQtApplication();
    BrowseWindow window;
    window.Create("", WS_POPUP, RECT {}, nullptr);
    // The root only serves as the folder the dialog starts in, and the callback may replace it.
    if (info->pidlRoot != nullptr)
        window.selection = info->pidlRoot->path;
    // This must come before the dialog: the callback answers by sending BFFM_SETSELECTIONA to the
    // window, and the selection is read just below.
    if (info->lpfn != nullptr)
        info->lpfn(window.GetSafeHwnd(), BFFM_INITIALIZED, 0, info->lParam);
    std::string folder;
    const std::string title = info->lpszTitle != nullptr ? info->lpszTitle : "";
    if (!BrowseForFolder(info->hwndOwner, title, window.selection, folder))
        return nullptr;
    // The callback and the caller get the same list, so the callback must not free it.
    auto* chosen = new ITEMIDLIST { folder };
    if (info->lpfn != nullptr)
        info->lpfn(window.GetSafeHwnd(), BFFM_SELCHANGED, reinterpret_cast<LPARAM>(chosen), info->lParam);
    if (info->pszDisplayName != nullptr) {
        // One byte of the caller's MAX_PATH is kept for the closing null.
        const std::string name = TruncateBytes(DisplayName(folder), MAX_PATH - 1);
        std::memcpy(info->pszDisplayName, name.c_str(), name.size() + 1);
    }
    return chosen;
}

BOOL SHGetPathFromIDListA(LPCITEMIDLIST list, char* path)
{
    // A path of MAX_PATH bytes is already too long, as the copy adds a null; path stays untouched
    // on FALSE.
    if (list == nullptr || path == nullptr || list->path.size() >= std::size_t(MAX_PATH))
        return FALSE;
    std::memcpy(path, list->path.c_str(), list->path.size() + 1);
    return TRUE;
}

HRESULT SHGetSpecialFolderLocation(HWND, int folder, LPITEMIDLIST* list)
{
    const char* home = std::getenv("HOME");
    // On failure the caller's pointer is not written.
    if (list == nullptr || home == nullptr)
        return E_FAIL;
    const std::string homeFolder = Utf8ToCp932(home);
    if (folder == CSIDL_PERSONAL)
        *list = new ITEMIDLIST { homeFolder };
    else if (folder == CSIDL_DESKTOPDIRECTORY)
        *list = new ITEMIDLIST { homeFolder + "/Desktop" };
    else
        return E_FAIL;
    return S_OK;
}

// A null list is allowed, since delete ignores it.
void ILFree(LPITEMIDLIST list)
{
    delete list;
}

} // namespace win
