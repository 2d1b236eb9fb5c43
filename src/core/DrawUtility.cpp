/*
 * Draws frames, lines, arrows, gradients, tracking rectangles and text on a device context the
 * caller supplies, and holds the default font face the text helpers share. The printf-like
 * functions take one path: the arguments become a length-limited string, a temporary font is
 * selected where a face and height are given, and the text goes out. Pens, brushes and fonts
 * created here are locals, so each is deselected before it is destroyed. The last part maps points
 * for print preview, finds pixel runs in bitmaps and copies memory blocks and images.
 */
#include "core/DrawUtility.h"

#include "win/painting/CBitmap.h"
#include "win/painting/CBrush.h"
#include "win/painting/CDC.h"
#include "win/painting/CFont.h"
#include "win/painting/CPen.h"
#include "win/painting/FontMapper.h"
#include "win/text/Cp932.h"

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <numbers>

namespace {

constexpr COLORREF kNoColor = static_cast<COLORREF>(-1);
constexpr int kTileSize = 100;
// Four ramps of 255 steps joining five colours, plus the starting one: 4 * 255 + 1.
constexpr int kGradientColours = 1021;

std::string g_defaultFace = "ＭＳ ゴシック";
int g_fixedPitchFontCount = 0;

// Returns at most kFormattedTextLimit bytes; a null format or a formatting error gives an empty
// string. vsnprintf reports the full length even when it had to cut, which is how an overlong text
// is recognised.
std::string FormatLimited(const char* format, va_list args)
{
    if (format == nullptr)
        return std::string();
    char buffer[kFormattedTextLimit + 1];
    const int length = std::vsnprintf(buffer, sizeof buffer, format, args);
    if (length < 0)
        return std::string();
    if (static_cast<std::size_t>(length) <= kFormattedTextLimit)
        return std::string(buffer, static_cast<std::size_t>(length));
    // The cut keeps whole characters: a lead byte whose trail byte was cut off goes too.
    std::size_t end = 0;
    // If the limit were 10 and a lead byte stood at offset 9, the walk would stop there and return
    // 9 bytes.
    while (end < kFormattedTextLimit) {
        const std::size_t next = end + win::CharLength(std::string_view(buffer, kFormattedTextLimit), end);
        if (win::IsLeadByte(static_cast<unsigned char>(buffer[end])) && next - end < 2)
            break;
        end = next;
    }
    return std::string(buffer, end);
}

// Selects a font for the lifetime of the object and puts the previous one back.
class ScopedFont {
public:
    // The negated absolute height makes CreateFont match character height, not cell height,
    // whatever sign the caller gives. A null or empty face takes the default one. dc must not be
    // null; the callers test that first.
    ScopedFont(win::CDC* dc, const char* face, int height, BOOL underline)
        : m_dc(dc)
    {
        const std::string chosen = face != nullptr && face[0] != '\0' ? std::string(face) : g_defaultFace;
        m_font.CreateFont(-std::abs(height), 0, 0, 0, FW_NORMAL, 0, underline ? 1 : 0, 0, DEFAULT_CHARSET,
            OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, FIXED_PITCH, chosen.c_str());
        m_old = m_dc->SelectObject(&m_font);
    }
    ScopedFont(const ScopedFont&) = delete;
    ScopedFont& operator=(const ScopedFont&) = delete;
    // Runs before m_font is destroyed, so the font is no longer selected when it goes.
    ~ScopedFont() { m_dc->SelectObject(m_old); }

private:
    win::CDC* m_dc;
    win::CFont m_font;
    win::CFont* m_old = nullptr;
};

// Draws black one unit right and down, then the colour on top. The mode must be transparent, or
// the second pass would fill its background over the shadow.
void DrawShadowed(win::CDC* dc, int x, int y, COLORREF color, const std::string& text)
{
    const COLORREF oldColor = dc->SetTextColor(RGB(0, 0, 0));
    const int oldMode = dc->SetBkMode(TRANSPARENT);
    dc->TextOut(x + 1, y + 1, text);
    dc->SetTextColor(color);
    dc->TextOut(x, y, text);
    dc->SetTextColor(oldColor);
    dc->SetBkMode(oldMode);
}

// The rectangle comes by value because DrawText can write to it, as with DT_CALCRECT; the caller
// gets only the returned height.
int DrawTextIn(win::CDC* dc, RECT rect, UINT flags, const std::string& text)
{
    return dc->DrawText(text, &rect, flags);
}

void DrawEdgeIn(win::CDC* dc, RECT rect, UINT edge)
{
    dc->DrawEdge(&rect, edge, BF_RECT);
}

std::size_t CharacterCount(const std::string& text)
{
    std::size_t count = 0;
    for (std::size_t pos = 0; pos < text.size(); pos += win::CharLength(text, pos))
        ++count;
    return count;
}

// A negative amount shrinks: 10, 10, 50, 50 by -1 becomes 11, 11, 49, 49.
RECT Inflated(int left, int top, int right, int bottom, int by)
{
    return RECT { left - by, top - by, right + by, bottom + by };
}

// Runs through right and bottom themselves, where Rectangle would stop one unit short. LineTo
// leaves out its end point, which the next side then paints.
void DrawOutline(win::CDC* dc, int left, int top, int right, int bottom)
{
    dc->MoveTo(left, top);
    dc->LineTo(right, top);
    dc->LineTo(right, bottom);
    dc->LineTo(left, bottom);
    dc->LineTo(left, top);
}

void FillStrip(win::CDC* dc, int x, int y, int width, int height, BOOL vertical, int offset, int size, COLORREF color)
{
    if (vertical)
        FillSolidRect(dc, x, y + offset, width, size, color);
    else
        FillSolidRect(dc, x + offset, y, size, height, color);
}

} // namespace

