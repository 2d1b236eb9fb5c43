#pragma once
// The colour dialog with the process-wide sixteen custom colours.

#include "win/kernel/CWnd.h"

constexpr DWORD CC_RGBINIT = 0x0001;
constexpr DWORD CC_FULLOPEN = 0x0002;
constexpr DWORD CC_PREVENTFULLOPEN = 0x0004;
constexpr DWORD CC_ANYCOLOR = 0x0100;

namespace win {

struct CHOOSECOLOR {
    DWORD Flags = 0;
    COLORREF rgbResult = 0;
    // Sixteen colours the dialog offers and updates with what the user mixes.
    COLORREF* lpCustColors = nullptr;
};

class CColorDialog : public CWnd {
public:
    explicit CColorDialog(COLORREF initial = 0, DWORD flags = 0, CWnd* parent = nullptr);

    INT_PTR DoModal();
    COLORREF GetColor() const { return m_cc.rgbResult; }
    void SetCurrentColor(COLORREF color) { m_cc.rgbResult = color; }
    // The sixteen custom colours every colour dialog of the process shares.
    static COLORREF* GetSavedCustomColors();

    CHOOSECOLOR m_cc;

protected:
    // Called when the user confirms a colour; TRUE keeps the dialog open.
    virtual BOOL OnColorOK();

private:
    using CWnd::Create;
    CWnd* m_parent;
};

} // namespace win
