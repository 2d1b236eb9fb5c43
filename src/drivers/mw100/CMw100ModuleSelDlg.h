#pragma once
// Chooses the module of one slot of an MW100 unit; its caller reads the code.

#include "drivers/common/CListChoiceDlg.h"

constexpr UINT IDD_MW100_MODULE_SEL = 672;

class CMw100ModuleSelDlg : public CListChoiceDlg {
public:
    explicit CMw100ModuleSelDlg(int code, win::CWnd* parent = nullptr);

    int GetModuleType() const { return GetChoice(); }
};
