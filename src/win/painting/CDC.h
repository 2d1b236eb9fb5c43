#pragma once
// The drawing context: draws with the platform's rules on an image (a
// window's backing store), on a memory bitmap or on a printed page.
//
// Coordinates are logical units, mapped to device pixels by the mapping mode
// and the window and viewport origins and extents. Without anti-aliasing,
// drawing is pixel-exact as the platform draws: a rectangle (l, t, r, b)
// covers the pixels l..r-1 by t..b-1, a line leaves out its end point, and the
// exclusive-or mixes change exactly the pixels they cover.

#include "win/painting/ColumnRun.h"
#include "win/painting/DibTypes.h"
#include "win/painting/GdiTypes.h"

#include <memory>
#include <string>
#include <vector>

namespace win {

class CBitmap;
class CBrush;
class CFont;
class CGdiObject;
class CPalette;
class CPen;
class CRgn;
class Image;
struct PaintAccess;

class CDC {
public:
    // A context with no surface yet; CreateCompatibleDC makes it a memory context.
    CDC();
    // Draws straight into the image's pixels: the image outlives the context and keeps its size meanwhile.
    explicit CDC(Image& target);
    CDC(const CDC&) = delete;
    CDC& operator=(const CDC&) = delete;
    virtual ~CDC();

    // A memory context whose surface is the selected bitmap (a 1 x 1 bitmap until one is selected).
    BOOL CreateCompatibleDC(CDC* dc);
    BOOL DeleteDC();
    // Draws on the target's surface with the target's objects and attributes, owning neither, until Detach
    // (the target outlives the attachment); answers as the target does whether it prints or previews.
    BOOL Attach(CDC* target);
    CDC* Detach();
    CDC* GetAttachedTarget() const { return m_attached; }
    bool IsMemoryDC() const;
    // The surface as an image when it is one (window images and 32-bit bitmaps), else null.
    Image* GetTargetImage();

    // Selection returns the object selected before (the context's stock objects at first).
    CPen* SelectObject(CPen* pen);
    CBrush* SelectObject(CBrush* brush);
    CFont* SelectObject(CFont* font);
    CBitmap* SelectObject(CBitmap* bitmap);
    int SelectObject(CRgn* region);
    CGdiObject* SelectObject(CGdiObject* object);
    CGdiObject* SelectStockObject(int index);
    CPen* GetCurrentPen() const;
    CBrush* GetCurrentBrush() const;
    CFont* GetCurrentFont() const;
    CBitmap* GetCurrentBitmap() const;
    static CGdiObject* GetStockObject(int index);
    // Logical palettes: the surfaces are true colour, so realising maps no colour and answers 0.
    CPalette* SelectPalette(CPalette* palette, BOOL forceBackground);
    CPalette* GetCurrentPalette() const;
    UINT RealizePalette();
    POINT SetBrushOrg(int x, int y);
    POINT GetBrushOrg() const;

    // Attributes.
    COLORREF SetTextColor(COLORREF color);
    COLORREF GetTextColor() const;
    COLORREF SetBkColor(COLORREF color);
    COLORREF GetBkColor() const;
    int SetBkMode(int mode);
    int GetBkMode() const;
    int SetROP2(int mode);
    int GetROP2() const;
    UINT SetTextAlign(UINT flags);
    UINT GetTextAlign() const;
    int SetPolyFillMode(int mode);
    int GetPolyFillMode() const;
    int SetArcDirection(int direction);
    int GetArcDirection() const;
    int SetStretchBltMode(int mode);
    int GetStretchBltMode() const;
    // Anti-aliased drawing of lines, shapes and text (off by default: pixel-exact drawing).
    BOOL SetAntialias(BOOL on);
    BOOL GetAntialias() const;

    // Lines.
    POINT MoveTo(int x, int y);
    POINT MoveTo(POINT point) { return MoveTo(point.x, point.y); }
    POINT GetCurrentPosition() const;
    BOOL LineTo(int x, int y);
    BOOL LineTo(POINT point) { return LineTo(point.x, point.y); }
    BOOL Polyline(const POINT* points, int count);
    // Vertical lines with the pen, one a run, in any order: a trace of many points a pixel column inks each
    // column once.
    BOOL PolyColumnRuns(const ColumnRun* runs, int count);
    BOOL Arc(int left, int top, int right, int bottom, int xStart, int yStart, int xEnd, int yEnd);
    BOOL Arc(const RECT* rect, POINT start, POINT end);

