#pragma once
// Chooses the module type of one module position of a SMARTDAC+ unit. The
// dialog changes nothing itself: its caller reads the chosen code.

#include "win/controls/CListBox.h"
#include "win/dialogs/CDialog.h"

constexpr UINT IDD_SMARTDAQ_MODULE_SEL = 771;
constexpr int IDC_SMARTDAQ_MODULE_LIST = 2840;

class CSmartDaqModuleSelDlg : public win::CDialog {
public:
    CSmartDaqModuleSelDlg(int position, int code, win::CWnd* parent = nullptr);

    int GetModuleType() const { return m_code; }
    int GetPosition() const { return m_position; }

    BOOL OnInitDialog() override;
    void OnOK() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void DoDataExchange(win::CDataExchange* pDX) override;

private:
    int m_position;
    int m_code;
    win::CListBox m_list;
};
