#pragma once
// The font dialog: the installed screen fonts with their style and size in
// points and, with CF_EFFECTS, strike-out, underline and one of sixteen text
// colours. It starts from the given LOGFONT and, on OK, hands out the chosen
// one with the height for a screen context.

#include "win/dialogs/CDialog.h"

constexpr DWORD CF_SCREENFONTS = 0x00000001;
constexpr DWORD CF_INITTOLOGFONTSTRUCT = 0x00000040;
constexpr DWORD CF_EFFECTS = 0x00000100;

// The dialog's template and controls.
constexpr UINT IDD_FONT_DIALOG = 1543;
constexpr int IDC_FONT_STRIKEOUT = 1040;
constexpr int IDC_FONT_UNDERLINE = 1041;
constexpr int IDC_FONT_EFFECTS = 1072;
constexpr int IDC_FONT_FACE = 1136;
constexpr int IDC_FONT_STYLE = 1137;
constexpr int IDC_FONT_SIZE = 1138;
constexpr int IDC_FONT_COLOR = 1139;

namespace win {

struct CHOOSEFONT {
    DWORD Flags = 0;
    // The font to start from (with CF_INITTOLOGFONTSTRUCT) and the chosen one.
    LOGFONT* lpLogFont = nullptr;
    // The chosen size in tenths of a point.
    int iPointSize = 0;
    COLORREF rgbColors = 0;
};

class CFontDialog : public CDialog {
public:
    // Style choices, in the order of the style list.
    enum Style { kRegular, kItalic, kBold, kBoldItalic };

    explicit CFontDialog(
        const LOGFONT* initial = nullptr, DWORD flags = CF_EFFECTS | CF_SCREENFONTS, CWnd* parent = nullptr);

    void GetCurrentFont(LOGFONT* font) const;
    std::string GetFaceName() const;
    // Tenths of a point.
    int GetSize() const { return m_cf.iPointSize; }
    COLORREF GetColor() const { return m_cf.rgbColors; }

    BOOL OnInitDialog() override;
    void OnOK() override;

    CHOOSEFONT m_cf;
    LOGFONT m_lf;

private:
    void FillFaces();
    void FillColors();
    void ShowFont();
    bool TakeFont();
};

} // namespace win
