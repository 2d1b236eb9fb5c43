#pragma once
// The 60 math constants and math channels of a DARWIN unit, edited, sent to
// the unit and read back.

#include "drivers/common/CCalcTableDlg.h"

class CDarwin;

constexpr UINT IDD_DARWIN_CALC_SET = 733;

class CDarwinCalcSetDlg : public CCalcTableDlg {
public:
    explicit CDarwinCalcSetDlg(CDarwin& driver, win::CWnd* parent = nullptr);

protected:
    void GetDriverTable(CalcChannelTable& table) override;
    void SetDriverTable(const CalcChannelTable& table) override;
    bool SendTable() override;
    bool ReceiveTable() override;

private:
    CDarwin& m_driver;
};
