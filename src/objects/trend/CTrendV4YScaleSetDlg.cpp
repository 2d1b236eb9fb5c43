/*
 * Edits how one trend channel is drawn: value range, position band, ticks, scale column, and the
 * lines for value, grid, previous value and threshold. The constructor copies the caller's record
 * into m_entry, and OnInitDialog shows that copy and disables or hides what the scale type, the
 * selection or the option bits rule out. Colours go into m_entry as soon as they are picked, the
 * other values only on OK. OnOK runs the Store methods in order and copies m_entry back to the
 * record when all checks pass, so a cancelled dialog leaves the record as it was.
 */
#include "objects/trend/CTrendV4YScaleSetDlg.h"

#include "core/CZmColorDialog.h"
#include "core/MessageBoxes.h"
#include "core/TextUtility.h"
#include "model/CConditionInfoAll.h"
#include "objects/trend/TrendConditionAccess.h"
#include "ui/controls/CScale.h"
#include "ui/frame/CDisplayObjectHost.h"
#include "win/controls/ControlMessages.h"
#include "win/dialogs/CDataExchange.h"
#include "win/kernel/DialogResults.h"
#include "win/kernel/WindowPositions.h"
#include "win/kernel/WindowStyles.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace {

// Build option bits: previous-value lines, threshold lines.
constexpr UINT kPreviousValueOption = 0x10;
// HideOptionalRows and StoreLines both test these bits, so a row that is hidden is also stored as
// 0.
constexpr UINT kThresholdOption = 0x20;
// Scale type whose band and column the dialog edits.
constexpr int kEngineeringScale = 1;
// A drop-down list allows no typed text, so the selection is an item index, which ShowLines and
// StoreLines use directly as the line code.
constexpr DWORD kLineCombo = CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS | WS_VSCROLL;

