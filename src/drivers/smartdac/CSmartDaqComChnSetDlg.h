#pragma once
// The communication channels of a SMARTDAC+ unit as a table: on or off,
// decimals, span and unit per channel, sent to the unit or read from it.

#include "drivers/smartdac/ComChannelTable.h"
#include "win/dialogs/CDialog.h"

#include <memory>

class CSmartDaq;
namespace win {
class CGridCtrl;
}

constexpr UINT IDD_SMARTDAQ_COM_CHANNELS = 777;
constexpr int IDC_SMARTDAQ_COM_GRID = 25410;
constexpr int IDC_SMARTDAQ_COM_SEND = 2864;
constexpr int IDC_SMARTDAQ_COM_RECEIVE = 2865;

class CSmartDaqComChnSetDlg : public win::CDialog {
public:
    CSmartDaqComChnSetDlg(CSmartDaq& driver, win::CWnd* parent = nullptr);
    ~CSmartDaqComChnSetDlg() override;

    BOOL OnInitDialog() override;
    void OnOK() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;

    bool WasSent() const { return m_sent; }

private:
    win::CGridCtrl& Grid();
    void FillGrid();
    void ReadGrid();
    void Send();
    void Receive();

    CSmartDaq& m_driver;
    std::unique_ptr<ComChannelTable> m_table;
    bool m_sent = false;
};
