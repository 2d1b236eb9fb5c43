#include "ui/frame/measure/CIntervalSetDlg.h"

#include "win/controls/CSpinButtonCtrl.h"
#include "win/dialogs/CDataExchange.h"
#include "win/kernel/DialogResults.h"
#include "win/kernel/WindowStyles.h"

#include <algorithm>

namespace {

using win::Cell;
using win::ControlKind;

constexpr int kSpinLower = 1;
constexpr int kSpinUpper = 1000;
constexpr int kMultipleMin = 0;
constexpr int kMultipleMax = 86400;

win::DialogTemplate IntervalSetTemplate()
{
    win::DialogTemplate dialog;
    dialog.id = IDD_INTERVAL_SET;
    dialog.caption = "保存間隔変更";
    dialog.fontName = "ＭＳ Ｐゴシック";
    dialog.pointSize = 9;
    dialog.items = {
        { 0, ControlKind::Static, "サンプリング間隔", Cell(0, 0) },
        { IDC_INTERVAL_SAMPLING, ControlKind::Edit, "", Cell(0, 2), ES_READONLY },
        { 0, ControlKind::Static, "ﾐﾘ秒", Cell(0, 3) },
        { 0, ControlKind::Static, "データ保存間隔", Cell(1, 0) },
        { 0, ControlKind::Static, "測定周期 ×", Cell(1, 1) },
        { IDC_INTERVAL_MULTIPLE, ControlKind::Edit, "", Cell(1, 2), ES_NUMBER },
        { IDC_INTERVAL_MULTIPLE_SPIN, ControlKind::Spin, "", Cell(1, 3), UDS_AUTOBUDDY | UDS_SETBUDDYINT },
        { IDOK, ControlKind::PushButton, "OK", Cell(2, 2), BS_DEFPUSHBUTTON },
        { IDCANCEL, ControlKind::PushButton, "キャンセル", Cell(2, 3) },
    };
    return dialog;
}

} // namespace

CIntervalSetDlg::CIntervalSetDlg(int interval, int saveInterval, win::CWnd* parent)
    : CDialog(IntervalSetTemplate(), parent)
    , m_interval(interval)
    , m_multiple(interval > 0 ? std::max(saveInterval / interval, 1) : 1)
{
}

BOOL CIntervalSetDlg::OnInitDialog()
{
    // The range first, so that it does not clamp the multiple shown.
    static_cast<win::CSpinButtonCtrl*>(GetDlgItem(IDC_INTERVAL_MULTIPLE_SPIN))->SetRange32(kSpinLower, kSpinUpper);
    CDialog::OnInitDialog();
    return TRUE;
}

void CIntervalSetDlg::DoDataExchange(win::CDataExchange* pDX)
{
    win::DDX_Text(pDX, IDC_INTERVAL_SAMPLING, m_interval);
    win::DDX_Text(pDX, IDC_INTERVAL_MULTIPLE, m_multiple);
    win::DDV_MinMaxInt(pDX, m_multiple, kMultipleMin, kMultipleMax);
}

void CIntervalSetDlg::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    if (m_multiple == 0)
        m_multiple = 1;
    EndDialog(IDOK);
}
