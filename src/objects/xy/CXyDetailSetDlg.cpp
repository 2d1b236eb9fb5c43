#include "objects/xy/CXyDetailSetDlg.h"

#include "core/CZmColorDialog.h"
#include "objects/xy/CXyObject.h"
#include "ui/frame/ObjectWorkingCopy.h"
#include "win/controls/CStatic.h"
#include "win/controls/ControlMessages.h"
#include "win/dialogs/CDataExchange.h"
#include "win/kernel/CommandMessages.h"
#include "win/kernel/DialogResults.h"
#include "win/kernel/SysColor.h"
#include "win/kernel/WindowStyles.h"

namespace {

// "％表示": the channels are neither split nor logarithmic.
constexpr int kPercentScale = 0;

win::DialogTemplate DetailTemplate()
{
    using win::ControlKind;
    using win::Units;
    win::DialogTemplate dialog;
    dialog.id = IDD_XY_DETAIL_SET;
    dialog.caption = "詳細設定";
    dialog.fontName = "ＭＳ Ｐゴシック";
    dialog.pointSize = 9;
    dialog.cx = 170;
    dialog.cy = 196;
    dialog.items = {
        { IDC_XY_DETAIL_DIGITAL, ControlKind::CheckBox, "デジタル波形表示", Units(7, 7, 150, 10) },
        { IDC_XY_DETAIL_AUTO_SPLIT, ControlKind::CheckBox, "全チャネル並列表示", Units(7, 21, 150, 10) },
        { IDC_XY_DETAIL_X_LOG, ControlKind::CheckBox, "Ｘ軸スケール 対数表示", Units(7, 35, 150, 10) },
        { IDC_XY_DETAIL_X_UNIT_NONE, ControlKind::CheckBox, "Ｘ軸スケール 単位非表示", Units(7, 49, 150, 10) },
        { IDC_XY_DETAIL_Y_LOG, ControlKind::CheckBox, "Ｙ軸スケール 対数表示", Units(7, 63, 150, 10) },
        { IDC_XY_DETAIL_Y_UNIT_NONE, ControlKind::CheckBox, "Ｙ軸スケール 単位非表示", Units(7, 77, 150, 10) },
        { IDC_XY_DETAIL_INDEX_MODE, ControlKind::CheckBox, "指数表示", Units(7, 91, 50, 10) },
        { 0, ControlKind::Static, "仮数部桁数", Units(60, 92, 44, 8) },
        { IDC_XY_DETAIL_MANTISSA, ControlKind::Edit, "", Units(108, 90, 30, 12), ES_AUTOHSCROLL },
        { 0, ControlKind::Static, "グラフ背景色", Units(7, 110, 56, 8) },
        { IDC_XY_DETAIL_BACK_PREVIEW, ControlKind::Static, "", Units(66, 108, 30, 12), SS_SUNKEN },
        { IDC_XY_DETAIL_BACK_COLOR, ControlKind::PushButton, "設定", Units(100, 107, 36, 14) },
        { IDC_XY_DETAIL_OBJECT_BACK, ControlKind::CheckBox, "ｵﾌﾞｼﾞｪｸﾄ背景色", Units(7, 128, 56, 10) },
        { IDC_XY_DETAIL_OBJECT_BACK_PREVIEW, ControlKind::Static, "", Units(66, 126, 30, 12), SS_SUNKEN },
        { IDC_XY_DETAIL_OBJECT_BACK_COLOR, ControlKind::PushButton, "設定", Units(100, 125, 36, 14) },
        { IDOK, ControlKind::PushButton, "OK", Units(53, 174, 52, 14), BS_DEFPUSHBUTTON },
        { IDCANCEL, ControlKind::PushButton, "キャンセル", Units(111, 174, 52, 14) },
    };
    return dialog;
}

} // namespace

CXyDetailSetDlg::CXyDetailSetDlg(CXyObject* object, int yScaleType, win::CWnd* parent)
    : CDialog(DetailTemplate(), parent)
    , m_object(object)
    , m_copy(MakeObjectWorkingCopy(*object))
    , m_yScaleType(yScaleType)
{
    m_backBrush.CreateSolidBrush(m_copy->BackColor);
    m_objectBackBrush.CreateSolidBrush(m_copy->ObjectBackColor);
    m_greyBrush.CreateSolidBrush(win::GetSysColor(COLOR_GRAYTEXT));
}

CXyDetailSetDlg::~CXyDetailSetDlg() = default;

