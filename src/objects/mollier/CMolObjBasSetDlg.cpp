#include "objects/mollier/CMolObjBasSetDlg.h"

#include "core/ControlUtility.h"
#include "core/TextUtility.h"
#include "win/controls/ControlMessages.h"
#include "win/kernel/DialogResults.h"
#include "win/kernel/WindowStyles.h"

namespace {

using win::ControlKind;
using win::Units;

win::DialogTemplate BasePointTemplate()
{
    win::DialogTemplate dialog;
    dialog.id = IDD_MOL_BASE_POINT;
    dialog.caption = "基準点設定";
    dialog.fontName = "ＭＳ Ｐゴシック";
    dialog.pointSize = 9;
    dialog.cx = 220;
    dialog.cy = 88;
    dialog.items = {
        { IDC_MOL_POINT_THROTTLING, ControlKind::CheckBox, kMolThrottlingLabel, Units(7, 8, 200, 10) },
        { 0, ControlKind::Static, "圧力データ", Units(7, 28, 44, 8) },
        { IDC_MOL_BASE_PRESSURE, ControlKind::Edit, "", Units(54, 26, 70, 12), ES_AUTOHSCROLL },
        { 0, ControlKind::Static, "[MPa abs]", Units(128, 28, 50, 8) },
        { 0, ControlKind::Static, "温度データ", Units(7, 46, 44, 8) },
        { IDC_MOL_BASE_TEMPERATURE, ControlKind::Edit, "", Units(54, 44, 70, 12), ES_AUTOHSCROLL },
        { 0, ControlKind::Static, "[℃]", Units(128, 46, 50, 8) },
        { IDOK, ControlKind::PushButton, "OK", Units(106, 67, 50, 14), BS_DEFPUSHBUTTON },
        { IDCANCEL, ControlKind::PushButton, "キャンセル", Units(161, 67, 52, 14) },
    };
    return dialog;
}

} // namespace

CMolObjBasSetDlg::CMolObjBasSetDlg(int index, const std::vector<MolBaseInfo>& points, win::CWnd* parent)
    : MolPointDlg(BasePointTemplate(), index, points, { IDC_MOL_BASE_TEMPERATURE }, parent)
{
}

BOOL CMolObjBasSetDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    const double pressure = m_point.P;
    const double temperature = m_point.T;
    CheckDlgButton(IDC_MOL_POINT_THROTTLING, m_point.H != 0 ? BST_CHECKED : BST_UNCHECKED);
    SetDlgItemText(IDC_MOL_BASE_PRESSURE, FormatText("%g", pressure));
    SetDlgItemText(IDC_MOL_BASE_TEMPERATURE, FormatText("%g", temperature));
    ApplyThrottlingRule();
    return TRUE;
}

void CMolObjBasSetDlg::OnOK()
{
    m_point.H = IsThrottlingChecked() ? 1 : 0;
    m_point.P = GetDlgItemNumber(*this, IDC_MOL_BASE_PRESSURE);
    m_point.T = GetDlgItemNumber(*this, IDC_MOL_BASE_TEMPERATURE);
    EndDialog(IDOK);
}
