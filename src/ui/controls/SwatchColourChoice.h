#pragma once
// A colour swatch's click in a setting dialog: the application's colour
// dialog opens on the swatch's colour, and OK shows the chosen one.

#include "win/kernel/WinTypes.h"

class HColorButton;

namespace win {
class CWnd;
}

// TRUE when a colour was chosen.
BOOL ChooseSwatchColour(HColorButton& swatch, win::CWnd* parent);
