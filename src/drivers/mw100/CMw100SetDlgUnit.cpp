// The operations of the MW100 unit dialog that talk to the unit or open the
// dialogs of its outputs, computation, Modbus and status, on the working copy.

#include "drivers/mw100/CMw100SetDlg.h"

#include "core/TextUtility.h"
#include "drivers/common/AddressControl.h"
#include "drivers/common/CDriverHost.h"
#include "drivers/common/UnitDialogLayout.h"
#include "drivers/mw100/CMW100CalcSetDlg.h"
#include "drivers/mw100/CMW100ModbusSetDlg.h"
#include "drivers/mw100/CMW100StatusDlg.h"
#include "drivers/mw100/CMw100.h"
#include "drivers/mw100/CMw100AoListDlg.h"
#include "drivers/mw100/CMw100DoSetListDlg.h"
#include "drivers/mw100/CMw100ModuleSelDlg.h"
#include "drivers/mw100/CMw100PwmListDlg.h"
#include "win/controls/CIPAddressCtrl.h"
#include "win/dialogs/MessageBox.h"
#include "win/kernel/CWaitCursor.h"
#include "win/kernel/DialogResults.h"
#include "win/system/Process.h"

namespace {

bool HostAdmits()
{
    CDriverHost* host = GetDriverHost();
    return host != nullptr && host->CheckAdminMode();
}

} // namespace

bool CMw100SetDlg::OpenUnit()
{
    if (m_copy->Open())
        return true;
    ShowError(FormatText("接続に失敗しました。%s\n", m_copy->GetConnectionText().c_str()));
    return false;
}

void CMw100SetDlg::ReadConfiguration()
{
    if (!IsUnitReachable())
        return;
    win::CWaitCursor wait;
    if (!OpenUnit())
        return;
    struct Step {
        bool (CMw100::*Read)();
        const char* Failure;
    };
    const Step steps[] = {
        { &CMw100::ReadUnitConfiguration, "モジュール構成の取得に失敗しました。\n\n%s\n" },
        { &CMw100::ReadIntervals, "測定周期の取得に失敗しました。\n\n%s\n" },
        { &CMw100::ReadIntervalGroups, "測定周期の取得に失敗しました。\n\n%s\n" },
        { &CMw100::ReceiveDoSettings, "DO 情報の取得に失敗しました。\n\n%s\n" },
        { &CMw100::ReceiveAoSettings, "AO/PWM 情報の取得に失敗しました。\n\n%s\n" },
    };
    for (const Step& step : steps) {
        if (!((*m_copy).*step.Read)()) {
            m_copy->Close();
            ShowError(FormatText(step.Failure, m_copy->GetErrorText().c_str()));
            return;
        }
    }
    m_copy->Close();
    m_copy->RebuildChannels();
    ShowModules();
    ShowPeriods(false);
    ShowCardInfo();
}

void CMw100SetDlg::Reconfigure(int mode)
{
    if (!IsUnitReachable() || !HostAdmits())
        return;
    bool done = false;
    {
        win::CWaitCursor wait;
        done = m_copy->ReconfigureUnit(mode);
    }
    if (!done) {
        win::MessageBox(GetSafeHwnd(), mode == CMw100::kInitializeUnit ? "初期化に失敗しました" : "再構築に失敗しました",
            "", MB_OK);
        return;
    }
    if (mode == CMw100::kRebuildModules) {
        m_copy->RebuildChannels();
        ShowModules();
    }
}

void CMw100SetDlg::FormatCard()
{
    if (!IsUnitReachable() || !HostAdmits())
        return;
    if (win::MessageBox(GetSafeHwnd(), "CFカードをフォーマットします。よろしいですか？（Y/N)", "確認",
            MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2)
        != IDYES)
        return;
    win::CWaitCursor wait;
    if (!OpenUnit())
        return;
    if (!m_copy->FormatCard()) {
        const std::string reason = m_copy->GetErrorText();
        m_copy->Close();
        ShowError(FormatText("フォーマットに失敗しました。\n\n%s\n", reason.c_str()));
        return;
    }
    m_copy->Close();
    ShowCardInfo();
    win::MessageBox(GetSafeHwnd(), "フォーマットは成功しました", "情報", MB_OK | MB_ICONINFORMATION);
}

void CMw100SetDlg::UpdateCardInfo()
{
    if (!IsUnitReachable())
        return;
    win::CWaitCursor wait;
    if (!OpenUnit())
        return;
    const bool read = m_copy->ReadCardInfo();
    const std::string reason = m_copy->GetErrorText();
    m_copy->Close();
    if (!read) {
        ShowError(FormatText("CF カード情報の取得に失敗しました。\n\n%s\n", reason.c_str()));
        return;
    }
    ShowCardInfo();
}

void CMw100SetDlg::ShowStatus()
{
    if (!IsUnitReachable())
        return;
    CMW100StatusDlg dialog(*m_copy, this);
    dialog.DoModal();
}

void CMw100SetDlg::SelectModule(int slot)
{
    TakePeriods(true);
    if (!m_copy->IsModuleSlotStart(slot)) {
        win::MessageBox(GetSafeHwnd(), UnitDialogLayout::kMultiSlotWarning, "警告", MB_OK | MB_ICONWARNING);
        return;
    }
    CMw100ModuleSelDlg dialog(m_copy->GetModuleType(slot), GetDlgItem(SlotButtonId(slot)));
    if (dialog.DoModal() != IDOK)
        return;
    m_copy->SetModuleType(slot, dialog.GetModuleType());
    ShowModules();
    ShowPeriods(false);
}

void CMw100SetDlg::OpenOutputList(int button)
{
    TakeNetworkSettings();
    if (button == IDC_MW100_SET_DO) {
        CMw100DoSetListDlg dialog(m_copy.get(), this);
        dialog.DoModal();
    } else if (button == IDC_MW100_SET_AO) {
        CMw100AoListDlg dialog(m_copy.get(), this);
        dialog.DoModal();
    } else {
        CMw100PwmListDlg dialog(m_copy.get(), this);
        dialog.DoModal();
    }
}

void CMw100SetDlg::EditCalcSettings()
{
    if (!UpdateData(TRUE))
        return;
    m_copy->SetCalcEnable(m_calc);
    CMW100CalcSetDlg dialog(*m_copy, this);
    dialog.DoModal();
}

void CMw100SetDlg::EditModbusSettings()
{
    if (!UpdateData(TRUE))
        return;
    m_copy->Context().ModbusSettings.ModbusClientMode = m_modbusClient;
    CMW100ModbusSetDlg dialog(*m_copy, m_devices, this);
    dialog.DoModal();
}

// The address as typed, stored or not.
void CMw100SetDlg::OpenBrowser()
{
    win::OpenUrl("http://" + AddressTextOf(AddressControl()));
}
