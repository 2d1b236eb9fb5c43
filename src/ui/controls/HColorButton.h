#pragma once
// A colour swatch button of the setting dialogs: its face shows the chosen
// colour (the button face colour while disabled) and its caption stands in
// white with a black shadow on a box of that colour; the owner reads the
// colour back when the dialog closes.

#include "win/controls/CButton.h"
#include "win/kernel/CommandMessages.h"

class HColorButton : public win::CButton {
public:
    static constexpr std::size_t kMaxCaption = 127;

    HColorButton();

    // Invalidates the button (with erase).
    void SetColor(COLORREF color);
    COLORREF GetColor() const { return m_color; }
    // The program's colour dialog on the button's colour; TRUE when the user chose one, which the button then
    // shows.
    BOOL ChooseColor(win::CWnd* parent);

    void DrawItem(win::DRAWITEMSTRUCT* item) override;

    // Public: the owning dialogs read it directly.
    COLORREF m_color;
};
