#include "objects/xy/CXyYScaleSetDlg.h"

#include "core/CZmColorDialog.h"
#include "core/MessageBoxes.h"
#include "core/TextUtility.h"
#include "model/CConditionInfoAll.h"
#include "objects/xy/XyScaleDivision.h"
#include "ui/frame/CDisplayObjectHost.h"
#include "win/controls/ControlMessages.h"
#include "win/dialogs/CDataExchange.h"
#include "win/kernel/CommandMessages.h"
#include "win/kernel/DialogResults.h"
#include "win/kernel/WindowPositions.h"
#include "win/kernel/WindowStyles.h"

#include <algorithm>
#include <cstdlib>

namespace {

constexpr UINT kPreviousValueOption = 0x10;
constexpr int kPercentMode = 0;
constexpr int kShortenedMargin = 15;
constexpr char kDefaultStep[] = "10";
constexpr DWORD kLineCombo = CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS | WS_VSCROLL;

// The previous-value row comes last, so that the dialog can end below it when the build has none.
win::DialogTemplate YScaleTemplate()
{
    using win::ControlKind;
    using win::Units;
    win::DialogTemplate dialog;
    dialog.id = IDD_XY_YSCALE_SET;
    dialog.caption = "チャネル詳細設定";
    dialog.fontName = "ＭＳ Ｐゴシック";
    dialog.pointSize = 9;
    dialog.cx = 300;
    dialog.cy = 232;
    dialog.items = {
        { 0, ControlKind::Static, "チャネル名称", Units(7, 9, 44, 8) },
        { IDC_XY_YSCALE_CHANNEL, ControlKind::Edit, "", Units(54, 7, 239, 12), ES_AUTOHSCROLL | ES_READONLY },
        { 0, ControlKind::GroupBox, "表示範囲", Units(7, 24, 140, 50) },
        { 0, ControlKind::Static, "上端", Units(13, 38, 22, 8) },
        { IDC_XY_YSCALE_UPPER, ControlKind::Edit, "", Units(38, 36, 62, 12), ES_AUTOHSCROLL },
        { IDC_XY_YSCALE_UPPER_UNIT, ControlKind::Edit, "", Units(104, 36, 38, 12), ES_AUTOHSCROLL | ES_READONLY },
        { 0, ControlKind::Static, "下端", Units(13, 56, 22, 8) },
        { IDC_XY_YSCALE_LOWER, ControlKind::Edit, "", Units(38, 54, 62, 12), ES_AUTOHSCROLL },
        { IDC_XY_YSCALE_LOWER_UNIT, ControlKind::Edit, "", Units(104, 54, 38, 12), ES_AUTOHSCROLL | ES_READONLY },
        { 0, ControlKind::GroupBox, "表示位置", Units(153, 24, 140, 50) },
        { 0, ControlKind::Static, "上端", Units(159, 38, 22, 8) },
        { IDC_XY_YSCALE_POS_UPPER, ControlKind::Edit, "", Units(184, 36, 40, 12), ES_AUTOHSCROLL },
        { 0, ControlKind::Static, "%", Units(228, 38, 12, 8) },
        { 0, ControlKind::Static, "下端", Units(159, 56, 22, 8) },
        { IDC_XY_YSCALE_POS_LOWER, ControlKind::Edit, "", Units(184, 54, 40, 12), ES_AUTOHSCROLL },
        { 0, ControlKind::Static, "%", Units(228, 56, 12, 8) },
        { 0, ControlKind::Static, "目盛", Units(7, 82, 22, 8) },
        { IDC_XY_YSCALE_AUTO, ControlKind::RadioButton, "自動", Units(34, 81, 36, 10), WS_GROUP },
        { IDC_XY_YSCALE_FIXED, ControlKind::RadioButton, "任意", Units(74, 81, 36, 10) },
        { 0, ControlKind::Static, "刻み", Units(116, 82, 20, 8), WS_GROUP },
        { IDC_XY_YSCALE_STEP, ControlKind::Edit, "", Units(138, 80, 62, 12), ES_AUTOHSCROLL },
        { 0, ControlKind::Static, "表示列", Units(7, 100, 26, 8) },
        { IDC_XY_YSCALE_COLUMN, ControlKind::Edit, "", Units(34, 98, 30, 12), ES_AUTOHSCROLL },
        { 0, ControlKind::Static, "本目(左から)", Units(68, 100, 50, 8) },
        { IDC_XY_YSCALE_SCALE_NONE, ControlKind::CheckBox, "スケール非表示", Units(153, 99, 80, 10) },
        { 0, ControlKind::Static, "表示列を設定する場合、全チャネル設定してください", Units(7, 114, 286, 8) },
        { IDC_XY_YSCALE_DEFAULT, ControlKind::PushButton, "デフォルト", Units(7, 128, 52, 14) },
        { IDOK, ControlKind::PushButton, "OK", Units(183, 128, 52, 14), BS_DEFPUSHBUTTON },
        { IDCANCEL, ControlKind::PushButton, "キャンセル", Units(241, 128, 52, 14) },
        { IDC_XY_YSCALE_LINE_GROUP, ControlKind::GroupBox, "ライン設定", Units(7, 148, 286, 78) },
        { 0, ControlKind::Static, "測定値", Units(13, 163, 40, 8) },
        { IDC_XY_YSCALE_LINE_TYPE, ControlKind::ComboBox, "", Units(56, 161, 80, 100), kLineCombo },
        { IDC_XY_YSCALE_LINE_COLOR, ControlKind::OwnerDrawButton, "線  色", Units(140, 160, 50, 14) },
        { 0, ControlKind::Static, "グリッド", Units(13, 183, 40, 8) },
        { IDC_XY_YSCALE_GRID_TYPE, ControlKind::ComboBox, "", Units(56, 181, 80, 100), kLineCombo },
        { IDC_XY_YSCALE_GRID_COLOR, ControlKind::OwnerDrawButton, "線  色", Units(140, 180, 50, 14) },
        { IDC_XY_YSCALE_GRID_TO_ALL, ControlKind::CheckBox, "グリッドを全チャネルに設定", Units(196, 182, 94, 10) },
        { IDC_XY_YSCALE_BASE_LABEL, ControlKind::Static, "前回値", Units(13, 203, 40, 8) },
        { IDC_XY_YSCALE_BASE_TYPE, ControlKind::ComboBox, "", Units(56, 201, 80, 100), kLineCombo },
        { IDC_XY_YSCALE_BASE_COLOR, ControlKind::OwnerDrawButton, "線  色", Units(140, 200, 50, 14) },
    };
    return dialog;
}

CConditionInfoAll* YScaleSetDlgCondition()
{
    CDisplayObjectHost* host = GetDisplayObjectHost();
    return host != nullptr ? host->GetCurrentCondition() : nullptr;
}

double YScaleSetDlgNumberIn(const std::string& text)
{
    return std::atof(text.c_str());
}

int IntegerIn(const std::string& text)
{
    return std::atoi(text.c_str());
}

} // namespace

