// The message bar's button, the message events of the function keys and
// buttons, and the message history other programs hand over.

#include "ui/frame/measure/CMainFrameExt.h"

#include "model/CConditionInfo.h"
#include "model/CConditionInfoAll.h"
#include "model/CHisMsgExchange.h"
#include "ui/frame/measure/CMeasurementHost.h"
#include "win/controls/CComboBox.h"

namespace {

constexpr int kLastPresetIndex = 5;

} // namespace

void CMainFrameExt::OnMessageBarButton()
{
    win::CComboBox& combo = *GetMessageCombo();
    const int selected = combo.GetCurSel();
    const int index = selected >= 0 ? static_cast<int>(combo.GetItemData(selected)) : 0;
    CMeasurementHost& host = *Host();
    host.SetPresetMessage(index, combo.GetWindowText());
    host.AddPresetMessage(index);
    if (index == 0)
        FillMessageCombo(FALSE);
}

LRESULT CMainFrameExt::OnMessageEntry(WPARAM index, const char* text)
{
    CMeasurementHost* host = Host();
    if (host == nullptr)
        return 0;
    int entry = static_cast<int>(index);
    if (index > static_cast<WPARAM>(kLastPresetIndex)) {
        entry = 0;
        host->SetPresetMessage(0, std::string());
    } else if (entry == 0) {
        host->SetPresetMessage(0, text != nullptr ? text : "");
    }
    host->AddPresetMessage(entry);
    if (entry == 0)
        FillMessageCombo(FALSE);
    return 0;
}

LRESULT CMainFrameExt::OnHistorySync()
{
    CMeasurementHost* host = Host();
    if (host == nullptr || !host->IsMonitorInstance())
        return -1;
    CConditionInfoAll* condition = host->GetCurrentCondition();
    if (condition != nullptr && condition->GetCondition() != nullptr)
        CHisMsgExchange(host->GetProgramFolder()).ReadWholeHistory(condition->GetCondition()->HisMsg);
    PostMessage(kHistoryNoticeMessage);
    return 0;
}

LRESULT CMainFrameExt::OnRemoteMessage()
{
    if (CMeasurementHost* host = Host())
        host->TakeRemoteMessage();
    return 0;
}
