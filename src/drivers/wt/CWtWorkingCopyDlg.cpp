#include "drivers/wt/CWtWorkingCopyDlg.h"

#include "drivers/common/DriverWorkingCopy.h"
#include "drivers/wt/CWtSeries.h"
#include "drivers/wt/WtDialogSupport.h"
#include "win/controls/CComboBox.h"

CWtWorkingCopyDlg::CWtWorkingCopyDlg(const win::DialogTemplate& dialogTemplate, CWtSeries& target, win::CWnd* parent)
    : CDialog(dialogTemplate, parent)
    , m_target(target)
    , m_copy(NewWtWorkingCopy(target))
{
}

CWtWorkingCopyDlg::~CWtWorkingCopyDlg() = default;

win::CComboBox& CWtWorkingCopyDlg::Combo(int id) const
{
    return static_cast<win::CComboBox&>(*GetDlgItem(id));
}

BOOL CWtWorkingCopyDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    FillLists();
    ShowSettings();
    return TRUE;
}

void CWtWorkingCopyDlg::FillLists()
{
    if (!IsDriverHostMeasuring())
        return;
    GetDlgItem(IDC_WT_SEND_TO_METER)->EnableWindow(FALSE);
    GetDlgItem(IDC_WT_RECEIVE_FROM_METER)->EnableWindow(FALSE);
}