// The reference shows later changes by SetDefaultFontFace; copy the string to keep the current
// face.
const std::string& GetDefaultFontFace()
{
    return g_defaultFace;
}

void SetDefaultFontFace(const std::string& face)
{
    g_defaultFace = face;
}

// height keeps its sign here, unlike in ScopedFont: negative means character height, positive cell
// height.
LOGFONT DefaultFixedPitchFont(int height, int weight)
{
    LOGFONT font;
    font.lfHeight = height;
    font.lfWeight = weight;
    font.lfCharSet = DEFAULT_CHARSET;
    font.lfPitchAndFamily = FIXED_PITCH;
    win::SetFaceName(font, GetDefaultFontFace());
    return font;
}

// kind picks the figure: 0 a line from corner to corner, 1 an outline, 2 a filled rectangle, 3 a
// system edge, 4 a sunken edge inside a raised one; others draw nothing. For kind 3 penStyle is an
// index from 0 to 3 into the edge table, and other values draw no edge.
void DrawFrame(
    win::CDC* dc, int left, int top, int right, int bottom, int kind, COLORREF color, int penStyle, int penWidth)
{
    if (dc == nullptr)
        return;
    switch (kind) {
    case 0:
    case 1: {
        win::CPen pen(penStyle, penWidth, color);
        win::CPen* old = dc->SelectObject(&pen);
        if (kind == 0) {
            dc->MoveTo(left, top);
            dc->LineTo(right, bottom);
        } else {
            DrawOutline(dc, left, top, right, bottom);
        }
        dc->SelectObject(old);
        break;
    }
    case 2:
        FillSolidRect(dc, left, top, right - left, bottom - top, color);
        break;
    case 3: {
        if (color != kNoColor)
            FillSolidRect(dc, left, top, right - left, bottom - top, color);
        static const UINT edges[] = { EDGE_BUMP, EDGE_ETCHED, EDGE_RAISED, EDGE_SUNKEN };
        if (penStyle >= 0 && penStyle < 4)
            DrawEdgeIn(dc, RECT { left, top, right, bottom }, edges[penStyle]);
        break;
    }
    case 4:
        if (penWidth < 2) {
            DrawEdgeIn(dc, Inflated(left, top, right, bottom, -1), EDGE_SUNKEN);
            DrawEdgeIn(dc, Inflated(left, top, right, bottom, 1), EDGE_RAISED);
        } else {
            win::CPen pen(penStyle, penWidth, color);
            win::CPen* old = dc->SelectObject(&pen);
            DrawOutline(dc, left, top, right, bottom);
            dc->SelectObject(old);
            // The edges make room for the pen: width 5 puts the sunken one 2 units inside and the
            // raised one 5 units outside.
            DrawEdgeIn(dc, Inflated(left, top, right, bottom, -(penWidth / 2)), EDGE_SUNKEN);
            DrawEdgeIn(dc, Inflated(left, top, right, bottom, penWidth), EDGE_RAISED);
        }
        break;
    default:
        break;
    }
}

