/*
 * Routes the channel page calls to the shared CWtSeriesRangeSetDlg instance, so creating, storing
 * and destroying act on one page, whichever channel it was opened for.
 */
#include "drivers/wt/CWtSeries.h"
#include "drivers/wt/CWtSeriesRangeSetDlg.h"

CChannelSetChildDialog* CWtSeries::CreateChannelPage(int channel, win::CWnd* parent, int top)
{
    CWtSeriesRangeSetDlg& page = CWtSeriesRangeSetDlg::Instance();
    return page.CreateForChannel(parent, this, channel, top) ? &page : nullptr;
}

bool CWtSeries::StoreChannelPage()
{
    return CWtSeriesRangeSetDlg::Instance().StoreSettings() != FALSE;
}

void CWtSeries::CancelChannelPage() { }

void CWtSeries::DestroyChannelPage()
{
    CWtSeriesRangeSetDlg::Instance().DestroyChild();
}
