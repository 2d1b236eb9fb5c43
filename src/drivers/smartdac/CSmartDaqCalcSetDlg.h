#pragma once
// The user constants and math channels of a SMARTDAC+ unit as two tables:
// the 100 constants, and per channel on or off, expression, decimals, span
// and unit; sent to the unit or read from it.

#include "drivers/common/CUnitTableDlg.h"
#include "drivers/smartdac/MathChannelTable.h"

#include <memory>

class CSmartDaq;
namespace win {
class CGridCtrl;
}

constexpr UINT IDD_SMARTDAQ_CALC_SET = 774;
constexpr int IDC_SMARTDAQ_CONSTANT_GRID = 3970;
constexpr int IDC_SMARTDAQ_MATH_GRID = 3971;
constexpr int IDC_SMARTDAQ_CALC_SEND = CUnitTableDlg::kSendButton;
constexpr int IDC_SMARTDAQ_CALC_RECEIVE = CUnitTableDlg::kReceiveButton;

class CSmartDaqCalcSetDlg : public CUnitTableDlg {
public:
    CSmartDaqCalcSetDlg(CSmartDaq& driver, win::CWnd* parent = nullptr);
    ~CSmartDaqCalcSetDlg() override;

    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;

protected:
    void ShowTable() override;
    void StoreTable() override;
    bool SendTable() override;
    bool ReceiveTable() override;

private:
    win::CGridCtrl& Grid(int id);
    void FillConstants();
    void FillChannels();
    void ReadGrids();

    CSmartDaq& m_driver;
    std::unique_ptr<MathChannelTable> m_table;
};