void DrawFrameRect(win::CDC* dc, const RECT& rect, int kind, COLORREF color, int penStyle, int penWidth)
{
    DrawFrame(dc, rect.left, rect.top, rect.right, rect.bottom, kind, color, penStyle, penWidth);
}

void DrawDashedLine(win::CDC* dc, int x1, int y1, int x2, int y2, int style, int width, COLORREF color)
{
    if (dc == nullptr)
        return;
    // Row style - 1 lists dash and gap lengths in turn, and lengths tells how many entries count.
    // Style 3 uses 12, 4, 2, 4: a long dash, a gap, a dot, a gap.
    static const DWORD patterns[4][6] = { { 8, 8 }, { 2, 4 }, { 12, 4, 2, 4 }, { 12, 4, 2, 4, 2, 4 } };
    static const int lengths[4] = { 2, 2, 4, 6 };
    LOGBRUSH brush;
    brush.lbStyle = BS_SOLID;
    brush.lbColor = color;
    win::CPen pen;
    // Lines wider than 2 and styles outside 1 to 4 take the system's own pattern instead of the
    // table.
    if (style >= 1 && style <= 4 && width <= 2)
        pen.CreatePen(
            PS_GEOMETRIC | PS_USERSTYLE | PS_ENDCAP_SQUARE, width, &brush, lengths[style - 1], patterns[style - 1]);
    else
        pen.CreatePen(PS_GEOMETRIC | (style & PS_STYLE_MASK) | PS_ENDCAP_SQUARE, width, &brush);
    win::CPen* old = dc->SelectObject(&pen);
    dc->MoveTo(x1, y1);
    dc->LineTo(x2, y2);
    dc->SelectObject(old);
}

// Draws an arrow with its tip at x1, y1 and its shaft coming from x2, y2. headAngle is in degrees
// between the shaft and each side of the head, so the head opens twice as wide. A filled head is a
// triangle with a solid outline of width 1; an open one is two strokes with the given pen.
void DrawArrowLine(win::CDC* dc, int x1, int y1, int x2, int y2, double headAngle, int headLength, BOOL filled,
    COLORREF color, int penStyle, int penWidth, BOOL noLine, BOOL dashed)
{
    if (dc == nullptr)
        return;
    constexpr double degree = std::numbers::pi / 180.0;
    // theta points from the tip back along the shaft. atan covers only half a turn, so pi is added
    // when the tail lies left of the tip; a vertical line has no finite slope and gets 90 or 270
    // degrees directly.
    double theta = 0;
    if (x1 != x2)
        theta = y1 == y2 ? 0.0 : std::atan(double(y2 - y1) / double(x2 - x1));
    else
        theta = (90.0 + (y2 < y1 ? 180.0 : 0.0)) * degree;
    if (x2 < x1)
        theta += std::numbers::pi;
    const double alpha = headAngle * degree;
    const POINT tip { RoundToInt(x1), RoundToInt(y1) };
    // With the tip at 100, 50, the tail at 0, 50, 30 degrees and length 10, theta is pi and the
    // ends come to 91, 45 and 91, 55.
    const POINT head[3] = {
        { RoundToInt(x1 + headLength * std::cos(theta + alpha)),
            RoundToInt(y1 + headLength * std::sin(theta + alpha)) },
        tip,
        { RoundToInt(x1 + headLength * std::cos(theta - alpha)),
            RoundToInt(y1 + headLength * std::sin(theta - alpha)) },
    };

    win::CPen headPen(filled ? PS_SOLID : penStyle, filled ? 1 : penWidth, color);
    win::CBrush headBrush(color);
    win::CPen* oldPen = dc->SelectObject(&headPen);
    win::CBrush* oldBrush = dc->SelectObject(&headBrush);
    if (filled) {
        const int oldFill = dc->SetPolyFillMode(WINDING);
        dc->Polygon(head, 3);
        dc->SetPolyFillMode(oldFill);
    } else {
        dc->Polyline(head, 3);
    }
    const int half = penWidth / 2;
    // Keeps the shaft off a square around the tip, which the head has already painted. Width 5
    // excludes tip - 2 up to, but not including, tip + 3; width 0 still excludes one unit.
    dc->ExcludeClipRect(
        tip.x - half, tip.y - half, tip.x - half + std::max(1, penWidth), tip.y - half + std::max(1, penWidth));
    if (!noLine) {
        if (dashed) {
            DrawDashedLine(dc, x2, y2, tip.x, tip.y, penStyle, penWidth, color);
        } else {
            win::CPen linePen(penStyle, penWidth, color);
            dc->SelectObject(&linePen);
            dc->MoveTo(x2, y2);
            dc->LineTo(tip.x, tip.y);
            // linePen ends with this block, so another pen has to be selected first.
            dc->SelectObject(&headPen);
        }
    }
    dc->SelectObject(oldPen);
    dc->SelectObject(oldBrush);
    dc->SelectClipRgn(nullptr);
}