CXyYScaleSetDlg::CXyYScaleSetDlg(int channel, CXySCaleInfo* entry, BYTE several, int yMode, win::CWnd* parent)
    : CDialog(YScaleTemplate(), parent)
    , m_entry(entry)
    , m_channel(channel)
    , m_several(several)
    , m_yMode(yMode)
{
    const CConditionInfoAll* condition = YScaleSetDlgCondition();
    if (condition == nullptr || channel < 0 || channel >= condition->GetChannelCount(0))
        m_channel = -1;
    else
        m_decimals = condition->GetDecimals(channel);
}

void CXyYScaleSetDlg::DoDataExchange(win::CDataExchange* pDX)
{
    win::DDX_Control(pDX, IDC_XY_YSCALE_LINE_TYPE, m_lineType);
    win::DDX_Control(pDX, IDC_XY_YSCALE_GRID_TYPE, m_gridType);
    win::DDX_Control(pDX, IDC_XY_YSCALE_BASE_TYPE, m_baseType);
    win::DDX_Control(pDX, IDC_XY_YSCALE_LINE_COLOR, m_lineColor);
    win::DDX_Control(pDX, IDC_XY_YSCALE_GRID_COLOR, m_gridColor);
    win::DDX_Control(pDX, IDC_XY_YSCALE_BASE_COLOR, m_baseColor);
    win::DDX_Check(pDX, IDC_XY_YSCALE_SCALE_NONE, m_scaleNone);
    win::DDX_Radio(pDX, IDC_XY_YSCALE_AUTO, m_divisions);
    win::DDX_Check(pDX, IDC_XY_YSCALE_GRID_TO_ALL, m_gridToAll);
}

BOOL CXyYScaleSetDlg::OnInitDialog()
{
    const CDisplayObjectHost* host = GetDisplayObjectHost();
    m_options = host != nullptr ? host->GetOptionBits() : 0;
    if (m_entry->YPosMax == 0 && m_entry->YPosMin == 0) {
        m_entry->YPosMax = 100;
        m_entry->YPosMin = 0;
    }
    m_scaleNone = m_entry->ScaleNone;
    m_divisions = m_entry->ScaleAutoDiv == kFixedDivisions ? kFixedDivisions : kAutoDivisions;
    m_gridToAll = 0;
    CDialog::OnInitDialog();
    ShowChannel();
    ShowBand();
    SetDlgItemText(
        IDC_XY_YSCALE_STEP, m_divisions == kFixedDivisions ? FormatText("%g", m_entry->ScaleWidth) : std::string());
    ShowLines();
    if (!(m_options & kPreviousValueOption))
        HidePreviousValueRow();
    if (m_several)
        DisableLineRows();
    UpdateData(FALSE);
    ApplyDivisionsMode();
    return TRUE;
}

