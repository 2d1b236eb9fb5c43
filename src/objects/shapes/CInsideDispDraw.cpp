#include "objects/shapes/CInsideDisp.h"

#include "core/DrawUtility.h"
#include "objects/shapes/LineTypeToPen.h"
#include "objects/shapes/ShapeAccess.h"
#include "ui/frame/CFrameHost.h"
#include "win/painting/CDC.h"

#include <cstdlib>

namespace {

constexpr COLORREF kLightGrey = RGB(192, 192, 192);
constexpr UINT kScrollFormat = DT_NOCLIP | DT_NOPREFIX | DT_SINGLELINE | DT_VCENTER;
// Pixels a scrolling copy moves on every drawing.
constexpr int kScrollStep = 1;

// The frame codes 2 to 5 are solid frames that wide.
bool IsWideSolidFrame(int lineType)
{
    return lineType >= 2 && lineType <= 5;
}

// Line breaks break the text only when its first carriage return starts a CR LF pair.
UINT LineFormat(const std::string& text)
{
    const std::size_t cr = text.find('\r');
    const bool pair = cr != std::string::npos && cr + 1 < text.size() && text[cr + 1] == '\n';
    return pair ? DT_WORDBREAK : DT_SINGLELINE | DT_VCENTER;
}

} // namespace

std::string CInsideDisp::ItemText()
{
    std::string text;
    CFrameHost* host = GetFrameHost();
    if (host == nullptr || !host->FormatTimeByType(ID, DispType, text)) {
        ID = 0;
        text.clear();
    }
    return text;
}

// A text that stops blinking shows its letters again; the dark half waits while the layout is changed, when the
// timer stands still.
std::string CInsideDisp::ApplyPrefix(const std::string& text, Colours& colours, InfoTextPrefix::Frame& frame)
{
    const InfoTextPrefix prefix = ReadInfoTextPrefix(text);
    if (!prefix.marked) {
        m_blinking = 0;
        m_blinkPhase = 0;
    }
    if (prefix.frame)
        frame = *prefix.frame;
    if (prefix.back)
        colours.back = *prefix.back;
    if (prefix.letters)
        colours.text = *prefix.letters;
    if (prefix.blink)
        m_blinking = *prefix.blink ? 1 : 0;
    if (!m_blinking)
        m_blinkPhase = 0;
    return m_blinkPhase == 1 && !shape_access::IsLayoutChangeMode() ? std::string() : prefix.text;
}

// One pixel left of the box to one past its right edge.
RECT CInsideDisp::BackgroundArea() const
{
    return RECT { DrawRect.left - 1, DrawRect.top, DrawRect.right + 1, DrawRect.bottom + 1 };
}

// A scrolling box moves on with every drawing; any other redraws only when its text or colours changed.
void CInsideDisp::Draw(win::CDC* dc, const DisplayDrawContext*, BYTE flag)
{
    if (dc == nullptr || !dc->RectVisible(&DrawRect))
        return;
    const bool printing = shape_access::IsPrintingDc(*dc);
    if (IsTransparent() && flag != 0 && !HasBackground() && !printing)
        return;
    const std::string item = ItemText();
    if (flag == 0)
        m_overlaps.Collect(*this);
    Colours colours = m_current;
    InfoTextPrefix::Frame frame;
    const std::string text = ApplyPrefix(item, colours, frame);
    if (flag != 0 && !Scroll && colours == m_drawn && text == m_drawnText)
        return;
    if (IsTransparent() && !printing)
        TakeBackground(*dc, BackgroundArea(), flag);
    TextBoxSurface surface(*dc, *this, m_overlaps, false);
    DrawBox(surface.Target(), text, colours, frame);
    surface.Finish();
    m_drawnText = text;
    m_drawn = colours;
}

RECT CInsideDisp::TextRect() const
{
    RECT rect = DrawRect;
    if (IsWideSolidFrame(WakuType)) {
        rect = Shrunk(rect, WakuType / 2);
    } else if (WakuType != 0) {
        rect.right -= 1;
        rect.bottom -= 1;
    }
    rect.top += 2;
    if (TextHaiti == kLeft)
        rect.left += std::abs(LogFont.lfHeight) / 4;
    return rect;
}

void CInsideDisp::DrawBox(
    win::CDC& dc, const std::string& text, const Colours& colours, const InfoTextPrefix::Frame& frame)
{
    win::CFont* oldFont = dc.SelectObject(&m_font);
    const COLORREF oldText = dc.SetTextColor(colours.text);
    const COLORREF oldBack = dc.SetBkColor(colours.back);
    int oldMode = 0;
    const RECT textRect = TextRect();
    if (IsTransparent()) {
        oldMode = dc.SetBkMode(TRANSPARENT);
        PutBackground(dc, BackgroundArea());
    } else {
        const RECT area { DrawRect.left, DrawRect.top, DrawRect.right + 1, DrawRect.bottom + 1 };
        dc.FillSolidRect(&area, colours.back);
    }
    if (Scroll) {
        DrawScrolling(dc, text, textRect);
    } else if (!text.empty()) {
        RECT rect = textRect;
        dc.DrawText(text, &rect, AlignmentFormat(TextHaiti) | LineFormat(text) | DT_NOPREFIX);
    }
    DrawFrame(dc, frame);
    dc.SetTextColor(oldText);
    dc.SetBkColor(oldBack);
    dc.SelectObject(oldFont);
    if (IsTransparent())
        dc.SetBkMode(oldMode);
}

// Two copies one box width apart move left together.
void CInsideDisp::DrawScrolling(win::CDC& dc, const std::string& text, const RECT& textRect)
{
    const int width = DrawRect.right - DrawRect.left;
    dc.IntersectClipRect(&textRect);
    RECT first = ShiftedLeft(textRect, m_scrollA);
    const int inset = IsWideSolidFrame(WakuType) ? WakuType / 2 + 1 : 1;
    RECT second = ShiftedLeft(Shrunk(DrawRect, inset), m_scrollB);
    if (!text.empty()) {
        dc.DrawText(text, &first, kScrollFormat);
        dc.DrawText(text, &second, kScrollFormat);
    }
    Advance(m_scrollA, kScrollStep, width);
    Advance(m_scrollB, kScrollStep, width);
    dc.SelectClipRgn(nullptr);
}

void CInsideDisp::DrawFrame(win::CDC& dc, const InfoTextPrefix::Frame& frame) const
{
    const int kind = Frame3D ? 4 : 1;
    if (frame.width >= 1) {
        const RECT rect { DrawRect.left, DrawRect.top, DrawRect.right - 1, DrawRect.bottom - 1 };
        DrawFrameRect(&dc, rect, kind, frame.colour, frame.style, frame.width);
    } else if (WakuType > 0) {
        int style = PS_SOLID;
        int width = 1;
        LineTypeToPen(WakuType, &style, &width);
        DrawFrameRect(&dc, DrawRect, kind, WakuColor, style, width);
    } else if (shape_access::IsLayoutChangeMode()) {
        DrawFrameRect(&dc, DrawRect, 1, kLightGrey, PS_SOLID, 1);
    }
}
