#include "drivers/smartdac/CSmartDaqDoRangeSetDlg.h"

#include "core/TextUtility.h"
#include "drivers/smartdac/CSmartDaq.h"
#include "win/controls/CComboBox.h"

namespace {

win::DialogTemplate DoTemplate()
{
    constexpr DWORD kList = CBS_DROPDOWNLIST | WS_VSCROLL;
    win::DialogTemplate page;
    page.id = IDD_SMARTDAQ_DO_PAGE;
    page.cx = 260;
    page.cy = 236;
    page.fontName = "ＭＳ ゴシック";
    page.items = {
        { 0, win::ControlKind::Static, "出力種類", win::Units(10, 10, 70, 10) },
        { IDC_SMARTDAQ_DO_OUTPUT, win::ControlKind::ComboBox, "", win::Units(90, 8, 80, 60), kList },
        { 0, win::ControlKind::Static, "上限値", win::Units(10, 30, 70, 10) },
        { IDC_SMARTDAQ_DO_UPPER, win::ControlKind::Edit, "", win::Units(90, 28, 60, 12) },
        { 0, win::ControlKind::Static, "下限値", win::Units(10, 48, 70, 10) },
        { IDC_SMARTDAQ_DO_LOWER, win::ControlKind::Edit, "", win::Units(90, 46, 60, 12) },
        { 0, win::ControlKind::Static, "単　位", win::Units(10, 66, 70, 10) },
        { IDC_SMARTDAQ_DO_UNIT, win::ControlKind::Edit, "", win::Units(90, 64, 60, 12) },
        { 0, win::ControlKind::Static, "励磁/非励磁", win::Units(10, 86, 70, 10) },
        { IDC_SMARTDAQ_DO_ENERGISE, win::ControlKind::ComboBox, "", win::Units(90, 84, 80, 60), kList },
        { 0, win::ControlKind::Static, "動作", win::Units(10, 106, 70, 10) },
        { IDC_SMARTDAQ_DO_ACTION, win::ControlKind::ComboBox, "", win::Units(90, 104, 80, 60), kList },
        { 0, win::ControlKind::Static, "保持/非保持", win::Units(10, 126, 70, 10) },
        { IDC_SMARTDAQ_DO_HOLD, win::ControlKind::ComboBox, "", win::Units(90, 124, 80, 60), kList },
        { 0, win::ControlKind::Static, "ACK時の動作", win::Units(10, 146, 70, 10) },
        { IDC_SMARTDAQ_DO_ACK, win::ControlKind::ComboBox, "", win::Units(90, 144, 80, 60), kList },
        { IDC_SMARTDAQ_PAGE_SEND, win::ControlKind::PushButton, "送信", win::Units(140, 210, 50, 14) },
        { IDC_SMARTDAQ_PAGE_RECEIVE, win::ControlKind::PushButton, "受信", win::Units(200, 210, 50, 14) },
    };
    return page;
}

} // namespace

CSmartDaqDoRangeSetDlg::CSmartDaqDoRangeSetDlg()
    : CSmartDacChannelPage(DoTemplate(), false)
{
}

BOOL CSmartDaqDoRangeSetDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam);
    if (HIWORD(wParam) == CBN_SELCHANGE && id == IDC_SMARTDAQ_DO_ACTION) {
        OnActionChanged();
        return TRUE;
    }
    if (HIWORD(wParam) == EN_KILLFOCUS && (id == IDC_SMARTDAQ_DO_UPPER || id == IDC_SMARTDAQ_DO_LOWER)) {
        LimitToBit(id);
        return TRUE;
    }
    return CSmartDacChannelPage::OnCommand(wParam, lParam);
}

void CSmartDaqDoRangeSetDlg::LoadControls()
{
    WorkRecord.Mode = "DO";
    FillAndSelect(IDC_SMARTDAQ_DO_OUTPUT, { "Alarm", "Manual" }, WorkRecord.Range);
    FillAndSelect(IDC_SMARTDAQ_DO_ENERGISE, { "励磁", "非励磁" }, WorkRecord.DOP6);
    FillAndSelect(IDC_SMARTDAQ_DO_ACTION, { "And", "Or", "Reflash" }, WorkRecord.DOP7);
    FillHold();
    FillAndSelect(IDC_SMARTDAQ_DO_ACK, { "Normal", "Reset" }, WorkRecord.DOP9);
    const int decimals = WorkRecord.GetRangeDecimals();
    SetDlgItemText(IDC_SMARTDAQ_DO_UPPER, FormatText("%.*f", decimals, WorkRecord.GetRangeMax()));
    SetDlgItemText(IDC_SMARTDAQ_DO_LOWER, FormatText("%.*f", decimals, WorkRecord.GetRangeMin()));
}

void CSmartDaqDoRangeSetDlg::FillHold()
{
    const bool reflash
        = SelectedText(IDC_SMARTDAQ_DO_OUTPUT) == "Alarm" && SelectedText(IDC_SMARTDAQ_DO_ACTION) == "Reflash";
    if (reflash)
        FillAndSelect(IDC_SMARTDAQ_DO_HOLD, { "500ms", "1S", "2S" }, WorkRecord.DOP8);
    else
        FillAndSelect(IDC_SMARTDAQ_DO_HOLD, { "保持", "非保持" }, WorkRecord.DOP8);
}

void CSmartDaqDoRangeSetDlg::OnActionChanged()
{
    const std::string action = SelectedText(IDC_SMARTDAQ_DO_ACTION);
    if (action == WorkRecord.DOP7)
        return;
    FillHold();
    Combo(IDC_SMARTDAQ_DO_HOLD).SetCurSel(0);
    WorkRecord.DOP7 = action;
}

void CSmartDaqDoRangeSetDlg::LimitToBit(int id)
{
    const int value = IntegerOf(id);
    SetDlgItemText(id, value >= 1 ? "1" : "0");
}

bool CSmartDaqDoRangeSetDlg::StoreSettings()
{
    if (!UpdateData(TRUE))
        return false;
    ResetKeepingHidden(true);
    WorkRecord.Mode = "DO";
    WorkRecord.Range = SelectedText(IDC_SMARTDAQ_DO_OUTPUT);
    WorkRecord.DOP6 = SelectedText(IDC_SMARTDAQ_DO_ENERGISE);
    WorkRecord.DOP7 = SelectedText(IDC_SMARTDAQ_DO_ACTION);
    WorkRecord.DOP8 = SelectedText(IDC_SMARTDAQ_DO_HOLD);
    WorkRecord.DOP9 = SelectedText(IDC_SMARTDAQ_DO_ACK);
    WorkRecord.SetRangeDecimals(0);
    WorkRecord.SetRangeMin(NumberOf(IDC_SMARTDAQ_DO_LOWER));
    WorkRecord.SetRangeMax(NumberOf(IDC_SMARTDAQ_DO_UPPER));
    Driver->SetRangeInfo(GetPageIndex(), WorkRecord);
    return true;
}
