#pragma once
// The channel matrix of the WT210 and WT230.

#include "drivers/wt/CWtChannelsMatrixDlg.h"

constexpr UINT IDD_WT200_CHANNELS = 725;

class CWt200ChannelsSetDlg : public CWtChannelsMatrixDlg {
public:
    explicit CWt200ChannelsSetDlg(CWtSeries* driver, win::CWnd* parent = nullptr);
};
