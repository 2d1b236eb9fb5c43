#pragma once
// Chooses the module of one slot of an MX100 unit; its caller reads the code.

#include "drivers/common/CListChoiceDlg.h"

constexpr UINT IDD_MX100_MODULE_SEL = 633;

class CMx100ModuleSelDlg : public CListChoiceDlg {
public:
    explicit CMx100ModuleSelDlg(int code, win::CWnd* parent = nullptr);

    int GetModuleType() const { return GetChoice(); }
};
