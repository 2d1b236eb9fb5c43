#pragma once
// The rectangle's setting dialog: outline, inside mode and colours, gradient,
// stripes and rounded corners. It edits a working copy of the rectangle,
// levels included, and hands it to the rectangle only on OK.

#include "objects/shapes/HLinePatternCb.h"
#include "ui/controls/HColorButton.h"
#include "win/dialogs/CDialog.h"

#include <memory>

class CRectObject;

constexpr UINT IDD_RECT_DISP_SET = 608;
constexpr int IDC_RECT_SET_FILLED = 2422;
constexpr int IDC_RECT_SET_TRANSPARENT = 2423;
constexpr int IDC_RECT_SET_COLOUR_TABLE = 2424;
constexpr int IDC_RECT_SET_ROUNDED = 2425;
constexpr int IDC_RECT_SET_RADIUS = 2426;
constexpr int IDC_RECT_SET_ANIMATION = 2427;
constexpr int IDC_RECT_SET_RIGHTWARDS = 2428;
constexpr int IDC_RECT_SET_LEFTWARDS = 2429;
constexpr int IDC_RECT_SET_UPWARDS = 2430;
constexpr int IDC_RECT_SET_DOWNWARDS = 2431;
constexpr int IDC_RECT_SET_STOP_UNMATCHED = 2432;
constexpr int IDC_RECT_SET_VERTICAL = 2233;
constexpr int IDC_RECT_SET_CHANGE_COLOR = 2435;

class CRectDispSetDlg : public win::CDialog {
public:
    // The swatches of the inside while the inside is not filled.
    static constexpr COLORREF kUnusedSwatch = 0xC0C0C0;

    // Throws std::bad_alloc when no working copy can be made.
    explicit CRectDispSetDlg(CRectObject& rectangle, win::CWnd* parent = nullptr);
    ~CRectDispSetDlg() override;

    BOOL OnInitDialog() override;
    void OnOK() override;
    void DoDataExchange(win::CDataExchange* pDX) override;

    const CRectObject& GetWorkingCopy() const { return *m_copy; }

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    // The four rules that follow the controls.
    void ApplyInsideMode();
    void ApplyRoundedCorners();
    void ApplyGradation();
    void ApplyAnimation();
    bool IsChecked(int id) const;

    CRectObject& m_rectangle;
    std::unique_ptr<CRectObject> m_copy;
    HLinePatternCb m_lineType;
    HColorButton m_lineColorButton;
    HColorButton m_inColorButton;
    HColorButton m_changeColorButton;
    COLORREF m_lineColor = 0;
    COLORREF m_inColor = 0;
    COLORREF m_changeColor = 0;
    int m_inMode = 0;
    int m_gradation = 0;
    int m_vertical = 0;
    int m_animation = 0;
    int m_direction = 0;
    int m_stopUnmatched = 0;
    int m_rounded = 0;
    int m_radius = 0;
};
