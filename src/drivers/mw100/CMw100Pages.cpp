#include "drivers/mw100/CMw100.h"
#include "drivers/mw100/CMw100CalcRangeSetDlg.h"
#include "drivers/mw100/CMw100RangeSetDlg.h"
#include "drivers/mw100/Mw100Context.h"

namespace {

// One object of each page for the whole run of the program; each opening of a
// channel dialog makes and destroys its window.
CMw100ChannelPage& PageFor(CMw100& driver, int channel)
{
    static CMw100RangeSetDlg inputPage;
    static CMw100CalcRangeSetDlg calcPage;
    if (channel < driver.GetChannelMax())
        return inputPage;
    return calcPage;
}

} // namespace

CChannelSetChildDialog* CMw100::CreateChannelPage(int channel, win::CWnd* parent, int top)
{
    m_context->ChannelPage = channel;
    CMw100ChannelPage& page = PageFor(*this, channel);
    return page.CreateForChannel(parent, this, channel, top) ? &page : nullptr;
}

bool CMw100::StoreChannelPage()
{
    return PageFor(*this, m_context->ChannelPage).StoreRecord();
}

void CMw100::DestroyChannelPage()
{
    PageFor(*this, m_context->ChannelPage).DestroyChild();
}

void CMw100::CancelChannelPage() { }

int CMw100::QueryChannelPage()
{
    return 0;
}
