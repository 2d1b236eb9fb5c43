#pragma once
// The fonts of the setting dialogs: the face and the size in points a dialog
// shows for a font, and the font dialog that chooses a font together with its
// colour, or a screen font alone.

#include "win/kernel/WinTypes.h"

#include <string>

namespace win {
class CDialog;
class CWnd;
} // namespace win

// |lfHeight| × 72 / the screen's pixels per inch, rounded half away from zero.
int ScreenFontPoints(const LOGFONT& font);

// The face name into the one control of the dialog, the size in points into the other.
void ShowFontFaceAndSize(win::CDialog& dialog, const LOGFONT& font, int faceId, int sizeId);

// "<face> [<points>]", the caption of a font button that names its font.
std::string FontButtonText(const LOGFONT& font);

// The font dialog with the screen fonts and the effects, opened on the font and its colour; TRUE when the user
// chose, and the two then hold the choice.
BOOL ChooseFontWithColour(LOGFONT& font, COLORREF& colour, win::CWnd* parent);

// The font dialog with the screen fonts alone (no effects, no colour), opened on the font; TRUE when the user
// chose, and the font then holds the choice.
BOOL ChooseScreenFont(LOGFONT& font, win::CWnd* parent);
