// The settings dialog and the channel page: one page object for the whole
// run of the program; each opening of a channel dialog makes and destroys
// its window.

#include "drivers/dx_plc/CCPMPPlc.h"

#include "drivers/dx_plc/CCPMPPlcRangeSetDlg.h"
#include "drivers/dx_plc/CCPMPPlcSetDlg.h"
#include "drivers/dx_plc/CPMPPlcContext.h"
#include "win/kernel/DialogResults.h"

namespace {

CCPMPPlcRangeSetDlg& Page()
{
    static CCPMPPlcRangeSetDlg page;
    return page;
}

} // namespace

bool CCPMPPlc::ShowSettingsDialog(int, int)
{
    CCPMPPlcSetDlg dialog(*this);
    if (dialog.DoModal() != IDOK)
        return false;
    RebuildChannels();
    return true;
}

CChannelSetChildDialog* CCPMPPlc::CreateChannelPage(int channel, win::CWnd* parent, int top)
{
    m_context->PageChannel = channel;
    if (Record(channel) == nullptr)
        return nullptr;
    return Page().CreateForChannel(parent, this, channel, top) ? &Page() : nullptr;
}

bool CCPMPPlc::StoreChannelPage()
{
    return Page().GetSafeHwnd() != nullptr && Page().StoreSettings();
}

void CCPMPPlc::DestroyChannelPage()
{
    Page().DestroyChild();
}
