#pragma once
// The computation constants and the first 60 computation channels of an
// MW100 unit, edited, sent to the unit and read back; the channels past them
// pass through unchanged.

#include "drivers/common/CCalcTableDlg.h"
#include "drivers/mw100/CMw100MathSettings.h"

class CMw100;

constexpr UINT IDD_MW100_CALC_SET = 730;

class CMW100CalcSetDlg : public CCalcTableDlg {
public:
    explicit CMW100CalcSetDlg(CMw100& driver, win::CWnd* parent = nullptr);

protected:
    void GetDriverTable(CalcChannelTable& table) override;
    void SetDriverTable(const CalcChannelTable& table) override;
    bool SendTable() override;
    bool ReceiveTable() override;
    bool MayReachUnit() override;

private:
    CMw100& m_driver;
    CMw100MathSettings m_work;
};
