#pragma once
// The settings of one page of the current layout: its title, its window size
// in pixels, its print orientation and whether printing keeps its aspect
// ratio. The "apply to all pages" box is only read by the caller after OK.

#include "win/dialogs/CDialog.h"

#include <string>

class CGraphLayout;

namespace win {
class CView;
}

constexpr UINT IDD_PAGE_SET = 587;
constexpr int IDC_PAGE_TITLE = 2700;
constexpr int IDC_PAGE_WIDTH = 2701;
constexpr int IDC_PAGE_HEIGHT = 2702;
constexpr int IDC_PAGE_LANDSCAPE = 2703;
constexpr int IDC_PAGE_PORTRAIT = 2704;
constexpr int IDC_PAGE_GROUP_LABEL = 2705;
constexpr int IDC_PAGE_GROUP = 2706;
constexpr int IDC_PAGE_FIT_PAPER = 2707;
constexpr int IDC_PAGE_APPLY_ALL = 4500;
constexpr int IDC_PAGE_SIZE_FIX = 4513;

class CPageSetDlg : public win::CDialog {
public:
    // Paper height over width (landscape), as the window's sides are matched to it.
    static constexpr double kPaperRatio = 0.707070707070707;
    // A page side the print scaling can divide by, within 16-bit page coordinates.
    static constexpr int kMinSide = 1;
    static constexpr int kMaxSide = 32767;

    // The view may be null: a stored size of 0 then takes the parent's client size.
    CPageSetDlg(int page, win::CView* view, win::CWnd* parent = nullptr);

    BOOL IsApplyToAll() const { return m_applyToAll != 0 ? TRUE : FALSE; }

    BOOL OnInitDialog() override;
    void OnOK() override;
    void DoDataExchange(win::CDataExchange* pDX) override;

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    // Button 2707: the other side from the shown one by the paper's ratio.
    virtual void FitToPaper();

private:
    static CGraphLayout* Layout();
    SIZE ClientSizeOfOwner() const;

    int m_page;
    win::CView* m_view;
    std::string m_title;
    int m_width = 800;
    int m_height = 600;
    int m_orientation = 0;
    int m_sizeFix = 0;
    int m_applyToAll = 0;
};