// The two radio buttons must stay together: WS_GROUP on the first and on the label after them
// bounds the group that DDX_Radio counts in. The labels of the optional rows have ids of their own
// so that HideOptionalRows can reach them.
win::DialogTemplate YScaleTemplate()
{
    using win::ControlKind;
    using win::Units;
    win::DialogTemplate dialog;
    dialog.id = IDD_TREND_YSCALE_SET;
    dialog.caption = "チャネル詳細設定";
    dialog.fontName = "ＭＳ Ｐゴシック";
    dialog.pointSize = 9;
    dialog.cx = 300;
    dialog.cy = 252;
    dialog.items = {
        { 0, ControlKind::Static, "チャネル名称", Units(7, 9, 44, 8) },
        { IDC_YSCALE_SET_CHANNEL, ControlKind::Edit, "", Units(54, 7, 239, 12), ES_AUTOHSCROLL | ES_READONLY },
        { 0, ControlKind::GroupBox, "表示範囲", Units(7, 24, 140, 50) },
        { 0, ControlKind::Static, "上端", Units(13, 38, 22, 8) },
        { IDC_YSCALE_SET_UPPER, ControlKind::Edit, "", Units(38, 36, 62, 12), ES_AUTOHSCROLL },
        { IDC_YSCALE_SET_UPPER_UNIT, ControlKind::Edit, "", Units(104, 36, 38, 12), ES_AUTOHSCROLL | ES_READONLY },
        { 0, ControlKind::Static, "下端", Units(13, 56, 22, 8) },
        { IDC_YSCALE_SET_LOWER, ControlKind::Edit, "", Units(38, 54, 62, 12), ES_AUTOHSCROLL },
        { IDC_YSCALE_SET_LOWER_UNIT, ControlKind::Edit, "", Units(104, 54, 38, 12), ES_AUTOHSCROLL | ES_READONLY },
        { 0, ControlKind::GroupBox, "表示位置", Units(153, 24, 140, 50) },
        { 0, ControlKind::Static, "上端", Units(159, 38, 22, 8) },
        { IDC_YSCALE_SET_POS_UPPER, ControlKind::Edit, "", Units(184, 36, 40, 12), ES_AUTOHSCROLL },
        { 0, ControlKind::Static, "%", Units(228, 38, 12, 8) },
        { 0, ControlKind::Static, "下端", Units(159, 56, 22, 8) },
        { IDC_YSCALE_SET_POS_LOWER, ControlKind::Edit, "", Units(184, 54, 40, 12), ES_AUTOHSCROLL },
        { 0, ControlKind::Static, "%", Units(228, 56, 12, 8) },
        { 0, ControlKind::Static, "目盛", Units(7, 82, 22, 8) },
        { IDC_YSCALE_SET_TICK_AUTO, ControlKind::RadioButton, "自動", Units(34, 81, 36, 10), WS_GROUP },
        { IDC_YSCALE_SET_TICK_FIXED, ControlKind::RadioButton, "任意", Units(74, 81, 36, 10) },
        { 0, ControlKind::Static, "刻み", Units(116, 82, 20, 8), WS_GROUP },
        { IDC_YSCALE_SET_STEP, ControlKind::Edit, "", Units(138, 80, 62, 12), ES_AUTOHSCROLL },
        { 0, ControlKind::Static, "表示列", Units(7, 100, 26, 8) },
        { IDC_YSCALE_SET_COLUMN, ControlKind::Edit, "", Units(34, 98, 30, 12), ES_AUTOHSCROLL },
        { 0, ControlKind::Static, "本目(左から)", Units(68, 100, 50, 8) },
        { IDC_YSCALE_SET_SCALE_NONE, ControlKind::CheckBox, "スケール非表示", Units(153, 99, 80, 10) },
        { 0, ControlKind::Static, "表示列を設定する場合、全ﾁｬﾈﾙ設定してください", Units(7, 114, 286, 8) },
        { IDC_YSCALE_SET_LINE_GROUP, ControlKind::GroupBox, "ライン設定", Units(7, 126, 286, 98) },
        { 0, ControlKind::Static, "測定値", Units(13, 141, 40, 8) },
        { IDC_YSCALE_SET_LINE_TYPE, ControlKind::ComboBox, "", Units(56, 139, 80, 100), kLineCombo },
        { IDC_YSCALE_SET_LINE_COLOR, ControlKind::OwnerDrawButton, "線  色", Units(140, 138, 50, 14) },
        { 0, ControlKind::Static, "グリッド", Units(13, 161, 40, 8) },
        { IDC_YSCALE_SET_GRID_TYPE, ControlKind::ComboBox, "", Units(56, 159, 80, 100), kLineCombo },
        { IDC_YSCALE_SET_GRID_COLOR, ControlKind::OwnerDrawButton, "線  色", Units(140, 158, 50, 14) },
        { IDC_YSCALE_SET_GRID_TO_ALL, ControlKind::CheckBox, "グリッドを全チャネルに設定", Units(196, 160, 94, 10) },
        { IDC_YSCALE_SET_BASE_LABEL, ControlKind::Static, "前回値", Units(13, 181, 40, 8) },
        { IDC_YSCALE_SET_BASE_TYPE, ControlKind::ComboBox, "", Units(56, 179, 80, 100), kLineCombo },
        { IDC_YSCALE_SET_BASE_COLOR, ControlKind::OwnerDrawButton, "線  色", Units(140, 178, 50, 14) },
        { IDC_YSCALE_SET_THR_LABEL, ControlKind::Static, "しきい値", Units(13, 201, 40, 8) },
        { IDC_YSCALE_SET_THR_TYPE, ControlKind::ComboBox, "", Units(56, 199, 80, 100), kLineCombo },
        { IDC_YSCALE_SET_THR_COLOR, ControlKind::OwnerDrawButton, "線  色", Units(140, 198, 50, 14) },
        { IDC_YSCALE_SET_THR_VALUE, ControlKind::Edit, "", Units(196, 199, 52, 12), ES_AUTOHSCROLL },
        { IDC_YSCALE_SET_THR_UNIT, ControlKind::Edit, "", Units(252, 199, 36, 12), ES_AUTOHSCROLL | ES_READONLY },
        { IDC_YSCALE_SET_DEFAULT, ControlKind::PushButton, "デフォルト", Units(7, 232, 52, 14) },
        { IDOK, ControlKind::PushButton, "OK", Units(183, 232, 52, 14), BS_DEFPUSHBUTTON },
        { IDCANCEL, ControlKind::PushButton, "キャンセル", Units(241, 232, 52, 14) },
    };
    return dialog;
}

// Text that does not start with a number reads as 0, so a range with no number in either edit has
// equal limits and is refused by StoreRange.
double NumberIn(const std::string& text)
{
    return std::atof(text.c_str());
}

int IntegerIn(const std::string& text)
{
    return std::atoi(text.c_str());
}

// The digits after the decimal point of the step as "%g" writes it.
int StepDecimals(double step)
{
    // A step of 0.25 is written "0.25" and gives 2; a step of 5 has no point and gives 0.
    const std::string text = FormatText("%g", step);
    const std::size_t point = text.find('.');
    if (point == std::string::npos)
        return 0;
    int digits = 0;
    for (std::size_t i = point + 1; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
        ++digits;
    return digits;
}

} // namespace

