/*
 * Loads the dialog's custom colours from the application's list and stores them back on OK, so
 * cancelling leaves that list as it was.
 */
#include "core/CZmColorDialog.h"

#include "core/CustomColors.h"

#include <algorithm>

CZmColorDialog::CZmColorDialog(COLORREF initial, DWORD flags, win::CWnd* parent)
    : CColorDialog(initial, flags, parent)
{
    m_cc.Flags |= CC_FULLOPEN;
    const CustomColorList& colors = ApplicationCustomColors();
    std::copy(colors.begin(), colors.end(), GetSavedCustomColors());
}

BOOL CZmColorDialog::OnColorOK()
{
    const COLORREF* saved = GetSavedCustomColors();
    std::copy(saved, saved + 16, ApplicationCustomColors().begin());
    // FALSE lets the dialog close.
    return FALSE;
}