void CXyDetailSetDlg::DoDataExchange(win::CDataExchange* pDX)
{
    win::DDX_Check(pDX, IDC_XY_DETAIL_DIGITAL, m_digital);
    win::DDX_Check(pDX, IDC_XY_DETAIL_AUTO_SPLIT, m_autoSplit);
    win::DDX_Check(pDX, IDC_XY_DETAIL_X_LOG, m_xLog);
    win::DDX_Check(pDX, IDC_XY_DETAIL_X_UNIT_NONE, m_xUnitNone);
    win::DDX_Check(pDX, IDC_XY_DETAIL_Y_LOG, m_yLog);
    win::DDX_Check(pDX, IDC_XY_DETAIL_Y_UNIT_NONE, m_yUnitNone);
    win::DDX_Check(pDX, IDC_XY_DETAIL_INDEX_MODE, m_indexMode);
    win::DDX_Text(pDX, IDC_XY_DETAIL_MANTISSA, m_mantissa);
    win::DDX_Check(pDX, IDC_XY_DETAIL_OBJECT_BACK, m_objectBack);
}

BOOL CXyDetailSetDlg::OnInitDialog()
{
    const bool percent = m_yScaleType == kPercentScale;
    if (percent) {
        m_copy->AutoSplit = 0;
        m_copy->YsclLogMode = 0;
    }
    m_digital = m_copy->VDispFlag;
    m_autoSplit = m_copy->AutoSplit;
    m_xLog = m_copy->XsclLogMode;
    m_xUnitNone = m_copy->XsclUnitNone;
    m_yLog = m_copy->YsclLogMode;
    m_yUnitNone = m_copy->YsclUnitNone;
    m_indexMode = m_copy->IndexMode;
    m_mantissa = m_copy->IndexFlp;
    m_objectBack = m_copy->ObjectBackFlag;
    CDialog::OnInitDialog();
    if (percent) {
        GetDlgItem(IDC_XY_DETAIL_AUTO_SPLIT)->EnableWindow(FALSE);
        GetDlgItem(IDC_XY_DETAIL_Y_LOG)->EnableWindow(FALSE);
    }
    return TRUE;
}

void CXyDetailSetDlg::PickColor(COLORREF& field, win::CBrush& brush, int previewId)
{
    CZmColorDialog dialog(field, 0, this);
    if (dialog.DoModal() != IDOK)
        return;
    field = dialog.GetColor();
    brush.DeleteObject();
    brush.CreateSolidBrush(field);
    GetDlgItem(previewId)->Invalidate();
}

BOOL CXyDetailSetDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (HIWORD(wParam) == BN_CLICKED && LOWORD(wParam) == IDC_XY_DETAIL_BACK_COLOR) {
        PickColor(m_copy->BackColor, m_backBrush, IDC_XY_DETAIL_BACK_PREVIEW);
        return TRUE;
    }
    if (HIWORD(wParam) == BN_CLICKED && LOWORD(wParam) == IDC_XY_DETAIL_OBJECT_BACK_COLOR) {
        PickColor(m_copy->ObjectBackColor, m_objectBackBrush, IDC_XY_DETAIL_OBJECT_BACK_PREVIEW);
        return TRUE;
    }
    return CDialog::OnCommand(wParam, lParam);
}

LRESULT CXyDetailSetDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_CTLCOLORSTATIC) {
        if (win::CBrush* brush = OnCtlColor(reinterpret_cast<win::HWND>(lParam)))
            return reinterpret_cast<LRESULT>(brush);
    }
    return CDialog::WindowProc(message, wParam, lParam);
}

win::CBrush* CXyDetailSetDlg::OnCtlColor(win::HWND control)
{
    const struct {
        int id;
        win::CBrush& brush;
    } swatches[] = { { IDC_XY_DETAIL_BACK_PREVIEW, m_backBrush },
        { IDC_XY_DETAIL_OBJECT_BACK_PREVIEW, m_objectBackBrush } };
    for (const auto& swatch : swatches) {
        win::CWnd* preview = GetDlgItem(swatch.id);
        if (preview != nullptr && preview->GetSafeHwnd() == control)
            return preview->IsWindowEnabled() ? &swatch.brush : &m_greyBrush;
    }
    return nullptr;
}

void CXyDetailSetDlg::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    m_copy->VDispFlag = m_digital;
    m_copy->AutoSplit = m_autoSplit;
    m_copy->XsclLogMode = m_xLog;
    m_copy->XsclUnitNone = m_xUnitNone;
    m_copy->YsclLogMode = m_yLog;
    m_copy->YsclUnitNone = m_yUnitNone;
    m_copy->IndexMode = m_indexMode;
    m_copy->IndexFlp = m_mantissa;
    m_copy->ObjectBackFlag = m_objectBack;
    m_object->Assign(*m_copy);
    EndDialog(IDOK);
}