// The record must outlive the dialog, because OnOK writes through the pointer kept here. It must
// not be null either, as it is copied at once.
CTrendV4YScaleSetDlg::CTrendV4YScaleSetDlg(
    int channel, CTrendV4ScaleInfo* record, bool several, int scaleType, bool positionLocked, win::CWnd* parent)
    : CDialog(YScaleTemplate(), parent)
    , m_record(record)
    , m_entry(*record)
    , m_channel(channel)
    , m_several(several)
    , m_scaleType(scaleType)
    , m_positionLocked(positionLocked)
{
    const CConditionInfoAll* condition = trend_condition::CurrentCondition();
    const int count = condition != nullptr ? condition->GetChannelCount(0) : 0;
    // Without a condition the count is 0, so each channel becomes -1 and the else branch never
    // uses a null condition. With -1 the dialog shows neither name nor unit.
    if (m_channel < 0 || m_channel >= count)
        m_channel = -1;
    else
        m_decimals = condition->GetDecimals(m_channel);
}

// Attaches the line combos and colour buttons that ShowLines fills, and exchanges the check boxes
// and the tick mode. Range, position, step and column travel as text through the Store methods.
void CTrendV4YScaleSetDlg::DoDataExchange(win::CDataExchange* pDX)
{
    win::DDX_Control(pDX, IDC_YSCALE_SET_LINE_TYPE, m_lineType);
    win::DDX_Control(pDX, IDC_YSCALE_SET_GRID_TYPE, m_gridType);
    win::DDX_Control(pDX, IDC_YSCALE_SET_BASE_TYPE, m_baseType);
    win::DDX_Control(pDX, IDC_YSCALE_SET_THR_TYPE, m_thrType);
    win::DDX_Control(pDX, IDC_YSCALE_SET_LINE_COLOR, m_lineColor);
    win::DDX_Control(pDX, IDC_YSCALE_SET_GRID_COLOR, m_gridColor);
    win::DDX_Control(pDX, IDC_YSCALE_SET_BASE_COLOR, m_baseColor);
    win::DDX_Control(pDX, IDC_YSCALE_SET_THR_COLOR, m_thrColor);
    win::DDX_Check(pDX, IDC_YSCALE_SET_SCALE_NONE, m_scaleNone);
    win::DDX_Radio(pDX, IDC_YSCALE_SET_TICK_AUTO, m_tickMode);
    win::DDX_Check(pDX, IDC_YSCALE_SET_GRID_TO_ALL, m_gridToAll);
}

// At least one decimal is shown: a channel with 0 decimals shows 5 as "5.0".
int CTrendV4YScaleSetDlg::DisplayDecimals() const
{
    return m_decimals == 0 ? 1 : m_decimals;
}

BOOL CTrendV4YScaleSetDlg::OnInitDialog()
{
    const CDisplayObjectHost* host = GetDisplayObjectHost();
    m_options = host != nullptr ? host->GetOptionBits() : 0;
    // These members are set before the base OnInitDialog, which carries them to the controls; no
    // later call here does.
    m_scaleNone = m_entry.ScaleNone;
    m_tickMode = m_entry.ScaleAutoDiv == kFixedTicks ? kFixedTicks : kAutoTicks;
    // The tick for all channels starts off each time, whatever the record holds, so the grid is
    // shared only when the user asks for it in this session.
    m_gridToAll = 0;
    // A band of 0 to 0 stands for no setting and is shown as the full height, 0 to 100.
    if (m_entry.YPosMax == 0 && m_entry.YPosMin == 0) {
        m_entry.YPosMax = 100;
        m_entry.YPosMin = 0;
    }
    CDialog::OnInitDialog();
    ShowChannel();
    // Only this scale type has a band and a column of its own. For the other types the three edits
    // are disabled.
    if (m_scaleType == kEngineeringScale) {
        SetDlgItemText(IDC_YSCALE_SET_POS_UPPER, FormatText("%d", m_entry.YPosMax));
        SetDlgItemText(IDC_YSCALE_SET_POS_LOWER, FormatText("%d", m_entry.YPosMin));
        SetDlgItemText(
            IDC_YSCALE_SET_COLUMN, m_entry.ScalePosition > 0 ? FormatText("%d", m_entry.ScalePosition) : std::string());
    } else {
        for (int id : { IDC_YSCALE_SET_POS_UPPER, IDC_YSCALE_SET_POS_LOWER, IDC_YSCALE_SET_COLUMN }) {
            SetDlgItemText(id, "");
            Enable(id, false);
        }
    }
    SetDlgItemText(IDC_YSCALE_SET_STEP, m_tickMode == kFixedTicks ? FormatText("%g", m_entry.ScaleWidth) : "");
    ShowLines();
    // These calls only hide and disable, so they do not undo the disabling above. ApplyTickMode
    // comes last because it proposes a step from the range ShowChannel has written.
    HideOptionalRows();
    LockControls();
    ApplyTickMode();
    return TRUE;
}

