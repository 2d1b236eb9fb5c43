#pragma once
// The channel matrix of the WT110 and WT130.

#include "drivers/wt/CWtChannelsMatrixDlg.h"

constexpr UINT IDD_WT100_CHANNELS = 747;

class CWt100ChannelsSetDlg : public CWtChannelsMatrixDlg {
public:
    explicit CWt100ChannelsSetDlg(CWtSeries* driver, win::CWnd* parent = nullptr);
};