void CXyYScaleSetDlg::ShowChannel()
{
    const CConditionInfoAll* condition = YScaleSetDlgCondition();
    std::string name;
    std::string unit;
    if (m_channel >= 0 && condition != nullptr) {
        name = FormatText(
            "%s:%s", condition->GetChannelLabel(m_channel).c_str(), condition->GetTitle(m_channel).c_str());
        unit = condition->GetDispUnit(m_channel);
    }
    SetDlgItemText(IDC_XY_YSCALE_CHANNEL, name);
    SetDlgItemText(IDC_XY_YSCALE_LOWER, FormatText("%.*f", m_decimals, m_entry->YScaleMin));
    SetDlgItemText(IDC_XY_YSCALE_UPPER, FormatText("%.*f", m_decimals, m_entry->YScaleMax));
    SetDlgItemText(IDC_XY_YSCALE_UPPER_UNIT, unit);
    SetDlgItemText(IDC_XY_YSCALE_LOWER_UNIT, unit);
}

void CXyYScaleSetDlg::ShowBand()
{
    if (m_yMode == kPercentMode) {
        for (int id : { IDC_XY_YSCALE_POS_UPPER, IDC_XY_YSCALE_POS_LOWER, IDC_XY_YSCALE_COLUMN }) {
            SetDlgItemText(id, "");
            Enable(id, false);
        }
        return;
    }
    SetDlgItemText(IDC_XY_YSCALE_POS_UPPER, FormatText("%d", m_entry->YPosMax));
    SetDlgItemText(IDC_XY_YSCALE_POS_LOWER, FormatText("%d", m_entry->YPosMin));
    SetDlgItemText(
        IDC_XY_YSCALE_COLUMN, m_entry->ScalePosition >= 1 ? FormatText("%d", m_entry->ScalePosition) : std::string());
}

void CXyYScaleSetDlg::ShowLines()
{
    const struct {
        HLinePatternCb& combo;
        int code;
    } combos[] = { { m_lineType, m_entry->LinePattern }, { m_gridType, m_entry->GlidFlag },
        { m_baseType, m_entry->BasePattern } };
    for (const auto& line : combos) {
        line.combo.ResetContent();
        line.combo.FillItems();
        line.combo.SetCurSel(line.code);
    }
    m_lineColor.SetColor(m_entry->LineColor);
    m_gridColor.SetColor(m_entry->GlidColor);
    m_baseColor.SetColor(m_entry->BaseColor);
}

// The dialog then ends 15 pixels below the top of the hidden box.
void CXyYScaleSetDlg::HidePreviousValueRow()
{
    for (int id : { IDC_XY_YSCALE_BASE_LABEL, IDC_XY_YSCALE_BASE_TYPE, IDC_XY_YSCALE_BASE_COLOR })
        GetDlgItem(id)->ShowWindow(SW_HIDE);
    RECT box {};
    RECT window {};
    GetDlgItem(IDC_XY_YSCALE_BASE_TYPE)->GetWindowRect(&box);
    GetWindowRect(&window);
    MoveWindow(window.left, window.top, window.right - window.left, box.top + kShortenedMargin - window.top);
    CenterWindow();
}

void CXyYScaleSetDlg::DisableLineRows()
{
    for (int id : { IDC_XY_YSCALE_GRID_TO_ALL, IDC_XY_YSCALE_GRID_TYPE, IDC_XY_YSCALE_GRID_COLOR,
             IDC_XY_YSCALE_LINE_TYPE, IDC_XY_YSCALE_LINE_COLOR, IDC_XY_YSCALE_BASE_TYPE, IDC_XY_YSCALE_BASE_COLOR })
        Enable(id, false);
}

void CXyYScaleSetDlg::Enable(int id, bool enable)
{
    GetDlgItem(id)->EnableWindow(enable ? TRUE : FALSE);
}

void CXyYScaleSetDlg::ApplyDivisionsMode()
{
    UpdateData(TRUE);
    const bool fixed = m_divisions == kFixedDivisions;
    if (fixed)
        SetDlgItemText(IDC_XY_YSCALE_STEP,
            m_entry->ScaleWidth > 0 ? FormatText("%g", m_entry->ScaleWidth) : std::string(kDefaultStep));
    else
        SetDlgItemText(IDC_XY_YSCALE_STEP, "");
    Enable(IDC_XY_YSCALE_STEP, fixed);
}

