#include "app/shared/CDataFolderCheck.h"

#include "core/MessageBoxes.h"
#include "core/OperationLog.h"
#include "core/PathUtility.h"
#include "core/TextUtility.h"
#include "ui/controls/CSelectFolderDialog.h"
#include "win/io/FileSystem.h"
#include "win/kernel/CWnd.h"
#include "win/kernel/DialogResults.h"
#include "win/text/Cp932.h"

namespace {

constexpr char kWarning[] = "警告";

} // namespace

std::string CDataFolderCheck::WithoutTrailingSeparators(const std::string& typed)
{
    std::string folder = win::ToSlashes(typed);
    while (folder.size() > 1 && folder.back() == '/')
        folder.pop_back();
    return folder;
}

bool CDataFolderCheck::HasInvalidCharacter(const std::string& folder)
{
    for (std::size_t pos = 0; pos < folder.size(); pos += win::CharLength(folder, pos))
        if (win::CharLength(folder, pos) == 1 && std::string(kInvalidCharacters).find(folder[pos]) != std::string::npos)
            return true;
    return false;
}

std::string CDataFolderCheck::InvalidCharacterList()
{
    std::string list;
    for (const char* c = kInvalidCharacters; *c != '\0'; ++c) {
        list += *c;
        list += ' ';
    }
    return list;
}

BOOL CDataFolderCheck::TakeDataFolder(win::CWnd* owner, const std::string& typed, std::string& folder)
{
    if (typed.empty()) {
        ShowMessageBox(owner, "データ格納パスを指定してください", kWarning, MB_OK | MB_ICONWARNING);
        return FALSE;
    }
    folder = WithoutTrailingSeparators(typed);
    if (HasInvalidCharacter(folder)) {
        ShowMessageBox(owner, FormatText("フォルダ名に不正な文字が使用されています。\n\n%s\n", InvalidCharacterList().c_str()),
            kWarning, MB_OK | MB_ICONWARNING);
        return FALSE;
    }
    if (win::FolderExists(folder))
        return TRUE;
    const int answer
        = ShowMessageBox(owner, FormatText("%s フォルダが見つかりません。フォルダを作成しますか？", folder.c_str()),
            "確認", MB_YESNOCANCEL | MB_ICONQUESTION);
    if (answer == IDCANCEL)
        return FALSE;
    if (answer == IDYES) {
        if (!CreateFolderPath(folder) || !CreateFolderPath(folder + "/CSV"))
            WriteLog("フォルダを作成できません [%s]\n", folder.c_str());
    }
    return TRUE;
}

void CDataFolderCheck::BrowseInto(win::CWnd& dialog, int editId)
{
    win::CWnd* edit = dialog.GetDlgItem(editId);
    if (edit == nullptr)
        return;
    std::string typed;
    edit->GetWindowText(typed);
    CSelectFolderDialog browser(dialog.GetSafeHwnd(), 0, nullptr, 0);
    if (browser.BrowseFrom(typed.c_str()) != 1)
        return;
    char chosen[kMaxFolderLength + 1] = {};
    if (browser.GetSelection(chosen, kMaxFolderLength, 1) > 0)
        edit->SetWindowText(chosen);
}
