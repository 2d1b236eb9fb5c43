// The channel pages: one object of each page for the whole run of the
// program; each opening of a channel dialog makes and destroys its window.

#include "drivers/dx_plc/CDXSeries.h"

#include "drivers/dx_plc/CDXSeriesCalcRangeSetDlg.h"
#include "drivers/dx_plc/CDXSeriesRangeSetDlg.h"
#include "drivers/dx_plc/DXSeriesContext.h"

namespace {

CDXSeriesChannelPage& PageFor(CDXSeries& driver, int channel)
{
    static CDXSeriesRangeSetDlg inputPage;
    static CDXSeriesCalcRangeSetDlg mathPage;
    if (channel < driver.GetChannelMax())
        return inputPage;
    return mathPage;
}

} // namespace

CChannelSetChildDialog* CDXSeries::CreateChannelPage(int channel, win::CWnd* parent, int top)
{
    m_context->PageChannel = channel;
    if (GetRangeInfo(channel) == nullptr)
        return nullptr;
    CDXSeriesChannelPage& page = PageFor(*this, channel);
    return page.CreateForChannel(parent, this, channel, top) ? &page : nullptr;
}

bool CDXSeries::StoreChannelPage()
{
    CDXSeriesChannelPage& page = PageFor(*this, m_context->PageChannel);
    return page.GetSafeHwnd() != nullptr && page.StoreSettings();
}

void CDXSeries::CancelChannelPage() { }

void CDXSeries::DestroyChannelPage()
{
    PageFor(*this, m_context->PageChannel).DestroyChild();
}
