/*
 * Moves motor settings between the controls, a working copy and the meter. Sending and receiving
 * use only the copy, so the driver's own record changes on OK alone, even after a successful send.
 * Derived dialogs supply the lists, the storing and the model's exchange, while this class fixes
 * their order: store the controls, check that motor evaluation is on, then open the connection.
 */
#include "drivers/wt/CWtMotorSetDlgBase.h"

#include "drivers/wt/CWtSeries.h"
#include "drivers/wt/WtDialogSupport.h"
#include "drivers/wt/WtMotorDialogIds.h"
#include "win/controls/CComboBox.h"
#include "win/controls/ControlMessages.h"
#include "win/dialogs/MessageBox.h"
#include "win/kernel/CommandMessages.h"
#include "win/kernel/DialogResults.h"

namespace {

constexpr char kSetDlgBaseMotorOff[] = "モータ評価機能対応がOFFとなっています。\n";
constexpr char kQueryFailed[] = "積算状態取得に失敗しました。Error(%d)\n";
constexpr char kResetFailed[] = "積算クリアに失敗しました。Error(%d)\n";
constexpr char kSendFailed[] = "設定送信に失敗しました。Error(%d)\n";
constexpr char kPartialSend[]
    = "積算中の為に設定できない項目があります。\n全てを設定するには積算をクリアする必要があります。\n"
      "積算をクリアしますか？\n\n[はい]積算をクリアして設定する\n[いいえ]積算中でも設定可能な項目のみ設定する\n";
constexpr int kSyncExternalClock = 12;
constexpr int kSyncNone = 13;

} // namespace

CWtMotorSetDlgBase::CWtMotorSetDlgBase(
    const win::DialogTemplate& dialogTemplate, CWtSeries& target, win::CWnd* parent)
    : CWtWorkingCopyDlg(dialogTemplate, target, parent)
{
}

CWtMotorSetDlgBase::~CWtMotorSetDlgBase() = default;

// Every list is emptied before it is filled, so a repeated call adds no duplicates. Each item
// carries its stored value as item data, which frees the value from the item's position.
void CWtMotorSetDlgBase::FillLists()
{
    CWtWorkingCopyDlg::FillLists();
    for (const WtMotorList& list : FixedLists()) {
        win::CComboBox& combo = Combo(list.Id);
        combo.ResetContent();
        for (const WtMotorListItem& item : list.Items)
            combo.SetItemData(combo.AddString(item.Text), static_cast<DWORD_PTR>(item.Data));
    }
    FillElementInputs(IDC_WT_MOTOR_SYNC);
    // These two must follow FillElementInputs, which clears the list and would remove them.
    win::CComboBox& sync = Combo(IDC_WT_MOTOR_SYNC);
    sync.SetItemData(sync.AddString("Ext Clk"), kSyncExternalClock);
    sync.SetItemData(sync.AddString("None"), kSyncNone);
    FillElementInputs(IDC_WT_MOTOR_SSP);
}

void CWtMotorSetDlgBase::FillElementInputs(int id)
{
    win::CComboBox& combo = Combo(id);
    combo.ResetContent();
    AddWtElementInputs(combo, Copy().GetNumOfElement());
}

void CWtMotorSetDlgBase::StoreEnable()
{
    SetMotorOn(IsDlgButtonChecked(IDC_WT_MOTOR_ENABLE) == BST_CHECKED);
}

// Tests the working copy and not the check box, so the box must have been stored before this is
// called.
bool CWtMotorSetDlgBase::CheckEnabled()
{
    if (IsMotorOn())
        return true;
    ShowWtError(*this, kSetDlgBaseMotorOff);
    GotoDlgCtrl(GetDlgItem(IDC_WT_MOTOR_ENABLE));
    return false;
}

// A refused StoreSettings keeps the dialog open and leaves the target untouched.
void CWtMotorSetDlgBase::OnOK()
{
    if (!StoreSettings())
        return;
    Target().Assign(Copy());
    EndDialog(IDOK);
}

void CWtMotorSetDlgBase::OnCancel()
{
    EndDialog(IDCANCEL);
}

// Runs inside an open connection, which stays open while the question is on screen. An idle meter
// gets everything without a question. A running one gets everything after Yes and a successful
// reset, or only what it accepts while integrating after No.
std::string CWtMotorSetDlgBase::SendToMeter()
{
    bool integrating = false;
    if (!Copy().GetIntegratorBusy(integrating))
        return WtFailureText(kQueryFailed, Copy());
    if (integrating
        && win::MessageBox(GetSafeHwnd(), kPartialSend, "警告", MB_YESNO | MB_ICONWARNING) == IDYES) {
        if (!ResetIntegrator())
            return WtFailureText(kResetFailed, Copy());
        // The reset succeeded, so SendMotor receives false and sends the full settings.
        integrating = false;
    }
    if (!SendMotor(integrating))
        return WtFailureText(kSendFailed, Copy());
    return {};
}

// Settings are stored first because the exchange takes its values from the copy. They stay in the
// copy even if the send fails.
void CWtMotorSetDlgBase::OnSend()
{
    if (!StoreSettings() || !CheckEnabled())
        return;
    std::string failure;
    if (!RunOnWtConnection(Copy(), [&](std::string& text) {
            text = SendToMeter();
            return text.empty();
        }, failure))
        ShowWtError(*this, failure);
}

void CWtMotorSetDlgBase::OnReceive()
{
    // Only the check box is stored, since the other values are about to be read from the meter.
    StoreEnable();
    if (!CheckEnabled())
        return;
    std::string failure;
    const bool received = RunOnWtConnection(Copy(), [&](std::string& text) {
        if (ReadMotor())
            return true;
        text = Copy().GetErrorText();
        return false;
    }, failure);
    // The controls are refreshed only after a complete read, which replaces edits not yet stored.
    // After a failure they keep what the user typed.
    if (received)
        ShowSettings();
    else
        ShowWtError(*this, failure);
}

BOOL CWtMotorSetDlgBase::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (HIWORD(wParam) == BN_CLICKED) {
        switch (LOWORD(wParam)) {
        case IDC_WT_MOTOR_SEND:
            OnSend();
            return TRUE;
        case IDC_WT_MOTOR_RECEIVE:
            OnReceive();
            return TRUE;
        default:
            break;
        }
    }
    return CWtWorkingCopyDlg::OnCommand(wParam, lParam);
}
