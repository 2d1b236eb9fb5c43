// The channel pages: one object of each page for the whole run of the
// program; each opening of a channel dialog makes and destroys its window.

#include "drivers/darwin/CDarwin.h"

#include "drivers/darwin/CDarwinAcSetDlg.h"
#include "drivers/darwin/CDarwinCalcRangeSetDlg.h"
#include "drivers/darwin/CDarwinRangeSetDlg.h"
#include "drivers/darwin/DarwinContext.h"
#include "drivers/darwin/DarwinModels.h"

namespace {

CDarwinChannelPage* PageFor(CDarwin& driver, int channel)
{
    // Built at the first call and shared by all drivers, so one page object cannot serve two open
    // dialogs at once.
    static CDarwinRangeSetDlg inputPage;
    static CDarwinCalcRangeSetDlg mathPage;
    static CDarwinAcSetDlg acPage;
    const CRangeInfo* record = driver.GetRangeInfo(channel);
    if (record == nullptr)
        return nullptr;
    // Tested before the module kind, so a math channel gets the math page whatever its record
    // holds there.
    if (channel >= driver.GetChannelMax())
        return &mathPage;
    if (record->ModuleType == DarwinModels::kAcModule)
        return &acPage;
    return &inputPage;
}

} // namespace

CChannelSetChildDialog* CDarwin::CreateChannelPage(int channel, win::CWnd* parent, int top)
{
    // Remembered for storing and destroying, which look the page up again. The channel's module
    // kind and ChannelMax must not change in between, or they would reach a different page than
    // the one created.
    m_context->PageChannel = channel;
    CDarwinChannelPage* page = PageFor(*this, channel);
    return page != nullptr && page->CreateForChannel(parent, this, channel, top) ? page : nullptr;
}

bool CDarwin::StoreChannelPage()
{
    CDarwinChannelPage* page = PageFor(*this, m_context->PageChannel);
    return page != nullptr && page->StoreSettings();
}

void CDarwin::DestroyChannelPage()
{
    if (CDarwinChannelPage* page = PageFor(*this, m_context->PageChannel))
        page->DestroyChild();
}

void CDarwin::CancelChannelPage() { }

int CDarwin::QueryChannelPage()
{
    return 0;
}
