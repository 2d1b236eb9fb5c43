#include "drivers/wt/CWt100ChannelsSetDlg.h"

#include "drivers/wt/WtMatrixRows.h"

CWt100ChannelsSetDlg::CWt100ChannelsSetDlg(CWtSeries* driver, win::CWnd* parent)
    : CWtChannelsMatrixDlg(IDD_WT100_CHANNELS, "チャネル設定(WT110/WT130)", WtMatrixRows::Rows(false), driver, parent)
{
}
