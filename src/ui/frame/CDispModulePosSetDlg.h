#pragma once
// Edits one object rectangle as its position (X, Y) and size (width,
// height). Sizes are taken as typed, negative ones too.

#include "win/dialogs/CDialog.h"

constexpr UINT IDD_DISP_MODULE_POS_SET = 769;
constexpr int IDC_MODULE_POS_X = 4499;
constexpr int IDC_MODULE_POS_Y = 4500;
constexpr int IDC_MODULE_POS_WIDTH = 2522;
constexpr int IDC_MODULE_POS_HEIGHT = 2523;

class CDispModulePosSetDlg : public win::CDialog {
public:
    // On IDOK the rectangle has been rewritten.
    explicit CDispModulePosSetDlg(RECT* rect, win::CWnd* parent = nullptr);

    BOOL OnInitDialog() override;
    void OnOK() override;
    void DoDataExchange(win::CDataExchange* pDX) override;

private:
    RECT* m_rect;
    int m_x = 0;
    int m_y = 0;
    int m_width = 0;
    int m_height = 0;
};
