#pragma once
// Chooses the module kind of one slot of a DARWIN unit. A strain module takes
// two slots, so the last slot of a unit does not offer it.

#include "drivers/common/CModuleChoiceDlg.h"

constexpr UINT IDD_DARWIN_MODULE_SEL = 644;
constexpr int IDC_DARWIN_MODULE_LIST = 2840;

class CDarwinModuleSelDlg : public CModuleChoiceDlg {
public:
    CDarwinModuleSelDlg(int slot, int kind, win::CWnd* parent = nullptr);
};
