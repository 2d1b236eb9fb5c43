#pragma once
// The less common settings of a trend: graph options, background colours,
// message markers with their font, and the line-cursor colours (shown, not
// changed). Edits its own working copy of the given object, which it
// overwrites only on OK.

#include "win/controls/CButton.h"
#include "win/controls/CComboBox.h"
#include "win/dialogs/CDialog.h"
#include "win/kernel/WinHandles.h"
#include "win/painting/CBrush.h"

#include <array>
#include <memory>

class CTrendV4Object;

constexpr UINT IDD_TREND_DETAIL_SET = 694;
constexpr int IDC_DETAIL_SET_DIGITAL = 2178;
constexpr int IDC_DETAIL_SET_AUTO_SPLIT = 2179;
constexpr int IDC_DETAIL_SET_LOG_SCALE = 2180;
constexpr int IDC_DETAIL_SET_INDEX_MODE = 2181;
constexpr int IDC_DETAIL_SET_MANTISSA = 2183;
constexpr int IDC_DETAIL_SET_UNIT_NONE = 2185;
constexpr int IDC_DETAIL_SET_OBJECT_BACK = 2186;
constexpr int IDC_DETAIL_SET_OBJECT_BACK_PREVIEW = 2187;
constexpr int IDC_DETAIL_SET_OBJECT_BACK_COLOR = 2188;
constexpr int IDC_DETAIL_SET_BACK_PREVIEW = 2189;
constexpr int IDC_DETAIL_SET_BACK_COLOR = 2190;
constexpr int IDC_DETAIL_SET_CURSOR_PREVIEW = 3301;
constexpr int IDC_DETAIL_SET_CURSOR_COLOR = 3302;
constexpr int IDC_DETAIL_SET_START_PREVIEW = 3303;
constexpr int IDC_DETAIL_SET_START_COLOR = 3304;
constexpr int IDC_DETAIL_SET_END_PREVIEW = 3305;
constexpr int IDC_DETAIL_SET_END_COLOR = 3306;
constexpr int IDC_DETAIL_SET_MSG_TEXT_PREVIEW = 3320;
constexpr int IDC_DETAIL_SET_MSG_TEXT_COLOR = 3321;
constexpr int IDC_DETAIL_SET_MSG_BACK_PREVIEW = 3322;
constexpr int IDC_DETAIL_SET_MSG_BACK_COLOR = 3323;
constexpr int IDC_DETAIL_SET_MSG_FRAME_PREVIEW = 3324;
constexpr int IDC_DETAIL_SET_MSG_FRAME_COLOR = 3325;
constexpr int IDC_DETAIL_SET_MSG_FONT = 3326;
constexpr int IDC_DETAIL_SET_MSG_FACE = 3327;
constexpr int IDC_DETAIL_SET_MSG_SIZE = 3328;
constexpr int IDC_DETAIL_SET_MSG_TIME = 3329;
constexpr int IDC_DETAIL_SET_MSG_LINE = 3330;
constexpr int IDC_DETAIL_SET_NO_SECTION_WINDOW = 4488;
constexpr int IDC_DETAIL_SET_MSG_ROWS = 4525;

class CTrendV4DetailSetDlg : public win::CDialog {
public:
    // The colour previews, one brush each.
    static constexpr std::size_t kPreviews = 8;
    static constexpr int kMaxMessageRows = 5;

    // Throws std::bad_alloc when the factory makes no trend for the working copy.
    CTrendV4DetailSetDlg(CTrendV4Object* object, int scaleType, win::CWnd* parent = nullptr);
    ~CTrendV4DetailSetDlg() override;

    virtual void PickColor(COLORREF& field, win::CBrush& brush, int previewId);
    virtual void PickFont(LOGFONT& field, int faceId, int sizeId);
    virtual void ShowFontText(const LOGFONT& font, int faceId, int sizeId);

    BOOL OnInitDialog() override;
    void OnOK() override;
    void DoDataExchange(win::CDataExchange* pDX) override;

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    // The preview's brush, the grey one while it is disabled; null for any other control.
    win::CBrush* OnCtlColor(win::HWND control);
    void TakeFields();

    CTrendV4Object* m_object;
    std::unique_ptr<CTrendV4Object> m_copy;
    int m_scaleType;
    int m_digital = 0;
    int m_autoSplit = 0;
    int m_unitNone = 0;
    int m_logScale = 0;
    int m_indexMode = 0;
    UINT m_mantissa = 0;
    int m_objectBack = 0;
    int m_noSectionWindow = 0;
    win::CButton m_messageTime;
    win::CButton m_messageLine;
    win::CComboBox m_messageRows;
    std::array<win::CBrush, kPreviews> m_brushes;
    win::CBrush m_greyBrush;
};
