#include "ui/controls/CComboEdit.h"
#include "win/kernel/FocusMessages.h"

LRESULT CComboEdit::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message != WM_KILLFOCUS)
        return CEdit::WindowProc(message, wParam, lParam);
    const LRESULT result = CEdit::WindowProc(message, wParam, lParam);
    if (win::CWnd* box = GetParent())
        box->SendMessage(WM_KILLFOCUS, 1, 0);
    return result;
}
