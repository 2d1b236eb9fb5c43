#pragma once
// The controls the line, circle and rectangle setting dialogs share, and the
// colour choice of their swatches.

#include "win/controls/CComboBox.h"
#include "win/kernel/EditorMessages.h"
#include "win/kernel/WindowStyles.h"

class HColorButton;

namespace win {
class CWnd;
}

constexpr int IDC_SHAPE_LINE_COLOR = 2202;
constexpr int IDC_SHAPE_LEVELS = 2231;
constexpr int IDC_SHAPE_GRADATION = 2232;
constexpr int IDC_SHAPE_LINE_TYPE = 2433;
constexpr int IDC_SHAPE_IN_COLOR = 2434;

// The line boxes: owner-drawn drop-down lists of sample lines.
constexpr DWORD kShapeLineComboStyle = CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS | WS_VSCROLL;

namespace shape_dialogs {

// The application's colour dialog on the colour; OK keeps the chosen colour and repaints the swatch with it.
void ChooseSwatchColour(win::CWnd& dialog, HColorButton& swatch, COLORREF& colour);
void ShowControl(win::CWnd& dialog, int id, bool shown);
void EnableControl(win::CWnd& dialog, int id, bool enabled);

} // namespace shape_dialogs
