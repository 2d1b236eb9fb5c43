#pragma once
// The settings of one MELSEC controller: its address and port, the two
// device blocks read as channels, their total and the scan interval. It edits
// a working copy of the driver, which OK copies back once every check has
// passed; while a measurement runs it only shows the settings.

#include "win/dialogs/CDialog.h"

#include <memory>
#include <string>

class CMelsecPLC;

namespace win {
class CComboBox;
class CIPAddressCtrl;
} // namespace win

constexpr UINT IDD_MELSEC_SET = 704;
constexpr int IDC_MELSEC_SET_IP_ADDRESS = 2901;
constexpr int IDC_MELSEC_SET_PORT = 2964;
constexpr int IDC_MELSEC_SET_START1 = 3511;
constexpr int IDC_MELSEC_SET_START2 = 3512;
constexpr int IDC_MELSEC_SET_END1 = 3513;
constexpr int IDC_MELSEC_SET_END2 = 3514;
constexpr int IDC_MELSEC_SET_TOTAL = 3515;
constexpr int IDC_MELSEC_SET_INTERVAL = 2789;
constexpr int IDC_MELSEC_SET_ASCII = 3521;
constexpr int IDC_MELSEC_SET_BINARY = 3522;

class CMelsecSetDlg : public win::CDialog {
public:
    explicit CMelsecSetDlg(CMelsecPLC& driver, win::CWnd* parent = nullptr);
    ~CMelsecSetDlg() override;

    BOOL OnInitDialog() override;
    void OnOK() override;
    void DoDataExchange(win::CDataExchange* pDX) override;

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    win::CComboBox& IntervalList();
    win::CIPAddressCtrl& AddressControl();
    void FillIntervals();
    // The device typed into the edit in the driver's form.
    void NormaliseDevice(int id);
    void NormaliseDevices();
    // Both blocks' devices, without the driver's limit per block.
    long CountedTotal() const;
    void ShowTotal();
    // The first check that fails, with its message; true when all passed.
    bool CheckBlocks();
    void RefuseWith(const std::string& message);
    void StoreIntoCopy();

    CMelsecPLC& m_driver;
    std::unique_ptr<CMelsecPLC> m_copy;
    std::string m_start1;
    std::string m_end1;
    std::string m_start2;
    std::string m_end2;
    std::string m_port;
    int m_dataCode = 1;
    bool m_measuring = false;
};
