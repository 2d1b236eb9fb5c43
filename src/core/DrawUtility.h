#pragma once
// Drawing helpers shared by the display objects and the application: frames
// and edges by kind, dashed lines and arrows, formatted and shadowed text,
// colour fills, gradients and the rainbow colour scale, rectangle runs of
// pictures, coordinate conversion that also serves print preview, and small
// bitmap and memory helpers. Colours are 24-bit RGB values; texts are cp932.

#include "win/painting/GdiTypes.h"
#include "win/system/GlobalMemory.h"

#include <memory>
#include <string>
#include <vector>

namespace win {
class CBitmap;
class CDC;
} // namespace win

// Formatted texts are cut to this many bytes, never inside a character.
constexpr std::size_t kFormattedTextLimit = 1023;

// The face of the fonts the helpers create when no face is given ("ＭＳ ゴシック" until set).
const std::string& GetDefaultFontFace();
void SetDefaultFontFace(const std::string& face);
// A fixed-pitch font of the default face at height, in the default character set.
LOGFONT DefaultFixedPitchFont(int height, int weight = FW_DONTCARE);

// kind 0 line, 1 outline, 2 filled, 3 filled with a 3-D edge by pen style
// (0 bump, 1 etched, 2 raised, 3 sunken; colour -1: no fill), 4 raised frame.
void DrawFrame(
    win::CDC* dc, int left, int top, int right, int bottom, int kind, COLORREF color, int penStyle, int penWidth);
void DrawFrameRect(win::CDC* dc, const RECT& rect, int kind, COLORREF color, int penStyle, int penWidth);

// Square-ended line; styles 1 to 4 at widths up to 2 use the patterns 8-8, 2-4,
// 12-4-2-4 and 12-4-2-4-2-4, otherwise the pen style of that number.
void DrawDashedLine(win::CDC* dc, int x1, int y1, int x2, int y2, int style, int width, COLORREF color);

// An arrow from (x2, y2) whose head is at (x1, y1).
void DrawArrowLine(win::CDC* dc, int x1, int y1, int x2, int y2, double headAngle, int headLength, BOOL filled,
    COLORREF color, int penStyle, int penWidth, BOOL noLine, BOOL dashed);

// Truncated toward zero, plus 1 when the dropped fraction of a positive value is more than 0.5.
int RoundToInt(double value);
// A printer's mapping in 0.1 mm with y growing downwards (MM_LOMETRIC turned upside down).
void MapTenthMillimetresDownwards(win::CDC* dc);

void FillSolidRect(win::CDC* dc, int x, int y, int width, int height, COLORREF color);
// The colour fading quadratically to black, to the right or downwards.
void FillGradient(win::CDC* dc, int x, int y, int width, int height, COLORREF color, BOOL vertical);
void GradientFillRect(
    win::CDC* dc, int x, int y, int width, int height, COLORREF first, COLORREF second, BOOL vertical);
void FillRadialGradient(
    win::CDC* dc, int x, int y, int width, int height, COLORREF outer, COLORREF inner, COLORREF outline);
// Blue through cyan, green and yellow to red over the range.
COLORREF GetGradientColor(double value, double minimum, double maximum);

// Drawn with the exclusive-or mix: drawing the same again removes it.
void DrawXorRect(win::CDC* dc, int left, int top, int right, int bottom, COLORREF color);
void DrawXorTracker(win::CDC* dc, const RECT& rect, COLORREF color, int handleSize);

void DrawShadowText(win::CDC* dc, int x, int y, COLORREF color, const char* format, ...)
    __attribute__((format(printf, 5, 6)));
void DrawCenteredShadowText(win::CDC* dc, const RECT& rect, COLORREF color, const char* format, ...)
    __attribute__((format(printf, 4, 5)));
void TextOutFormat(win::CDC* dc, int x, int y, const char* format, ...) __attribute__((format(printf, 4, 5)));
int DrawTextFormat(win::CDC* dc, int left, int top, int right, int bottom, UINT flags, const char* format, ...)
    __attribute__((format(printf, 7, 8)));
int DrawTextFormatRect(win::CDC* dc, const RECT& rect, UINT flags, const char* format, ...)
    __attribute__((format(printf, 4, 5)));

// The same in a fixed-pitch font of the face (null or empty: the default face) and character height,
// created for the call.
int DrawTextFormatFont(win::CDC* dc, const char* face, int height, int left, int top, int right, int bottom, UINT flags,
    const char* format, ...) __attribute__((format(printf, 9, 10)));
int DrawTextFormatFontRect(win::CDC* dc, const char* face, int height, const RECT& rect, UINT flags, const char* format,
    ...) __attribute__((format(printf, 6, 7)));
void TextOutFormatFont(win::CDC* dc, const char* face, int height, int x, int y, const char* format, ...)
    __attribute__((format(printf, 6, 7)));
int DrawTextFormatUnderline(win::CDC* dc, const char* face, int height, int left, int top, int right, int bottom,
    UINT flags, const char* format, ...) __attribute__((format(printf, 9, 10)));
void TextOutFormatUnderline(win::CDC* dc, const char* face, int height, int x, int y, const char* format, ...)
    __attribute__((format(printf, 6, 7)));

// The text top to bottom, one cell of the rectangle's height divided by the byte count per byte.
void DrawVerticalText(win::CDC* dc, const std::string& text, const RECT& rect, COLORREF color, BOOL transparent);
// noFill 1 leaves the background as it is.
void DrawTextBox(win::CDC* dc, int height, const std::string& text, const RECT& rect, COLORREF textColor,
    COLORREF backColor, UINT flags, int noFill);

// Fills fonts with the installed fixed-pitch scalable families, at most maximum of them
// (0: none is stored, they are only counted); the number found, also kept for GetFixedPitchFontCount.
int EnumFixedPitchFonts(win::CDC* dc, LOGFONT* fonts, int maximum);
int GetFixedPitchFontCount();

void LPtoDPForPreview(win::CDC* dc, RECT& rect);
void LPtoDPPointsForPreview(win::CDC* dc, POINT* points, int count);

// Appends one rectangle per run of pixels of a row that equal (match set) or differ from the key colour.
int CollectOpaqueRects(const win::CBitmap& image, COLORREF key, std::vector<RECT>& rects, BOOL clear, BOOL match);

win::GlobalMemory CopyGlobalMemory(const win::GlobalMemory& block);

// A 24-bit device-independent bitmap; null when it cannot be made.
std::unique_ptr<win::CBitmap> CreateDib24(win::CDC* dc, int width, int height);

// Copies without the transparent colour in tiles of at most 100 x 100 pixels; FALSE at the first failing tile.
BOOL TiledTransparentBlt(win::CDC* target, int x, int y, int width, int height, win::CDC* source, int xSource,
    int ySource, COLORREF transparent);

// Sockets of the layer keep no per-thread state: any thread may use them without preparing it.
void InitThreadHandleMaps();
