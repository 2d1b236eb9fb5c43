#include "ui/controls/CCustomXpButton.h"

#include "core/DrawUtility.h"
#include "win/kernel/CommandMessages.h"
#include "win/kernel/PaintMessages.h"
#include "win/kernel/SysColor.h"
#include "win/painting/CClientDC.h"
#include "win/painting/CDC.h"
#include "win/painting/CFont.h"
#include "win/painting/CRgn.h"
#include "win/painting/GdiTypes.h"
#include "win/painting/Theme.h"

namespace {

constexpr int kFocusInset = 4;

void XpButtonDeflate(RECT& rect, int by)
{
    rect.left += by;
    rect.top += by;
    rect.right -= by;
    rect.bottom -= by;
}

RECT Moved(RECT rect, int by)
{
    rect.left += by;
    rect.right += by;
    rect.top += by;
    rect.bottom += by;
    return rect;
}

int ThemeStateOf(UINT itemState)
{
    if (itemState & ODS_SELECTED)
        return win::PBS_PRESSED;
    if (itemState & ODS_DISABLED)
        return win::PBS_DISABLED;
    if (itemState & ODS_FOCUS)
        return win::PBS_DEFAULTED;
    return win::PBS_NORMAL;
}

void DrawFocus(win::CDC& dc, RECT rect)
{
    XpButtonDeflate(rect, kFocusInset);
    dc.DrawFocusRect(&rect);
}

} // namespace

CCustomXpButton::CCustomXpButton()
    : m_faceColor(win::GetSysColor(COLOR_BTNFACE))
    , m_logFont(DefaultFixedPitchFont(kLabelHeight))
{
}

BOOL CCustomXpButton::CreateThemed(
    const std::string& caption, DWORD style, const RECT& rect, win::CWnd* parent, UINT id)
{
    if (!Create(caption, style, rect, parent, id))
        return FALSE;
    RECT client;
    GetClientRect(&client);
    win::CRgn region;
    region.CreateRectRgnIndirect(&client);
    SetWindowRgn(&region, FALSE);
    if (win::HTHEME theme = win::OpenThemeData(this, "BUTTON")) {
        win::CClientDC dc(this);
        if (win::IsThemeBackgroundPartiallyTransparent(theme, win::BP_PUSHBUTTON, win::PBS_NORMAL))
            win::DrawThemeParentBackground(this, &dc, &client);
        win::DrawThemeBackground(theme, &dc, win::BP_PUSHBUTTON, win::PBS_NORMAL, &client);
        win::CloseThemeData(theme);
    }
    return TRUE;
}

void CCustomXpButton::SetLogFont(const LOGFONT& font)
{
    m_logFont = font;
}

void CCustomXpButton::SetEmboss(int emboss)
{
    m_emboss = emboss;
}

int CCustomXpButton::GetEmboss() const
{
    return m_emboss;
}

void CCustomXpButton::SetColors(COLORREF face, COLORREF text)
{
    m_faceColor = face;
    m_textColor = text;
}

void CCustomXpButton::GetColors(COLORREF& face, COLORREF& text) const
{
    face = m_faceColor;
    text = m_textColor;
}

COLORREF CCustomXpButton::GetFaceColor() const
{
    return m_faceColor;
}

COLORREF CCustomXpButton::GetTextColor() const
{
    return m_textColor;
}

void CCustomXpButton::DrawItem(win::DRAWITEMSTRUCT* item)
{
    DrawFace(item);
    DrawLabel(item);
}

void CCustomXpButton::DrawFace(win::DRAWITEMSTRUCT* item)
{
    win::CDC& dc = *item->pDC;
    RECT rect = item->rcItem;
    if (win::HTHEME theme = win::OpenThemeData(this, "BUTTON")) {
        const int state = ThemeStateOf(item->itemState);
        if (win::IsThemeBackgroundPartiallyTransparent(theme, win::BP_PUSHBUTTON, state))
            win::DrawThemeParentBackground(this, &dc, &rect);
        win::DrawThemeBackground(theme, &dc, win::BP_PUSHBUTTON, state, &rect);
        if (item->itemState & ODS_FOCUS)
            DrawFocus(dc, rect);
        win::CloseThemeData(theme);
        return;
    }
    UINT frame = win::DFCS_BUTTONPUSH | win::DFCS_ADJUSTRECT;
    if (item->itemState & ODS_SELECTED)
        frame |= win::DFCS_PUSHED;
    if (item->itemState & ODS_DISABLED)
        frame |= win::DFCS_INACTIVE;
    win::DrawFrameControl(&dc, &rect, win::DFC_BUTTON, frame);
    if ((item->itemState & ODS_FOCUS) || (item->itemAction & ODA_FOCUS))
        DrawFocus(dc, item->rcItem);
}

void CCustomXpButton::DrawLabel(win::DRAWITEMSTRUCT* item)
{
    const std::string text = GetWindowText();
    if (text.empty())
        return;
    win::CDC& dc = *item->pDC;
    RECT rect = item->rcItem;
    XpButtonDeflate(rect, 1);
    const COLORREF oldBack = dc.SetBkColor(m_faceColor);
    const COLORREF oldText = dc.GetTextColor();
    const int oldMode = dc.SetBkMode(TRANSPARENT);
    win::CFont font;
    font.CreateFontIndirect(&m_logFont);
    win::CFont* oldFont = dc.SelectObject(&font);
    const UINT format = UINT(m_textFormat);
    if (m_emboss) {
        RECT shadow = Moved(rect, 1);
        dc.SetTextColor(win::GetSysColor(COLOR_BTNSHADOW));
        dc.DrawText(text, &shadow, format);
        RECT light = Moved(rect, -1);
        dc.SetTextColor(RGB(255, 255, 255));
        dc.DrawText(text, &light, format);
    }
    dc.SetTextColor((item->itemState & ODS_DISABLED) ? win::GetSysColor(COLOR_GRAYTEXT) : m_textColor);
    dc.DrawText(text, &rect, format);
    dc.SelectObject(oldFont);
    dc.SetBkMode(oldMode);
    dc.SetTextColor(oldText);
    dc.SetBkColor(oldBack);
}

LRESULT CCustomXpButton::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The face covers the whole button.
    if (message == WM_ERASEBKGND)
        return TRUE;
    return CButton::WindowProc(message, wParam, lParam);
}
