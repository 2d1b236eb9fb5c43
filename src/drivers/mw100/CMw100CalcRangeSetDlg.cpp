#include "drivers/mw100/CMw100CalcRangeSetDlg.h"

#include "core/TextUtility.h"
#include "drivers/mw100/CMw100.h"

#include <algorithm>

namespace {

constexpr int kMostDecimals = 4;

void AddAlarmColumns(win::DialogTemplate& page, int top)
{
    constexpr DWORD kList = CBS_DROPDOWNLIST | WS_VSCROLL;
    page.items.push_back({ 0, win::ControlKind::GroupBox, "アラーム", win::Units(4, top, page.cx - 8, 92) });
    const char* const rows[] = { "タイプ", "設定値", "警報色", "出力リレー" };
    for (int row = 0; row < 4; ++row)
        page.items.push_back({ 0, win::ControlKind::Static, rows[row], win::Units(8, top + 22 + row * 16, 44, 10) });
    for (int level = 0; level < kMw100PageLevels; ++level) {
        const int x = 56 + level * 49;
        page.items.push_back(
            { 0, win::ControlKind::Static, FormatText("警報（%d）", level + 1), win::Units(x, top + 10, 46, 10) });
        page.items.push_back(
            { IDC_MW100_ALARM_TYPE + level, win::ControlKind::ComboBox, "", win::Units(x, top + 20, 46, 60), kList });
        page.items.push_back(
            { IDC_MW100_ALARM_VALUE + level, win::ControlKind::Edit, "", win::Units(x, top + 36, 46, 12) });
        page.items.push_back(
            { IDC_MW100_ALARM_COLOR + level, win::ControlKind::OwnerDrawButton, "", win::Units(x, top + 52, 46, 12) });
        page.items.push_back(
            { IDC_MW100_ALARM_RELAY + level, win::ControlKind::ComboBox, "", win::Units(x, top + 68, 46, 60), kList });
    }
}

win::DialogTemplate CalcTemplate()
{
    win::DialogTemplate page;
    page.id = IDD_MW100_CALC_PAGE;
    page.cx = 259;
    page.cy = 233;
    page.fontName = "ＭＳ ゴシック";
    page.items = {
        { 0, win::ControlKind::GroupBox, "表示スケール", win::Units(4, 4, 251, 76) },
        { 0, win::ControlKind::Static, "最大値", win::Units(12, 18, 50, 10) },
        { IDC_MW100_CALC_MAX, win::ControlKind::Edit, "", win::Units(70, 16, 70, 12) },
        { 0, win::ControlKind::Static, "最小値", win::Units(12, 32, 50, 10) },
        { IDC_MW100_CALC_MIN, win::ControlKind::Edit, "", win::Units(70, 30, 70, 12) },
        { 0, win::ControlKind::Static, "小数点桁", win::Units(12, 46, 50, 10) },
        { IDC_MW100_CALC_DECIMALS, win::ControlKind::Edit, "", win::Units(70, 44, 30, 12) },
        { 0, win::ControlKind::Static, "単位", win::Units(12, 60, 50, 10) },
        { IDC_MW100_CALC_UNIT, win::ControlKind::Edit, "", win::Units(70, 58, 70, 12) },
    };
    AddAlarmColumns(page, 86);
    page.items.push_back({ IDC_MW100_PAGE_SEND, win::ControlKind::PushButton, "送信", win::Units(143, 212, 50, 14) });
    page.items.push_back(
        { IDC_MW100_PAGE_RECEIVE, win::ControlKind::PushButton, "受信", win::Units(201, 212, 50, 14) });
    return page;
}

} // namespace

CMw100CalcRangeSetDlg::CMw100CalcRangeSetDlg()
    : CMw100ChannelPage(CalcTemplate())
{
}

