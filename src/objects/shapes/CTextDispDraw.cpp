#include "objects/shapes/CTextDisp.h"

#include "core/DrawUtility.h"
#include "objects/shapes/LEVEL_INFO.h"
#include "objects/shapes/ShapeAccess.h"
#include "objects/shapes/ShapeLevels.h"
#include "ui/frame/PrintScaling.h"
#include "win/painting/CDC.h"
#include "win/text/Cp932.h"

namespace {

constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kGrey = RGB(128, 128, 128);
constexpr COLORREF kLightGrey = RGB(192, 192, 192);
constexpr char kLineEnd[] = "\r\n";
// Pixels a scrolling copy moves on every drawing.
constexpr int kScrollStep = 2;
// The second scrolling copy runs in the inner rectangle shrunk by this much.
constexpr int kSecondCopyInset = 5;
// A framed text aligned left keeps this far from the frame.
constexpr int kFramedLeftMargin = 2;

// A level's line break, as the level dialog or the layout keeps it (a backslash and an "n", or a line feed),
// becomes a carriage return and a line feed.
std::string WithLineEnds(const std::string& text)
{
    std::string result;
    for (std::size_t pos = 0; pos < text.size();) {
        const std::size_t length = win::CharLength(text, pos);
        const bool escaped = length == 1 && text[pos] == '\\' && pos + 1 < text.size() && text[pos + 1] == 'n';
        if (escaped || (text[pos] == '\n' && (pos == 0 || text[pos - 1] != '\r'))) {
            result += kLineEnd;
            pos += escaped ? 2 : 1;
            continue;
        }
        result.append(text, pos, length);
        pos += length;
    }
    return result;
}

} // namespace

std::string CTextDisp::JoinedLines() const
{
    if (Lines.size() < 2)
        return Lines.empty() ? std::string() : Lines.front();
    std::string joined;
    for (const std::string& line : Lines)
        joined += line + kLineEnd;
    return joined;
}

// The dark half of the blinking waits while the layout is changed, when the timer stands still; a text that stops
// blinking shows its letters again.
std::string CTextDisp::ChooseTextAndColours()
{
    if (m_blinkPhase == 1 && !shape_access::IsLayoutChangeMode())
        return std::string();
    std::string text;
    const std::unique_ptr<LEVEL_INFO> level = shape_levels::Match(Levels);
    if (level) {
        m_current = Colours { level->Color2, level->Color };
        m_blinking = level->Blink;
        text = WithLineEnds(level->String);
    } else {
        m_current = Colours { StrColor, BackColor };
        m_blinking = 0;
    }
    if (!m_blinking)
        m_blinkPhase = 0;
    return text.empty() ? JoinedLines() : text;
}

RECT CTextDisp::InnerRect() const
{
    return Shrunk(DrawRect, m_penWidth / 2);
}

void CTextDisp::Draw(win::CDC* dc, const DisplayDrawContext*, BYTE flag)
{
    if (dc == nullptr || !dc->RectVisible(&DrawRect))
        return;
    if (flag == 0)
        m_overlaps.Collect(*this);
    const std::string text = ChooseTextAndColours();
    if (flag != 0 && !IsTransparent() && m_current == m_drawn && text == m_drawnText)
        return;
    // A transparent text shows the page under it: the copy it keeps of it, else what the screen shows there.
    const RECT area { DrawRect.left, DrawRect.top, DrawRect.right + 1, DrawRect.bottom + 1 };
    const bool kept = IsTransparent() && !shape_access::IsPrintingDc(*dc);
    if (kept)
        TakeBackground(*dc, area, flag);
    TextBoxSurface surface(*dc, *this, m_overlaps, !(kept && HasBackground()));
    if (kept)
        PutBackground(surface.Target(), area);
    DrawBox(surface.Target(), text);
    surface.Finish();
    m_drawn = m_current;
    m_drawnText = text;
}

void CTextDisp::DrawBox(win::CDC& dc, const std::string& text)
{
    const RECT inner = InnerRect();
    win::CFont* oldFont = dc.SelectObject(&m_font);
    const COLORREF oldText = dc.SetTextColor(m_current.text);
    const COLORREF oldBack = dc.SetBkColor(m_current.back);
    const int oldMode = dc.SetBkMode(TRANSPARENT);
    if (!IsTransparent())
        dc.FillSolidRect(&inner, m_current.back);
    RECT textRect = Shrunk(inner, 1);
    if (shape_access::IsLayoutChangeMode() && (text.empty() || static_cast<unsigned char>(text.front()) <= ' '))
        DrawFrameRect(&dc, inner, 1, kLightGrey, PS_SOLID, 1);
    UINT format = AlignmentFormat(TextHaiti) | DT_WORDBREAK | DT_NOPREFIX;
    if (Lines.size() >= 2) {
        TEXTMETRIC metrics {};
        dc.GetTextMetrics(&metrics);
        const int spare = (textRect.bottom - textRect.top) - static_cast<int>(Lines.size()) * metrics.tmHeight;
        if (spare > 0) {
            textRect.top += spare / 2;
            textRect.bottom -= spare / 2;
        }
    } else {
        format |= DT_SINGLELINE | DT_VCENTER;
    }
    if (Scroll) {
        DrawScrolling(dc, text, inner, textRect, format);
    } else {
        if (Lines.size() < 2) {
            textRect = Shrunk(DrawRect, m_penWidth);
            textRect.top += 1;
        }
        if (WakuType > 0 && TextHaiti == kLeft)
            textRect.left += shape_access::IsPrintingDc(dc) ? ScaleToPrint(kFramedLeftMargin, 0) : kFramedLeftMargin;
        DrawLetters(dc, text, textRect, format);
    }
    if (WakuType > 0)
        DrawFrameRect(&dc, inner, Frame3D ? 4 : 1, WakuColor, m_penStyle, m_penWidth);
    dc.SetBkMode(oldMode);
    dc.SetBkColor(oldBack);
    dc.SetTextColor(oldText);
    dc.SelectObject(oldFont);
}

// Two copies one rectangle width apart move left together.
void CTextDisp::DrawScrolling(win::CDC& dc, const std::string& text, const RECT& inner, RECT textRect, UINT format)
{
    const int width = inner.right - inner.left;
    dc.IntersectClipRect(&textRect);
    DrawLetters(dc, text, ShiftedLeft(textRect, m_scrollA), format);
    Advance(m_scrollA, kScrollStep, width);
    DrawLetters(dc, text, ShiftedLeft(Shrunk(inner, kSecondCopyInset), m_scrollB), format);
    Advance(m_scrollB, kScrollStep, width);
    dc.SelectClipRgn(nullptr);
}

// Raised letters: a dark copy below right, a light one above left, then the letters.
void CTextDisp::DrawLetters(win::CDC& dc, const std::string& text, RECT rect, UINT format) const
{
    if (Text3D) {
        RECT below { rect.left + 1, rect.top + 1, rect.right + 1, rect.bottom + 1 };
        dc.SetTextColor(m_current.back == kBlack ? kGrey : kBlack);
        dc.DrawText(text, &below, format);
        RECT above { rect.left - 1, rect.top - 1, rect.right - 1, rect.bottom - 1 };
        dc.SetTextColor(m_current.back == kWhite ? kLightGrey : kWhite);
        dc.DrawText(text, &above, format);
        dc.SetTextColor(m_current.text);
    }
    dc.DrawText(text, &rect, format);
}
