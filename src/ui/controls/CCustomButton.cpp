#include "ui/controls/CCustomButton.h"

#include "core/DrawUtility.h"
#include "ui/controls/Dib.h"
#include "win/kernel/PaintMessages.h"
#include "win/kernel/SysColor.h"
#include "win/painting/CBitmap.h"
#include "win/painting/CBrush.h"
#include "win/painting/CClientDC.h"
#include "win/painting/CDC.h"
#include "win/painting/CFont.h"
#include "win/painting/CRgn.h"
#include "win/painting/GdiTypes.h"
#include "win/text/Cp932.h"

namespace {

constexpr int kRoundCorner = 24;
constexpr int kOuterBand = 2;
constexpr int kLabelInset = 3;
constexpr int kGlyphWeight = 1000;
// The character whose outline shape 8 takes.
constexpr char kGlyph[] = "檪";

struct EdgeBand {
    int offset;
    int normal;
    int pressed;
};

// Outer bands first, each by its offset: positive the top-left edge, negative the bottom-right one.
constexpr EdgeBand kEdgeBands[] = {
    { 2, COLOR_BTNHIGHLIGHT, COLOR_3DDKSHADOW },
    { -2, COLOR_BTNSHADOW, COLOR_3DLIGHT },
    { 1, COLOR_3DLIGHT, COLOR_BTNSHADOW },
    { -1, COLOR_3DDKSHADOW, COLOR_BTNHIGHLIGHT },
};

void Offset(RECT& rect, int dx, int dy)
{
    rect.left += dx;
    rect.right += dx;
    rect.top += dy;
    rect.bottom += dy;
}

void Deflate(RECT& rect, int by)
{
    rect.left += by;
    rect.top += by;
    rect.right -= by;
    rect.bottom -= by;
}

// Line feeds, trail bytes skipped; the last byte is not looked at.
int CountLineBreaks(const std::string& text)
{
    int breaks = 0;
    for (std::size_t i = 0; i + 1 < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (win::IsLeadByte(byte))
            ++i;
        else if (byte == '\n')
            ++breaks;
    }
    return breaks;
}

win::CRgn Shifted(const win::CRgn& region, int dx, int dy)
{
    win::CRgn moved(region);
    moved.OffsetRgn(dx, dy);
    return moved;
}

} // namespace

CCustomButton::CCustomButton()
    : m_faceColor(win::GetSysColor(COLOR_BTNFACE))
    , m_logFont(DefaultFixedPitchFont(kLabelHeight))
{
}

BOOL CCustomButton::CreateShaped(
    const std::string& caption, DWORD style, const RECT& rect, win::CWnd* parent, UINT id, int shape)
{
    if (!Create(caption, style, rect, parent, id))
        return FALSE;
    RECT client;
    GetClientRect(&client);
    m_shape = shape;
    GiveShapeRegion(client);
    return TRUE;
}

void CCustomButton::GiveShapeRegion(const RECT& rect)
{
    win::CRgn region;
    if (MakeShapeRegion(m_shape, rect, region))
        SetWindowRgn(&region, FALSE);
    else
        SetWindowRgn(nullptr, FALSE);
}