// Positive values go to the nearest whole number, a half going down; negative ones are cut towards
// zero. So 2.5 gives 2, 2.6 gives 3 and -2.7 gives -2.
int RoundToInt(double value)
{
    const double whole = std::trunc(value);
    if (value > 0 && value - whole > 0.5)
        return static_cast<int>(whole) + 1;
    return static_cast<int>(whole);
}

void FillSolidRect(win::CDC* dc, int x, int y, int width, int height, COLORREF color)
{
    if (dc == nullptr)
        return;
    win::CBrush brush(color);
    win::CBrush* old = dc->SelectObject(&brush);
    dc->PatBlt(x, y, width, height, PATCOPY);
    dc->SelectObject(old);
}

// Fades the colour towards black in strips of 1/64 of the extent, at least 1 wide. The loss grows
// with the square of the distance, so the change starts slowly: halfway through an extent of 640,
// a component of 255 is still 255 - 63 = 192. An extent of zero or less draws nothing.
void FillGradient(win::CDC* dc, int x, int y, int width, int height, COLORREF color, BOOL vertical)
{
    const std::int64_t extent = vertical ? height : width;
    if (dc == nullptr || extent <= 0)
        return;
    const int strip = static_cast<int>(std::max<std::int64_t>(1, extent / 64));
    FillStrip(dc, x, y, width, height, vertical, 0, strip, color);
    // This needs 64 bits: 255 times a distance of 3000 squared is 2,295,000,000, beyond a 32-bit
    // int.
    const std::int64_t square = extent * extent;
    auto fade = [square, extent](int component, std::int64_t rest) {
        const std::int64_t done = extent - rest;
        return static_cast<int>(component - component * done * done / square);
    };
    for (std::int64_t rest = extent; strip < rest;) {
        rest -= strip;
        const COLORREF faded
            = RGB(fade(GetRValue(color), rest), fade(GetGValue(color), rest), fade(GetBValue(color), rest));
        FillStrip(dc, x, y, width, height, vertical, static_cast<int>(extent - rest), strip, faded);
    }
    FillStrip(dc, x, y, width, height, vertical, static_cast<int>(extent - strip), strip, RGB(4, 0, 0));
}

void GradientFillRect(win::CDC* dc, int x, int y, int width, int height, COLORREF first, COLORREF second, BOOL vertical)
{
    if (dc == nullptr)
        return;
    TRIVERTEX vertices[2];
    vertices[0].x = x;
    vertices[0].y = y;
    // TRIVERTEX channels have 16 bits, so the 8-bit value moves to the high byte: 255 becomes
    // 65280.
    vertices[0].Red = static_cast<std::uint16_t>(GetRValue(first) << 8);
    vertices[0].Green = static_cast<std::uint16_t>(GetGValue(first) << 8);
    vertices[0].Blue = static_cast<std::uint16_t>(GetBValue(first) << 8);
    vertices[1].x = x + width;
    vertices[1].y = y + height;
    vertices[1].Red = static_cast<std::uint16_t>(GetRValue(second) << 8);
    vertices[1].Green = static_cast<std::uint16_t>(GetGValue(second) << 8);
    vertices[1].Blue = static_cast<std::uint16_t>(GetBValue(second) << 8);
    const GRADIENT_RECT rect { 0, 1 };
    dc->GradientFill(vertices, 2, &rect, 1, vertical ? GRADIENT_FILL_RECT_V : GRADIENT_FILL_RECT_H);
}

