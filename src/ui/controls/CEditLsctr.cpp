#include "ui/controls/CEditLsctr.h"

#include "win/kernel/CommandMessages.h"
#include "win/kernel/EditorMessages.h"
#include "win/kernel/FocusMessages.h"
#include "win/kernel/KeyMessages.h"
#include "win/kernel/Keyboard.h"
#include "win/kernel/MouseMessages.h"

void CEditLsctr::SetEditing(bool editing)
{
    if (editing)
        m_savedText = GetWindowText();
    m_editing = editing;
}

bool CEditLsctr::IsEditing() const
{
    return m_editing;
}

void CEditLsctr::SendToList(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (win::CWnd* list = GetParent())
        list->SendMessage(message, wParam, lParam);
}

LRESULT CEditLsctr::OnKeyDown(WPARAM key, LPARAM flags)
{
    if (m_editing) {
        if (key == VK_RETURN || key == VK_DOWN) {
            SendToList(WM_KEYDOWN, key, flags);
        } else if (key == VK_ESCAPE) {
            SetWindowText(m_savedText);
            if (win::CWnd* list = GetParent())
                list->SetFocus();
        }
        return CEdit::WindowProc(WM_KEYDOWN, key, flags);
    }
    switch (key) {
    case VK_TAB:
    case VK_RETURN:
    case VK_ESCAPE:
    case VK_LEFT:
    case VK_UP:
    case VK_RIGHT:
    case VK_DOWN:
    case VK_DELETE:
        SendToList(WM_KEYDOWN, key, flags);
        return 0;
    default:
        return CEdit::WindowProc(WM_KEYDOWN, key, flags);
    }
}

LRESULT CEditLsctr::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_REFLECT_BASE + WM_CTLCOLOREDIT:
        if (!m_brush.GetSafeHandle())
            m_brush.CreateSolidBrush(kEditingColor);
        return reinterpret_cast<LRESULT>(&m_brush);
    case WM_GETDLGCODE:
        return DLGC_WANTALLKEYS;
    case WM_KEYDOWN:
        return OnKeyDown(wParam, lParam);
    case WM_CHAR:
        if (wParam == VK_RETURN || wParam == VK_ESCAPE)
            return 0;
        break;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_MOUSEMOVE:
        SendToList(message, wParam, lParam);
        return 0;
    case WM_KILLFOCUS: {
        const LRESULT result = CEdit::WindowProc(message, wParam, lParam);
        SendToList(WM_KILLFOCUS, 1, 0);
        return result;
    }
    default:
        break;
    }
    return CEdit::WindowProc(message, wParam, lParam);
}