    // Shapes, outlined with the pen and filled with the brush.
    BOOL Rectangle(int left, int top, int right, int bottom);
    BOOL Rectangle(const RECT* rect);
    BOOL RoundRect(int left, int top, int right, int bottom, int ellipseWidth, int ellipseHeight);
    BOOL Ellipse(int left, int top, int right, int bottom);
    BOOL Ellipse(const RECT* rect);
    BOOL Pie(int left, int top, int right, int bottom, int xStart, int yStart, int xEnd, int yEnd);
    BOOL Chord(int left, int top, int right, int bottom, int xStart, int yStart, int xEnd, int yEnd);
    BOOL Polygon(const POINT* points, int count);
    BOOL PolyPolygon(const POINT* points, const int* counts, int polygonCount);

    // Fills that ignore the pen and the mix.
    void FillRect(const RECT* rect, CBrush* brush);
    void FillSolidRect(const RECT* rect, COLORREF color);
    void FillSolidRect(int x, int y, int width, int height, COLORREF color);
    void FrameRect(const RECT* rect, CBrush* brush);
    void InvertRect(const RECT* rect);
    void Draw3dRect(const RECT* rect, COLORREF topLeft, COLORREF bottomRight);
    void Draw3dRect(int x, int y, int width, int height, COLORREF topLeft, COLORREF bottomRight);
    // A 3-D edge in the system colours; BF_ADJUST shrinks the rectangle by the edge drawn.
    BOOL DrawEdge(RECT* rect, UINT edge, UINT flags);
    void DrawFocusRect(const RECT* rect);
    // The drag rectangle of a rubber band: a halftone border of the given
    // thickness inverted on the surface. Drawing it again where it was (as
    // the last rectangle and size) erases it; a null rectangle or a zero
    // size draws nothing.
    void DrawDragRect(const RECT* rect, SIZE size, const RECT* lastRect, SIZE lastSize);
    BOOL FillRgn(CRgn* region, CBrush* brush);
    BOOL FrameRgn(CRgn* region, CBrush* brush, int width, int height);
    BOOL PaintRgn(CRgn* region);
    BOOL InvertRgn(CRgn* region);
    // Rectangles with colours fading along x (GRADIENT_FILL_RECT_H) or y (GRADIENT_FILL_RECT_V).
    BOOL GradientFill(
        const TRIVERTEX* vertices, ULONG vertexCount, const GRADIENT_RECT* rects, ULONG rectCount, ULONG mode);

    // Pixels.
    COLORREF SetPixel(int x, int y, COLORREF color);
    BOOL SetPixelV(int x, int y, COLORREF color);
    COLORREF GetPixel(int x, int y) const;

    // Bit-block transfers (SRCCOPY, SRCPAINT, SRCAND, SRCINVERT, NOTSRCCOPY, PATCOPY, NOTPATCOPY, PATINVERT, DSTINVERT,
    // BLACKNESS, WHITENESS).
    BOOL BitBlt(int x, int y, int width, int height, CDC* source, int xSource, int ySource, DWORD rop);
    BOOL StretchBlt(int x, int y, int width, int height, CDC* source, int xSource, int ySource, int sourceWidth,
        int sourceHeight, DWORD rop);
    BOOL PatBlt(int x, int y, int width, int height, DWORD rop);
    // Copies the source without the pixels of the transparent colour.
    BOOL TransparentBlt(int x, int y, int width, int height, CDC* source, int xSource, int ySource, int sourceWidth,
        int sourceHeight, UINT transparentColor);

    // Packed DIBs of 1, 4, 8, 16, 24 or 32 bits (4 and 8 also run-length encoded), bottom row first, colours as
    // RGB values (DIB_RGB_COLORS). One to one: the source rectangle's lower-left corner is (xSource, ySource)
    // counted from the DIB's bottom row, and bits holds scanCount rows from row startScan; answers the rows set.
    int SetDIBitsToDevice(int x, int y, DWORD width, DWORD height, int xSource, int ySource, UINT startScan,
        UINT scanCount, const void* bits, const BITMAPINFO* info, UINT usage);
    // Stretched with the stretch mode (HALFTONE scales smoothly) and the raster operation; the source rectangle is
    // counted from the bottom row too. Answers the DIB's rows, 0 on failure.
    int StretchDIBits(int x, int y, int width, int height, int xSource, int ySource, int sourceWidth, int sourceHeight,
        const void* bits, const BITMAPINFO* info, UINT usage, DWORD rop);
    // The bitmap as DIB rows of the header's bit count (1, 4, 8, 24 or 32, BI_RGB), the colour table from the
    // selected palette. Without bits it fills in the header's size fields and the colour table; with them it
    // writes scanCount rows from row startScan (counted from the bottom) and answers their number. 0 on failure.
    int GetDIBits(CBitmap* bitmap, UINT startScan, UINT scanCount, void* bits, BITMAPINFO* info, UINT usage);

