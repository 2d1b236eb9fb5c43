#pragma once
// The communication channels of a SMARTDAC+ unit as a table: on or off,
// decimals, span and unit per channel, sent to the unit or read from it.

#include "drivers/common/CUnitTableDlg.h"
#include "drivers/smartdac/ComChannelTable.h"

#include <memory>

class CSmartDaq;
namespace win {
class CGridCtrl;
}

constexpr UINT IDD_SMARTDAQ_COM_CHANNELS = 777;
constexpr int IDC_SMARTDAQ_COM_GRID = 25410;
constexpr int IDC_SMARTDAQ_COM_SEND = CUnitTableDlg::kSendButton;
constexpr int IDC_SMARTDAQ_COM_RECEIVE = CUnitTableDlg::kReceiveButton;

class CSmartDaqComChnSetDlg : public CUnitTableDlg {
public:
    CSmartDaqComChnSetDlg(CSmartDaq& driver, win::CWnd* parent = nullptr);
    ~CSmartDaqComChnSetDlg() override;

    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;

protected:
    void ShowTable() override;
    void StoreTable() override;
    bool SendTable() override;
    bool ReceiveTable() override;

private:
    win::CGridCtrl& Grid();
    void FillGrid();
    void ReadGrid();

    CSmartDaq& m_driver;
    std::unique_ptr<ComChannelTable> m_table;
};
