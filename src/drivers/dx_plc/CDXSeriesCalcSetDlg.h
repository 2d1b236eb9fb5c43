#pragma once
// The math constants and math channels of a DX recorder, as many rows as its
// model computes, edited, sent to the recorder and read back.

#include "drivers/common/CCalcTableDlg.h"

class CDXSeries;

constexpr UINT IDD_DX_CALC_SET = 741;

class CDXSeriesCalcSetDlg : public CCalcTableDlg {
public:
    explicit CDXSeriesCalcSetDlg(CDXSeries& driver, win::CWnd* parent = nullptr);

protected:
    void GetDriverTable(CalcChannelTable& table) override;
    void SetDriverTable(const CalcChannelTable& table) override;
    bool SendTable() override;
    bool ReceiveTable() override;

private:
    CDXSeries& m_driver;
};