    // Text, in the selected font, text colour and background mode.
    BOOL TextOut(int x, int y, const std::string& text);
    BOOL TextOut(int x, int y, const char* text, int count);
    // ETO_OPAQUE fills the rectangle with the background colour, ETO_CLIPPED clips to it.
    BOOL ExtTextOut(int x, int y, UINT options, const RECT* rect, const std::string& text);
    // The height of the text laid out; with DT_VCENTER or DT_BOTTOM the offset from the top to its bottom.
    int DrawText(const std::string& text, RECT* rect, UINT format);
    int DrawText(const char* text, int count, RECT* rect, UINT format);
    SIZE GetTextExtent(const std::string& text) const;
    SIZE GetTextExtent(const char* text, int count) const;
    SIZE GetOutputTextExtent(const std::string& text) const { return GetTextExtent(text); }
    BOOL GetTextMetrics(TEXTMETRIC* metrics) const;

    // Clipping, in device units for regions, logical units for rectangles.
    int SelectClipRgn(CRgn* region);
    int SelectClipRgn(CRgn* region, int mode);
    int IntersectClipRect(int left, int top, int right, int bottom);
    int IntersectClipRect(const RECT* rect);
    int ExcludeClipRect(int left, int top, int right, int bottom);
    int ExcludeClipRect(const RECT* rect);
    int OffsetClipRgn(int dx, int dy);
    // The clip box in logical units (the whole surface without a clip region).
    int GetClipBox(RECT* rect) const;
    BOOL RectVisible(const RECT* rect) const;
    BOOL PtVisible(int x, int y) const;

    // Paths: between BeginPath and EndPath, polygons and text (as the
    // outlines of its glyphs) are added to the path instead of being drawn.
    // PathToRegion turns the closed path into a region of the pixels whose
    // centres lie inside it (device units, by the polygon fill mode) and
    // discards it; FALSE while no closed path is there.
    BOOL BeginPath();
    BOOL EndPath();
    BOOL AbortPath();
    BOOL PathToRegion(CRgn* region);

    // Saved states (objects, attributes, clip, mapping); RestoreDC(-1) restores the last.
    int SaveDC();
    BOOL RestoreDC(int savedDC);

    // Mapping.
    int SetMapMode(int mode);
    int GetMapMode() const;
    POINT SetViewportOrg(int x, int y);
    POINT SetViewportOrg(POINT point) { return SetViewportOrg(point.x, point.y); }
    POINT OffsetViewportOrg(int dx, int dy);
    POINT GetViewportOrg() const;
    POINT SetWindowOrg(int x, int y);
    POINT SetWindowOrg(POINT point) { return SetWindowOrg(point.x, point.y); }
    POINT OffsetWindowOrg(int dx, int dy);
    POINT GetWindowOrg() const;
    SIZE SetViewportExt(int cx, int cy);
    SIZE GetViewportExt() const;
    SIZE SetWindowExt(int cx, int cy);
    SIZE GetWindowExt() const;
    void LPtoDP(POINT* points, int count = 1) const;
    void LPtoDP(RECT* rect) const;
    void LPtoDP(SIZE* size) const;
    void DPtoLP(POINT* points, int count = 1) const;
    void DPtoLP(RECT* rect) const;
    void DPtoLP(SIZE* size) const;

    // Device.
    virtual int GetDeviceCaps(int index) const;
    virtual BOOL IsPrinting() const;
    // A print-preview context draws on the screen what a printer would print.
    virtual BOOL IsPreview() const;
    // Printer units to screen units of a preview context (unchanged elsewhere).
    virtual void PrinterToScreen(POINT* points, int count) const;

private:
    struct Impl;
    friend struct Impl;
    friend struct PaintAccess;

    std::unique_ptr<Impl> m_own;
    // The state drawn with: the context's own, or its attached target's.
    Impl* m_impl;
    CDC* m_attached = nullptr;
};

constexpr UINT ETO_OPAQUE = 0x0002;
constexpr UINT ETO_CLIPPED = 0x0004;
constexpr int BLACKONWHITE = 1;
constexpr int WHITEONBLACK = 2;
constexpr int COLORONCOLOR = 3;
constexpr int HALFTONE = 4;

} // namespace win
