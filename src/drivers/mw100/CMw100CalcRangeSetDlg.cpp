/*
 * Edits a computation channel as texts in controls and corrects each text when its control loses
 * focus. ShowRecord fills the controls from WorkRecord, and StoreRecord reads them back and passes
 * the record to the driver. The checks read other controls as they currently stand: the decimals
 * set how limits and alarm values are written, and the limits bound the alarm values. Each check
 * rewrites only its own control.
 */
#include "drivers/mw100/CMw100CalcRangeSetDlg.h"

#include "core/TextUtility.h"
#include "drivers/common/ChannelPageLayout.h"
#include "drivers/mw100/CMw100.h"

#include <algorithm>

namespace {

constexpr int kMostDecimals = 4;

} // namespace

CMw100CalcRangeSetDlg::CMw100CalcRangeSetDlg()
    : CMw100ChannelPage(ComputationPageTemplate(IDD_MW100_CALC_PAGE, 259, 56, 49, 46), false)
{
}

BOOL CMw100CalcRangeSetDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam);
    // Correcting only on loss of focus leaves half-typed numbers alone.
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
    ShowAlarmColumns();
}

void CMw100CalcRangeSetDlg::CheckLimit(int id)
{
    const int decimals = IntegerOf(IDC_MW100_CALC_DECIMALS);
    // The decimals may be -1, and printf treats a negative precision as missing and would print
    // six places.
    const int shown = std::max(decimals, 0);
    SetDlgItemText(id, FormatText("%.*f", shown, FittingValue(NumberOf(id), shown)));
}

void CMw100CalcRangeSetDlg::CheckDecimals()
{
    int decimals = IntegerOf(IDC_MW100_CALC_DECIMALS);
    // -1 is kept, anything lower becomes 0 and anything above 4 becomes 4, so -5 gives 0 and 7
    // gives 4.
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
    // Raised to the minimum first, then cut to the maximum: with a span of 0 to 100, 120 becomes
    // 100. If the minimum exceeds the maximum, the maximum wins.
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
    // Cleaned here as well, because storing does not depend on the unit control having lost focus.
    WorkRecord.Unit = CleanUnit(GetDlgItemText(IDC_MW100_CALC_UNIT));
    StoreAlarmColumns();
    Driver->SetRangeInfo(GetPageIndex(), WorkRecord);
    return true;
}
