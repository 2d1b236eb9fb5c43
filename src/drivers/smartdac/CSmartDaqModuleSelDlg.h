#pragma once
// Chooses the module type of one module position of a SMARTDAC+ unit. The
// dialog changes nothing itself: its caller reads the chosen code.

#include "drivers/common/CListChoiceDlg.h"

constexpr UINT IDD_SMARTDAQ_MODULE_SEL = 771;
constexpr int IDC_SMARTDAQ_MODULE_LIST = IDC_LIST_CHOICE;

class CSmartDaqModuleSelDlg : public CListChoiceDlg {
public:
    CSmartDaqModuleSelDlg(int position, int code, win::CWnd* parent = nullptr);

    int GetModuleType() const { return GetChoice(); }
    int GetPosition() const { return m_position; }

private:
    int m_position;
};
