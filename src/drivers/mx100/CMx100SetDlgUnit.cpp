// The operations of the MX100 unit dialog that talk to the unit or open the
// lists of its outputs, on the working copy.

#include "drivers/mx100/CMx100SetDlg.h"

#include "core/TextUtility.h"
#include "drivers/common/CDriverHost.h"
#include "drivers/mx100/CMx100.h"
#include "drivers/mx100/CMx100AoListDlg.h"
#include "drivers/mx100/CMx100DoSetListDlg.h"
#include "drivers/mx100/CMx100ModuleSelDlg.h"
#include "drivers/mx100/CMx100PwmListDlg.h"
#include "win/dialogs/MessageBox.h"
#include "win/kernel/CWaitCursor.h"
#include "win/kernel/DialogResults.h"

#include <optional>

namespace {

bool SetDlgUnitHostAdmits()
{
    CDriverHost* host = GetDriverHost();
    return host != nullptr && host->CheckAdminMode();
}

} // namespace

// After the wait cursor is gone.
void CMx100SetDlg::ShowConnectionError()
{
    ShowError(FormatText("接続に失敗しました。%s\n", m_copy->GetConnectionText().c_str()));
}

// Each read is tried whatever the one before gave.
void CMx100SetDlg::ReadConfiguration()
{
    if (!IsUnitReachable())
        return;
    {
        std::optional<win::CWaitCursor> wait(std::in_place);
        if (!m_copy->Open()) {
            wait.reset();
            ShowConnectionError();
            return;
        }
        m_copy->ReadModuleConfiguration();
        m_copy->TakeModuleIntervalsFromUnit();
        m_copy->ReceiveDoSettings();
        m_copy->ReceiveAoSettings();
        const int number = m_index + 1;
        m_copy->ShowSegment(number / 10, number % 10);
        m_copy->Close();
    }
    ShowModules();
    ShowPeriods(false);
    ShowCardInfo();
}

// Kind 2 initialises the unit, kind 1 reconstructs it.
void CMx100SetDlg::Initialize(int kind)
{
    if (!IsUnitReachable() || !SetDlgUnitHostAdmits())
        return;
    bool done = false;
    {
        win::CWaitCursor wait;
        done = m_copy->InitializeUnit(kind);
        if (done && kind == 1 && m_copy->Open()) {
            m_copy->ReadModuleConfiguration();
            m_copy->Close();
        }
    }
    if (!done) {
        win::MessageBox(GetSafeHwnd(), kind == 2 ? "初期化に失敗しました" : "再構築に失敗しました", "", MB_OK);
        return;
    }
    if (kind == 1) {
        ShowModules();
        ShowPeriods(false);
    }
}

void CMx100SetDlg::FormatCard()
{
    if (!IsUnitReachable() || !SetDlgUnitHostAdmits())
        return;
    TakeCardMode();
    if (win::MessageBox(GetSafeHwnd(), "CFカードをフォーマットします。よろしいですか？（Y/N)", "確認",
            MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2)
        != IDYES)
        return;
    bool opened = false;
    bool formatted = false;
    std::string reason;
    {
        win::CWaitCursor wait;
        opened = m_copy->Open();
        if (opened) {
            formatted = m_copy->FormatCard();
            reason = m_copy->GetErrorText();
            m_copy->Close();
        }
    }
    if (!opened) {
        ShowConnectionError();
        return;
    }
    if (!formatted) {
        ShowError(FormatText("フォーマットに失敗しました。\n\n%s\n", reason.c_str()));
        return;
    }
    ShowCardInfo();
    win::MessageBox(GetSafeHwnd(), "フォーマットは成功しました", "情報", MB_OK | MB_ICONINFORMATION);
}

// The write mode goes to the unit's card.
void CMx100SetDlg::UpdateCard()
{
    if (!IsUnitReachable() || !SetDlgUnitHostAdmits())
        return;
    TakeCardMode();
    const int writeMode = m_copy->Context().CFInfoWriteMode;
    std::optional<win::CWaitCursor> wait(std::in_place);
    if (!m_copy->Open()) {
        wait.reset();
        ShowConnectionError();
        return;
    }
    m_copy->Context().CFInfoWriteMode = writeMode;
    const bool applied = m_copy->ApplyCardWriteMode();
    const std::string reason = m_copy->GetErrorText();
    m_copy->Close();
    wait.reset();
    if (!applied) {
        ShowError(FormatText("CF カード情報の取得に失敗しました。\n\n%s\n", reason.c_str()));
        return;
    }
    ShowCardInfo();
}

void CMx100SetDlg::SelectModule(int slot)
{
    TakePeriods(true);
    if (!m_copy->CanSelectModuleSlot(slot)) {
        win::MessageBox(GetSafeHwnd(), UnitDialogLayout::kMultiSlotWarning, "警告", MB_OK | MB_ICONWARNING);
        return;
    }
    CMx100ModuleSelDlg dialog(m_copy->GetModuleType(slot), GetDlgItem(UnitDialogLayout::SlotButtonId(slot)));
    if (dialog.DoModal() != IDOK)
        return;
    m_copy->SetModuleType(slot, dialog.GetModuleType());
    ShowModules();
    ShowPeriods(false);
}

void CMx100SetDlg::OpenOutputList(int button)
{
    TakeNetworkSettings();
    if (button == IDC_MX100_SET_DO) {
        CMx100DoSetListDlg dialog(m_copy.get(), this);
        dialog.DoModal();
    } else if (button == IDC_MX100_SET_AO) {
        CMx100AoListDlg dialog(m_copy.get(), this);
        dialog.DoModal();
    } else {
        CMx100PwmListDlg dialog(m_copy.get(), this);
        dialog.DoModal();
    }
}
