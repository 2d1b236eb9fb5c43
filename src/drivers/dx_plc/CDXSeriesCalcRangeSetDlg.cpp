#include "drivers/dx_plc/CDXSeriesCalcRangeSetDlg.h"

#include "core/TextUtility.h"
#include "drivers/common/ChannelPageLayout.h"
#include "drivers/common/PageEditClamps.h"
#include "drivers/dx_plc/CDXSeries.h"
#include "win/controls/ControlMessages.h"

#include <algorithm>

CDXSeriesCalcRangeSetDlg::CDXSeriesCalcRangeSetDlg()
    : CDXSeriesChannelPage(ComputationPageTemplate(IDD_DX_CALC_RANGE_SET, 246, 54, 46, 44))
{
}

void CDXSeriesCalcRangeSetDlg::ShowPage()
{
    const int decimals = std::max(WorkInfo.RangeFlp, 0);
    PageEditClamps::SetNumber(*this, IDC_CHANNEL_CALC_MAX, WorkInfo.GetRangeMax(), decimals);
    PageEditClamps::SetNumber(*this, IDC_CHANNEL_CALC_MIN, WorkInfo.GetRangeMin(), decimals);
    SetDlgItemText(IDC_CHANNEL_CALC_DECIMALS, FormatText("%d", decimals));
    SetDlgItemText(IDC_CHANNEL_CALC_UNIT, WorkInfo.Unit);
    ShowAlarmLevels();
}

// Within the span as it stands, whatever the kind.
void CDXSeriesCalcRangeSetDlg::ClampAlarmValue(int level)
{
    PageEditClamps::ClampNumber(*this, IDC_CHANNEL_ALARM_VALUE + level, NumberOf(IDC_CHANNEL_CALC_MIN),
        NumberOf(IDC_CHANNEL_CALC_MAX), IntegerOf(IDC_CHANNEL_CALC_DECIMALS));
}

BOOL CDXSeriesCalcRangeSetDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam);
    if (HIWORD(wParam) == EN_KILLFOCUS) {
        switch (id) {
        case IDC_CHANNEL_CALC_MAX:
        case IDC_CHANNEL_CALC_MIN:
            PageEditClamps::ClampSpanLimit(*this, id, IDC_CHANNEL_CALC_DECIMALS);
            return TRUE;
        case IDC_CHANNEL_CALC_DECIMALS:
            PageEditClamps::ClampDecimals(*this, id);
            return TRUE;
        case IDC_CHANNEL_CALC_UNIT:
            SetDlgItemText(id, CleanUnit(GetDlgItemText(id)));
            return TRUE;
        default:
            if (id >= IDC_CHANNEL_ALARM_VALUE && id < IDC_CHANNEL_ALARM_VALUE + kChannelPageLevels) {
                ClampAlarmValue(id - IDC_CHANNEL_ALARM_VALUE);
                return TRUE;
            }
            break;
        }
    }
    return CDXSeriesChannelPage::OnCommand(wParam, lParam);
}

// Mode, range, scale, difference, filter and delay stay as the record held them.
bool CDXSeriesCalcRangeSetDlg::StoreSettings()
{
    UpdateData(TRUE);
    WorkInfo.Scale = 0;
    WorkInfo.RangeFlp = IntegerOf(IDC_CHANNEL_CALC_DECIMALS);
    WorkInfo.SetRangeMin(NumberOf(IDC_CHANNEL_CALC_MIN));
    WorkInfo.SetRangeMax(NumberOf(IDC_CHANNEL_CALC_MAX));
    WorkInfo.Unit = CleanUnit(GetDlgItemText(IDC_CHANNEL_CALC_UNIT));
    StoreAlarmColumns();
    Driver->SetRangeInfo(GetPageIndex(), WorkInfo);
    return true;
}
