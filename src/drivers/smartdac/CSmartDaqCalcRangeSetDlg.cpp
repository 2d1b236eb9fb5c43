#include "drivers/smartdac/CSmartDaqCalcRangeSetDlg.h"

#include "core/TextUtility.h"
#include "drivers/smartdac/CSmartDaq.h"
#include "win/controls/CComboBox.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kLargestLimit = 99999999.0;
constexpr int kMostDecimals = 5;

void AddAlarmColumns(win::DialogTemplate& page, int top)
{
    constexpr DWORD kList = CBS_DROPDOWNLIST | WS_VSCROLL;
    page.items.push_back({ 0, win::ControlKind::GroupBox, "アラーム", win::Units(4, top, page.cx - 8, 92) });
    const char* const rows[] = { "タイプ", "設定値", "警報色", "出力リレー" };
    for (int row = 0; row < 4; ++row)
        page.items.push_back({ 0, win::ControlKind::Static, rows[row], win::Units(8, top + 22 + row * 16, 44, 10) });
    for (int level = 0; level < kSmartDacPageLevels; ++level) {
        const int x = 54 + level * 46;
        page.items.push_back(
            { 0, win::ControlKind::Static, FormatText("警報（%d）", level + 1), win::Units(x, top + 10, 44, 10) });
        page.items.push_back({ IDC_SMARTDAQ_ALARM_TYPE + level, win::ControlKind::ComboBox, "",
            win::Units(x, top + 20, 44, 60), kList });
        page.items.push_back(
            { IDC_SMARTDAQ_ALARM_VALUE + level, win::ControlKind::Edit, "", win::Units(x, top + 36, 44, 12) });
        page.items.push_back({ IDC_SMARTDAQ_ALARM_COLOR + level, win::ControlKind::OwnerDrawButton, "",
            win::Units(x, top + 52, 44, 12) });
        page.items.push_back({ IDC_SMARTDAQ_ALARM_RELAY + level, win::ControlKind::ComboBox, "",
            win::Units(x, top + 68, 44, 60), kList });
    }
}

win::DialogTemplate CalcTemplate()
{
    win::DialogTemplate page;
    page.id = IDD_SMARTDAQ_CALC_PAGE;
    page.cx = 246;
    page.cy = 233;
    page.fontName = "ＭＳ ゴシック";
    page.items = {
        { 0, win::ControlKind::GroupBox, "表示スケール", win::Units(4, 4, 238, 76) },
        { 0, win::ControlKind::Static, "最大値", win::Units(12, 18, 50, 10) },
        { IDC_SMARTDAQ_CALC_MAX, win::ControlKind::Edit, "", win::Units(70, 16, 70, 12) },
        { 0, win::ControlKind::Static, "最小値", win::Units(12, 32, 50, 10) },
        { IDC_SMARTDAQ_CALC_MIN, win::ControlKind::Edit, "", win::Units(70, 30, 70, 12) },
        { 0, win::ControlKind::Static, "小数点桁", win::Units(12, 46, 50, 10) },
        { IDC_SMARTDAQ_CALC_DECIMALS, win::ControlKind::Edit, "", win::Units(70, 44, 30, 12) },
        { 0, win::ControlKind::Static, "単位", win::Units(12, 60, 50, 10) },
        { IDC_SMARTDAQ_CALC_UNIT, win::ControlKind::Edit, "", win::Units(70, 58, 70, 12) },
    };
    AddAlarmColumns(page, 86);
    page.items.push_back(
        { IDC_SMARTDAQ_PAGE_SEND, win::ControlKind::PushButton, "送信", win::Units(130, 212, 50, 14) });
    page.items.push_back(
        { IDC_SMARTDAQ_PAGE_RECEIVE, win::ControlKind::PushButton, "受信", win::Units(188, 212, 50, 14) });
    return page;
}

} // namespace

CSmartDaqCalcRangeSetDlg::CSmartDaqCalcRangeSetDlg()
    : CSmartDacChannelPage(CalcTemplate(), true)
{
}

BOOL CSmartDaqCalcRangeSetDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam);
    const int code = HIWORD(wParam);
    const int level = id - IDC_SMARTDAQ_ALARM_TYPE;
    if (code == CBN_SELCHANGE && level >= 0 && level < kSmartDacPageLevels) {
        UpdateLevelState(level, false);
        return TRUE;
    }
    if (code == BN_CLICKED && id >= IDC_SMARTDAQ_ALARM_COLOR && id < IDC_SMARTDAQ_ALARM_COLOR + kSmartDacPageLevels) {
        ChooseColor(id - IDC_SMARTDAQ_ALARM_COLOR);
        return TRUE;
    }
    if (code == EN_KILLFOCUS) {
        if (id == IDC_SMARTDAQ_CALC_MAX || id == IDC_SMARTDAQ_CALC_MIN)
            CheckLimit(id);
        else if (id == IDC_SMARTDAQ_CALC_DECIMALS)
            CheckDecimals();
        else if (id >= IDC_SMARTDAQ_ALARM_VALUE && id < IDC_SMARTDAQ_ALARM_VALUE + kSmartDacPageLevels)
            CheckAlarmValue(id - IDC_SMARTDAQ_ALARM_VALUE);
        else if (id == IDC_SMARTDAQ_CALC_UNIT)
            SetDlgItemText(id, CleanUnit(GetDlgItemText(id)));
        else
            return CSmartDacChannelPage::OnCommand(wParam, lParam);
        return TRUE;
    }
    return CSmartDacChannelPage::OnCommand(wParam, lParam);
}

