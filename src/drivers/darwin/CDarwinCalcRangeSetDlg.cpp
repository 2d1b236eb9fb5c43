#include "drivers/darwin/CDarwinCalcRangeSetDlg.h"

#include "core/TextUtility.h"
#include "drivers/common/PageEditClamps.h"
#include "drivers/darwin/CDarwin.h"
#include "drivers/darwin/DarwinPageTemplates.h"
#include "win/controls/ControlMessages.h"
#include "win/kernel/WindowStyles.h"

#include <algorithm>

namespace {

using win::ControlKind;
using win::Units;

win::DialogTemplate CalcRangeTemplate()
{
    win::DialogTemplate page = DarwinPageTemplate(IDD_DARWIN_CALC_RANGE_SET, 246, 233);
    page.items = {
        { 0, ControlKind::GroupBox, "表示スケール", Units(5, 5, 115, 90) },
        { 0, ControlKind::Static, "最大値", Units(12, 22, 50, 8) },
        { IDC_DARWIN_CALC_MAX, ControlKind::Edit, "", Units(65, 20, 48, 13), ES_AUTOHSCROLL },
        { 0, ControlKind::Static, "最小値", Units(12, 39, 50, 8) },
        { IDC_DARWIN_CALC_MIN, ControlKind::Edit, "", Units(65, 37, 48, 13), ES_AUTOHSCROLL },
        { 0, ControlKind::Static, "小数点桁", Units(12, 56, 50, 8) },
        { IDC_DARWIN_CALC_DECIMALS, ControlKind::Edit, "", Units(65, 54, 18, 13), ES_AUTOHSCROLL },
        { 0, ControlKind::Static, "単位", Units(12, 73, 50, 8) },
        { IDC_DARWIN_CALC_UNIT, ControlKind::Edit, "", Units(65, 71, 48, 13), ES_AUTOHSCROLL },
        { IDC_DARWIN_PAGE_SEND, ControlKind::PushButton, "送信", Units(21, 211, 73, 15) },
        { IDC_DARWIN_PAGE_RECEIVE, ControlKind::PushButton, "受信", Units(141, 211, 73, 15) },
    };
    AddDarwinAlarmBlock(page, DarwinAlarmBlockPlace { 7, 100, 232, 105, 64, 36, 118, { 133, 148, 163, 178 } });
    return page;
}

} // namespace

CDarwinCalcRangeSetDlg::CDarwinCalcRangeSetDlg()
    : CDarwinChannelPage(CalcRangeTemplate(), false)
{
}

void CDarwinCalcRangeSetDlg::ShowPage()
{
    const int decimals = std::max(WorkInfo.RangeFlp, 0);
    SetNumber(IDC_DARWIN_CALC_MAX, WorkInfo.GetRangeMax(), decimals);
    SetNumber(IDC_DARWIN_CALC_MIN, WorkInfo.GetRangeMin(), decimals);
    SetDlgItemText(IDC_DARWIN_CALC_DECIMALS, FormatText("%d", decimals));
    SetDlgItemText(IDC_DARWIN_CALC_UNIT, WorkInfo.Unit);
    FillAlarmTypeLists(WorkInfo.DeltaFlag);
    ShowAlarmLevels();
    UpdateAlarmStates(true);
}

void CDarwinCalcRangeSetDlg::ClampLimit(int id)
{
    PageEditClamps::ClampSpanLimit(*this, id, IDC_DARWIN_CALC_DECIMALS);
}

// Within the span shown, whatever the kind.
void CDarwinCalcRangeSetDlg::ClampAlarmValue(int level)
{
    const double upper = NumberOf(IDC_DARWIN_CALC_MAX);
    const double lower = NumberOf(IDC_DARWIN_CALC_MIN);
    ClampNumber(IDC_DARWIN_ALARM_VALUE + level, lower, upper, IntegerOf(IDC_DARWIN_CALC_DECIMALS));
}

BOOL CDarwinCalcRangeSetDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam);
    if (HIWORD(wParam) == EN_KILLFOCUS) {
        switch (id) {
        case IDC_DARWIN_CALC_MAX:
        case IDC_DARWIN_CALC_MIN:
            ClampLimit(id);
            return TRUE;
        case IDC_DARWIN_CALC_DECIMALS:
            ClampDecimalsIn(IDC_DARWIN_CALC_DECIMALS);
            return TRUE;
        case IDC_DARWIN_CALC_UNIT:
            SetDlgItemText(id, CleanUnit(GetDlgItemText(id)));
            return TRUE;
        default:
            break;
        }
    }
    return CDarwinChannelPage::OnCommand(wParam, lParam);
}

bool CDarwinCalcRangeSetDlg::StoreSettings()
{
    if (!UpdateData(TRUE))
        return false;
    WorkInfo.Scale = 0;
    WorkInfo.RangeFlp = IntegerOf(IDC_DARWIN_CALC_DECIMALS);
    WorkInfo.SetRangeMin(NumberOf(IDC_DARWIN_CALC_MIN));
    WorkInfo.SetRangeMax(NumberOf(IDC_DARWIN_CALC_MAX));
    WorkInfo.Unit = CleanUnit(GetDlgItemText(IDC_DARWIN_CALC_UNIT));
    StoreAlarmLevels(false);
    Driver->SetRangeInfo(GetPageIndex(), WorkInfo);
    return true;
}
