#pragma once
// Chooses the module kind of one slot of a DARWIN unit. A strain module takes
// two slots, so the last slot of a unit does not offer it.

#include "drivers/common/CListChoiceDlg.h"

constexpr UINT IDD_DARWIN_MODULE_SEL = 644;
constexpr int IDC_DARWIN_MODULE_LIST = IDC_LIST_CHOICE;

class CDarwinModuleSelDlg : public CListChoiceDlg {
public:
    CDarwinModuleSelDlg(int slot, int kind, win::CWnd* parent = nullptr);

    int GetModuleType() const { return GetChoice(); }
};
