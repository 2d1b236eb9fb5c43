#include "drivers/mx100/CMx100.h"
#include "drivers/mx100/CMx100RangeSetDlg.h"

#include <memory>

namespace {

// The family's one current page: each opening makes it, its closing deletes it.
std::unique_ptr<CMx100RangeSetDlg>& CurrentPage()
{
    static std::unique_ptr<CMx100RangeSetDlg> page;
    return page;
}

} // namespace

CChannelSetChildDialog* CMx100::CreateChannelPage(int channel, win::CWnd* parent, int top)
{
    DestroyChannelPage();
    auto page = std::make_unique<CMx100RangeSetDlg>();
    if (!page->CreateForChannel(parent, this, channel, top))
        return nullptr;
    CurrentPage() = std::move(page);
    return CurrentPage().get();
}

bool CMx100::StoreChannelPage()
{
    return CurrentPage() != nullptr && CurrentPage()->StoreRecord();
}

void CMx100::DestroyChannelPage()
{
    std::unique_ptr<CMx100RangeSetDlg>& page = CurrentPage();
    if (page != nullptr)
        page->DestroyChild();
    page.reset();
}
