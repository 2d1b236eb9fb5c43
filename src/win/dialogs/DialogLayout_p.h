#pragma once
// Making a dialog's controls from its template and sizing the dialog.

#include "win/dialogs/DialogTemplate.h"

#include <memory>
#include <vector>

namespace win {

class CDialog;
class CWnd;

// Dialog units in the window's font as pixels.
SIZE DialogUnitsToPixels(const CWnd& window, int cx, int cy);

// The controls' objects go into controls (the dialog owns them until a
// member object takes a control over).
void BuildDialogControls(
    CDialog& dialog, const DialogTemplate& dialogTemplate, std::vector<std::unique_ptr<CWnd>>& controls);

// A dialog laid out on a grid grows to what its controls need once its initialisation has given them their
// texts and lists; it never shrinks.
void FitDialogToControls(CDialog& dialog);

} // namespace win
