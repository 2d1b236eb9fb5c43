#pragma once
// The drawing context's state and surface, shared by the files of CDC (one
// file per topic): the selected objects and attributes, the mapping from
// logical to device units, and the painter that draws on the surface.

#include "win/painting/CBitmap.h"
#include "win/painting/CBrush.h"
#include "win/painting/CDC.h"
#include "win/painting/CFont.h"
#include "win/painting/CPalette.h"
#include "win/painting/CPen.h"
#include "win/painting/PixelSurface_p.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

// Qt stays in the drawing context's files; this header only names its types.
class QBrush;
class QColor;
class QFont;
class QImage;
class QPaintDevice;
class QPainter;
class QPainterPath;
class QPen;
class QPoint;
class QPointF;
class QPolygonF;
class QRect;
class QRectF;
class QRegion;
class QString;

namespace win {

constexpr int kScreenDpi = 96;

QColor ToQColor(COLORREF color);
// The device rectangle between two corners in any order.
QRect DeviceRectOf(const QPoint& a, const QPoint& b);

// A device-pixel region held by value, as the saved states copy it.
class ClipRegion {
public:
    ClipRegion();
    ClipRegion(const ClipRegion& other);
    ClipRegion& operator=(const ClipRegion& other);
    ClipRegion& operator=(const QRegion& region);
    ~ClipRegion();

    QRegion& operator*() { return *m_region; }
    const QRegion& operator*() const { return *m_region; }
    QRegion* operator->() { return m_region.get(); }
    const QRegion* operator->() const { return m_region.get(); }

private:
    std::unique_ptr<QRegion> m_region;
};

// The stock objects, shared by every context.
CPen& StockPen(int index);
CBrush& StockBrush(int index);
CFont& StockFont(int index);

struct CDC::Impl {
    struct State {
        CPen* pen = &StockPen(BLACK_PEN);
        CBrush* brush = &StockBrush(WHITE_BRUSH);
        CFont* font = &StockFont(SYSTEM_FONT);
        CBitmap* bitmap = nullptr;
        CPalette* palette = &StockPalette();
        POINT brushOrg;
        COLORREF textColor = RGB(0, 0, 0);
        COLORREF bkColor = RGB(255, 255, 255);
        int bkMode = OPAQUE;
        int rop2 = R2_COPYPEN;
        UINT textAlign = TA_LEFT | TA_TOP;
        int polyFillMode = ALTERNATE;
        int arcDirection = AD_COUNTERCLOCKWISE;
        int stretchMode = BLACKONWHITE;
        bool antialias = false;
        int mapMode = MM_TEXT;
        POINT windowOrg;
        POINT viewportOrg;
        SIZE windowExt { 1, 1 };
        SIZE viewportExt { 1, 1 };
        bool hasClip = false;
        ClipRegion clip;
        POINT position;
    };

    State s;
    std::vector<State> saved;

    // The surface: an image of pixels (window image or bitmap) or a paint device.
    std::unique_ptr<QImage> surface;
    QPaintDevice* device = nullptr;
    Image* image = nullptr;
    int width = 0;
    int height = 0;
    int dpi = kScreenDpi;
    bool printing = false;
    bool memory = false;
    CBitmap stockBitmap;
    PixelSurface pixels;
    std::unique_ptr<QPainter> painter;
    bool clipApplied = false;
    std::vector<RECT> clipRects;

    // Surface and painter (CDC.cpp).
    // Pixels of 4 bytes (0x00RRGGBB) or 3 bytes (blue, green, red).
    void BindImage(std::uint8_t* bits, int w, int h, std::ptrdiff_t stride, int bytesPerPixel, Image* target);
    bool BindBitmap(CBitmap* bitmap);
    void Unbind();
    void EndPainter();
    bool HasSurface() const { return device != nullptr; }
    QPainter* Painter();

    // Clipping (CDCClipping.cpp).
    void ClipChanged();
    QRegion SurfaceRegion() const;
    QRegion EffectiveClip() const;

    // Mapping (CDCMapping.cpp).
    double ScaleX() const { return s.windowExt.cx == 0 ? 1.0 : double(s.viewportExt.cx) / double(s.windowExt.cx); }
    double ScaleY() const { return s.windowExt.cy == 0 ? 1.0 : double(s.viewportExt.cy) / double(s.windowExt.cy); }
    bool Identity() const { return s.mapMode == MM_TEXT; }
    QPointF MapF(double x, double y) const;
    QPoint Map(int x, int y) const;
    QPointF UnmapF(double x, double y) const;
    QRect MapRect(int left, int top, int right, int bottom) const;
    double LengthScale() const { return Identity() ? 1.0 : std::fabs(ScaleY()); }
    void SetFixedMapping(double unitsPerInch);

    // Brushes and fills that ignore the pen (CDC.cpp).
    COLORREF MixColor(COLORREF color) const;
    QBrush MakeQBrush(const CBrush& brush) const;
    // Pattern brushes in the text and background colours (CDCDrag.cpp).
    QBrush PatternQBrush(const CBrush& brush) const;
    // mode: a QPainter composition mode.
    void FillDevice(const QRect& rect, const QBrush& brush, int mode);
    void FillSolidDevice(const QRect& rect, COLORREF color);

    // Pens, lines and shapes (CDCShapes.cpp).
    const CPen& Pen() const { return *s.pen; }
    bool PenVisible() const { return !Pen().IsNull() && s.rop2 != R2_NOP; }
    double PenDeviceWidth() const;
    bool ThinLines() const;
    std::vector<int> ThinPattern() const;
    COLORREF ThinGapColor() const;
    QPen MakeQPen(bool dashesFlat) const;
    // A painter set up for a shape with the pen, the brush and the mix.
    QPainter* ShapePainter(bool withPen, bool withBrush);
    // Pixel centre of a logical point, where strokes are drawn.
    QPointF StrokePoint(int x, int y) const;
    void ThinPolyline(const POINT* points, int count, bool closed);
    void StrokePolyline(const POINT* points, int count, bool closed);
    void StrokeColumnRuns(const ColumnRun* runs, int count);
    // Square ends of a dashed line, which the dashes themselves do not get.
    static void ExtendEnds(QPolygonF& polygon, double by);
    QRectF ShapeRect(int left, int top, int right, int bottom) const;

    // Bit-block transfers (CDCRaster.cpp): the surface as an image to copy from, when it is one.
    const QImage* SourceImage() const;

    // Text (CDCText.cpp).
    struct FontMetrics {
        int ascent = 0;
        int descent = 0;
        int height = 0;
    };
    QFont DeviceFont() const;
    static FontMetrics MetricsOf(const QFont& font);
    // One line of text whose cell has its top-left corner at origin (device units).
    void DrawTextCell(QPainter* p, const QString& text, QPointF origin, double width, const FontMetrics& m);
    QPainter* TextPainter(const QFont& font);

    // Paths (CDCPath.cpp), in device units.
    struct Path;
    std::shared_ptr<Path> path;
    // A path is open: figures go into it instead of onto the surface.
    bool RecordsPath() const;
    void AddToPath(const QPainterPath& figures);
};

} // namespace win
