#include "drivers/smartdac/CSmartDaqCalcRangeSetDlg.h"

#include "core/TextUtility.h"
#include "drivers/common/ChannelPageLayout.h"
#include "drivers/smartdac/CSmartDaq.h"
#include "win/controls/CComboBox.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kLargestLimit = 99999999.0;
constexpr int kMostDecimals = 5;

} // namespace

CSmartDaqCalcRangeSetDlg::CSmartDaqCalcRangeSetDlg()
    : CSmartDacChannelPage(ComputationPageTemplate(IDD_SMARTDAQ_CALC_PAGE, 246, 54, 46, 44), true)
{
}

BOOL CSmartDaqCalcRangeSetDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam);
    const int code = HIWORD(wParam);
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
    ShowAlarmColumns();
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
    StoreAlarmColumns();
    Driver->SetRangeInfo(GetPageIndex(), WorkRecord);
    return true;
}
