#pragma once
// A colour swatch button of the setting dialogs: its title on the left and a
// patch of its colour on the right; a disabled button shows no colour.

#include "win/controls/CButton.h"

class HColorButton : public win::CButton {
public:
    void SetColor(COLORREF color);
    COLORREF GetColor() const { return m_color; }

    void DrawItem(win::DRAWITEMSTRUCT* item) override;

    // The swatch inside a button face of that size.
    static RECT SwatchRect(const RECT& face);

private:
    COLORREF m_color = 0;
};
