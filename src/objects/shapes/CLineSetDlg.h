#pragma once
// The straight line's setting dialog: dash style, width, colour, arrow heads
// and whether every update draws it. It writes to the line itself on OK; its
// level list dialog changes the line's levels at once.

#include "objects/shapes/HLinePatternCb2.h"
#include "ui/controls/HColorButton.h"
#include "win/controls/CComboBox.h"
#include "win/dialogs/CDialog.h"

class CLineDisp;

constexpr UINT IDD_LINE_SET = 607;
constexpr int IDC_LINE_SET_ARROWS = 2420;
constexpr int IDC_LINE_SET_WIDTH = 2421;
constexpr int IDC_LINE_SET_ALL_TIME = 2230;

class CLineSetDlg : public win::CDialog {
public:
    explicit CLineSetDlg(CLineDisp& line, win::CWnd* parent = nullptr);

    BOOL OnInitDialog() override;
    void OnOK() override;
    void DoDataExchange(win::CDataExchange* pDX) override;

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    CLineDisp& m_line;
    HLinePatternCb2 m_lineType;
    HColorButton m_colorButton;
    win::CComboBox m_widthBox;
    win::CComboBox m_arrowBox;
    COLORREF m_color = 0;
    int m_allTime = 0;
};
