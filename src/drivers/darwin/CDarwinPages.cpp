// The channel pages: one object of each page for the whole run of the
// program; each opening of a channel dialog makes and destroys its window.

#include "drivers/darwin/CDarwin.h"

#include "core/OperationLog.h"
#include "drivers/darwin/CDarwinCalcRangeSetDlg.h"
#include "drivers/darwin/CDarwinRangeSetDlg.h"
#include "drivers/darwin/DarwinContext.h"
#include "drivers/darwin/DarwinModels.h"

namespace {

CDarwinChannelPage* PageFor(CDarwin& driver, int channel)
{
    static CDarwinRangeSetDlg inputPage;
    static CDarwinCalcRangeSetDlg mathPage;
    const CRangeInfo* record = driver.GetRangeInfo(channel);
    if (record == nullptr)
        return nullptr;
    if (channel >= driver.GetChannelMax())
        return &mathPage;
    return record->ModuleType != DarwinModels::kAcModule ? &inputPage : nullptr;
}

} // namespace

CChannelSetChildDialog* CDarwin::CreateChannelPage(int channel, win::CWnd* parent, int top)
{
    m_context->PageChannel = channel;
    CDarwinChannelPage* page = PageFor(*this, channel);
    if (page == nullptr) {
        WriteLog("DARWIN チャネル%d の設定ページはありません\n", channel + 1);
        return nullptr;
    }
    return page->CreateForChannel(parent, this, channel, top) ? page : nullptr;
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