// Paints up to 254 nested ellipses from the outside in, each over the middle of the one before. A
// ring moves in by 1/510 of the width and height, so the last stays just short of the centre. Only
// the outermost has the outline colour; the others are edged in their own fill. A width of zero or
// less draws nothing.
void FillRadialGradient(
    win::CDC* dc, int x, int y, int width, int height, COLORREF outer, COLORREF inner, COLORREF outline)
{
    if (dc == nullptr)
        return;
    const double step[3] = { (GetRValue(outer) - GetRValue(inner)) / 255.0,
        (GetGValue(outer) - GetGValue(inner)) / 255.0, (GetBValue(outer) - GetBValue(inner)) / 255.0 };
    double current[3] = { double(GetRValue(outer)), double(GetGValue(outer)), double(GetBValue(outer)) };
    win::CPen* oldPen = dc->GetCurrentPen();
    win::CBrush* oldBrush = dc->GetCurrentBrush();
    POINT previous { x - 1, y - 1 };
    for (int ring = 0; ring <= 253; ++ring) {
        const int insetX = static_cast<int>(std::floor(double(ring) * width / 510.0));
        const int insetY = static_cast<int>(std::floor(double(ring) * height / 510.0));
        const RECT r { x + insetX, y + insetY, x + width - insetX, y + height - insetY };
        if (r.left >= r.right)
            break;
        // In small figures several rings share a corner and only the first is drawn: at 100 by
        // 100, rings 0 to 5 have inset 0 and ring 6 has 1. The colour still advances on each pass,
        // so the fade keeps its full range.
        if (r.left != previous.x || r.top != previous.y) {
            const COLORREF color = RGB(static_cast<unsigned>(std::floor(current[0])),
                static_cast<unsigned>(std::floor(current[1])), static_cast<unsigned>(std::floor(current[2])));
            win::CPen pen(PS_SOLID, 1, ring == 0 ? outline : color);
            win::CBrush brush(color);
            dc->SelectObject(&pen);
            dc->SelectObject(&brush);
            dc->Ellipse(&r);
            dc->SelectObject(oldPen);
            dc->SelectObject(oldBrush);
            previous = POINT { r.left, r.top };
        }
        for (int c = 0; c < 3; ++c)
            current[c] -= step[c];
    }
}

// Maps the value's place in the range to a ramp of blue, cyan, green, yellow and red. In a range
// of 0 to 100, the value 50 gives index 510, pure green, and 100 gives the last index, pure red.
// Values outside take the nearer end colour, and a range without width gives blue.
COLORREF GetGradientColor(double value, double minimum, double maximum)
{
    int index = 0;
    if (maximum != minimum) {
        const double scaled = std::trunc((value - minimum) / ((maximum - minimum) / kGradientColours));
        // A value that is not a number takes the first colour.
        if (!std::isnan(scaled))
            index = static_cast<int>(std::clamp(scaled, 0.0, double(kGradientColours - 1)));
    }
    if (index <= 255)
        return RGB(0, index, 255);
    if (index <= 510)
        return RGB(0, 255, 510 - index);
    if (index <= 765)
        return RGB(index - 510, 255, 0);
    return RGB(255, 1020 - index, 0);
}

// With XOR, a second call with the same arguments restores the pixels, so a rectangle can be moved
// without repainting what lies under it. The null brush keeps the inside untouched.
void DrawXorRect(win::CDC* dc, int left, int top, int right, int bottom, COLORREF color)
{
    if (dc == nullptr)
        return;
    win::CPen pen(PS_SOLID, 1, color);
    win::CPen* oldPen = dc->SelectObject(&pen);
    win::CGdiObject* oldBrush = dc->SelectStockObject(NULL_BRUSH);
    const int oldMix = dc->SetROP2(R2_XORPEN);
    dc->Rectangle(left, top, right, bottom);
    dc->SetROP2(oldMix);
    dc->SelectObject(oldBrush);
    dc->SelectObject(oldPen);
}