void CTrendV4YScaleSetDlg::ShowChannel()
{
    const CConditionInfoAll* condition = trend_condition::CurrentCondition();
    std::string name;
    std::string unit;
    if (m_channel >= 0 && condition != nullptr) {
        name = FormatText(
            "%s:%s", condition->GetChannelLabel(m_channel).c_str(), condition->GetTitle(m_channel).c_str());
        unit = condition->GetDispUnit(m_channel);
    }
    SetDlgItemText(IDC_YSCALE_SET_CHANNEL, name);
    // StoreRange reads these texts back on OK, so the limits keep only the decimals shown here.
    SetDlgItemText(IDC_YSCALE_SET_LOWER, FormatText("%.*f", DisplayDecimals(), m_entry.YScaleMin));
    SetDlgItemText(IDC_YSCALE_SET_UPPER, FormatText("%.*f", DisplayDecimals(), m_entry.YScaleMax));
    for (int id : { IDC_YSCALE_SET_UPPER_UNIT, IDC_YSCALE_SET_LOWER_UNIT, IDC_YSCALE_SET_THR_UNIT })
        SetDlgItemText(id, unit);
}

// The table holds references to the combo members, so the loop works on the real controls. Each
// code is used as the item index, which requires FillItems to run before SetCurSel.
void CTrendV4YScaleSetDlg::ShowLines()
{
    const struct {
        HLinePatternCb& combo;
        int code;
    } combos[] = { { m_lineType, m_entry.LinePattern }, { m_gridType, m_entry.GlidFlag },
        { m_baseType, m_entry.BasePattern }, { m_thrType, m_entry.ThrPattern } };
    for (const auto& line : combos) {
        // Emptied first, so that filling cannot add the items twice.
        line.combo.ResetContent();
        line.combo.FillItems();
        line.combo.SetCurSel(line.code);
    }
    m_lineColor.SetColor(m_entry.LineColor);
    m_gridColor.SetColor(m_entry.GlidColor);
    m_baseColor.SetColor(m_entry.BaseColor);
    m_thrColor.SetColor(m_entry.ThrColor);
    SetDlgItemText(IDC_YSCALE_SET_THR_VALUE, FormatText("%g", m_entry.ThrValue));
}

// Without both rows the dialog keeps its size and is centred.
void CTrendV4YScaleSetDlg::HideOptionalRows()
{
    // With only bit 0x10 set, the previous-value row stays, the threshold row goes, and the dialog
    // is not centred.
    if (!(m_options & kPreviousValueOption)) {
        for (int id : { IDC_YSCALE_SET_BASE_LABEL, IDC_YSCALE_SET_BASE_TYPE, IDC_YSCALE_SET_BASE_COLOR })
            GetDlgItem(id)->ShowWindow(SW_HIDE);
    }
    if (!(m_options & kThresholdOption)) {
        for (int id : { IDC_YSCALE_SET_THR_LABEL, IDC_YSCALE_SET_THR_TYPE, IDC_YSCALE_SET_THR_COLOR,
                 IDC_YSCALE_SET_THR_VALUE, IDC_YSCALE_SET_THR_UNIT })
            GetDlgItem(id)->ShowWindow(SW_HIDE);
    }
    if (!(m_options & (kPreviousValueOption | kThresholdOption)))
        CenterWindow();
}