void CXyYScaleSetDlg::ShowDefaultRange()
{
    const CConditionInfoAll* condition = YScaleSetDlgCondition();
    if (condition == nullptr || m_channel < 0)
        return;
    SetDlgItemText(IDC_XY_YSCALE_LOWER, FormatText("%.*f", m_decimals, condition->GetMin(m_channel)));
    SetDlgItemText(IDC_XY_YSCALE_UPPER, FormatText("%.*f", m_decimals, condition->GetMax(m_channel)));
}

BOOL CXyYScaleSetDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (HIWORD(wParam) != BN_CLICKED)
        return CDialog::OnCommand(wParam, lParam);
    switch (LOWORD(wParam)) {
    case IDC_XY_YSCALE_AUTO:
    case IDC_XY_YSCALE_FIXED:
        ApplyDivisionsMode();
        return TRUE;
    case IDC_XY_YSCALE_DEFAULT:
        ShowDefaultRange();
        return TRUE;
    case IDC_XY_YSCALE_LINE_COLOR:
        PickColor(m_lineColor, m_entry->LineColor);
        return TRUE;
    case IDC_XY_YSCALE_GRID_COLOR:
        PickColor(m_gridColor, m_entry->GlidColor);
        return TRUE;
    case IDC_XY_YSCALE_BASE_COLOR:
        PickColor(m_baseColor, m_entry->BaseColor);
        return TRUE;
    default:
        return CDialog::OnCommand(wParam, lParam);
    }
}

void CXyYScaleSetDlg::PickColor(HColorButton& button, COLORREF& field)
{
    CZmColorDialog dialog(field, 0, this);
    if (dialog.DoModal() != IDOK)
        return;
    field = dialog.GetColor();
    button.SetColor(field);
}

void CXyYScaleSetDlg::OnOK()
{
    if (!UpdateData(TRUE) || !StoreRange() || !StorePositions())
        return;
    const double step = YScaleSetDlgNumberIn(GetDlgItemText(IDC_XY_YSCALE_STEP));
    if (!CheckDivisions(step))
        return;
    StoreRest(step);
    EndDialog(IDOK);
}

bool CXyYScaleSetDlg::StoreRange()
{
    m_entry->YScaleMin = YScaleSetDlgNumberIn(GetDlgItemText(IDC_XY_YSCALE_LOWER));
    m_entry->YScaleMax = YScaleSetDlgNumberIn(GetDlgItemText(IDC_XY_YSCALE_UPPER));
    if (m_entry->YScaleMin != m_entry->YScaleMax)
        return true;
    Warn(IDC_XY_YSCALE_UPPER, "スケールの上下限の設定が正しくありません");
    return false;
}

bool CXyYScaleSetDlg::StorePositions()
{
    m_entry->YPosMax = std::max(IntegerIn(GetDlgItemText(IDC_XY_YSCALE_POS_UPPER)), 0);
    m_entry->YPosMin = std::max(IntegerIn(GetDlgItemText(IDC_XY_YSCALE_POS_LOWER)), 0);
    if ((m_entry->YPosMax == 0 && m_entry->YPosMin == 0) || m_entry->YPosMin < m_entry->YPosMax)
        return true;
    Warn(IDC_XY_YSCALE_POS_UPPER, "表示位置の設定が正しくありません");
    return false;
}

bool CXyYScaleSetDlg::CheckDivisions(double step)
{
    if (m_divisions != kFixedDivisions
        || DividesSpan(m_entry->YScaleMin, m_entry->YScaleMax, step, PrintedDecimals(step)))
        return true;
    Warn(IDC_XY_YSCALE_STEP, "任意目盛りは、割り切れる値を指定してください。");
    return false;
}

void CXyYScaleSetDlg::StoreRest(double step)
{
    const bool fixed = m_divisions == kFixedDivisions;
    m_entry->ScalePosition = IntegerIn(GetDlgItemText(IDC_XY_YSCALE_COLUMN));
    m_entry->ScaleNone = m_scaleNone;
    m_entry->ScaleAutoDiv = fixed ? 1 : 0;
    m_entry->ScaleWidth = fixed ? step : 0;
    m_entry->LinePattern = m_lineType.GetCurSel();
    m_entry->GlidFlag = m_gridType.GetCurSel();
    m_entry->BasePattern = (m_options & kPreviousValueOption) ? m_baseType.GetCurSel() : 0;
}

void CXyYScaleSetDlg::Warn(int focusId, const char* text)
{
    GotoDlgCtrl(GetDlgItem(focusId));
    ShowMessageBox(this, text, "警告", MB_OK | MB_ICONWARNING);
}