// Adds a square handle outside each corner. PATINVERT is an XOR as well, so repeating the call
// erases the handles along with the rectangle.
void DrawXorTracker(win::CDC* dc, const RECT& rect, COLORREF color, int handleSize)
{
    if (dc == nullptr)
        return;
    DrawXorRect(dc, rect.left, rect.top, rect.right, rect.bottom, color);
    win::CBrush brush(color);
    win::CBrush* old = dc->SelectObject(&brush);
    const int h = handleSize;
    dc->PatBlt(rect.left - h, rect.top - h, h, h, PATINVERT);
    dc->PatBlt(rect.right, rect.top - h, h, h, PATINVERT);
    dc->PatBlt(rect.left - h, rect.bottom, h, h, PATINVERT);
    dc->PatBlt(rect.right, rect.bottom, h, h, PATINVERT);
    dc->SelectObject(old);
}

void DrawShadowText(win::CDC* dc, int x, int y, COLORREF color, const char* format, ...)
{
    if (dc == nullptr)
        return;
    va_list args;
    va_start(args, format);
    const std::string text = FormatLimited(format, args);
    va_end(args);
    DrawShadowed(dc, x, y, color, text);
}

// Measures with the font now selected and fills just the text's own box with the background
// colour. Text wider than the rectangle sticks out equally on both sides: 120 in a width of 100
// starts at left - 10.
void DrawCenteredShadowText(win::CDC* dc, const RECT& rect, COLORREF color, const char* format, ...)
{
    if (dc == nullptr)
        return;
    va_list args;
    va_start(args, format);
    const std::string text = FormatLimited(format, args);
    va_end(args);
    const SIZE extent = dc->GetTextExtent(text);
    const int x = rect.left + (rect.right - rect.left - extent.cx) / 2;
    const int y = rect.top + (rect.bottom - rect.top - extent.cy) / 2;
    FillSolidRect(dc, x, y, extent.cx, extent.cy, dc->GetBkColor());
    DrawShadowed(dc, x, y, color, text);
}

void TextOutFormat(win::CDC* dc, int x, int y, const char* format, ...)
{
    if (dc == nullptr)
        return;
    va_list args;
    va_start(args, format);
    const std::string text = FormatLimited(format, args);
    va_end(args);
    dc->TextOut(x, y, text);
}

int DrawTextFormat(win::CDC* dc, int left, int top, int right, int bottom, UINT flags, const char* format, ...)
{
    if (dc == nullptr)
        return 0;
    va_list args;
    va_start(args, format);
    const std::string text = FormatLimited(format, args);
    va_end(args);
    return DrawTextIn(dc, RECT { left, top, right, bottom }, flags, text);
}

int DrawTextFormatRect(win::CDC* dc, const RECT& rect, UINT flags, const char* format, ...)
{
    if (dc == nullptr)
        return 0;
    va_list args;
    va_start(args, format);
    const std::string text = FormatLimited(format, args);
    va_end(args);
    return DrawTextIn(dc, rect, flags, text);
}

int DrawTextFormatFont(win::CDC* dc, const char* face, int height, int left, int top, int right, int bottom, UINT flags,
    const char* format, ...)
{
    if (dc == nullptr)
        return 0;
    va_list args;
    va_start(args, format);
    const std::string text = FormatLimited(format, args);
    va_end(args);
    ScopedFont font(dc, face, height, FALSE);
    return DrawTextIn(dc, RECT { left, top, right, bottom }, flags, text);
}

int DrawTextFormatFontRect(
    win::CDC* dc, const char* face, int height, const RECT& rect, UINT flags, const char* format, ...)
{
    if (dc == nullptr)
        return 0;
    va_list args;
    va_start(args, format);
    const std::string text = FormatLimited(format, args);
    va_end(args);
    ScopedFont font(dc, face, height, FALSE);
    return DrawTextIn(dc, rect, flags, text);
}

void TextOutFormatFont(win::CDC* dc, const char* face, int height, int x, int y, const char* format, ...)
{
    if (dc == nullptr)
        return;
    va_list args;
    va_start(args, format);
    const std::string text = FormatLimited(format, args);
    va_end(args);
    ScopedFont font(dc, face, height, FALSE);
    dc->TextOut(x, y, text);
}

