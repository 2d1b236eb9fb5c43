#include "objects/mollier/CMolObjRngDlg.h"

#include "core/MessageBoxes.h"
#include "core/TextUtility.h"
#include "objects/mollier/MolIsoRange.h"
#include "win/kernel/DialogResults.h"
#include "win/kernel/WindowStyles.h"

#include <cstdlib>

namespace {

win::DialogTemplate RangeTemplate()
{
    using win::ControlKind;
    using win::Units;
    win::DialogTemplate dialog;
    dialog.id = IDD_MOL_RANGE;
    dialog.cx = 150;
    dialog.cy = 62;
    dialog.fontName = "ＭＳ Ｐゴシック";
    dialog.pointSize = 9;
    dialog.items = {
        { 0, ControlKind::Static, "開始", Units(7, 9, 20, 8) },
        { IDC_MOL_RANGE_START, ControlKind::Edit, "", Units(30, 7, 56, 12), ES_AUTOHSCROLL },
        { 0, ControlKind::Static, "終了", Units(7, 26, 20, 8) },
        { IDC_MOL_RANGE_END, ControlKind::Edit, "", Units(30, 24, 56, 12), ES_AUTOHSCROLL },
        { 0, ControlKind::Static, "増分", Units(7, 43, 20, 8) },
        { IDC_MOL_RANGE_STEP, ControlKind::Edit, "", Units(30, 41, 56, 12), ES_AUTOHSCROLL },
        { IDOK, ControlKind::PushButton, "OK", Units(93, 7, 50, 14), BS_DEFPUSHBUTTON },
        { IDCANCEL, ControlKind::PushButton, "キャンセル", Units(93, 24, 50, 14) },
    };
    return dialog;
}

} // namespace

CMolObjRngDlg::CMolObjRngDlg(win::CWnd* parent)
    : CDialog(RangeTemplate(), parent)
{
}

BOOL CMolObjRngDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetDlgItemText(IDC_MOL_RANGE_START, FormatText("%g", m_start));
    SetDlgItemText(IDC_MOL_RANGE_END, FormatText("%g", m_end));
    SetDlgItemText(IDC_MOL_RANGE_STEP, FormatText("%g", m_step));
    return TRUE;
}

void CMolObjRngDlg::OnOK()
{
    m_start = std::atof(GetDlgItemText(IDC_MOL_RANGE_START).c_str());
    m_end = std::atof(GetDlgItemText(IDC_MOL_RANGE_END).c_str());
    m_step = std::atof(GetDlgItemText(IDC_MOL_RANGE_STEP).c_str());
    if (!(m_end > m_start)) {
        ShowMessageBox(this, "開始と終了の大小関係が反対です。", "警告", MB_OK | MB_ICONWARNING);
        return;
    }
    // At least one whole increment, and no more lines than the chart draws of a family.
    const MolIsoRange range(m_start, m_end, m_step);
    if (range.Count() < 2 || !range.IsWhole()) {
        ShowMessageBox(this, "増分値の値を確認してください。", "警告", MB_OK | MB_ICONWARNING);
        return;
    }
    CDialog::OnOK();
}
