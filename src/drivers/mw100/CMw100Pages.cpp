#include "drivers/mw100/CMw100.h"
#include "drivers/mw100/CMw100CalcRangeSetDlg.h"
#include "drivers/mw100/CMw100RangeSetDlg.h"
#include "drivers/mw100/Mw100Context.h"

namespace {

// One object of each page for the whole run of the program; each opening of a
// channel dialog makes and destroys its window.
CMw100RangeSetDlg& InputPage()
{
    static CMw100RangeSetDlg page;
    return page;
}

CMw100CalcRangeSetDlg& CalcPage()
{
    static CMw100CalcRangeSetDlg page;
    return page;
}

template <class Page>
CChannelSetChildDialog* Opened(Page& page, win::CWnd* parent, CMw100* driver, int channel, int top)
{
    return page.CreateForChannel(parent, driver, channel, top) ? &page : nullptr;
}

} // namespace

CChannelSetChildDialog* CMw100::CreateChannelPage(int channel, win::CWnd* parent, int top)
{
    m_context->ChannelPage = channel;
    if (channel < GetChannelMax())
        return Opened(InputPage(), parent, this, channel, top);
    return Opened(CalcPage(), parent, this, channel, top);
}

bool CMw100::StoreChannelPage()
{
    if (m_context->ChannelPage < GetChannelMax())
        return InputPage().StoreRecord();
    return CalcPage().StoreRecord();
}

void CMw100::DestroyChannelPage()
{
    if (m_context->ChannelPage < GetChannelMax())
        InputPage().DestroyChild();
    else
        CalcPage().DestroyChild();
}

void CMw100::CancelChannelPage() { }

int CMw100::QueryChannelPage()
{
    return 0;
}