int DrawTextFormatUnderline(win::CDC* dc, const char* face, int height, int left, int top, int right, int bottom,
    UINT flags, const char* format, ...)
{
    if (dc == nullptr)
        return 0;
    va_list args;
    va_start(args, format);
    const std::string text = FormatLimited(format, args);
    va_end(args);
    ScopedFont font(dc, face, height, TRUE);
    return DrawTextIn(dc, RECT { left, top, right, bottom }, flags, text);
}

void TextOutFormatUnderline(win::CDC* dc, const char* face, int height, int x, int y, const char* format, ...)
{
    if (dc == nullptr)
        return;
    va_list args;
    va_start(args, format);
    const std::string text = FormatLimited(format, args);
    va_end(args);
    ScopedFont font(dc, face, height, TRUE);
    dc->TextOut(x, y, text);
}

// A double-byte character keeps its two cells and is drawn whole, centred across them.
void DrawVerticalText(win::CDC* dc, const std::string& text, const RECT& rect, COLORREF color, BOOL transparent)
{
    if (dc == nullptr || text.empty())
        return;
    const int count = static_cast<int>(text.size());
    // Each byte gets one cell: 6 bytes in a height of 120 make cells of 20, and a double-byte
    // character at byte 2 starts at 40 and is 40 high. The remainder of the division stays empty
    // at the bottom.
    const int cell = (rect.bottom - rect.top) / count;
    ScopedFont font(dc, nullptr, cell, FALSE);
    if (!dc->IsPrinting())
        dc->SetTextColor(color);
    dc->SetBkMode(transparent ? TRANSPARENT : OPAQUE);
    for (std::size_t pos = 0; pos < text.size();) {
        const std::size_t length = win::CharLength(text, pos);
        const int top = rect.top + cell * static_cast<int>(pos);
        RECT box { rect.left, top, rect.right, top + cell * static_cast<int>(length) };
        dc->DrawText(text.substr(pos, length), &box, DT_SINGLELINE | DT_CENTER | DT_VCENTER | DT_NOPREFIX);
        pos += length;
    }
}

void DrawTextBox(win::CDC* dc, int height, const std::string& text, const RECT& rect, COLORREF textColor,
    COLORREF backColor, UINT flags, int noFill)
{
    if (dc == nullptr)
        return;
    if (noFill != 1)
        FillSolidRect(dc, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, backColor);
    ScopedFont font(dc, nullptr, height, FALSE);
    dc->SetBkMode(TRANSPARENT);
    if (!dc->IsPrinting())
        dc->SetTextColor(textColor);
    DrawTextIn(dc, rect, flags, text);
}

// A maximum of zero or less only counts, so a caller can size an array and call again. Otherwise
// at most maximum entries are filled, and a null array gives 0. GetFixedPitchFontCount returns the
// result of the latest call, which a small maximum can hold below the number installed.
int EnumFixedPitchFonts(win::CDC*, LOGFONT* fonts, int maximum)
{
    int found = 0;
    for (const win::FontMapper::Family& family : win::FontMapper::InstalledFamilies()) {
        if (!family.fixedPitch || !family.scalable || CharacterCount(family.face) < 2)
            continue;
        if (maximum > 0) {
            if (found >= maximum || fonts == nullptr)
                break;
            LOGFONT& font = fonts[found];
            font = LOGFONT();
            font.lfWeight = FW_NORMAL;
            font.lfCharSet = family.japanese ? SHIFTJIS_CHARSET : ANSI_CHARSET;
            font.lfPitchAndFamily = FIXED_PITCH | FF_MODERN;
            win::SetFaceName(font, family.face);
        }
        ++found;
    }
    g_fixedPitchFontCount = found;
    return found;
}

int GetFixedPitchFontCount()
{
    return g_fixedPitchFontCount;
}

// The corners are not put in order afterwards, so top can exceed bottom where the y axis points
// up.
void LPtoDPForPreview(win::CDC* dc, RECT& rect)
{
    if (dc == nullptr)
        return;
    POINT corners[2] = { { rect.left, rect.top }, { rect.right, rect.bottom } };
    LPtoDPPointsForPreview(dc, corners, 2);
    rect = RECT { corners[0].x, corners[0].y, corners[1].x, corners[1].y };
}

