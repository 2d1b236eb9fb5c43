#include "drivers/mw100/CMw100ModuleSelDlg.h"

#include "drivers/common/UnitModuleViews.h"

// Without a chosen row, OK keeps the slot's module.
CMw100ModuleSelDlg::CMw100ModuleSelDlg(int code, win::CWnd* parent)
    : CListChoiceDlg(CListChoiceDlg::Form(IDD_MW100_MODULE_SEL, "", "ＭＳ ゴシック"), UnitModuleViews::ListChoices(true),
        code, WithoutChoice::KeepCode, parent)
{
}
