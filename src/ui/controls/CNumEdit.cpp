/*
 * Places a line-number window in the left margin of a multi-line edit and repaints it whenever the
 * lines may have moved. PreSubclassWindow sets the font and margins and creates the gutter as a
 * child of the edit. After that, WindowProc lets the edit handle each message first and then
 * resizes or redraws the gutter to match.
 */
#include "ui/controls/CNumEdit.h"

#include "ui/controls/CLineNum.h"
#include "win/controls/ControlMessages.h"
#include "win/kernel/CommandMessages.h"
#include "win/kernel/KeyMessages.h"
#include "win/kernel/Keyboard.h"
#include "win/kernel/MouseMessages.h"
#include "win/kernel/PlacementMessages.h"
#include "win/kernel/ScrollMessages.h"
#include "win/kernel/WindowStyles.h"

namespace {

// Keys after which the first visible line or the line count may have changed.
bool MovesLines(WPARAM key)
{
    // The range from VK_PRIOR to VK_DOWN takes in Page Up, Page Down, End, Home and the four arrow
    // keys.
    return key == VK_BACK || key == VK_RETURN || (key >= VK_PRIOR && key <= VK_DOWN) || key == VK_DELETE;
}

} // namespace

CNumEdit::CNumEdit() = default;

CNumEdit::~CNumEdit() = default;

// Children are always clipped from their parent's drawing here, so the style needs no WS_CLIPCHILDREN.
void CNumEdit::PreSubclassWindow()
{
    win::CFont* font = GetParent() != nullptr ? GetParent()->GetFont() : nullptr;
    SetFont(font, TRUE);
    // Both margins are set in one message, so the present right margin is read and passed back
    // unchanged.
    SendMessage(EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, MAKELPARAM(kLeftMargin, HIWORD(GetMargins())));
    m_gutter = std::make_unique<CLineNum>(font);
    RECT client;
    GetClientRect(&client);
    client.right = client.left + CLineNum::kWidth;
    if (m_gutter->Create("", WS_CHILD | WS_VISIBLE, client, this, 0))
        m_gutter->MoveWindow(client);
}

void CNumEdit::PlaceGutter(int height)
{
    // There is no gutter until PreSubclassWindow has made it; a size message before then does
    // nothing.
    if (m_gutter)
        m_gutter->MoveWindow(0, 0, CLineNum::kWidth, height);
}

void CNumEdit::RedrawGutter()
{
    if (!m_gutter)
        return;
    m_gutter->Invalidate(TRUE);
    // Paints at once instead of waiting for the queue, so the numbers do not lag behind the text
    // while scrolling.
    m_gutter->UpdateWindow();
}

LRESULT CNumEdit::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_REFLECT_BASE + WM_COMMAND && HIWORD(wParam) == EN_SETFOCUS) {
        // Gaining the focus selects nothing.
        SetSel(-1, 0, TRUE);
        return TRUE;
    }
    // The edit must scroll or change its text first, or the gutter would be redrawn from the old
    // position.
    const LRESULT result = CEdit::WindowProc(message, wParam, lParam);
    switch (message) {
    case WM_SIZE:
        PlaceGutter(HIWORD(std::uintptr_t(lParam)));
        break;
    case WM_KEYDOWN:
    case WM_KEYUP:
        // Return adds its line with the WM_CHAR that follows the key press, so the redraw on
        // key-up is the one that shows the new number.
        if (MovesLines(wParam))
            RedrawGutter();
        break;
    case WM_MOUSEWHEEL:
    case WM_VSCROLL:
        RedrawGutter();
        break;
    default:
        break;
    }
    return result;
}