BOOL CCustomButton::MakeShapeRegion(int shape, const RECT& rect, win::CRgn& region)
{
    const int l = rect.left;
    const int t = rect.top;
    const int r = rect.right;
    const int b = rect.bottom;
    const int w = r - l;
    const int h = b - t;
    win::CRgn box;
    box.CreateRectRgn(l, t, r, b);
    switch (shape) {
    case 0:
        return region.CreateRectRgn(l, t, r, b);
    case 1:
        return region.CreateRoundRectRgn(l, t, r, b, kRoundCorner, kRoundCorner);
    case 2:
        return region.CreateEllipticRgn(l, t, r, b);
    case 3:
    case 4: {
        win::CRgn ellipse;
        ellipse.CreateEllipticRgn(l, t, 2 * r, b);
        if (shape == 3)
            ellipse.OffsetRgn(-w, 0);
        region.CreateRectRgn(0, 0, 0, 0);
        region.CombineRgn(&ellipse, &box, RGN_AND);
        return TRUE;
    }
    case 5:
    case 6:
    case 8:
        return MakePathRegion(shape, rect, region);
    case 7: {
        win::CRgn middle;
        win::CRgn first;
        win::CRgn second;
        if (h < w) {
            middle.CreateRectRgn(l + h / 2, t, r - h / 2, b);
            first.CreateEllipticRgn(l, t, l + h, b);
            second.CreateEllipticRgn(r - h, t, r, b);
        } else {
            middle.CreateRectRgn(l, t + w / 2, r, b - w / 2);
            first.CreateEllipticRgn(l, t, r, t + w);
            second.CreateEllipticRgn(l, b - w, r, b);
        }
        region.CreateRectRgn(0, 0, 0, 0);
        region.CombineRgn(&middle, &first, RGN_OR);
        region.CombineRgn(&region, &second, RGN_OR);
        return TRUE;
    }
    default:
        return FALSE;
    }
}

// The arrows and the character are paths in a memory context like the window's.
BOOL CCustomButton::MakePathRegion(int shape, const RECT& rect, win::CRgn& region)
{
    const int l = rect.left;
    const int t = rect.top;
    const int r = rect.right;
    const int b = rect.bottom;
    const int w = r - l;
    const int h = b - t;
    win::CClientDC windowDc(this);
    win::CDC dc;
    dc.CreateCompatibleDC(&windowDc);
    if (shape == 8) {
        LOGFONT description;
        description.lfHeight = -h;
        description.lfWidth = w / 2;
        description.lfWeight = kGlyphWeight;
        description.lfCharSet = DEFAULT_CHARSET;
        description.lfPitchAndFamily = FIXED_PITCH;
        win::SetFaceName(description, GetDefaultFontFace());
        win::CFont font;
        font.CreateFontIndirect(&description);
        win::CFont* oldFont = dc.SelectObject(&font);
        dc.SetBkMode(TRANSPARENT);
        dc.BeginPath();
        dc.TextOut(0, 0, kGlyph);
        dc.EndPath();
        dc.SelectObject(oldFont);
        if (!dc.PathToRegion(&region))
            return FALSE;
        region.OffsetRgn(l, t);
        return TRUE;
    }
    const int tip = shape == 5 ? l + int(w / 1.5) : l + w / 3;
    const int base = shape == 5 ? l : r;
    const int point = shape == 5 ? r : l;
    const int upper = t + h / 5;
    const int lower = int(t + h / 1.2);
    const POINT arrow[] = { { base, upper }, { tip, upper }, { tip, t }, { point, t + h / 2 }, { tip, b },
        { tip, lower }, { base, lower } };
    dc.BeginPath();
    dc.Polygon(arrow, int(std::size(arrow)));
    dc.EndPath();
    return dc.PathToRegion(&region);
}

void CCustomButton::PlaceAt(const RECT& rect)
{
    MoveWindow(rect);
    GiveShapeRegion(RECT { 0, 0, rect.right - rect.left, rect.bottom - rect.top });
}

void CCustomButton::SetLogFont(const LOGFONT& font)
{
    m_logFont = font;
}

void CCustomButton::SetColors(COLORREF face, COLORREF text, COLORREF highlight)
{
    m_faceColor = face;
    m_textColor = text;
    m_highlightColor = highlight;
    if (GetSafeHwnd() != nullptr)
        Invalidate(TRUE);
}

void CCustomButton::DrawEdgeBands(win::CDC* dc, win::CRgn* region, BOOL pressed)
{
    if (dc == nullptr || region == nullptr)
        return;
    for (const EdgeBand& band : kEdgeBands) {
        win::CRgn edge;
        edge.CreateRectRgn(0, 0, 0, 0);
        const win::CRgn moved = Shifted(*region, band.offset, band.offset);
        edge.CombineRgn(region, &moved, RGN_DIFF);
        win::CBrush brush(win::GetSysColor(pressed ? band.pressed : band.normal));
        dc->FillRgn(&edge, &brush);
    }
}

