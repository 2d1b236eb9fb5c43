#pragma once
// The owner-drawn drop-down list of line types of the setting dialogs: item
// index = line-type code, "なし" and then a sample line of each pen.

#include "win/controls/CComboBox.h"
#include "win/kernel/CommandMessages.h"

class HLinePatternCb : public win::CComboBox {
public:
    // Item data: the kind in the high word, the value in the low one.
    static constexpr DWORD kNoLine = 0;
    static constexpr DWORD kDashedPen = 1;
    static constexpr DWORD kSolidPen = 2;

    // Appends the ten items; the owning dialog then selects the stored code.
    virtual void FillItems();

    void DrawItem(win::DRAWITEMSTRUCT* item) override;
    void MeasureItem(win::MEASUREITEMSTRUCT* item) override;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    // After the default handling, the box measures its items again for the new font.
    LRESULT OnSetFont(WPARAM wParam, LPARAM lParam);
    LOGFONT CurrentLogFont() const;
};
