/*
 * Offers small helpers for the shapes' setting dialogs.
 */
#include "objects/shapes/ShapeDialogs.h"

#include "core/CZmColorDialog.h"
#include "ui/controls/HColorButton.h"
#include "win/kernel/DialogResults.h"
#include "win/kernel/WindowPositions.h"

namespace shape_dialogs {

void ChooseSwatchColour(win::CWnd& dialog, HColorButton& swatch, COLORREF& colour)
{
    CZmColorDialog chooser(colour, 0, &dialog);
    // Leaving the chooser without OK changes neither the colour nor the swatch; with OK both
    // change together.
    if (chooser.DoModal() != IDOK)
        return;
    colour = chooser.GetColor();
    swatch.SetColor(colour);
}

void ShowControl(win::CWnd& dialog, int id, bool shown)
{
    // An id that the dialog does not have is passed over, so dialogs with different controls can
    // share the call.
    if (win::CWnd* control = dialog.GetDlgItem(id))
        control->ShowWindow(shown ? SW_SHOW : SW_HIDE);
}

void EnableControl(win::CWnd& dialog, int id, bool enabled)
{
    if (win::CWnd* control = dialog.GetDlgItem(id))
        control->EnableWindow(enabled ? TRUE : FALSE);
}

} // namespace shape_dialogs