void CSmartDaqCalcRangeSetDlg::LoadControls()
{
    const int decimals = WorkRecord.GetRangeDecimals();
    SetDlgItemText(IDC_SMARTDAQ_CALC_MAX, FormatText("%.*f", decimals, WorkRecord.GetRangeMax()));
    SetDlgItemText(IDC_SMARTDAQ_CALC_MIN, FormatText("%.*f", decimals, WorkRecord.GetRangeMin()));
    SetDlgItemText(IDC_SMARTDAQ_CALC_DECIMALS, FormatText("%d", decimals));
    SetDlgItemText(IDC_SMARTDAQ_CALC_UNIT, WorkRecord.Unit);
    FillAlarmTypes();
    for (int level = 0; level < kSmartDacPageLevels; ++level) {
        SelectAlarmType(level);
        SetDlgItemText(IDC_SMARTDAQ_ALARM_VALUE + level,
            FormatText("%.*f", WorkRecord.GetEffectiveDecimals(), WorkRecord.GetAlarmValue(level)));
        ColorButtons[level].SetColor(WorkRecord.AlarmColor[level]);
        SelectRelay(level, WorkRecord.AlarmRelayNo[level]);
        GetDlgItem(IDC_SMARTDAQ_ALARM_TYPE + level)->EnableWindow(TRUE);
        UpdateLevelState(level, false);
    }
}

void CSmartDaqCalcRangeSetDlg::CheckLimit(int id)
{
    const int decimals = IntegerOf(IDC_SMARTDAQ_CALC_DECIMALS);
    const double value = NumberOf(id);
    if (std::fabs(value) > kLargestLimit) {
        SetDlgItemText(id, FormatText("%.0f", std::copysign(kLargestLimit, value)));
        SetDlgItemText(IDC_SMARTDAQ_CALC_DECIMALS, "0");
        return;
    }
    SetDlgItemText(id, FormatText("%.*f", std::max(decimals, 0), value));
    SetDlgItemText(IDC_SMARTDAQ_CALC_DECIMALS, FormatText("%d", decimals));
}

int CSmartDaqCalcRangeSetDlg::CheckDecimals()
{
    int decimals = IntegerOf(IDC_SMARTDAQ_CALC_DECIMALS);
    if (decimals < -1)
        decimals = 0;
    decimals = std::min(decimals, kMostDecimals);
    SetDlgItemText(IDC_SMARTDAQ_CALC_DECIMALS, FormatText("%d", decimals));
    return decimals;
}

void CSmartDaqCalcRangeSetDlg::CheckAlarmValue(int level)
{
    const int id = IDC_SMARTDAQ_ALARM_VALUE + level;
    const int decimals = IntegerOf(IDC_SMARTDAQ_CALC_DECIMALS);
    const double lower = NumberOf(IDC_SMARTDAQ_CALC_MIN);
    const double upper = NumberOf(IDC_SMARTDAQ_CALC_MAX);
    const double value = std::min(std::max(NumberOf(id), lower), upper);
    SetDlgItemText(id, FormatText("%.*f", std::max(decimals, 0), value));
}

bool CSmartDaqCalcRangeSetDlg::StoreSettings()
{
    if (!UpdateData(TRUE))
        return false;
    WorkRecord.Scale = 0;
    WorkRecord.SetRangeDecimals(IntegerOf(IDC_SMARTDAQ_CALC_DECIMALS));
    WorkRecord.SetRangeMin(NumberOf(IDC_SMARTDAQ_CALC_MIN));
    WorkRecord.SetRangeMax(NumberOf(IDC_SMARTDAQ_CALC_MAX));
    WorkRecord.Unit = CleanUnit(GetDlgItemText(IDC_SMARTDAQ_CALC_UNIT));
    for (int level = 0; level < kSmartDacPageLevels; ++level) {
        WorkRecord.AlarmType[level] = SelectedAlarmType(level);
        WorkRecord.SetAlarmValue(level, NumberOf(IDC_SMARTDAQ_ALARM_VALUE + level));
        WorkRecord.AlarmColor[level] = ColorButtons[level].GetColor();
        const int relay = Combo(IDC_SMARTDAQ_ALARM_RELAY + level).GetCurSel();
        WorkRecord.AlarmRelayNo[level] = relay > 0 ? SelectedText(IDC_SMARTDAQ_ALARM_RELAY + level) : std::string();
    }
    Driver->SetRangeInfo(GetPageIndex(), WorkRecord);
    return true;
}