void CCustomButton::DrawItem(win::DRAWITEMSTRUCT* item)
{
    win::CDC& dc = *item->pDC;
    const RECT& rect = item->rcItem;
    GiveShapeRegion(rect);
    win::CRgn region;
    // A code without a shape leaves the window whole: its rectangle stands for the region.
    if (GetWindowRgn(&region) == ERROR)
        region.CreateRectRgnIndirect(&rect);
    if (!(m_styleBits & kFlatStyle)) {
        DrawEdgeBands(&dc, &region, (item->itemState & ODS_SELECTED) != 0);
        const win::CRgn down = Shifted(region, kOuterBand, kOuterBand);
        const win::CRgn up = Shifted(region, -kOuterBand, -kOuterBand);
        region.CombineRgn(&down, &up, RGN_AND);
    }
    dc.SelectClipRgn(&region);
    DrawFace(dc, rect, region);
    DrawLabel(dc, rect, (item->itemState & ODS_DISABLED) != 0);
    dc.SelectClipRgn(nullptr);
}

void CCustomButton::DrawFace(win::CDC& dc, const RECT& rect, win::CRgn& region)
{
    if (win::CBitmap* bitmap = GetBitmap()) {
        StretchBitmap(&dc, bitmap, nullptr, &rect, nullptr, win::HALFTONE, SRCCOPY, FALSE);
        return;
    }
    win::CBrush face(m_faceColor);
    dc.FillRgn(&region, &face);
}

void CCustomButton::PrepareFormat(win::CDC& dc, const std::string& text, RECT& rect)
{
    if (m_textFormat & DT_SINGLELINE)
        return;
    const int breaks = CountLineBreaks(text);
    if (breaks == 0) {
        m_textFormat |= DT_SINGLELINE | DT_VCENTER;
        return;
    }
    TEXTMETRIC metrics;
    dc.GetTextMetrics(&metrics);
    const int spare = (rect.bottom - rect.top) - (breaks + 1) * metrics.tmHeight;
    if (spare > 0) {
        rect.top += spare / 2;
        rect.bottom -= spare / 2;
    }
}

void CCustomButton::DrawLabel(win::CDC& dc, RECT rect, bool disabled)
{
    Deflate(rect, kLabelInset);
    const int oldMode = dc.SetBkMode(TRANSPARENT);
    win::CFont font;
    font.CreateFontIndirect(&m_logFont);
    win::CFont* oldFont = dc.SelectObject(&font);
    const COLORREF oldText = dc.GetTextColor();
    const std::string text = GetWindowText();
    PrepareFormat(dc, text, rect);
    Deflate(rect, 1);
    if (m_emboss) {
        RECT shadow = rect;
        Offset(shadow, 1, 1);
        dc.SetTextColor(m_textColor != RGB(0, 0, 0) ? RGB(0, 0, 0) : RGB(255, 255, 255));
        dc.DrawText(text, &shadow, UINT(m_textFormat));
        RECT light = rect;
        Offset(light, -1, -1);
        dc.SetTextColor(RGB(255, 255, 255));
        dc.DrawText(text, &light, UINT(m_textFormat));
    }
    dc.SetTextColor(disabled ? win::GetSysColor(COLOR_GRAYTEXT) : m_textColor);
    dc.DrawText(text, &rect, UINT(m_textFormat));
    dc.SelectObject(oldFont);
    dc.SetTextColor(oldText);
    dc.SetBkMode(oldMode);
}

LRESULT CCustomButton::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The button paints all of its region itself.
    if (message == WM_ERASEBKGND)
        return TRUE;
    return CButton::WindowProc(message, wParam, lParam);
}
