#pragma once
// Edits one plotted channel of an XY graph: its Y range, the band of the
// plot it occupies, its scale column and divisions, and the lines of its
// values, grid and previous values. It writes into the entry it is given
// (the colours as soon as they are chosen), so callers hand it a copy.

#include "objects/shapes/HLinePatternCb.h"
#include "objects/xy/CXySCaleInfo.h"
#include "ui/controls/HColorButton.h"
#include "win/dialogs/CDialog.h"

constexpr UINT IDD_XY_YSCALE_SET = 663;
constexpr int IDC_XY_YSCALE_CHANNEL = 2030;
constexpr int IDC_XY_YSCALE_DEFAULT = 2162;
constexpr int IDC_XY_YSCALE_AUTO = 2196;
constexpr int IDC_XY_YSCALE_FIXED = 2197;
constexpr int IDC_XY_YSCALE_STEP = 2198;
constexpr int IDC_XY_YSCALE_COLUMN = 2199;
constexpr int IDC_XY_YSCALE_LINE_GROUP = 2201;
constexpr int IDC_XY_YSCALE_LINE_COLOR = 2202;
constexpr int IDC_XY_YSCALE_LINE_TYPE = 2203;
constexpr int IDC_XY_YSCALE_BASE_LABEL = 2204;
constexpr int IDC_XY_YSCALE_BASE_TYPE = 2205;
constexpr int IDC_XY_YSCALE_BASE_COLOR = 2206;
constexpr int IDC_XY_YSCALE_GRID_COLOR = 2207;
constexpr int IDC_XY_YSCALE_GRID_TYPE = 2208;
constexpr int IDC_XY_YSCALE_GRID_TO_ALL = 2209;
constexpr int IDC_XY_YSCALE_UPPER_UNIT = 3333;
constexpr int IDC_XY_YSCALE_LOWER_UNIT = 3334;
constexpr int IDC_XY_YSCALE_LOWER = 3335;
constexpr int IDC_XY_YSCALE_UPPER = 3336;
constexpr int IDC_XY_YSCALE_POS_UPPER = 3337;
constexpr int IDC_XY_YSCALE_POS_LOWER = 3338;
constexpr int IDC_XY_YSCALE_SCALE_NONE = 3339;

class CXyYScaleSetDlg : public win::CDialog {
public:
    // Divisions radios, in order.
    static constexpr int kAutoDivisions = 0;
    static constexpr int kFixedDivisions = 1;

    // A channel outside the current condition shows no name and no decimals; several: the dialog stands for
    // more than one channel and leaves their lines alone; yMode 0 (percent) edits no band and no column.
    CXyYScaleSetDlg(int channel, CXySCaleInfo* entry, BYTE several, int yMode, win::CWnd* parent = nullptr);

    BOOL OnInitDialog() override;
    void OnOK() override;
    void DoDataExchange(win::CDataExchange* pDX) override;

    // The dialog's grid-for-all choice after OK.
    int GetGridToAll() const { return m_gridToAll; }

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    void ShowChannel();
    void ShowBand();
    void ShowLines();
    void HidePreviousValueRow();
    void DisableLineRows();
    void Enable(int id, bool enable);
    void ApplyDivisionsMode();
    void ShowDefaultRange();
    void PickColor(HColorButton& button, COLORREF& field);
    bool StoreRange();
    bool StorePositions();
    bool CheckDivisions(double step);
    void StoreRest(double step);
    void Warn(int focusId, const char* text);

    CXySCaleInfo* m_entry;
    int m_channel;
    int m_decimals = 0;
    BYTE m_several;
    int m_yMode;
    int m_divisions = kAutoDivisions;
    int m_scaleNone = 0;
    int m_gridToAll = 0;
    UINT m_options = 0;
    HLinePatternCb m_lineType;
    HLinePatternCb m_gridType;
    HLinePatternCb m_baseType;
    HColorButton m_lineColor;
    HColorButton m_gridColor;
    HColorButton m_baseColor;
};