// Outside preview this is plain LPtoDP. In preview the points are then converted from printer to
// screen, and the viewport origin is added after that step so that it is not scaled too.
void LPtoDPPointsForPreview(win::CDC* dc, POINT* points, int count)
{
    if (dc == nullptr || points == nullptr || count <= 0)
        return;
    dc->LPtoDP(points, count);
    if (!dc->IsPreview())
        return;
    dc->PrinterToScreen(points, count);
    const POINT origin = dc->GetViewportOrg();
    for (int i = 0; i < count; ++i) {
        points[i].x += origin.x;
        points[i].y += origin.y;
    }
}

// Cuts each row into runs and appends a rectangle of height 1 for each run that equals key, or,
// with match FALSE, differs from it. In a row of 5 with key at 0, 1 and 4, match FALSE gives one
// rectangle from 2 to 4. The result counts only what this call added, and runs in neighbouring
// rows are not merged.
int CollectOpaqueRects(const win::CBitmap& image, COLORREF key, std::vector<RECT>& rects, BOOL clear, BOOL match)
{
    const int width = image.GetWidth();
    const int height = image.GetHeight();
    if (width <= 0 || height <= 0)
        return 0;
    if (clear)
        rects.clear();
    const std::size_t before = rects.size();
    key &= 0xFFFFFF;
    const bool wanted = match != FALSE;
    for (int y = 0; y < height; ++y) {
        int x = 0;
        while (x < width) {
            while (x < width && (image.GetPixel(x, y) == key) != wanted)
                ++x;
            const int start = x;
            while (x < width && (image.GetPixel(x, y) == key) == wanted)
                ++x;
            if (x > start)
                rects.push_back(RECT { start, y, x, y + 1 });
        }
    }
    return static_cast<int>(rects.size() - before);
}

// The copy is a separate block; it is null when the source is null or the allocation fails.
win::GlobalMemory CopyGlobalMemory(const win::GlobalMemory& block)
{
    if (block.IsNull())
        return win::GlobalMemory();
    win::GlobalMemory copy = win::GlobalMemory::Allocate(block.Size());
    if (!copy.IsNull() && block.Size() > 0)
        std::memcpy(copy.Data(), block.Data(), block.Size());
    return copy;
}

// The caller owns the bitmap; null means it could not be created.
std::unique_ptr<win::CBitmap> CreateDib24(win::CDC*, int width, int height)
{
    auto bitmap = std::make_unique<win::CBitmap>();
    if (!bitmap->CreateDIBSection(width, height, 24))
        return nullptr;
    return bitmap;
}

// Copies without scaling in tiles of up to 100 by 100, so a width of 250 goes as 100, 100 and 50.
// The first failing tile ends the call, and those before it stay drawn.
BOOL TiledTransparentBlt(win::CDC* target, int x, int y, int width, int height, win::CDC* source, int xSource,
    int ySource, COLORREF transparent)
{
    if (target == nullptr || source == nullptr)
        return FALSE;
    for (int top = 0; top < height; top += kTileSize) {
        const int tileHeight = std::min(kTileSize, height - top);
        for (int left = 0; left < width; left += kTileSize) {
            const int tileWidth = std::min(kTileSize, width - left);
            if (!target->TransparentBlt(x + left, y + top, tileWidth, tileHeight, source, xSource + left, ySource + top,
                    tileWidth, tileHeight, transparent))
                return FALSE;
        }
    }
    return TRUE;
}

void InitThreadHandleMaps() { }

// Gives units of 0.1 mm with y growing downwards. MM_LOMETRIC has the scale but points y up and
// fixes its extents, so they are read while it is active and set again in MM_ANISOTROPIC, which
// accepts them; the negated viewport height flips the axis. dc must not be null.
void MapTenthMillimetresDownwards(win::CDC* dc)
{
    dc->SetMapMode(MM_LOMETRIC);
    const SIZE window = dc->GetWindowExt();
    const SIZE viewport = dc->GetViewportExt();
    dc->SetMapMode(MM_ANISOTROPIC);
    dc->SetWindowExt(window.cx, window.cy);
    dc->SetViewportExt(viewport.cx, -viewport.cy);
}
