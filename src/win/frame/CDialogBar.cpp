/*
 * Makes a bar whose size comes from its template, converted once to pixels and then given to the
 * frame's layout on request.
 */
#include "win/frame/CDialogBar.h"

#include "win/dialogs/DialogLayout_p.h"
#include "win/kernel/WindowPositions.h"

namespace win {

BOOL CDialogBar::Create(CWnd* parent, const DialogTemplate& barTemplate, DWORD style, UINT id)
{
    if (!CreateBar(parent, style, id))
        return FALSE;
    // The conversion takes the bar itself, so it waits until CreateBar has made the window.
    m_sizeDefault = DialogUnitsToPixels(*this, barTemplate.cx, barTemplate.cy);
    SetWindowPos(nullptr, 0, 0, m_sizeDefault.cx, m_sizeDefault.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    return TRUE;
}

SIZE CDialogBar::CalcFixedLayout(BOOL stretch, BOOL horizontal)
{
    if (!stretch)
        return m_sizeDefault;
    // Only the length along the edge is stretched: a 200 × 30 bar answers 32767 × 30 on a
    // horizontal edge.
    return horizontal ? SIZE { kStretched, m_sizeDefault.cy } : SIZE { m_sizeDefault.cx, kStretched };
}

} // namespace win
