#pragma once
// Chooses the module type of one module position of a SMARTDAC+ unit. The
// dialog changes nothing itself: its caller reads the chosen code.

#include "drivers/common/CModuleChoiceDlg.h"

constexpr UINT IDD_SMARTDAQ_MODULE_SEL = 771;
constexpr int IDC_SMARTDAQ_MODULE_LIST = 2840;

class CSmartDaqModuleSelDlg : public CModuleChoiceDlg {
public:
    CSmartDaqModuleSelDlg(int position, int code, win::CWnd* parent = nullptr);

    int GetPosition() const { return m_position; }

private:
    int m_position;
};
