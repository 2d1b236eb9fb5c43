#include "ui/controls/CComboBoxLsctr.h"

#include "win/kernel/CommandMessages.h"
#include "win/kernel/EditorMessages.h"
#include "win/kernel/KeyMessages.h"
#include "win/kernel/Keyboard.h"

void CComboBoxLsctr::SetEditing(bool editing)
{
    if (editing)
        m_savedText = GetWindowText();
    m_editing = editing;
}

bool CComboBoxLsctr::IsEditing() const
{
    return m_editing;
}

BOOL CComboBoxLsctr::PreTranslateMessage(win::MSG* msg)
{
    if (msg->message != WM_KEYDOWN)
        return CComboBox::PreTranslateMessage(msg);
    win::CWnd* list = GetParent();
    const WPARAM key = msg->wParam;
    if ((key >= VK_F1 && key <= VK_F12) || key == VK_RETURN) {
        if (list != nullptr)
            list->SendMessage(WM_KEYDOWN, key, 0);
        return TRUE;
    }
    if (key == VK_ESCAPE) {
        // A drop-down list shows the text of its selected item.
        SetCurSel(FindStringExact(-1, m_savedText));
        if (list != nullptr)
            list->SetFocus();
        return TRUE;
    }
    return CComboBox::PreTranslateMessage(msg);
}

LRESULT CComboBoxLsctr::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_REFLECT_BASE + WM_CTLCOLOREDIT:
    case WM_REFLECT_BASE + WM_CTLCOLORLISTBOX:
        if (!m_brush.GetSafeHandle())
            m_brush.CreateSolidBrush(kEditingColor);
        return reinterpret_cast<LRESULT>(&m_brush);
    case WM_GETDLGCODE:
        return DLGC_WANTALLKEYS;
    case WM_CHAR:
        if (wParam == VK_RETURN || wParam == VK_ESCAPE)
            return 0;
        break;
    default:
        break;
    }
    return CComboBox::WindowProc(message, wParam, lParam);
}
