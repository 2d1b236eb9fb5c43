// The unit dialog's meter operations, reading and sending the working copy's
// settings, and the buttons of its sub-dialogs, all on the working copy.

#include "drivers/wt/CWtSeriesSetDlg.h"

#include "core/TextUtility.h"
#include "drivers/wt/CWt100ChannelsSetDlg.h"
#include "drivers/wt/CWt1600MotorSetDlg.h"
#include "drivers/wt/CWt1800HarmSetDlg.h"
#include "drivers/wt/CWt1800MotorSetDlg.h"
#include "drivers/wt/CWt200ChannelsSetDlg.h"
#include "drivers/wt/CWtSeries.h"
#include "drivers/wt/CWtSeriesAccountSetDlg.h"
#include "drivers/wt/CWtSeriesComSetDlg.h"
#include "drivers/wt/WtDialogSupport.h"
#include "win/dialogs/MessageBox.h"
#include "win/kernel/CWaitCursor.h"
#include "win/kernel/DialogResults.h"

namespace {

// Asked when the meter is integrating and some items, such as the ranges, cannot be set. Yes
// clears the integration and sets everything; No sets just what can be changed meanwhile.
constexpr char kPartialSend[]
    = "積算中の為に設定できない項目があります。(測定ﾚﾝｼﾞ等)\n全てを設定するには積算をクリアする必要があります。\n"
      "積算をクリアしますか？\n\n[はい]積算をクリアして設定する\n[いいえ]積算中でも設定可能な項目のみ設定する\n";

} // namespace

// Called for clicks that OnInterfaceClicked did not claim. False lets OnCommand pass the click on
// to the base class.
bool CWtSeriesSetDlg::OnMeterButton(int id)
{
    switch (id) {
    case IDC_WT_SET_READ:
        OnReceive();
        return true;
    case IDC_WT_SET_SEND:
        OnSend();
        return true;
    case IDC_WT_SET_FUNCTION:
        OnFunctionSettings();
        return true;
    case IDC_WT_SET_MOTOR:
        OnMotorSettings();
        return true;
    case IDC_WT_SET_HARMONICS:
        OnHarmonicsSettings();
        return true;
    case IDC_WT_SET_PORT_SETTINGS:
        OnPortSettings();
        return true;
    case IDC_WT_SET_ACCOUNT:
        OnAccountSettings();
        return true;
    default:
        return false;
    }
}

bool CWtSeriesSetDlg::CheckModelChosen()
{
    // An unlisted stored model counts as chosen, even though the list cannot show it.
    if (!SelectedTextOf(IDC_WT_SET_MODEL).empty() || !m_unlistedModel.empty())
        return true;
    // The focus moves before the message, so the user is on the model list once it is closed.
    GotoDlgCtrl(GetDlgItem(IDC_WT_SET_MODEL));
    ShowWtError(*this, "機種を選択してください。");
    return false;
}

void CWtSeriesSetDlg::OnReceive()
{
    win::CWaitCursor wait;
    // The connection is opened with the copy, so the fields on screen have to be in it first.
    StoreConnection();
    if (!CheckModelChosen())
        return;
    // Stays false if the connection fails before the lambda runs, so that case ends in the error
    // message too.
    bool identified = false;
    std::string failure;
    RunOnWtConnection(*m_copy, [&](std::string&) {
        identified = m_copy->Identify();
        if (!identified)
            failure = m_copy->GetErrorText();
        return identified;
    }, failure);
    if (identified) {
        // The lists are rebuilt from the copy after the meter has been identified, and a model the
        // list lacks is kept in m_unlistedModel.
        ShowSettings();
    } else {
        ShowWtError(*this, failure);
    }
}

// Runs inside the open connection that OnSend provides. Each failing step returns the copy's error
// text at once, so nothing is sent if the integrator state cannot be read.
std::string CWtSeriesSetDlg::SendToMeter()
{
    bool integrating = false;
    if (!m_copy->GetIntegratorBusy(integrating))
        return m_copy->GetErrorText();
    if (integrating) {
        const int answer = win::MessageBox(GetSafeHwnd(), kPartialSend, "警告", MB_YESNO | MB_ICONWARNING);
        // Overwrites the user's check box setting in the copy for the send that follows; OnSend
        // puts it back.
        m_copy->SetClearIntegrator(answer == IDYES);
    }
    if (!m_copy->SendSettingsToMeter())
        return m_copy->GetErrorText();
    return {};
}

void CWtSeriesSetDlg::OnSend()
{
    win::CWaitCursor wait;
    StoreConnection();
    if (!CheckModelChosen())
        return;
    // Unvalidated, so a first unit without input channels does not stop the send here.
    StoreSettings(false);
    // Read after StoreSettings, which has just taken the value from the check box.
    const bool clearIntegrator = m_copy->GetClearIntegrator();
    std::string failure;
    const bool sent = RunOnWtConnection(*m_copy, [&](std::string& text) {
        // The text is the result: empty means sent. SendToMeter returns normally on failure too,
        // so the line after it restores the flag in both cases.
        text = SendToMeter();
        // The answer holds for this send only.
        m_copy->SetClearIntegrator(clearIntegrator);
        return text.empty();
    }, failure);
    if (!sent)
        ShowWtError(*this, failure);
}

void CWtSeriesSetDlg::OnFunctionSettings()
{
    const std::string model = m_copy->GetEquipment();
    // Stays IDCANCEL for a model without an item dialog, and the item count box is then left
    // alone.
    INT_PTR result = IDCANCEL;
    if (model == "WT110" || model == "WT130") {
        CWt100ChannelsSetDlg items(m_copy.get());
        result = items.DoModal();
    } else if (model == "WT210" || model == "WT230") {
        CWt200ChannelsSetDlg items(m_copy.get());
        result = items.DoModal();
    }
    // The item dialog works on the same copy, so the count is fetched again and shown.
    if (result != IDCANCEL)
        SetDlgItemText(IDC_WT_SET_ITEM_COUNT, FormatText("%d", m_copy->GetNumOfItem()));
}

// The connection fields are stored first, so the sub-dialog gets a copy that matches the screen.
// For a model other than these two, no dialog opens.
void CWtSeriesSetDlg::OnMotorSettings()
{
    StoreConnection();
    const std::string model = m_copy->GetEquipment();
    if (model == "WT1600") {
        CWt1600MotorSetDlg motor(*m_copy, m_index);
        motor.DoModal();
    } else if (model == "WT1800") {
        CWt1800MotorSetDlg motor(*m_copy, m_index);
        motor.DoModal();
    }
}

void CWtSeriesSetDlg::OnHarmonicsSettings()
{
    StoreConnection();
    // Checked here as well as by the rule that shows the button, so the dialog opens for this
    // model alone.
    if (m_copy->GetEquipment() != "WT1800")
        return;
    CWt1800HarmSetDlg harmonics(*m_copy);
    harmonics.DoModal();
}

// The sub-dialog gets the copy, not the driver, so what it changes there reaches the driver when
// Close assigns the copy.
void CWtSeriesSetDlg::OnPortSettings()
{
    CWtSeriesComSetDlg port(*m_copy);
    port.DoModal();
}

// Works on the copy in the same way as the port settings.
void CWtSeriesSetDlg::OnAccountSettings()
{
    CWtSeriesAccountSetDlg account(*m_copy);
    account.DoModal();
}
