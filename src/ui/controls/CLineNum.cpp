#include "ui/controls/CLineNum.h"

#include "core/TextUtility.h"
#include "win/controls/ControlMessages.h"
#include "win/kernel/PaintMessages.h"
#include "win/painting/CPaintDC.h"

#include <cstdlib>

CLineNum::CLineNum(win::CFont* font)
    : m_font(font)
{
}

LRESULT CLineNum::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_PAINT) {
        OnPaint();
        return 0;
    }
    return CWnd::WindowProc(message, wParam, lParam);
}

void CLineNum::OnPaint()
{
    win::CPaintDC dc(this);
    win::CWnd* edit = GetParent();
    if (edit == nullptr)
        return;
    const int first = static_cast<int>(edit->SendMessage(EM_GETFIRSTVISIBLELINE));
    const int count = static_cast<int>(edit->SendMessage(EM_GETLINECOUNT));
    RECT client;
    GetClientRect(&client);
    dc.FillSolidRect(&client, kBackground);
    dc.SetTextColor(RGB(0, 0, 0));
    if (m_font != nullptr)
        dc.SelectObject(m_font);
    TEXTMETRIC metrics;
    dc.GetTextMetrics(&metrics);
    const int lineHeight = std::abs(static_cast<int>(metrics.tmHeight));
    int y = 0;
    for (int line = first; line < count; ++line) {
        dc.TextOut(kNumberLeft, y, FormatText("%4d", line + 1));
        y += lineHeight;
        // Only numbers that fit wholly are drawn.
        if (client.bottom < y + lineHeight)
            break;
    }
}