// With several rows selected, only the values the caller copies to all of them stay editable:
// range, position, column, visibility and ticks. The grid and line settings belong to a single
// entry, so they are locked.
void CTrendV4YScaleSetDlg::LockControls()
{
    if (m_several) {
        for (int id :
            { IDC_YSCALE_SET_GRID_TO_ALL, IDC_YSCALE_SET_GRID_TYPE, IDC_YSCALE_SET_GRID_COLOR, IDC_YSCALE_SET_LINE_TYPE,
                IDC_YSCALE_SET_LINE_COLOR, IDC_YSCALE_SET_BASE_TYPE, IDC_YSCALE_SET_BASE_COLOR, IDC_YSCALE_SET_THR_TYPE,
                IDC_YSCALE_SET_THR_COLOR, IDC_YSCALE_SET_THR_VALUE, IDC_YSCALE_SET_THR_UNIT })
            Enable(id, false);
    }
    if (m_positionLocked) {
        for (int id : { IDC_YSCALE_SET_COLUMN, IDC_YSCALE_SET_POS_LOWER, IDC_YSCALE_SET_POS_UPPER })
            Enable(id, false);
    }
}

void CTrendV4YScaleSetDlg::Enable(int id, bool enable)
{
    GetDlgItem(id)->EnableWindow(enable ? TRUE : FALSE);
}

// A fixed step without one of its own proposes the step of ten divisions of
// the range typed now.
void CTrendV4YScaleSetDlg::ApplyTickMode()
{
    // The button is asked directly, because m_tickMode is refreshed only by UpdateData and still
    // holds the old mode during a click.
    const bool fixed = IsDlgButtonChecked(IDC_YSCALE_SET_TICK_FIXED) == BST_CHECKED;
    Enable(IDC_YSCALE_SET_STEP, fixed);
    if (!fixed) {
        SetDlgItemText(IDC_YSCALE_SET_STEP, "");
        return;
    }
    // The entry's own step wins. A step typed but not yet stored is lost when the user switches to
    // automatic and back.
    double step = m_entry.ScaleWidth;
    if (!(step > 0)) {
        // Local copies, so whatever CalcScaleDivisions does to the limits through its pointers
        // does not reach the edits.
        double lower = NumberIn(GetDlgItemText(IDC_YSCALE_SET_LOWER));
        double upper = NumberIn(GetDlgItemText(IDC_YSCALE_SET_UPPER));
        step = 0;
        CalcScaleDivisions(&lower, &upper, &step, kProposedDivisions);
    }
    SetDlgItemText(IDC_YSCALE_SET_STEP, FormatText("%g", step));
}

// Puts the channel's own minimum and maximum into the range edits. Nothing is stored until OK, and
// the step stays as it is.
void CTrendV4YScaleSetDlg::ShowDefaultRange()
{
    const CConditionInfoAll* condition = trend_condition::CurrentCondition();
    if (condition == nullptr)
        return;
    SetDlgItemText(IDC_YSCALE_SET_LOWER, FormatText("%.*f", DisplayDecimals(), condition->GetMin(m_channel)));
    SetDlgItemText(IDC_YSCALE_SET_UPPER, FormatText("%.*f", DisplayDecimals(), condition->GetMax(m_channel)));
}

BOOL CTrendV4YScaleSetDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // Only clicks are handled here; other notifications, and clicks on other ids such as OK, go to
    // the base class.
    if (HIWORD(wParam) != BN_CLICKED)
        return CDialog::OnCommand(wParam, lParam);
    switch (LOWORD(wParam)) {
    case IDC_YSCALE_SET_TICK_AUTO:
    case IDC_YSCALE_SET_TICK_FIXED:
        ApplyTickMode();
        return TRUE;
    case IDC_YSCALE_SET_DEFAULT:
        ShowDefaultRange();
        return TRUE;
    case IDC_YSCALE_SET_LINE_COLOR:
        PickColor(m_lineColor, m_entry.LineColor);
        return TRUE;
    case IDC_YSCALE_SET_GRID_COLOR:
        PickColor(m_gridColor, m_entry.GlidColor);
        return TRUE;
    case IDC_YSCALE_SET_BASE_COLOR:
        PickColor(m_baseColor, m_entry.BaseColor);
        return TRUE;
    case IDC_YSCALE_SET_THR_COLOR:
        PickColor(m_thrColor, m_entry.ThrColor);
        return TRUE;
    default:
        return CDialog::OnCommand(wParam, lParam);
    }
}

// The field is a member of m_entry, so a picked colour reaches the record only through OnOK.
// Cancelling the colour dialog changes neither the field nor the button.
void CTrendV4YScaleSetDlg::PickColor(HColorButton& button, COLORREF& field)
{
    CZmColorDialog dialog(field, 0, this);
    if (dialog.DoModal() != IDOK)
        return;
    field = dialog.GetColor();
    button.SetColor(field);
}

