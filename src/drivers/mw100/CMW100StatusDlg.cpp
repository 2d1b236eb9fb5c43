#include "drivers/mw100/CMW100StatusDlg.h"

#include "drivers/common/CDriverHost.h"
#include "drivers/mw100/CMw100.h"
#include "win/controls/CComboBox.h"
#include "win/dialogs/MessageBox.h"
#include "win/kernel/CWaitCursor.h"
#include "win/kernel/DialogResults.h"
#include "win/kernel/WindowStyles.h"

#include <iterator>

namespace {

using win::Cell;
using win::ControlKind;

const char* const kStateWords[] = { "Start", "Stop", "Reset", "Clear" };
constexpr int kOperationLists[] = { IDC_MW100_STATUS_MEASURE_OPERATION, IDC_MW100_STATUS_CALC_OPERATION,
    IDC_MW100_STATUS_RECORD_OPERATION };

win::DialogTemplate StatusTemplate()
{
    win::DialogTemplate dialog;
    dialog.id = IDD_MW100_STATUS;
    dialog.caption = "動作状態";
    dialog.fontName = "MS UI Gothic";
    constexpr DWORD kList = CBS_DROPDOWNLIST | WS_VSCROLL;
    dialog.items = {
        { 0, ControlKind::Static, "種　類", Cell(0, 0) },
        { 0, ControlKind::Static, "状　態", Cell(0, 1) },
        { 0, ControlKind::Static, "操　作", Cell(0, 2) },
        { 0, ControlKind::Static, "測　定", Cell(1, 0) },
        { IDC_MW100_STATUS_MEASURE, ControlKind::Static, "状　態", Cell(1, 1) },
        { IDC_MW100_STATUS_MEASURE_OPERATION, ControlKind::ComboBox, "", Cell(1, 2), kList },
        { 0, ControlKind::Static, "演　算", Cell(2, 0) },
        { IDC_MW100_STATUS_CALC, ControlKind::Static, "状　態", Cell(2, 1) },
        { IDC_MW100_STATUS_CALC_OPERATION, ControlKind::ComboBox, "", Cell(2, 2), kList },
        { 0, ControlKind::Static, "記　録", Cell(3, 0) },
        { IDC_MW100_STATUS_RECORD, ControlKind::Static, "状　態", Cell(3, 1) },
        { IDC_MW100_STATUS_RECORD_OPERATION, ControlKind::ComboBox, "", Cell(3, 2), kList },
        { IDOK, ControlKind::PushButton, "設定変更", Cell(4, 1), BS_DEFPUSHBUTTON },
        { IDCANCEL, ControlKind::PushButton, "閉じる", Cell(4, 2) },
    };
    return dialog;
}

const char* StateWord(int state)
{
    return state >= 0 && state < static_cast<int>(std::size(kStateWords)) ? kStateWords[state] : "";
}

bool HostAdmits()
{
    CDriverHost* host = GetDriverHost();
    return host != nullptr && host->CheckAdminMode();
}

} // namespace

CMW100StatusDlg::CMW100StatusDlg(CMw100& driver, win::CWnd* parent)
    : CDialog(StatusTemplate(), parent)
    , m_driver(driver)
{
}

BOOL CMW100StatusDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    bool read = false;
    {
        win::CWaitCursor wait;
        read = ShowStates();
    }
    if (!read) {
        win::MessageBox(GetSafeHwnd(), "接続出来ません", "", MB_OK);
        EndDialog(IDCANCEL);
        return TRUE;
    }
    FillOperations();
    return TRUE;
}

bool CMW100StatusDlg::ShowStates()
{
    int measurement = 0;
    int computation = 0;
    int recording = 0;
    if (!m_driver.ReadOperationState(measurement, computation, recording))
        return false;
    SetDlgItemText(IDC_MW100_STATUS_MEASURE, StateWord(measurement));
    SetDlgItemText(IDC_MW100_STATUS_CALC, StateWord(computation));
    SetDlgItemText(IDC_MW100_STATUS_RECORD, StateWord(recording));
    for (int id : kOperationLists)
        static_cast<win::CComboBox*>(GetDlgItem(id))->SetCurSel(-1);
    return true;
}

void CMW100StatusDlg::FillOperations()
{
    for (int id : kOperationLists) {
        auto* list = static_cast<win::CComboBox*>(GetDlgItem(id));
        const int words = id == IDC_MW100_STATUS_CALC_OPERATION ? 4 : 2;
        for (int n = 0; n < words; ++n)
            list->AddString(kStateWords[n]);
        list->SetCurSel(-1);
    }
}

int CMW100StatusDlg::ChosenOperation(int id)
{
    return static_cast<win::CComboBox*>(GetDlgItem(id))->GetCurSel();
}

void CMW100StatusDlg::OnOK()
{
    if (!HostAdmits())
        return;
    win::CWaitCursor wait;
    if (!m_driver.SetOperationModes(ChosenOperation(IDC_MW100_STATUS_MEASURE_OPERATION),
            ChosenOperation(IDC_MW100_STATUS_CALC_OPERATION), ChosenOperation(IDC_MW100_STATUS_RECORD_OPERATION)))
        win::MessageBox(GetSafeHwnd(), m_driver.GetErrorText(), "", MB_OK);
    ShowStates();
}
