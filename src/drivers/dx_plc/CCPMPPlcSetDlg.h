#pragma once
// The settings of one MP-series controller: its address and port, the first
// register and count of the word block and of the bit block, and the scan
// interval. OK ("閉じる") stores into the driver; while a measurement runs
// the dialog only closes and stores nothing.

#include "win/dialogs/CDialog.h"

#include <string>

class CCPMPPlc;

constexpr UINT IDD_CPMPPLC_SET = 766;
constexpr int IDC_CPMPPLC_SET_ADDRESS = 4477;
constexpr int IDC_CPMPPLC_SET_PORT = 2964;
constexpr int IDC_CPMPPLC_SET_WORD_START = 4470;
constexpr int IDC_CPMPPLC_SET_WORD_COUNT = 4471;
constexpr int IDC_CPMPPLC_SET_BIT_START = 4475;
constexpr int IDC_CPMPPLC_SET_BIT_COUNT = 4476;
constexpr int IDC_CPMPPLC_SET_INTERVAL = 2782;

class CCPMPPlcSetDlg : public win::CDialog {
public:
    explicit CCPMPPlcSetDlg(CCPMPPlc& driver, win::CWnd* parent = nullptr);

    BOOL OnInitDialog() override;
    void OnOK() override;
    void DoDataExchange(win::CDataExchange* pDX) override;

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    // A start left empty takes the controller's usual first address.
    void NormaliseStart(int id, const char* format, const char* empty);
    // The count and address checks after the interval and address are stored.
    bool StoreBlocks();
    void Refuse(const char* text);

    CCPMPPlc& m_driver;
    int m_interval = 500;
    int m_port = 0;
    std::string m_wordCount;
    std::string m_bitCount;
    std::string m_wordStart;
    std::string m_bitStart;
    bool m_measuring = false;
};
