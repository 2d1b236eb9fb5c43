#pragma once
// The user constants and math channels of a SMARTDAC+ unit as two tables:
// the 100 constants, and per channel on or off, expression, decimals, span
// and unit; sent to the unit or read from it.

#include "drivers/smartdac/MathChannelTable.h"
#include "win/dialogs/CDialog.h"

#include <memory>

class CSmartDaq;
namespace win {
class CGridCtrl;
}

constexpr UINT IDD_SMARTDAQ_CALC_SET = 774;
constexpr int IDC_SMARTDAQ_CONSTANT_GRID = 3970;
constexpr int IDC_SMARTDAQ_MATH_GRID = 3971;
constexpr int IDC_SMARTDAQ_CALC_SEND = 2864;
constexpr int IDC_SMARTDAQ_CALC_RECEIVE = 2865;

class CSmartDaqCalcSetDlg : public win::CDialog {
public:
    CSmartDaqCalcSetDlg(CSmartDaq& driver, win::CWnd* parent = nullptr);
    ~CSmartDaqCalcSetDlg() override;

    BOOL OnInitDialog() override;
    void OnOK() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;

    bool WasSent() const { return m_sent; }

private:
    win::CGridCtrl& Grid(int id);
    void FillConstants();
    void FillChannels();
    void ReadGrids();
    void Send();
    void Receive();

    CSmartDaq& m_driver;
    std::unique_ptr<MathChannelTable> m_table;
    bool m_sent = false;
};
