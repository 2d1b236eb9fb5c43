#pragma once
// The less common settings of an XY graph: the digital waveform, parallel
// bands, logarithmic and unit-less scales, exponent labels and the two
// background colours. Edits its own working copy of the calling dialog's
// copy, which it overwrites only on OK.

#include "win/dialogs/CDialog.h"
#include "win/kernel/WinHandles.h"
#include "win/painting/CBrush.h"

#include <memory>

class CXyObject;

constexpr UINT IDD_XY_DETAIL_SET = 664;
constexpr int IDC_XY_DETAIL_DIGITAL = 2178;
constexpr int IDC_XY_DETAIL_AUTO_SPLIT = 2179;
constexpr int IDC_XY_DETAIL_Y_LOG = 2180;
constexpr int IDC_XY_DETAIL_INDEX_MODE = 2181;
constexpr int IDC_XY_DETAIL_MANTISSA = 2183;
constexpr int IDC_XY_DETAIL_Y_UNIT_NONE = 2185;
constexpr int IDC_XY_DETAIL_OBJECT_BACK = 2186;
constexpr int IDC_XY_DETAIL_OBJECT_BACK_PREVIEW = 2187;
constexpr int IDC_XY_DETAIL_OBJECT_BACK_COLOR = 2188;
constexpr int IDC_XY_DETAIL_BACK_PREVIEW = 2189;
constexpr int IDC_XY_DETAIL_BACK_COLOR = 2190;
constexpr int IDC_XY_DETAIL_X_UNIT_NONE = 2191;
constexpr int IDC_XY_DETAIL_X_LOG = 2192;

class CXyDetailSetDlg : public win::CDialog {
public:
    // Throws std::bad_alloc when the factory makes no graph for the working copy.
    CXyDetailSetDlg(CXyObject* object, int yScaleType, win::CWnd* parent = nullptr);
    ~CXyDetailSetDlg() override;

    BOOL OnInitDialog() override;
    void OnOK() override;
    void DoDataExchange(win::CDataExchange* pDX) override;

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    // The swatch's brush, the grey one while it is disabled; null for any other control.
    win::CBrush* OnCtlColor(win::HWND control);
    void PickColor(COLORREF& field, win::CBrush& brush, int previewId);

    CXyObject* m_object;
    std::unique_ptr<CXyObject> m_copy;
    int m_yScaleType;
    int m_digital = 0;
    int m_autoSplit = 0;
    int m_xLog = 0;
    int m_xUnitNone = 0;
    int m_yLog = 0;
    int m_yUnitNone = 0;
    int m_indexMode = 0;
    int m_mantissa = 0;
    int m_objectBack = 0;
    win::CBrush m_backBrush;
    win::CBrush m_objectBackBrush;
    win::CBrush m_greyBrush;
};
