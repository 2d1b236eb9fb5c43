#include "ui/controls/SwatchColourChoice.h"

#include "core/CZmColorDialog.h"
#include "ui/controls/HColorButton.h"
#include "win/kernel/DialogResults.h"

BOOL ChooseSwatchColour(HColorButton& swatch, win::CWnd* parent)
{
    CZmColorDialog dialog(swatch.GetColor(), 0, parent);
    if (dialog.DoModal() != IDOK)
        return FALSE;
    swatch.SetColor(dialog.GetColor());
    return TRUE;
}