BOOL CMw100CalcRangeSetDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam);
    if (HIWORD(wParam) != EN_KILLFOCUS)
        return CMw100ChannelPage::OnCommand(wParam, lParam);
    if (id == IDC_MW100_CALC_MAX || id == IDC_MW100_CALC_MIN)
        CheckLimit(id);
    else if (id == IDC_MW100_CALC_DECIMALS)
        CheckDecimals();
    else if (id >= IDC_MW100_ALARM_VALUE && id < IDC_MW100_ALARM_VALUE + kMw100PageLevels)
        CheckAlarmValue(id - IDC_MW100_ALARM_VALUE);
    else if (id == IDC_MW100_CALC_UNIT)
        SetDlgItemText(id, CleanUnit(GetDlgItemText(id)));
    else
        return CMw100ChannelPage::OnCommand(wParam, lParam);
    return TRUE;
}

void CMw100CalcRangeSetDlg::ShowRecord()
{
    const int decimals = WorkRecord.GetRangeDecimals();
    SetDlgItemText(IDC_MW100_CALC_MAX, FormatText("%.*f", decimals, WorkRecord.GetRangeMax()));
    SetDlgItemText(IDC_MW100_CALC_MIN, FormatText("%.*f", decimals, WorkRecord.GetRangeMin()));
    SetDlgItemText(IDC_MW100_CALC_DECIMALS, FormatText("%d", decimals));
    SetDlgItemText(IDC_MW100_CALC_UNIT, WorkRecord.Unit);
    FillAlarmKinds(WorkRecord);
    for (int level = 0; level < kMw100PageLevels; ++level) {
        SelectAlarmType(level);
        SetDlgItemText(IDC_MW100_ALARM_VALUE + level,
            FormatText("%.*f", WorkRecord.GetEffectiveDecimals(), WorkRecord.GetAlarmValue(level)));
        ColorButtons[level].SetColor(WorkRecord.AlarmColor[level]);
        SelectRelay(level, WorkRecord.AlarmRelayNo[level]);
        GetDlgItem(IDC_MW100_ALARM_TYPE + level)->EnableWindow(TRUE);
        UpdateAlarmRow(level);
    }
}

void CMw100CalcRangeSetDlg::CheckLimit(int id)
{
    const int decimals = IntegerOf(IDC_MW100_CALC_DECIMALS);
    const int shown = std::max(decimals, 0);
    SetDlgItemText(id, FormatText("%.*f", shown, FittingValue(NumberOf(id), shown)));
}

void CMw100CalcRangeSetDlg::CheckDecimals()
{
    int decimals = IntegerOf(IDC_MW100_CALC_DECIMALS);
    if (decimals < -1)
        decimals = 0;
    SetDlgItemText(IDC_MW100_CALC_DECIMALS, FormatText("%d", std::min(decimals, kMostDecimals)));
}

void CMw100CalcRangeSetDlg::CheckAlarmValue(int level)
{
    const int id = IDC_MW100_ALARM_VALUE + level;
    const int shown = std::max(IntegerOf(IDC_MW100_CALC_DECIMALS), 0);
    const double lower = NumberOf(IDC_MW100_CALC_MIN);
    const double upper = NumberOf(IDC_MW100_CALC_MAX);
    const double value = std::min(std::max(NumberOf(id), lower), upper);
    SetDlgItemText(id, FormatText("%.*f", shown, FittingValue(value, shown)));
}

bool CMw100CalcRangeSetDlg::StoreRecord()
{
    if (!UpdateData(TRUE))
        return false;
    WorkRecord.Scale = 0;
    WorkRecord.SetRangeDecimals(IntegerOf(IDC_MW100_CALC_DECIMALS));
    WorkRecord.SetRangeMin(NumberOf(IDC_MW100_CALC_MIN));
    WorkRecord.SetRangeMax(NumberOf(IDC_MW100_CALC_MAX));
    WorkRecord.Unit = CleanUnit(GetDlgItemText(IDC_MW100_CALC_UNIT));
    for (int level = 0; level < kMw100PageLevels; ++level) {
        WorkRecord.AlarmType[level] = SelectedAlarmType(level);
        WorkRecord.SetAlarmValue(level, NumberOf(IDC_MW100_ALARM_VALUE + level));
        WorkRecord.AlarmColor[level] = ColorButtons[level].GetColor();
        WorkRecord.AlarmRelayNo[level] = SelectedRelay(level);
    }
    Driver->SetRangeInfo(GetPageIndex(), WorkRecord);
    return true;
}
