/*
 * Supplies the WT210/WT230 caption, template id and rows; the base class does the rest.
 */
#include "drivers/wt/CWt200ChannelsSetDlg.h"

#include "drivers/wt/WtMatrixRows.h"

CWt200ChannelsSetDlg::CWt200ChannelsSetDlg(CWtSeries* driver, win::CWnd* parent)
    : CWtChannelsMatrixDlg(IDD_WT200_CHANNELS, "ﾁｬﾈﾙ設定(WT210/WT230)", WtMatrixRows::Rows(true), driver, parent)
{
}
