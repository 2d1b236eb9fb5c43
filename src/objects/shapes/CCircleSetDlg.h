#pragma once
// The circle's setting dialog: line type and colour, the inside colour, and
// whether the inside is transparent or a gradient. It edits a working copy of
// the circle, levels included, and hands it to the circle only on OK.

#include "objects/shapes/HLinePatternCb.h"
#include "ui/controls/HColorButton.h"
#include "win/dialogs/CDialog.h"

#include <memory>

class CCircleObject;

constexpr UINT IDD_CIRCLE_SET = 609;
constexpr int IDC_CIRCLE_SET_TOUKA = 2229;

class CCircleSetDlg : public win::CDialog {
public:
    // Throws std::bad_alloc when no working copy can be made.
    explicit CCircleSetDlg(CCircleObject& circle, win::CWnd* parent = nullptr);
    ~CCircleSetDlg() override;

    BOOL OnInitDialog() override;
    void OnOK() override;
    void DoDataExchange(win::CDataExchange* pDX) override;

    const CCircleObject& GetWorkingCopy() const { return *m_copy; }

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    CCircleObject& m_circle;
    std::unique_ptr<CCircleObject> m_copy;
    HLinePatternCb m_lineType;
    HColorButton m_lineColorButton;
    HColorButton m_inColorButton;
    COLORREF m_lineColor = 0;
    COLORREF m_inColor = 0;
    int m_touka = 0;
    int m_gradation = 0;
};
