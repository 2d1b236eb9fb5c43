#pragma once
// Edits one channel's Y scale and line record of a trend: range, band
// position, ticks, scale column and the four lines. Works on a copy of the
// record and writes it back only when OK passes its checks.

#include "objects/shapes/HLinePatternCb.h"
#include "objects/trend/CTrendV4ScaleInfo.h"
#include "ui/controls/HColorButton.h"
#include "win/dialogs/CDialog.h"

constexpr UINT IDD_TREND_YSCALE_SET = 692;
constexpr int IDC_YSCALE_SET_CHANNEL = 2030;
constexpr int IDC_YSCALE_SET_DEFAULT = 2162;
constexpr int IDC_YSCALE_SET_TICK_AUTO = 2196;
constexpr int IDC_YSCALE_SET_TICK_FIXED = 2197;
constexpr int IDC_YSCALE_SET_STEP = 2198;
constexpr int IDC_YSCALE_SET_COLUMN = 2199;
constexpr int IDC_YSCALE_SET_LINE_GROUP = 2201;
constexpr int IDC_YSCALE_SET_LINE_COLOR = 2202;
constexpr int IDC_YSCALE_SET_LINE_TYPE = 2203;
constexpr int IDC_YSCALE_SET_BASE_LABEL = 2204;
constexpr int IDC_YSCALE_SET_BASE_TYPE = 2205;
constexpr int IDC_YSCALE_SET_BASE_COLOR = 2206;
constexpr int IDC_YSCALE_SET_GRID_COLOR = 2207;
constexpr int IDC_YSCALE_SET_GRID_TYPE = 2208;
constexpr int IDC_YSCALE_SET_GRID_TO_ALL = 2209;
constexpr int IDC_YSCALE_SET_THR_LABEL = 2210;
constexpr int IDC_YSCALE_SET_THR_TYPE = 2211;
constexpr int IDC_YSCALE_SET_THR_COLOR = 2212;
constexpr int IDC_YSCALE_SET_THR_VALUE = 2213;
constexpr int IDC_YSCALE_SET_UPPER_UNIT = 3333;
constexpr int IDC_YSCALE_SET_LOWER_UNIT = 3334;
constexpr int IDC_YSCALE_SET_LOWER = 3335;
constexpr int IDC_YSCALE_SET_UPPER = 3336;
constexpr int IDC_YSCALE_SET_POS_UPPER = 3337;
constexpr int IDC_YSCALE_SET_POS_LOWER = 3338;
constexpr int IDC_YSCALE_SET_SCALE_NONE = 3339;
constexpr int IDC_YSCALE_SET_THR_UNIT = 3340;

class CTrendV4YScaleSetDlg : public win::CDialog {
public:
    // Tick modes, in radio order.
    static constexpr int kAutoTicks = 0;
    static constexpr int kFixedTicks = 1;
    // The divisions of a proposed fixed step.
    static constexpr int kProposedDivisions = 10;

    // The record stays the caller's; several: the dialog stands for more than
    // one channel; positionLocked: band and column may not change.
    CTrendV4YScaleSetDlg(int channel, CTrendV4ScaleInfo* record, bool several, int scaleType, bool positionLocked,
        win::CWnd* parent = nullptr);

    BOOL OnInitDialog() override;
    void OnOK() override;
    void DoDataExchange(win::CDataExchange* pDX) override;

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    int DisplayDecimals() const;
    void ShowChannel();
    void ShowLines();
    void HideOptionalRows();
    void LockControls();
    void Enable(int id, bool enable);
    void ApplyTickMode();
    void ShowDefaultRange();
    void PickColor(HColorButton& button, COLORREF& field);
    bool StoreRange();
    bool StorePositions();
    bool StoreTicks();
    void StoreLines();
    void Warn(int focusId, const char* text);

    CTrendV4ScaleInfo* m_record;
    CTrendV4ScaleInfo m_entry;
    int m_channel;
    int m_decimals = 0;
    bool m_several;
    int m_scaleType;
    bool m_positionLocked;
    int m_tickMode = kAutoTicks;
    int m_scaleNone = 0;
    int m_gridToAll = 0;
    UINT m_options = 0;
    HLinePatternCb m_lineType;
    HLinePatternCb m_gridType;
    HLinePatternCb m_baseType;
    HLinePatternCb m_thrType;
    HColorButton m_lineColor;
    HColorButton m_gridColor;
    HColorButton m_baseColor;
    HColorButton m_thrColor;
};
