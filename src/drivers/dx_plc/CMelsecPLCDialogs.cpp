// The settings dialog and the channel page: one page object for the whole run
// of the program; each opening of a channel dialog makes and destroys its
// window.

#include "drivers/dx_plc/CMelsecPLC.h"

#include "drivers/dx_plc/CMelsecRangeSetDlg.h"
#include "drivers/dx_plc/CMelsecSetDlg.h"
#include "win/kernel/DialogResults.h"

namespace {

CMelsecRangeSetDlg& Page()
{
    static CMelsecRangeSetDlg page;
    return page;
}

} // namespace

bool CMelsecPLC::ShowSettingsDialog(int, int)
{
    CMelsecSetDlg dialog(*this);
    if (dialog.DoModal() != IDOK)
        return false;
    BuildRegisterBlocks();
    return true;
}

CChannelSetChildDialog* CMelsecPLC::CreateChannelPage(int channel, win::CWnd* parent, int top)
{
    if (GetRangeInfo(channel) == nullptr)
        return nullptr;
    CMelsecRangeSetDlg& page = Page();
    return page.CreateForChannel(parent, this, channel, top) ? &page : nullptr;
}

bool CMelsecPLC::StoreChannelPage()
{
    CMelsecRangeSetDlg& page = Page();
    return page.GetSafeHwnd() != nullptr && page.StoreSettings();
}

void CMelsecPLC::CancelChannelPage() { }

void CMelsecPLC::DestroyChannelPage()
{
    Page().DestroyChild();
}
