#include "ui/frame/CDispModulePosSetDlg.h"

#include "win/dialogs/CDataExchange.h"
#include "win/kernel/DialogResults.h"
#include "win/kernel/WindowStyles.h"

#include <algorithm>
#include <climits>

namespace {

using win::ControlKind;
using win::Units;

win::DialogTemplate PosSetTemplate()
{
    win::DialogTemplate dialog;
    dialog.id = IDD_DISP_MODULE_POS_SET;
    dialog.caption = "モジュール座標設定";
    dialog.cx = 282;
    dialog.cy = 65;
    dialog.fontName = "ＭＳ ゴシック";
    dialog.pointSize = 9;
    dialog.items = {
        { 0, ControlKind::GroupBox, "表示位置", Units(7, 7, 104, 50) },
        { 0, ControlKind::Static, "X:", Units(14, 22, 16, 8) },
        { IDC_MODULE_POS_X, ControlKind::Edit, "", Units(32, 20, 70, 12), ES_AUTOHSCROLL },
        { 0, ControlKind::Static, "Y:", Units(14, 38, 16, 8) },
        { IDC_MODULE_POS_Y, ControlKind::Edit, "", Units(32, 36, 70, 12), ES_AUTOHSCROLL },
        { 0, ControlKind::GroupBox, "大きさ", Units(116, 7, 104, 50) },
        { 0, ControlKind::Static, "幅", Units(123, 22, 18, 8) },
        { IDC_MODULE_POS_WIDTH, ControlKind::Edit, "", Units(143, 20, 70, 12), ES_AUTOHSCROLL },
        { 0, ControlKind::Static, "高さ", Units(123, 38, 18, 8) },
        { IDC_MODULE_POS_HEIGHT, ControlKind::Edit, "", Units(143, 36, 70, 12), ES_AUTOHSCROLL },
        { IDOK, ControlKind::PushButton, "OK", Units(225, 7, 50, 14), BS_DEFPUSHBUTTON },
        { IDCANCEL, ControlKind::PushButton, "キャンセル", Units(225, 24, 50, 14) },
    };
    return dialog;
}

// Typed extremes would overflow the far edge; it stops at the coordinate's limit instead.
LONG FarEdge(int origin, int size)
{
    const long long edge = static_cast<long long>(origin) + size;
    return static_cast<LONG>(std::clamp<long long>(edge, INT_MIN, INT_MAX));
}

int Extent(LONG from, LONG to)
{
    const long long extent = static_cast<long long>(to) - from;
    return static_cast<int>(std::clamp<long long>(extent, INT_MIN, INT_MAX));
}

} // namespace

CDispModulePosSetDlg::CDispModulePosSetDlg(RECT* rect, win::CWnd* parent)
    : CDialog(PosSetTemplate(), parent)
    , m_rect(rect)
{
}

BOOL CDispModulePosSetDlg::OnInitDialog()
{
    if (m_rect != nullptr) {
        m_x = static_cast<int>(m_rect->left);
        m_y = static_cast<int>(m_rect->top);
        m_width = Extent(m_rect->left, m_rect->right);
        m_height = Extent(m_rect->top, m_rect->bottom);
    }
    return CDialog::OnInitDialog();
}

void CDispModulePosSetDlg::DoDataExchange(win::CDataExchange* pDX)
{
    win::DDX_Text(pDX, IDC_MODULE_POS_X, m_x);
    win::DDX_Text(pDX, IDC_MODULE_POS_Y, m_y);
    win::DDX_Text(pDX, IDC_MODULE_POS_WIDTH, m_width);
    win::DDX_Text(pDX, IDC_MODULE_POS_HEIGHT, m_height);
}

void CDispModulePosSetDlg::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    if (m_rect != nullptr) {
        m_rect->left = m_x;
        m_rect->top = m_y;
        m_rect->right = FarEdge(m_x, m_width);
        m_rect->bottom = FarEdge(m_y, m_height);
    }
    EndDialog(IDOK);
}