// UpdateData must come first, since StoreTicks uses the exchanged tick mode, and StoreRange must
// precede StoreTicks, which divides the new span. The chain stops at the first refusal, so at most
// one warning appears, and the record is untouched until all have passed.
void CTrendV4YScaleSetDlg::OnOK()
{
    if (!UpdateData(TRUE) || !StoreRange() || !StorePositions() || !StoreTicks())
        return;
    StoreLines();
    *m_record = m_entry;
    EndDialog(IDOK);
}

// Only equal limits are refused. An upper limit below the lower one is accepted, and StoreTicks
// allows for it by using the absolute span.
bool CTrendV4YScaleSetDlg::StoreRange()
{
    m_entry.YScaleMin = NumberIn(GetDlgItemText(IDC_YSCALE_SET_LOWER));
    m_entry.YScaleMax = NumberIn(GetDlgItemText(IDC_YSCALE_SET_UPPER));
    if (m_entry.YScaleMin != m_entry.YScaleMax)
        return true;
    Warn(IDC_YSCALE_SET_UPPER, "スケールの上下限の設定が正しくありません");
    return false;
}

// Negative percentages become 0 before the check. The pair 0 and 0 passes as no setting, and
// otherwise the lower end must lie below the upper: 20 to 80 passes, 50 to 50 does not.
bool CTrendV4YScaleSetDlg::StorePositions()
{
    m_entry.YPosMax = std::max(IntegerIn(GetDlgItemText(IDC_YSCALE_SET_POS_UPPER)), 0);
    m_entry.YPosMin = std::max(IntegerIn(GetDlgItemText(IDC_YSCALE_SET_POS_LOWER)), 0);
    if ((m_entry.YPosMax == 0 && m_entry.YPosMin == 0) || m_entry.YPosMin < m_entry.YPosMax)
        return true;
    Warn(IDC_YSCALE_SET_POS_UPPER, "表示位置の設定が正しくありません");
    return false;
}

// The step must divide the span exactly, compared in whole units of its
// last decimal; a step of 0 leaves no remainder that is 0.
bool CTrendV4YScaleSetDlg::StoreTicks()
{
    const double step = NumberIn(GetDlgItemText(IDC_YSCALE_SET_STEP));
    const bool fixed = m_tickMode == kFixedTicks;
    if (fixed) {
        // For a range of 0 to 10, a step of 0.25 gives scale 100 and 1000 mod 25 = 0, which is
        // accepted. A step of 0.3 gives scale 10 and 100 mod 3 = 1, which is refused. A step of 0
        // makes fmod return NaN, which differs from 0 and is refused too.
        const double scale = std::pow(10.0, StepDecimals(step));
        const double remainder = std::fmod(std::fabs(m_entry.YScaleMax - m_entry.YScaleMin) * scale, step * scale);
        if (remainder != 0) {
            Warn(IDC_YSCALE_SET_STEP, "任意目盛りは、割り切れる値を指定してください。");
            return false;
        }
    }
    m_entry.ScalePosition = IntegerIn(GetDlgItemText(IDC_YSCALE_SET_COLUMN));
    m_entry.ScaleNone = m_scaleNone;
    m_entry.ScaleAutoDiv = fixed ? 1 : 0;
    // Automatic ticks store 0, which makes ApplyTickMode propose a step the next time fixed ticks
    // are chosen.
    m_entry.ScaleWidth = fixed ? step : 0;
    return true;
}

// Cannot fail, so it runs after all the checks. The colours are missing here because PickColor has
// already put them into m_entry.
void CTrendV4YScaleSetDlg::StoreLines()
{
    m_entry.LinePattern = m_lineType.GetCurSel();
    m_entry.GlidFlag = m_gridType.GetCurSel();
    // CTrendV4SetDlg::EditScales reads this flag after the dialog to decide whether the grid goes
    // to all entries.
    m_entry.GridToAll = m_gridToAll;
    m_entry.BasePattern = (m_options & kPreviousValueOption) ? m_baseType.GetCurSel() : 0;
    const bool thresholds = (m_options & kThresholdOption) != 0;
    m_entry.ThrPattern = thresholds ? m_thrType.GetCurSel() : 0;
    m_entry.ThrValue = thresholds ? NumberIn(GetDlgItemText(IDC_YSCALE_SET_THR_VALUE)) : 0;
}

// Focus first, then the message, so the user returns to the refused edit. Unlike a check it
// returns nothing, and the callers return false themselves.
void CTrendV4YScaleSetDlg::Warn(int focusId, const char* text)
{
    GotoDlgCtrl(GetDlgItem(focusId));
    ShowMessageBox(this, text, "警告", MB_OK | MB_ICONWARNING);
}
