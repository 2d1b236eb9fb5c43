/*
 * Keeps the two installed dialog creators and makes the dialogs through them. Both pointers are
 * null until SetLevelDialogCreators is called, and each call replaces both, so passing null for
 * one removes it. A request without a creator is logged and gives null, which callers must expect.
 */
#include "ui/frame/LevelDialogCreators.h"

#include "core/OperationLog.h"

namespace {

LevelSetDialogCreator g_setDialog = nullptr;
LevelListDialogCreator g_listDialog = nullptr;

} // namespace

void SetLevelDialogCreators(LevelSetDialogCreator setDialog, LevelListDialogCreator listDialog)
{
    g_setDialog = setDialog;
    g_listDialog = listDialog;
}

CLevelSetDlg* NewLevelSetDialog(const LEVEL_INFO& entry, UINT flags, win::CWnd* parent)
{
    if (g_setDialog == nullptr) {
        WriteLog("表示条件の画面がありません\n");
        return nullptr;
    }
    return g_setDialog(entry, flags, parent);
}

CLevelListDlg* NewLevelListDialog(CLevelInfo& levels, UINT flags, win::CWnd* parent)
{
    if (g_listDialog == nullptr) {
        WriteLog("表示条件設定の画面がありません\n");
        return nullptr;
    }
    return g_listDialog(levels, flags, parent);
}
