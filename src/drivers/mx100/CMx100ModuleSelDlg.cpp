#include "drivers/mx100/CMx100ModuleSelDlg.h"

#include "drivers/common/UnitModuleViews.h"

// The pulse module is shown when the unit reports it but cannot be chosen;
// without a chosen row, OK keeps the slot's module.
CMx100ModuleSelDlg::CMx100ModuleSelDlg(int code, win::CWnd* parent)
    : CListChoiceDlg(CListChoiceDlg::Form(IDD_MX100_MODULE_SEL, "", "ＭＳ ゴシック"),
        UnitModuleViews::ListChoices(false), code, WithoutChoice::KeepCode, parent)
{
}
