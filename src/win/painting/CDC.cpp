#include "win/painting/CDC.h"

#include "win/kernel/QtApplication_p.h"
#include "win/kernel/SysColor.h"
#include "win/painting/CBitmap.h"
#include "win/painting/CBrush.h"
#include "win/painting/CFont.h"
#include "win/painting/CPen.h"
#include "win/painting/CRgn.h"
#include "win/painting/FontMapper_p.h"
#include "win/painting/Image.h"
#include "win/painting/PixelSurface_p.h"
#include "win/text/Cp932.h"

#include <QFontInfo>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QRegion>
#include <QScreen>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace win {
namespace {

// A mode setter: the previous mode, or 0 with nothing changed for a mode the
// context does not know.
int ExchangeIfValid(bool valid, int& field, int value)
{
    return valid ? std::exchange(field, value) : 0;
}

constexpr int kScreenDpi = 96;

QColor ToQColor(COLORREF color)
{
    return QColor(GetRValue(color), GetGValue(color), GetBValue(color));
}

QString ToQString(const std::string& cp932)
{
    return QString::fromUtf8(Cp932ToUtf8(cp932));
}

// Dash patterns of the platform's pens: pixels for one-pixel pens, pen widths for wide ones.
std::vector<int> CosmeticPattern(int dashStyle)
{
    switch (dashStyle) {
    case PS_DASH:
        return { 18, 6 };
    case PS_DOT:
        return { 3, 3 };
    case PS_DASHDOT:
        return { 9, 6, 3, 6 };
    case PS_DASHDOTDOT:
        return { 9, 3, 3, 3, 3, 3 };
    default:
        return {};
    }
}

std::vector<int> GeometricPattern(int dashStyle)
{
    switch (dashStyle) {
    case PS_DASH:
        return { 3, 1 };
    case PS_DOT:
        return { 1, 1 };
    case PS_DASHDOT:
        return { 3, 1, 1, 1 };
    case PS_DASHDOTDOT:
        return { 3, 1, 1, 1, 1, 1 };
    default:
        return {};
    }
}

QPainter::CompositionMode CompositionOfMix(int rop2)
{
    switch (rop2) {
    case R2_XORPEN:
        return QPainter::RasterOp_SourceXorDestination;
    case R2_NOTXORPEN:
        return QPainter::RasterOp_NotSourceXorDestination;
    case R2_NOT:
        return QPainter::RasterOp_NotDestination;
    case R2_MASKPEN:
        return QPainter::RasterOp_SourceAndDestination;
    case R2_MERGEPEN:
        return QPainter::RasterOp_SourceOrDestination;
    case R2_NOTCOPYPEN:
        return QPainter::RasterOp_NotSource;
    case R2_MASKNOTPEN:
        return QPainter::RasterOp_NotSourceAndDestination;
    case R2_MERGENOTPEN:
        return QPainter::RasterOp_NotSourceOrDestination;
    case R2_NOTMERGEPEN:
        return QPainter::RasterOp_NotSourceAndNotDestination;
    case R2_NOTMASKPEN:
        return QPainter::RasterOp_NotSourceOrNotDestination;
    case R2_MASKPENNOT:
        return QPainter::RasterOp_SourceAndNotDestination;
    case R2_MERGEPENNOT:
        return QPainter::RasterOp_SourceOrNotDestination;
    default:
        return QPainter::CompositionMode_SourceOver;
    }
}

bool CompositionOfBlt(DWORD rop, QPainter::CompositionMode& mode)
{
    switch (rop) {
    case SRCCOPY:
        mode = QPainter::CompositionMode_Source;
        return true;
    case SRCPAINT:
        mode = QPainter::RasterOp_SourceOrDestination;
        return true;
    case SRCAND:
        mode = QPainter::RasterOp_SourceAndDestination;
        return true;
    case SRCINVERT:
        mode = QPainter::RasterOp_SourceXorDestination;
        return true;
    case SRCERASE:
        mode = QPainter::RasterOp_SourceAndNotDestination;
        return true;
    case NOTSRCCOPY:
        mode = QPainter::RasterOp_NotSource;
        return true;
    case NOTSRCERASE:
        mode = QPainter::RasterOp_NotSourceAndNotDestination;
        return true;
    case MERGEPAINT:
        mode = QPainter::RasterOp_NotSourceOrDestination;
        return true;
    default:
        return false;
    }
}

Qt::BrushStyle HatchPattern(int hatch)
{
    switch (hatch) {
    case HS_HORIZONTAL:
        return Qt::HorPattern;
    case HS_VERTICAL:
        return Qt::VerPattern;
    case HS_FDIAGONAL:
        return Qt::FDiagPattern;
    case HS_BDIAGONAL:
        return Qt::BDiagPattern;
    case HS_CROSS:
        return Qt::CrossPattern;
    default:
        return Qt::DiagCrossPattern;
    }
}

// Degrees counter-clockwise on the screen of a point seen from a centre.
double AngleOf(QPointF centre, QPointF point)
{
    return std::atan2(centre.y() - point.y(), point.x() - centre.x()) * 180.0 / std::numbers::pi;
}

QRect DeviceRectOf(QPoint a, QPoint b)
{
    return QRect(QPoint(std::min(a.x(), b.x()), std::min(a.y(), b.y())),
        QSize(std::abs(b.x() - a.x()), std::abs(b.y() - a.y())));
}

RECT ToRECT(const QRect& r)
{
    return RECT { r.left(), r.top(), r.left() + r.width(), r.top() + r.height() };
}

CPen& StockPen(int index)
{
    static CPen black(PS_SOLID, 0, RGB(0, 0, 0));
    static CPen white(PS_SOLID, 0, RGB(255, 255, 255));
    static CPen null(PS_NULL, 0, RGB(0, 0, 0));
    return index == WHITE_PEN ? white : index == NULL_PEN ? null : black;
}

CBrush& StockBrush(int index)
{
    static CBrush white(RGB(255, 255, 255));
    static CBrush lightGray(RGB(192, 192, 192));
    static CBrush gray(RGB(128, 128, 128));
    static CBrush darkGray(RGB(64, 64, 64));
    static CBrush black(RGB(0, 0, 0));
    static CBrush null = [] {
        CBrush brush;
        LOGBRUSH description;
        description.lbStyle = BS_NULL;
        brush.CreateBrushIndirect(&description);
        return brush;
    }();
    switch (index) {
    case LTGRAY_BRUSH:
        return lightGray;
    case GRAY_BRUSH:
        return gray;
    case DKGRAY_BRUSH:
        return darkGray;
    case BLACK_BRUSH:
        return black;
    case NULL_BRUSH:
        return null;
    default:
        return white;
    }
}

CFont& StockFont(int index)
{
    auto make = [](int height, BYTE pitch, const char* face) {
        CFont font;
        font.CreateFont(height, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, pitch, face);
        return font;
    };
    static CFont system = make(-16, VARIABLE_PITCH, "");
    static CFont gui = make(-12, VARIABLE_PITCH, "");
    static CFont fixed = make(-13, FIXED_PITCH, "");
    switch (index) {
    case DEFAULT_GUI_FONT:
    case ANSI_VAR_FONT:
        return gui;
    case OEM_FIXED_FONT:
    case ANSI_FIXED_FONT:
    case SYSTEM_FIXED_FONT:
        return fixed;
    default:
        return system;
    }
}

// Prefix characters: "&x" shows x, "&&" shows "&".
QString WithoutPrefixes(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'&' && i + 1 < text.size())
            ++i;
        else if (text[i] == u'&')
            continue;
        out.append(text[i]);
    }
    return out;
}

QString ExpandTabs(const QString& text)
{
    QString out;
    for (QChar c : text) {
        if (c == u'\t')
            out.append(QString(8 - out.size() % 8, u' '));
        else
            out.append(c);
    }
    return out;
}

// The longest prefix of text that fits the width (at least one character).
qsizetype FittingLength(const QFontMetricsF& metrics, const QString& text, double width)
{
    qsizetype low = 1;
    qsizetype high = text.size();
    while (low < high) {
        const qsizetype middle = (low + high + 1) / 2;
        if (metrics.horizontalAdvance(text.left(middle)) <= width)
            low = middle;
        else
            high = middle - 1;
    }
    if (low < text.size() && text[low - 1].isHighSurrogate())
        ++low;
    return low;
}

// Breaks a paragraph at blanks where it can, between characters where a word is wider than the line.
void BreakParagraph(const QFontMetricsF& metrics, QString paragraph, double width, QStringList& lines)
{
    while (metrics.horizontalAdvance(paragraph) > width && paragraph.size() > 1) {
        qsizetype cut = FittingLength(metrics, paragraph, width);
        if (cut >= paragraph.size())
            break;
        const qsizetype blank = paragraph.left(cut + 1).lastIndexOf(u' ');
        if (blank > 0)
            cut = blank;
        lines.append(paragraph.left(cut));
        qsizetype next = cut;
        while (next < paragraph.size() && paragraph[next] == u' ')
            ++next;
        paragraph = paragraph.mid(next);
    }
    lines.append(paragraph);
}

QStringList LayOutLines(const QFontMetricsF& metrics, QString text, UINT format, double width)
{
    if (!(format & DT_NOPREFIX))
        text = WithoutPrefixes(text);
    if (format & DT_EXPANDTABS)
        text = ExpandTabs(text);
    QStringList lines;
    if (format & DT_SINGLELINE) {
        text.remove(u'\r');
        text.remove(u'\n');
        lines.append(text);
    } else {
        text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        text.replace(u'\r', u'\n');
        for (const QString& paragraph : text.split(u'\n')) {
            if (format & DT_WORDBREAK)
                BreakParagraph(metrics, paragraph, width, lines);
            else
                lines.append(paragraph);
        }
    }
    if (format & DT_END_ELLIPSIS)
        for (QString& line : lines)
            if (metrics.horizontalAdvance(line) > width)
                line = metrics.elidedText(line, Qt::ElideRight, width);
    return lines;
}

// Moves an origin by the offsets and gives its former place.
POINT OffsetOrigin(POINT& origin, int dx, int dy)
{
    return std::exchange(origin, POINT { origin.x + dx, origin.y + dy });
}

} // namespace

struct CDC::Impl {
    struct State {
        CPen* pen = &StockPen(BLACK_PEN);
        CBrush* brush = &StockBrush(WHITE_BRUSH);
        CFont* font = &StockFont(SYSTEM_FONT);
        CBitmap* bitmap = nullptr;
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
        QRegion clip;
        POINT position;
    };

    State s;
    std::vector<State> saved;

    // The surface: an image of pixels (window image or bitmap) or a paint device.
    QImage surface;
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

    void BindImage(std::uint8_t* bits, int w, int h, qsizetype stride, QImage::Format format, Image* target)
    {
        EndPainter();
        surface = QImage(bits, w, h, stride, format);
        device = &surface;
        image = target;
        width = w;
        height = h;
        dpi = kScreenDpi;
        pixels = PixelSurface(bits, stride, format == QImage::Format_RGB32 ? 4 : 3, w, h);
        clipApplied = false;
    }

    bool BindBitmap(CBitmap* bitmap)
    {
        if (bitmap == nullptr || !bitmap->GetSafeHandle())
            return false;
        if (bitmap->GetBitsPerPixel() == 32) {
            Image* target = bitmap->GetImage();
            BindImage(reinterpret_cast<std::uint8_t*>(target->Bits()), target->Width(), target->Height(),
                qsizetype(target->Width()) * 4, QImage::Format_RGB32, target);
            return true;
        }
        if (bitmap->GetBitsPerPixel() == 24) {
            BindImage(bitmap->GetRow(0), bitmap->GetWidth(), bitmap->GetHeight(), bitmap->GetStride(),
                QImage::Format_BGR888, nullptr);
            return true;
        }
        return false;
    }

    void Unbind()
    {
        EndPainter();
        surface = QImage();
        device = nullptr;
        image = nullptr;
        width = height = 0;
        pixels = PixelSurface();
    }

    void EndPainter()
    {
        if (painter) {
            painter->end();
            painter.reset();
        }
    }

    bool HasSurface() const { return device != nullptr; }

    QPainter* Painter()
    {
        if (device == nullptr)
            return nullptr;
        if (!painter) {
            painter = std::make_unique<QPainter>();
            if (!painter->begin(device)) {
                painter.reset();
                return nullptr;
            }
            clipApplied = false;
        }
        if (!clipApplied) {
            if (s.hasClip)
                painter->setClipRegion(s.clip);
            else
                painter->setClipping(false);
            clipApplied = true;
        }
        painter->setRenderHint(QPainter::Antialiasing, s.antialias);
        painter->setRenderHint(QPainter::TextAntialiasing, true);
        painter->setRenderHint(QPainter::SmoothPixmapTransform, s.stretchMode == HALFTONE);
        painter->setCompositionMode(QPainter::CompositionMode_SourceOver);
        painter->setBackgroundMode(Qt::TransparentMode);
        painter->setOpacity(1.0);
        return painter.get();
    }

    void ClipChanged()
    {
        clipApplied = false;
        clipRects.clear();
        if (s.hasClip)
            for (const QRect& r : s.clip)
                clipRects.push_back(ToRECT(r));
        pixels.SetClip(s.hasClip ? &clipRects : nullptr);
    }

    QRegion SurfaceRegion() const { return QRegion(0, 0, width, height); }
    QRegion EffectiveClip() const { return s.hasClip ? s.clip.intersected(SurfaceRegion()) : SurfaceRegion(); }

    // Mapping.
    double ScaleX() const { return s.windowExt.cx == 0 ? 1.0 : double(s.viewportExt.cx) / double(s.windowExt.cx); }
    double ScaleY() const { return s.windowExt.cy == 0 ? 1.0 : double(s.viewportExt.cy) / double(s.windowExt.cy); }
    bool Identity() const { return s.mapMode == MM_TEXT; }

    QPointF MapF(double x, double y) const
    {
        if (Identity())
            return QPointF(x - s.windowOrg.x + s.viewportOrg.x, y - s.windowOrg.y + s.viewportOrg.y);
        return QPointF(
            (x - s.windowOrg.x) * ScaleX() + s.viewportOrg.x, (y - s.windowOrg.y) * ScaleY() + s.viewportOrg.y);
    }
    QPoint Map(int x, int y) const
    {
        const QPointF p = MapF(x, y);
        return QPoint(static_cast<int>(std::lround(p.x())), static_cast<int>(std::lround(p.y())));
    }
    QPointF UnmapF(double x, double y) const
    {
        if (Identity())
            return QPointF(x - s.viewportOrg.x + s.windowOrg.x, y - s.viewportOrg.y + s.windowOrg.y);
        return QPointF(
            (x - s.viewportOrg.x) / ScaleX() + s.windowOrg.x, (y - s.viewportOrg.y) / ScaleY() + s.windowOrg.y);
    }
    QRect MapRect(int left, int top, int right, int bottom) const
    {
        return DeviceRectOf(Map(left, top), Map(right, bottom));
    }
    double LengthScale() const { return Identity() ? 1.0 : std::fabs(ScaleY()); }

    void SetFixedMapping(double unitsPerInch)
    {
        s.windowExt
            = SIZE { static_cast<LONG>(std::lround(unitsPerInch)), static_cast<LONG>(std::lround(unitsPerInch)) };
        s.viewportExt = SIZE { dpi, -dpi };
    }

    // Pens.
    const CPen& Pen() const { return *s.pen; }
    bool PenVisible() const { return !Pen().IsNull() && s.rop2 != R2_NOP; }
    double PenDeviceWidth() const
    {
        const int w = Pen().GetWidth();
        if (!Pen().IsGeometric() && w <= 1)
            return 1.0;
        return std::max(1.0, w * LengthScale());
    }
    bool ThinLines() const
    {
        return pixels.IsValid() && !s.antialias && Identity() && PenDeviceWidth() <= 1.0
            && (Pen().GetWidth() <= 1 || !Pen().IsGeometric());
    }
    std::vector<int> ThinPattern() const
    {
        if (Pen().GetDashStyle() == PS_USERSTYLE) {
            std::vector<int> pattern(Pen().GetUserStyle().begin(), Pen().GetUserStyle().end());
            return pattern;
        }
        return CosmeticPattern(Pen().GetDashStyle());
    }
    COLORREF MixColor(COLORREF color) const
    {
        if (s.rop2 == R2_BLACK)
            return RGB(0, 0, 0);
        if (s.rop2 == R2_WHITE)
            return RGB(255, 255, 255);
        return color;
    }
    COLORREF ThinGapColor() const
    {
        const int style = Pen().GetDashStyle();
        const bool styled = style >= PS_DASH && style <= PS_DASHDOTDOT;
        return styled && !Pen().IsGeometric() && s.bkMode == OPAQUE ? s.bkColor : CLR_INVALID;
    }

    QPen MakeQPen(bool dashesFlat) const
    {
        const CPen& pen = Pen();
        if (pen.IsNull())
            return QPen(Qt::NoPen);
        const double width = PenDeviceWidth();
        QPen qpen(ToQColor(MixColor(pen.GetColor())), width);
        const int style = pen.GetDashStyle();
        std::vector<int> pattern;
        double unit = 1.0;
        if (style == PS_USERSTYLE) {
            pattern.assign(pen.GetUserStyle().begin(), pen.GetUserStyle().end());
            unit = LengthScale() / width;
        } else if (width <= 1.0) {
            pattern = CosmeticPattern(style);
        } else {
            pattern = GeometricPattern(style);
        }
        if (!pattern.empty()) {
            QList<qreal> dashes;
            for (int length : pattern)
                dashes.append(std::max(0.01, length * unit));
            qpen.setDashPattern(dashes);
        }
        const bool geometric = pen.IsGeometric();
        Qt::PenCapStyle cap = Qt::FlatCap;
        if (geometric && (pattern.empty() || !dashesFlat))
            cap = pen.GetEndCap() == PS_ENDCAP_SQUARE ? Qt::SquareCap
                : pen.GetEndCap() == PS_ENDCAP_FLAT   ? Qt::FlatCap
                                                      : Qt::RoundCap;
        qpen.setCapStyle(cap);
        Qt::PenJoinStyle join = Qt::MiterJoin;
        if (geometric)
            join = pen.GetJoin() == PS_JOIN_BEVEL ? Qt::BevelJoin
                : pen.GetJoin() == PS_JOIN_MITER  ? Qt::MiterJoin
                                                  : Qt::RoundJoin;
        qpen.setJoinStyle(join);
        return qpen;
    }

    QBrush MakeQBrush(const CBrush& brush) const
    {
        switch (brush.GetBrushStyle()) {
        case BS_SOLID:
            return QBrush(ToQColor(MixColor(brush.GetColor())));
        case BS_HATCHED:
            return QBrush(ToQColor(MixColor(brush.GetColor())), HatchPattern(brush.GetHatch()));
        default:
            return QBrush(Qt::NoBrush);
        }
    }

    // A painter set up for a shape with the pen, the brush and the mix.
    QPainter* ShapePainter(bool withPen, bool withBrush)
    {
        QPainter* p = Painter();
        if (p == nullptr)
            return nullptr;
        p->setPen(withPen ? MakeQPen(false) : QPen(Qt::NoPen));
        p->setBrush(withBrush ? MakeQBrush(*s.brush) : QBrush(Qt::NoBrush));
        p->setBackgroundMode(s.bkMode == OPAQUE ? Qt::OpaqueMode : Qt::TransparentMode);
        p->setBackground(QBrush(ToQColor(s.bkColor)));
        p->setCompositionMode(CompositionOfMix(s.rop2));
        return p;
    }

    // Pixel centre of a logical point, where strokes are drawn.
    QPointF StrokePoint(int x, int y) const
    {
        const QPointF p = MapF(x, y);
        return Identity() ? p + QPointF(0.5, 0.5) : p;
    }

    void ThinPolyline(const POINT* points, int count, bool closed)
    {
        int step = 0;
        const std::vector<int> pattern = ThinPattern();
        const COLORREF color = MixColor(Pen().GetColor());
        const COLORREF gap = ThinGapColor();
        const int last = closed ? count : count - 1;
        for (int i = 0; i < last; ++i) {
            const POINT& a = points[i];
            const POINT& b = points[(i + 1) % count];
            const QPoint da = Map(a.x, a.y);
            const QPoint db = Map(b.x, b.y);
            pixels.Line(POINT { da.x(), da.y() }, POINT { db.x(), db.y() }, color, gap, s.rop2, pattern, step);
        }
    }

    void StrokePolyline(const POINT* points, int count, bool closed)
    {
        if (count < 2 || !PenVisible())
            return;
        if (ThinLines()) {
            ThinPolyline(points, count, closed);
            return;
        }
        QPainter* p = ShapePainter(true, false);
        if (p == nullptr)
            return;
        const bool dashed = Pen().GetDashStyle() != PS_SOLID && Pen().GetDashStyle() != PS_INSIDEFRAME;
        p->setPen(MakeQPen(dashed));
        QPolygonF polygon;
        for (int i = 0; i < count; ++i)
            polygon.append(StrokePoint(points[i].x, points[i].y));
        if (dashed && !closed && Pen().IsGeometric() && Pen().GetEndCap() == PS_ENDCAP_SQUARE)
            ExtendEnds(polygon, PenDeviceWidth() / 2.0);
        if (closed)
            p->drawPolygon(polygon);
        else
            p->drawPolyline(polygon);
    }

    // Square ends of a dashed line, which the dashes themselves do not get.
    static void ExtendEnds(QPolygonF& polygon, double by)
    {
        auto extend = [by](QPointF& end, QPointF towards) {
            const QPointF d = end - towards;
            const double length = std::hypot(d.x(), d.y());
            if (length > 0)
                end += d * (by / length);
        };
        extend(polygon.first(), polygon[1]);
        extend(polygon.last(), polygon[polygon.size() - 2]);
    }

    void FillDevice(const QRect& rect, const QBrush& brush, QPainter::CompositionMode mode)
    {
        if (rect.isEmpty())
            return;
        QPainter* p = Painter();
        if (p == nullptr)
            return;
        p->setBackgroundMode(s.bkMode == OPAQUE ? Qt::OpaqueMode : Qt::TransparentMode);
        p->setBackground(QBrush(ToQColor(s.bkColor)));
        p->setCompositionMode(mode);
        p->fillRect(rect, brush);
    }

    void FillSolidDevice(const QRect& rect, COLORREF color)
    {
        FillDevice(rect, QBrush(ToQColor(color)), QPainter::CompositionMode_Source);
    }

    QRectF ShapeRect(int left, int top, int right, int bottom) const
    {
        const QRect r = MapRect(left, top, right, bottom);
        if (!Identity())
            return QRectF(r);
        return QRectF(r.left() + 0.5, r.top() + 0.5, r.width() - 1.0, r.height() - 1.0);
    }

    QFont DeviceFont() const { return FontMapper::Resolve(s.font->GetDescription(), LengthScale()); }

    struct FontMetrics {
        int ascent = 0;
        int descent = 0;
        int height = 0;
    };

    static FontMetrics MetricsOf(const QFont& font)
    {
        double ascent = 0;
        double descent = 0;
        FontMapper::CellMetrics(font, ascent, descent);
        FontMetrics m;
        m.ascent = static_cast<int>(ascent);
        m.descent = static_cast<int>(descent);
        m.height = m.ascent + m.descent;
        return m;
    }

    // One line of text whose cell has its top-left corner at origin (device units).
    void DrawTextCell(QPainter* p, const QString& text, QPointF origin, double width, const FontMetrics& m)
    {
        if (s.bkMode == OPAQUE)
            p->fillRect(QRectF(origin.x(), origin.y(), width, m.height), ToQColor(s.bkColor));
        p->setPen(ToQColor(s.textColor));
        p->drawText(QPointF(origin.x(), origin.y() + m.ascent), text);
    }

    QPainter* TextPainter(const QFont& font)
    {
        QPainter* p = Painter();
        if (p != nullptr) {
            p->setFont(font);
            p->setBrush(Qt::NoBrush);
        }
        return p;
    }
};

CDC::CDC()
    : m_impl(std::make_unique<Impl>())
{
}

CDC::CDC(Image& target)
    : CDC()
{
    m_impl->BindImage(reinterpret_cast<std::uint8_t*>(target.Bits()), target.Width(), target.Height(),
        qsizetype(target.Width()) * 4, QImage::Format_RGB32, &target);
}

CDC::~CDC()
{
    m_impl->EndPainter();
}

BOOL CDC::CreateCompatibleDC(CDC*)
{
    m_impl->Unbind();
    m_impl->memory = true;
    m_impl->stockBitmap.CreateCompatibleBitmap(nullptr, 1, 1);
    m_impl->s.bitmap = &m_impl->stockBitmap;
    m_impl->BindBitmap(&m_impl->stockBitmap);
    return TRUE;
}

BOOL CDC::DeleteDC()
{
    const bool had = m_impl->HasSurface();
    m_impl->Unbind();
    m_impl->memory = false;
    m_impl->s.bitmap = nullptr;
    return had ? TRUE : FALSE;
}

bool CDC::IsMemoryDC() const
{
    return m_impl->memory;
}

Image* CDC::GetTargetImage()
{
    return m_impl->image;
}

const QImage* CDC::SourceImage() const
{
    return m_impl->pixels.IsValid() ? &m_impl->surface : nullptr;
}

CPen* CDC::SelectObject(CPen* pen)
{
    if (pen == nullptr)
        return nullptr;
    CPen* old = m_impl->s.pen;
    m_impl->s.pen = pen;
    return old;
}

CBrush* CDC::SelectObject(CBrush* brush)
{
    if (brush == nullptr)
        return nullptr;
    CBrush* old = m_impl->s.brush;
    m_impl->s.brush = brush;
    return old;
}

CFont* CDC::SelectObject(CFont* font)
{
    if (font == nullptr)
        return nullptr;
    CFont* old = m_impl->s.font;
    m_impl->s.font = font;
    return old;
}

CBitmap* CDC::SelectObject(CBitmap* bitmap)
{
    if (!m_impl->memory || bitmap == nullptr || !m_impl->BindBitmap(bitmap))
        return nullptr;
    CBitmap* old = m_impl->s.bitmap;
    m_impl->s.bitmap = bitmap;
    m_impl->s.hasClip = false;
    m_impl->ClipChanged();
    return old;
}

int CDC::SelectObject(CRgn* region)
{
    return SelectClipRgn(region);
}

CGdiObject* CDC::SelectObject(CGdiObject* object)
{
    if (object == nullptr)
        return nullptr;
    switch (object->GetKind()) {
    case CGdiObject::Kind::Pen:
        return SelectObject(static_cast<CPen*>(object));
    case CGdiObject::Kind::Brush:
        return SelectObject(static_cast<CBrush*>(object));
    case CGdiObject::Kind::Font:
        return SelectObject(static_cast<CFont*>(object));
    case CGdiObject::Kind::Bitmap:
        return SelectObject(static_cast<CBitmap*>(object));
    case CGdiObject::Kind::Region:
        SelectClipRgn(static_cast<CRgn*>(object));
        return nullptr;
    }
    return nullptr;
}

CGdiObject* CDC::GetStockObject(int index)
{
    switch (index) {
    case WHITE_BRUSH:
    case LTGRAY_BRUSH:
    case GRAY_BRUSH:
    case DKGRAY_BRUSH:
    case BLACK_BRUSH:
    case NULL_BRUSH:
        return &StockBrush(index);
    case WHITE_PEN:
    case BLACK_PEN:
    case NULL_PEN:
        return &StockPen(index);
    case OEM_FIXED_FONT:
    case ANSI_FIXED_FONT:
    case ANSI_VAR_FONT:
    case SYSTEM_FONT:
    case DEVICE_DEFAULT_FONT:
    case SYSTEM_FIXED_FONT:
    case DEFAULT_GUI_FONT:
        return &StockFont(index);
    default:
        return nullptr;
    }
}

CGdiObject* CDC::SelectStockObject(int index)
{
    CGdiObject* stock = GetStockObject(index);
    return stock == nullptr ? nullptr : SelectObject(stock);
}

CPen* CDC::GetCurrentPen() const
{
    return m_impl->s.pen;
}

CBrush* CDC::GetCurrentBrush() const
{
    return m_impl->s.brush;
}

CFont* CDC::GetCurrentFont() const
{
    return m_impl->s.font;
}

CBitmap* CDC::GetCurrentBitmap() const
{
    return m_impl->s.bitmap;
}

COLORREF CDC::SetTextColor(COLORREF color)
{
    return std::exchange(m_impl->s.textColor, color & 0xFFFFFF);
}

COLORREF CDC::GetTextColor() const
{
    return m_impl->s.textColor;
}

COLORREF CDC::SetBkColor(COLORREF color)
{
    return std::exchange(m_impl->s.bkColor, color & 0xFFFFFF);
}

COLORREF CDC::GetBkColor() const
{
    return m_impl->s.bkColor;
}

int CDC::SetBkMode(int mode)
{
    return ExchangeIfValid(mode == TRANSPARENT || mode == OPAQUE, m_impl->s.bkMode, mode);
}

int CDC::GetBkMode() const
{
    return m_impl->s.bkMode;
}

int CDC::SetROP2(int mode)
{
    return ExchangeIfValid(mode >= R2_BLACK && mode <= R2_WHITE, m_impl->s.rop2, mode);
}

int CDC::GetROP2() const
{
    return m_impl->s.rop2;
}

UINT CDC::SetTextAlign(UINT flags)
{
    return std::exchange(m_impl->s.textAlign, flags);
}

UINT CDC::GetTextAlign() const
{
    return m_impl->s.textAlign;
}

int CDC::SetPolyFillMode(int mode)
{
    return ExchangeIfValid(mode == ALTERNATE || mode == WINDING, m_impl->s.polyFillMode, mode);
}

int CDC::GetPolyFillMode() const
{
    return m_impl->s.polyFillMode;
}

int CDC::SetArcDirection(int direction)
{
    return ExchangeIfValid(
        direction == AD_COUNTERCLOCKWISE || direction == AD_CLOCKWISE, m_impl->s.arcDirection, direction);
}

int CDC::GetArcDirection() const
{
    return m_impl->s.arcDirection;
}

int CDC::SetStretchBltMode(int mode)
{
    return ExchangeIfValid(mode >= BLACKONWHITE && mode <= HALFTONE, m_impl->s.stretchMode, mode);
}

int CDC::GetStretchBltMode() const
{
    return m_impl->s.stretchMode;
}

BOOL CDC::SetAntialias(BOOL on)
{
    return std::exchange(m_impl->s.antialias, on != FALSE) ? TRUE : FALSE;
}

BOOL CDC::GetAntialias() const
{
    return m_impl->s.antialias ? TRUE : FALSE;
}

// ---- lines

POINT CDC::MoveTo(int x, int y)
{
    return std::exchange(m_impl->s.position, POINT { x, y });
}

POINT CDC::GetCurrentPosition() const
{
    return m_impl->s.position;
}

BOOL CDC::LineTo(int x, int y)
{
    if (!m_impl->HasSurface())
        return FALSE;
    const POINT points[2] = { m_impl->s.position, POINT { x, y } };
    m_impl->StrokePolyline(points, 2, false);
    m_impl->s.position = points[1];
    return TRUE;
}

BOOL CDC::Polyline(const POINT* points, int count)
{
    if (!m_impl->HasSurface() || points == nullptr || count < 2)
        return FALSE;
    m_impl->StrokePolyline(points, count, false);
    return TRUE;
}

BOOL CDC::Arc(int left, int top, int right, int bottom, int xStart, int yStart, int xEnd, int yEnd)
{
    if (!m_impl->PenVisible())
        return m_impl->HasSurface() ? TRUE : FALSE;
    QPainter* p = m_impl->ShapePainter(true, false);
    if (p == nullptr)
        return FALSE;
    const QRectF r = m_impl->ShapeRect(left, top, right, bottom);
    const QPointF c = r.center();
    const double start = AngleOf(c, m_impl->StrokePoint(xStart, yStart));
    const double end = AngleOf(c, m_impl->StrokePoint(xEnd, yEnd));
    double span = end - start;
    const bool clockwise = m_impl->s.arcDirection == AD_CLOCKWISE;
    if (clockwise)
        span = span >= 0 ? span - 360 : span;
    else
        span = span <= 0 ? span + 360 : span;
    p->drawArc(r, static_cast<int>(std::lround(start * 16)), static_cast<int>(std::lround(span * 16)));
    return TRUE;
}

BOOL CDC::Arc(const RECT* rect, POINT start, POINT end)
{
    if (rect == nullptr)
        return FALSE;
    return Arc(rect->left, rect->top, rect->right, rect->bottom, start.x, start.y, end.x, end.y);
}

// ---- shapes

BOOL CDC::Rectangle(int left, int top, int right, int bottom)
{
    Impl& d = *m_impl;
    if (!d.HasSurface())
        return FALSE;
    if (right < left)
        std::swap(left, right);
    if (bottom < top)
        std::swap(top, bottom);
    const bool pen = d.PenVisible();
    const bool brush = !d.s.brush->IsNull() && d.s.rop2 != R2_NOP;
    if (!pen) {
        // Without a pen the fill leaves out the last column and row, as the platform's does.
        if (brush && right - left > 1 && bottom - top > 1)
            if (QPainter* p = d.ShapePainter(false, true))
                p->fillRect(d.MapRect(left, top, right - 1, bottom - 1), p->brush());
        return TRUE;
    }
    if (d.ThinLines()) {
        const QRect outline = d.MapRect(left, top, right, bottom);
        if (brush && outline.width() > 2 && outline.height() > 2)
            if (QPainter* p = d.ShapePainter(false, true))
                p->fillRect(outline.adjusted(1, 1, -1, -1), p->brush());
        if (right - left <= 1 || bottom - top <= 1) {
            for (int y = outline.top(); y < outline.top() + std::max(1, outline.height()); ++y)
                for (int x = outline.left(); x < outline.left() + std::max(1, outline.width()); ++x)
                    d.pixels.Plot(x, y, d.MixColor(d.Pen().GetColor()), d.s.rop2);
            return TRUE;
        }
        const POINT corners[4] = { { left, top }, { right - 1, top }, { right - 1, bottom - 1 }, { left, bottom - 1 } };
        d.ThinPolyline(corners, 4, true);
        return TRUE;
    }
    QPainter* p = d.ShapePainter(true, brush);
    if (p == nullptr)
        return FALSE;
    QRectF r = d.ShapeRect(left, top, right, bottom);
    if (d.Pen().GetDashStyle() == PS_INSIDEFRAME) {
        const double inset = (d.PenDeviceWidth() - 1.0) / 2.0;
        r.adjust(inset, inset, -inset, -inset);
    }
    p->drawRect(r);
    return TRUE;
}

BOOL CDC::Rectangle(const RECT* rect)
{
    if (rect == nullptr)
        return FALSE;
    return Rectangle(rect->left, rect->top, rect->right, rect->bottom);
}

BOOL CDC::RoundRect(int left, int top, int right, int bottom, int ellipseWidth, int ellipseHeight)
{
    Impl& d = *m_impl;
    QPainter* p = d.ShapePainter(d.PenVisible(), !d.s.brush->IsNull());
    if (p == nullptr)
        return FALSE;
    const QRectF r = d.ShapeRect(left, top, right, bottom);
    p->drawRoundedRect(r, ellipseWidth * d.LengthScale() / 2.0, ellipseHeight * d.LengthScale() / 2.0);
    return TRUE;
}

BOOL CDC::Ellipse(int left, int top, int right, int bottom)
{
    Impl& d = *m_impl;
    QPainter* p = d.ShapePainter(d.PenVisible(), !d.s.brush->IsNull());
    if (p == nullptr)
        return FALSE;
    p->drawEllipse(d.ShapeRect(left, top, right, bottom));
    return TRUE;
}

BOOL CDC::Ellipse(const RECT* rect)
{
    if (rect == nullptr)
        return FALSE;
    return Ellipse(rect->left, rect->top, rect->right, rect->bottom);
}

BOOL CDC::Pie(int left, int top, int right, int bottom, int xStart, int yStart, int xEnd, int yEnd)
{
    Impl& d = *m_impl;
    QPainter* p = d.ShapePainter(d.PenVisible(), !d.s.brush->IsNull());
    if (p == nullptr)
        return FALSE;
    const QRectF r = d.ShapeRect(left, top, right, bottom);
    const QPointF c = r.center();
    const double start = AngleOf(c, d.StrokePoint(xStart, yStart));
    double span = AngleOf(c, d.StrokePoint(xEnd, yEnd)) - start;
    span = d.s.arcDirection == AD_CLOCKWISE ? (span >= 0 ? span - 360 : span) : (span <= 0 ? span + 360 : span);
    p->drawPie(r, static_cast<int>(std::lround(start * 16)), static_cast<int>(std::lround(span * 16)));
    return TRUE;
}

BOOL CDC::Chord(int left, int top, int right, int bottom, int xStart, int yStart, int xEnd, int yEnd)
{
    Impl& d = *m_impl;
    QPainter* p = d.ShapePainter(d.PenVisible(), !d.s.brush->IsNull());
    if (p == nullptr)
        return FALSE;
    const QRectF r = d.ShapeRect(left, top, right, bottom);
    const QPointF c = r.center();
    const double start = AngleOf(c, d.StrokePoint(xStart, yStart));
    double span = AngleOf(c, d.StrokePoint(xEnd, yEnd)) - start;
    span = d.s.arcDirection == AD_CLOCKWISE ? (span >= 0 ? span - 360 : span) : (span <= 0 ? span + 360 : span);
    p->drawChord(r, static_cast<int>(std::lround(start * 16)), static_cast<int>(std::lround(span * 16)));
    return TRUE;
}

BOOL CDC::Polygon(const POINT* points, int count)
{
    if (points == nullptr || count < 2)
        return FALSE;
    const int counts[1] = { count };
    return PolyPolygon(points, counts, 1);
}

BOOL CDC::PolyPolygon(const POINT* points, const int* counts, int polygonCount)
{
    Impl& d = *m_impl;
    if (!d.HasSurface() || points == nullptr || counts == nullptr || polygonCount <= 0)
        return FALSE;
    for (int i = 0; i < polygonCount; ++i)
        if (counts[i] < 2)
            return FALSE;
    const bool thin = d.ThinLines();
    const bool brush = !d.s.brush->IsNull();
    // The fill covers the pixels whose centres lie inside; the outline runs through pixel centres.
    QPainterPath fill;
    QPainterPath outline;
    fill.setFillRule(d.s.polyFillMode == WINDING ? Qt::WindingFill : Qt::OddEvenFill);
    const POINT* cursor = points;
    for (int i = 0; i < polygonCount; ++i) {
        QPolygonF area;
        QPolygonF stroke;
        for (int k = 0; k < counts[i]; ++k) {
            area.append(d.MapF(cursor[k].x, cursor[k].y));
            stroke.append(d.StrokePoint(cursor[k].x, cursor[k].y));
        }
        fill.addPolygon(area);
        fill.closeSubpath();
        outline.addPolygon(stroke);
        outline.closeSubpath();
        cursor += counts[i];
    }
    if (brush)
        if (QPainter* p = d.ShapePainter(false, true))
            p->drawPath(fill);
    if (!thin && d.PenVisible())
        if (QPainter* p = d.ShapePainter(true, false))
            p->drawPath(outline);
    if (thin && d.PenVisible()) {
        cursor = points;
        for (int i = 0; i < polygonCount; ++i) {
            d.ThinPolyline(cursor, counts[i], true);
            cursor += counts[i];
        }
    }
    return TRUE;
}

// ---- fills

void CDC::FillRect(const RECT* rect, CBrush* brush)
{
    if (rect == nullptr || brush == nullptr || brush->IsNull())
        return;
    m_impl->FillDevice(m_impl->MapRect(rect->left, rect->top, rect->right, rect->bottom), m_impl->MakeQBrush(*brush),
        QPainter::CompositionMode_SourceOver);
}

// As the framework's own, this leaves the colour as the context's background colour.
void CDC::FillSolidRect(const RECT* rect, COLORREF color)
{
    if (rect == nullptr)
        return;
    SetBkColor(color);
    m_impl->FillSolidDevice(m_impl->MapRect(rect->left, rect->top, rect->right, rect->bottom), color);
}

void CDC::FillSolidRect(int x, int y, int width, int height, COLORREF color)
{
    const RECT rect { x, y, x + width, y + height };
    FillSolidRect(&rect, color);
}

void CDC::FrameRect(const RECT* rect, CBrush* brush)
{
    if (rect == nullptr || brush == nullptr || brush->IsNull())
        return;
    const QRect r = m_impl->MapRect(rect->left, rect->top, rect->right, rect->bottom);
    if (r.isEmpty())
        return;
    const QBrush qbrush = m_impl->MakeQBrush(*brush);
    const auto mode = QPainter::CompositionMode_SourceOver;
    m_impl->FillDevice(QRect(r.left(), r.top(), r.width(), 1), qbrush, mode);
    m_impl->FillDevice(QRect(r.left(), r.bottom(), r.width(), 1), qbrush, mode);
    if (r.height() > 2) {
        m_impl->FillDevice(QRect(r.left(), r.top() + 1, 1, r.height() - 2), qbrush, mode);
        m_impl->FillDevice(QRect(r.right(), r.top() + 1, 1, r.height() - 2), qbrush, mode);
    }
}

void CDC::InvertRect(const RECT* rect)
{
    if (rect == nullptr)
        return;
    m_impl->FillDevice(m_impl->MapRect(rect->left, rect->top, rect->right, rect->bottom), QBrush(Qt::black),
        QPainter::RasterOp_NotDestination);
}

void CDC::Draw3dRect(const RECT* rect, COLORREF topLeft, COLORREF bottomRight)
{
    if (rect == nullptr)
        return;
    Draw3dRect(rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top, topLeft, bottomRight);
}

void CDC::Draw3dRect(int x, int y, int width, int height, COLORREF topLeft, COLORREF bottomRight)
{
    FillSolidRect(x, y, width - 1, 1, topLeft);
    FillSolidRect(x, y, 1, height - 1, topLeft);
    FillSolidRect(x + width - 1, y, 1, height, bottomRight);
    FillSolidRect(x, y + height - 1, width, 1, bottomRight);
}

BOOL CDC::DrawEdge(RECT* rect, UINT edge, UINT flags)
{
    if (rect == nullptr || !m_impl->HasSurface())
        return FALSE;
    // Per ring (outer, inner): colours of the top-left and the bottom-right sides.
    struct Ring {
        int topLeft;
        int bottomRight;
    };
    std::vector<Ring> rings;
    if (edge & BDR_RAISEDOUTER)
        rings.push_back({ COLOR_3DLIGHT, COLOR_3DDKSHADOW });
    else if (edge & BDR_SUNKENOUTER)
        rings.push_back({ COLOR_3DSHADOW, COLOR_3DHILIGHT });
    if (edge & BDR_RAISEDINNER)
        rings.push_back({ COLOR_3DHILIGHT, COLOR_3DSHADOW });
    else if (edge & BDR_SUNKENINNER)
        rings.push_back({ COLOR_3DDKSHADOW, COLOR_3DLIGHT });
    QRect r = m_impl->MapRect(rect->left, rect->top, rect->right, rect->bottom);
    for (const Ring& ring : rings) {
        if (r.width() <= 0 || r.height() <= 0)
            break;
        const COLORREF tl = GetSysColor(ring.topLeft);
        const COLORREF br = GetSysColor(ring.bottomRight);
        const int l = r.left(), t = r.top(), w = r.width(), h = r.height();
        if (flags & BF_TOP)
            m_impl->FillSolidDevice(QRect(l, t, w - 1, 1), tl);
        if (flags & BF_LEFT)
            m_impl->FillSolidDevice(QRect(l, t, 1, h - 1), tl);
        if (flags & BF_RIGHT)
            m_impl->FillSolidDevice(QRect(l + w - 1, t, 1, h), br);
        if (flags & BF_BOTTOM)
            m_impl->FillSolidDevice(QRect(l, t + h - 1, w, 1), br);
        r.adjust(
            flags & BF_LEFT ? 1 : 0, flags & BF_TOP ? 1 : 0, flags & BF_RIGHT ? -1 : 0, flags & BF_BOTTOM ? -1 : 0);
    }
    if (flags & BF_MIDDLE)
        m_impl->FillSolidDevice(r, GetSysColor(COLOR_3DFACE));
    if (flags & BF_ADJUST) {
        QPointF a = m_impl->UnmapF(r.left(), r.top());
        QPointF b = m_impl->UnmapF(r.left() + r.width(), r.top() + r.height());
        *rect = RECT { static_cast<LONG>(std::lround(a.x())), static_cast<LONG>(std::lround(a.y())),
            static_cast<LONG>(std::lround(b.x())), static_cast<LONG>(std::lround(b.y())) };
    }
    return TRUE;
}

void CDC::DrawFocusRect(const RECT* rect)
{
    if (rect == nullptr || !m_impl->pixels.IsValid())
        return;
    const QRect r = m_impl->MapRect(rect->left, rect->top, rect->right, rect->bottom);
    if (r.width() <= 0 || r.height() <= 0)
        return;
    // Every other pixel of the outline, inverted, so that a second call removes it.
    auto plot = [this](int x, int y) {
        if ((x + y) % 2 == 0)
            m_impl->pixels.Plot(x, y, RGB(255, 255, 255), R2_XORPEN);
    };
    const int right = r.left() + r.width() - 1;
    const int bottom = r.top() + r.height() - 1;
    for (int x = r.left(); x <= right; ++x) {
        plot(x, r.top());
        if (bottom != r.top())
            plot(x, bottom);
    }
    for (int y = r.top() + 1; y < bottom; ++y) {
        plot(r.left(), y);
        if (right != r.left())
            plot(right, y);
    }
}

BOOL CDC::FillRgn(CRgn* region, CBrush* brush)
{
    if (region == nullptr || brush == nullptr)
        return FALSE;
    for (const RECT& r : region->GetRects())
        m_impl->FillDevice(QRect(r.left, r.top, r.right - r.left, r.bottom - r.top), m_impl->MakeQBrush(*brush),
            QPainter::CompositionMode_SourceOver);
    return TRUE;
}

BOOL CDC::FrameRgn(CRgn* region, CBrush* brush, int width, int height)
{
    if (region == nullptr || brush == nullptr || width <= 0 || height <= 0)
        return FALSE;
    const QRegion& outer = region->GetRegion();
    QRegion inner = outer;
    for (int dx = -width; dx <= width; dx += width)
        for (int dy = -height; dy <= height; dy += height)
            inner = inner.intersected(outer.translated(dx, dy));
    CRgn frame;
    frame.SetRegion(outer.subtracted(inner));
    return FillRgn(&frame, brush);
}

BOOL CDC::PaintRgn(CRgn* region)
{
    return FillRgn(region, m_impl->s.brush);
}

BOOL CDC::InvertRgn(CRgn* region)
{
    if (region == nullptr)
        return FALSE;
    for (const RECT& r : region->GetRects())
        m_impl->FillDevice(QRect(r.left, r.top, r.right - r.left, r.bottom - r.top), QBrush(Qt::black),
            QPainter::RasterOp_NotDestination);
    return TRUE;
}

BOOL CDC::GradientFill(
    const TRIVERTEX* vertices, ULONG vertexCount, const GRADIENT_RECT* rects, ULONG rectCount, ULONG mode)
{
    if (vertices == nullptr || rects == nullptr || !m_impl->HasSurface())
        return FALSE;
    if (mode != GRADIENT_FILL_RECT_H && mode != GRADIENT_FILL_RECT_V)
        return FALSE;
    const bool vertical = mode == GRADIENT_FILL_RECT_V;
    for (ULONG i = 0; i < rectCount; ++i) {
        if (rects[i].UpperLeft >= vertexCount || rects[i].LowerRight >= vertexCount)
            return FALSE;
        const TRIVERTEX& a = vertices[rects[i].UpperLeft];
        const TRIVERTEX& b = vertices[rects[i].LowerRight];
        const QPoint pa = m_impl->Map(a.x, a.y);
        const QPoint pb = m_impl->Map(b.x, b.y);
        const QRect area = DeviceRectOf(pa, pb);
        const int extent = vertical ? area.height() : area.width();
        // Colours run from the first vertex's side to the second's.
        const bool reversed = vertical ? pa.y() > pb.y() : pa.x() > pb.x();
        const TRIVERTEX& first = reversed ? b : a;
        const TRIVERTEX& second = reversed ? a : b;
        for (int k = 0; k < extent; ++k) {
            auto channel = [&](std::uint16_t c1, std::uint16_t c2) {
                return ((int(c1) + (int(c2) - int(c1)) * k / extent) >> 8) & 0xFF;
            };
            const COLORREF color = RGB(
                channel(first.Red, second.Red), channel(first.Green, second.Green), channel(first.Blue, second.Blue));
            const QRect strip = vertical ? QRect(area.left(), area.top() + k, area.width(), 1)
                                         : QRect(area.left() + k, area.top(), 1, area.height());
            m_impl->FillSolidDevice(strip, color);
        }
    }
    return TRUE;
}

// ---- pixels

COLORREF CDC::SetPixel(int x, int y, COLORREF color)
{
    if (!SetPixelV(x, y, color))
        return CLR_INVALID;
    return color & 0xFFFFFF;
}

BOOL CDC::SetPixelV(int x, int y, COLORREF color)
{
    Impl& d = *m_impl;
    const QPoint p = d.Map(x, y);
    if (d.pixels.IsValid()) {
        if (p.x() < 0 || p.y() < 0 || p.x() >= d.width || p.y() >= d.height)
            return FALSE;
        d.pixels.Plot(p.x(), p.y(), color, R2_COPYPEN);
        return TRUE;
    }
    QPainter* painter = d.Painter();
    if (painter == nullptr)
        return FALSE;
    painter->fillRect(
        QRectF(p, QSizeF(std::max(1.0, d.LengthScale()), std::max(1.0, d.LengthScale()))), ToQColor(color));
    return TRUE;
}

COLORREF CDC::GetPixel(int x, int y) const
{
    const QPoint p = m_impl->Map(x, y);
    if (m_impl->s.hasClip && !m_impl->s.clip.contains(p))
        return CLR_INVALID;
    return m_impl->pixels.Get(p.x(), p.y());
}

// ---- bit-block transfers

BOOL CDC::PatBlt(int x, int y, int width, int height, DWORD rop)
{
    Impl& d = *m_impl;
    if (!d.HasSurface())
        return FALSE;
    const QRect r = d.MapRect(x, y, x + width, y + height);
    switch (rop) {
    case PATCOPY:
        d.FillDevice(r, d.MakeQBrush(*d.s.brush), QPainter::CompositionMode_Source);
        return TRUE;
    case PATINVERT:
        d.FillDevice(r, d.MakeQBrush(*d.s.brush), QPainter::RasterOp_SourceXorDestination);
        return TRUE;
    case DSTINVERT:
        d.FillDevice(r, QBrush(Qt::black), QPainter::RasterOp_NotDestination);
        return TRUE;
    case BLACKNESS:
        d.FillSolidDevice(r, RGB(0, 0, 0));
        return TRUE;
    case WHITENESS:
        d.FillSolidDevice(r, RGB(255, 255, 255));
        return TRUE;
    default:
        return FALSE;
    }
}

BOOL CDC::BitBlt(int x, int y, int width, int height, CDC* source, int xSource, int ySource, DWORD rop)
{
    return StretchBlt(x, y, width, height, source, xSource, ySource, width, height, rop);
}

BOOL CDC::StretchBlt(int x, int y, int width, int height, CDC* source, int xSource, int ySource, int sourceWidth,
    int sourceHeight, DWORD rop)
{
    QPainter::CompositionMode mode;
    if (!CompositionOfBlt(rop, mode))
        return PatBlt(x, y, width, height, rop);
    const QImage* image = source != nullptr ? source->SourceImage() : nullptr;
    if (image == nullptr || !m_impl->HasSurface())
        return FALSE;
    const QRect target = m_impl->MapRect(x, y, x + width, y + height);
    const QRect from = source->m_impl->MapRect(xSource, ySource, xSource + sourceWidth, ySource + sourceHeight);
    if (target.isEmpty() || from.isEmpty())
        return TRUE;
    QPainter* p = m_impl->Painter();
    if (p == nullptr)
        return FALSE;
    p->setCompositionMode(mode);
    // A copy within one surface reads a copy of the source, as the areas may overlap.
    if (image->constBits() == m_impl->surface.constBits())
        p->drawImage(target, image->copy(from));
    else
        p->drawImage(target, *image, from);
    return TRUE;
}

BOOL CDC::TransparentBlt(int x, int y, int width, int height, CDC* source, int xSource, int ySource, int sourceWidth,
    int sourceHeight, UINT transparentColor)
{
    const QImage* image = source != nullptr ? source->SourceImage() : nullptr;
    if (image == nullptr || !m_impl->HasSurface() || width <= 0 || height <= 0 || sourceWidth <= 0 || sourceHeight <= 0)
        return FALSE;
    const QRect from = source->m_impl->MapRect(xSource, ySource, xSource + sourceWidth, ySource + sourceHeight);
    if (!image->rect().contains(from))
        return FALSE;
    QImage piece = image->copy(from).convertToFormat(QImage::Format_ARGB32);
    const QRgb key = qRgb(GetRValue(transparentColor), GetGValue(transparentColor), GetBValue(transparentColor));
    for (int row = 0; row < piece.height(); ++row) {
        auto* line = reinterpret_cast<QRgb*>(piece.scanLine(row));
        for (int col = 0; col < piece.width(); ++col)
            if ((line[col] & 0xFFFFFF) == (key & 0xFFFFFF))
                line[col] = 0;
    }
    QPainter* p = m_impl->Painter();
    if (p == nullptr)
        return FALSE;
    p->drawImage(m_impl->MapRect(x, y, x + width, y + height), piece);
    return TRUE;
}

// ---- text

BOOL CDC::TextOut(int x, int y, const char* text, int count)
{
    if (text == nullptr || count < 0)
        return FALSE;
    return TextOut(x, y, std::string(text, static_cast<std::size_t>(count)));
}

BOOL CDC::TextOut(int x, int y, const std::string& text)
{
    Impl& d = *m_impl;
    const QFont font = d.DeviceFont();
    QPainter* p = d.TextPainter(font);
    if (p == nullptr)
        return FALSE;
    const QFontMetricsF metrics(font);
    const Impl::FontMetrics m = Impl::MetricsOf(font);
    const QString qtext = ToQString(text);
    const double width = metrics.horizontalAdvance(qtext);
    const UINT align = d.s.textAlign;
    const POINT reference = (align & TA_UPDATECP) ? d.s.position : POINT { x, y };
    double dx = 0;
    if ((align & TA_CENTER) == TA_CENTER)
        dx = -std::floor(width / 2);
    else if (align & TA_RIGHT)
        dx = -width;
    double dy = 0;
    if ((align & TA_BASELINE) == TA_BASELINE)
        dy = -m.ascent;
    else if (align & TA_BOTTOM)
        dy = -m.height;
    const double angle = d.s.font->GetDescription().lfEscapement / 10.0;
    p->save();
    p->translate(d.MapF(reference.x, reference.y));
    if (angle != 0)
        p->rotate(-angle);
    d.DrawTextCell(p, qtext, QPointF(std::round(dx), dy), width, m);
    p->restore();
    if ((align & TA_UPDATECP) && (align & TA_CENTER) == TA_LEFT)
        d.s.position.x += static_cast<LONG>(std::lround(width / std::fabs(d.ScaleX())));
    return TRUE;
}

BOOL CDC::ExtTextOut(int x, int y, UINT options, const RECT* rect, const std::string& text)
{
    Impl& d = *m_impl;
    if (!d.HasSurface())
        return FALSE;
    if (rect == nullptr)
        return TextOut(x, y, text);
    const QRect area = d.MapRect(rect->left, rect->top, rect->right, rect->bottom);
    if (options & ETO_OPAQUE)
        d.FillSolidDevice(area, d.s.bkColor);
    if (text.empty())
        return TRUE;
    if (!(options & ETO_CLIPPED))
        return TextOut(x, y, text);
    const int saved = SaveDC();
    IntersectClipRect(rect);
    const BOOL result = TextOut(x, y, text);
    RestoreDC(saved);
    return result;
}

int CDC::DrawText(const char* text, int count, RECT* rect, UINT format)
{
    if (text == nullptr)
        return 0;
    return DrawText(count < 0 ? std::string(text) : std::string(text, static_cast<std::size_t>(count)), rect, format);
}

int CDC::DrawText(const std::string& text, RECT* rect, UINT format)
{
    Impl& d = *m_impl;
    if (rect == nullptr)
        return 0;
    const QFont font = d.DeviceFont();
    const QFontMetricsF metrics(font);
    const Impl::FontMetrics m = Impl::MetricsOf(font);
    const QRect area = d.MapRect(rect->left, rect->top, rect->right, rect->bottom);
    const QStringList lines = LayOutLines(metrics, ToQString(text), format, area.width());
    const int total = m.height * static_cast<int>(lines.size());
    const double scaleY = std::fabs(d.ScaleY());
    int top = area.top();
    const bool single = (format & DT_SINGLELINE) != 0;
    if (single && (format & DT_BOTTOM))
        top = area.top() + area.height() - m.height;
    else if (single && (format & DT_VCENTER))
        top = area.top() + (area.height() - m.height) / 2;
    const int result = single && (format & (DT_BOTTOM | DT_VCENTER)) ? top - area.top() + m.height : total;
    if (format & DT_CALCRECT) {
        double widest = 0;
        for (const QString& line : lines)
            widest = std::max(widest, metrics.horizontalAdvance(line));
        rect->right = rect->left + static_cast<LONG>(std::ceil(widest / std::fabs(d.ScaleX())));
        rect->bottom = rect->top + static_cast<LONG>(std::lround(total / scaleY)) * (d.ScaleY() < 0 ? -1 : 1);
        return static_cast<int>(std::lround(total / scaleY));
    }
    QPainter* p = d.TextPainter(font);
    if (p == nullptr)
        return 0;
    p->save();
    if (!(format & DT_NOCLIP))
        p->setClipRect(area, p->hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const double width = metrics.horizontalAdvance(lines[i]);
        double x = area.left();
        if (format & DT_CENTER)
            x = area.left() + std::floor((area.width() - width) / 2);
        else if (format & DT_RIGHT)
            x = area.left() + area.width() - width;
        d.DrawTextCell(p, lines[i], QPointF(std::round(x), top + m.height * static_cast<int>(i)), width, m);
    }
    p->restore();
    return static_cast<int>(std::lround(result / scaleY));
}

SIZE CDC::GetTextExtent(const char* text, int count) const
{
    if (text == nullptr || count < 0)
        return SIZE {};
    return GetTextExtent(std::string(text, static_cast<std::size_t>(count)));
}

SIZE CDC::GetTextExtent(const std::string& text) const
{
    const QFont font = m_impl->DeviceFont();
    const QFontMetricsF metrics(font);
    const Impl::FontMetrics m = Impl::MetricsOf(font);
    const double width = metrics.horizontalAdvance(ToQString(text));
    return SIZE { static_cast<LONG>(std::lround(width / std::fabs(m_impl->ScaleX()))),
        static_cast<LONG>(std::lround(m.height / std::fabs(m_impl->ScaleY()))) };
}

BOOL CDC::GetTextMetrics(TEXTMETRIC* metrics) const
{
    if (metrics == nullptr)
        return FALSE;
    const QFont font = m_impl->DeviceFont();
    const QFontMetricsF qmetrics(font);
    const Impl::FontMetrics m = Impl::MetricsOf(font);
    const double scale = std::fabs(m_impl->ScaleY());
    auto logical = [scale](double device) { return static_cast<LONG>(std::lround(device / scale)); };
    const LOGFONT& description = m_impl->s.font->GetDescription();
    *metrics = TEXTMETRIC();
    metrics->tmHeight = logical(m.height);
    metrics->tmAscent = logical(m.ascent);
    metrics->tmDescent = logical(m.descent);
    metrics->tmInternalLeading = std::max<LONG>(0, logical(m.height - font.pixelSize()));
    metrics->tmExternalLeading = std::max<LONG>(0, logical(qmetrics.leading()));
    metrics->tmAveCharWidth = logical(qmetrics.averageCharWidth());
    metrics->tmMaxCharWidth = logical(qmetrics.maxWidth());
    metrics->tmWeight = description.lfWeight == 0 ? FW_NORMAL : description.lfWeight;
    metrics->tmItalic = description.lfItalic;
    metrics->tmUnderlined = description.lfUnderline;
    metrics->tmStruckOut = description.lfStrikeOut;
    const bool fixed = QFontInfo(font).fixedPitch() || (description.lfPitchAndFamily & 0x03) == FIXED_PITCH;
    metrics->tmPitchAndFamily = static_cast<BYTE>((fixed ? 0 : TMPF_FIXED_PITCH) | TMPF_TRUETYPE);
    metrics->tmCharSet = SHIFTJIS_CHARSET;
    return TRUE;
}

// ---- clipping

int CDC::SelectClipRgn(CRgn* region)
{
    return SelectClipRgn(region, RGN_COPY);
}

int CDC::SelectClipRgn(CRgn* region, int mode)
{
    Impl& d = *m_impl;
    if (region == nullptr) {
        if (mode != RGN_COPY)
            return ERROR;
        d.s.hasClip = false;
        d.ClipChanged();
        return SIMPLEREGION;
    }
    const QRegion current = d.EffectiveClip();
    const QRegion& other = region->GetRegion();
    switch (mode) {
    case RGN_AND:
        d.s.clip = current.intersected(other);
        break;
    case RGN_OR:
        d.s.clip = current.united(other);
        break;
    case RGN_XOR:
        d.s.clip = current.xored(other);
        break;
    case RGN_DIFF:
        d.s.clip = current.subtracted(other);
        break;
    case RGN_COPY:
        d.s.clip = other;
        break;
    default:
        return ERROR;
    }
    d.s.hasClip = true;
    d.ClipChanged();
    if (d.s.clip.isEmpty())
        return NULLREGION;
    return d.s.clip.rectCount() == 1 ? SIMPLEREGION : COMPLEXREGION;
}

int CDC::IntersectClipRect(int left, int top, int right, int bottom)
{
    CRgn rect;
    rect.SetRegion(QRegion(m_impl->MapRect(left, top, right, bottom)));
    return SelectClipRgn(&rect, RGN_AND);
}

int CDC::IntersectClipRect(const RECT* rect)
{
    if (rect == nullptr)
        return ERROR;
    return IntersectClipRect(rect->left, rect->top, rect->right, rect->bottom);
}

int CDC::ExcludeClipRect(int left, int top, int right, int bottom)
{
    CRgn rect;
    rect.SetRegion(QRegion(m_impl->MapRect(left, top, right, bottom)));
    return SelectClipRgn(&rect, RGN_DIFF);
}

int CDC::ExcludeClipRect(const RECT* rect)
{
    if (rect == nullptr)
        return ERROR;
    return ExcludeClipRect(rect->left, rect->top, rect->right, rect->bottom);
}

int CDC::OffsetClipRgn(int dx, int dy)
{
    Impl& d = *m_impl;
    if (!d.s.hasClip)
        return SIMPLEREGION;
    d.s.clip.translate(static_cast<int>(std::lround(dx * d.ScaleX())), static_cast<int>(std::lround(dy * d.ScaleY())));
    d.ClipChanged();
    return d.s.clip.isEmpty() ? NULLREGION : d.s.clip.rectCount() == 1 ? SIMPLEREGION : COMPLEXREGION;
}

int CDC::GetClipBox(RECT* rect) const
{
    if (rect == nullptr)
        return ERROR;
    const QRegion clip = m_impl->EffectiveClip();
    const QRect box = clip.boundingRect();
    if (box.isEmpty()) {
        *rect = RECT {};
        return NULLREGION;
    }
    POINT corners[2] = { { box.left(), box.top() }, { box.left() + box.width(), box.top() + box.height() } };
    DPtoLP(corners, 2);
    *rect = RECT { std::min(corners[0].x, corners[1].x), std::min(corners[0].y, corners[1].y),
        std::max(corners[0].x, corners[1].x), std::max(corners[0].y, corners[1].y) };
    return clip.rectCount() == 1 ? SIMPLEREGION : COMPLEXREGION;
}

BOOL CDC::RectVisible(const RECT* rect) const
{
    if (rect == nullptr)
        return FALSE;
    QRect r = m_impl->MapRect(rect->left, rect->top, rect->right, rect->bottom);
    if (r.isEmpty())
        r.setSize(QSize(std::max(1, r.width()), std::max(1, r.height())));
    return m_impl->EffectiveClip().intersects(r) ? TRUE : FALSE;
}

BOOL CDC::PtVisible(int x, int y) const
{
    return m_impl->EffectiveClip().contains(m_impl->Map(x, y)) ? TRUE : FALSE;
}

// ---- saved states

int CDC::SaveDC()
{
    m_impl->saved.push_back(m_impl->s);
    return static_cast<int>(m_impl->saved.size());
}

BOOL CDC::RestoreDC(int savedDC)
{
    Impl& d = *m_impl;
    const int count = static_cast<int>(d.saved.size());
    const int index = savedDC < 0 ? count + savedDC : savedDC - 1;
    if (index < 0 || index >= count)
        return FALSE;
    CBitmap* bitmap = d.s.bitmap;
    d.s = d.saved[static_cast<std::size_t>(index)];
    d.saved.resize(static_cast<std::size_t>(index));
    if (d.memory && d.s.bitmap != bitmap && d.s.bitmap != nullptr)
        d.BindBitmap(d.s.bitmap);
    d.ClipChanged();
    return TRUE;
}

// ---- mapping

int CDC::SetMapMode(int mode)
{
    Impl& d = *m_impl;
    if (mode < MM_TEXT || mode > MM_ANISOTROPIC)
        return 0;
    const int old = d.s.mapMode;
    d.s.mapMode = mode;
    switch (mode) {
    case MM_TEXT:
        d.s.windowExt = d.s.viewportExt = SIZE { 1, 1 };
        break;
    case MM_LOMETRIC:
        d.SetFixedMapping(254);
        break;
    case MM_HIMETRIC:
        d.SetFixedMapping(2540);
        break;
    case MM_LOENGLISH:
        d.SetFixedMapping(100);
        break;
    case MM_HIENGLISH:
        d.SetFixedMapping(1000);
        break;
    case MM_TWIPS:
        d.SetFixedMapping(1440);
        break;
    default:
        break;
    }
    return old;
}

int CDC::GetMapMode() const
{
    return m_impl->s.mapMode;
}

POINT CDC::SetViewportOrg(int x, int y)
{
    return std::exchange(m_impl->s.viewportOrg, POINT { x, y });
}

POINT CDC::OffsetViewportOrg(int dx, int dy)
{
    return OffsetOrigin(m_impl->s.viewportOrg, dx, dy);
}

POINT CDC::GetViewportOrg() const
{
    return m_impl->s.viewportOrg;
}

POINT CDC::SetWindowOrg(int x, int y)
{
    return std::exchange(m_impl->s.windowOrg, POINT { x, y });
}

POINT CDC::OffsetWindowOrg(int dx, int dy)
{
    return OffsetOrigin(m_impl->s.windowOrg, dx, dy);
}

POINT CDC::GetWindowOrg() const
{
    return m_impl->s.windowOrg;
}

SIZE CDC::SetViewportExt(int cx, int cy)
{
    Impl& d = *m_impl;
    const SIZE old = d.s.viewportExt;
    if ((d.s.mapMode == MM_ANISOTROPIC || d.s.mapMode == MM_ISOTROPIC) && cx != 0 && cy != 0)
        d.s.viewportExt = SIZE { cx, cy };
    if (d.s.mapMode == MM_ISOTROPIC && d.s.windowExt.cx != 0 && d.s.windowExt.cy != 0) {
        const double sx = std::fabs(double(d.s.viewportExt.cx) / d.s.windowExt.cx);
        const double sy = std::fabs(double(d.s.viewportExt.cy) / d.s.windowExt.cy);
        if (sx < sy)
            d.s.viewportExt.cy = static_cast<LONG>(
                std::lround((d.s.viewportExt.cy < 0 ? -1 : 1) * sx * std::fabs(double(d.s.windowExt.cy))));
        else
            d.s.viewportExt.cx = static_cast<LONG>(
                std::lround((d.s.viewportExt.cx < 0 ? -1 : 1) * sy * std::fabs(double(d.s.windowExt.cx))));
    }
    return old;
}

SIZE CDC::GetViewportExt() const
{
    return m_impl->s.viewportExt;
}

SIZE CDC::SetWindowExt(int cx, int cy)
{
    Impl& d = *m_impl;
    const SIZE old = d.s.windowExt;
    if ((d.s.mapMode == MM_ANISOTROPIC || d.s.mapMode == MM_ISOTROPIC) && cx != 0 && cy != 0)
        d.s.windowExt = SIZE { cx, cy };
    return old;
}

SIZE CDC::GetWindowExt() const
{
    return m_impl->s.windowExt;
}

void CDC::LPtoDP(POINT* points, int count) const
{
    if (points == nullptr)
        return;
    for (int i = 0; i < count; ++i) {
        const QPoint p = m_impl->Map(points[i].x, points[i].y);
        points[i] = POINT { p.x(), p.y() };
    }
}

void CDC::LPtoDP(RECT* rect) const
{
    if (rect == nullptr)
        return;
    POINT corners[2] = { { rect->left, rect->top }, { rect->right, rect->bottom } };
    LPtoDP(corners, 2);
    *rect = RECT { corners[0].x, corners[0].y, corners[1].x, corners[1].y };
}

void CDC::LPtoDP(SIZE* size) const
{
    if (size == nullptr)
        return;
    size->cx = static_cast<LONG>(std::lround(size->cx * std::fabs(m_impl->ScaleX())));
    size->cy = static_cast<LONG>(std::lround(size->cy * std::fabs(m_impl->ScaleY())));
}

void CDC::DPtoLP(POINT* points, int count) const
{
    if (points == nullptr)
        return;
    for (int i = 0; i < count; ++i) {
        const QPointF p = m_impl->UnmapF(points[i].x, points[i].y);
        points[i] = POINT { static_cast<LONG>(std::lround(p.x())), static_cast<LONG>(std::lround(p.y())) };
    }
}

void CDC::DPtoLP(RECT* rect) const
{
    if (rect == nullptr)
        return;
    POINT corners[2] = { { rect->left, rect->top }, { rect->right, rect->bottom } };
    DPtoLP(corners, 2);
    *rect = RECT { corners[0].x, corners[0].y, corners[1].x, corners[1].y };
}

void CDC::DPtoLP(SIZE* size) const
{
    if (size == nullptr)
        return;
    size->cx = static_cast<LONG>(std::lround(size->cx / std::fabs(m_impl->ScaleX())));
    size->cy = static_cast<LONG>(std::lround(size->cy / std::fabs(m_impl->ScaleY())));
}

// ---- device

int CDC::GetDeviceCaps(int index) const
{
    const Impl& d = *m_impl;
    int width = d.width;
    int height = d.height;
    if (!d.printing) {
        EnsureQtApplication();
        if (const QScreen* screen = QGuiApplication::primaryScreen()) {
            width = screen->size().width();
            height = screen->size().height();
        }
    }
    switch (index) {
    case TECHNOLOGY:
        return d.printing ? DT_RASPRINTER : DT_RASDISPLAY;
    case HORZRES:
    case PHYSICALWIDTH:
        return width;
    case VERTRES:
    case PHYSICALHEIGHT:
        return height;
    case HORZSIZE:
        return static_cast<int>(std::lround(width * 25.4 / d.dpi));
    case VERTSIZE:
        return static_cast<int>(std::lround(height * 25.4 / d.dpi));
    case LOGPIXELSX:
    case LOGPIXELSY:
        return d.dpi;
    case BITSPIXEL:
        return d.pixels.IsValid() && d.surface.format() == QImage::Format_BGR888 ? 24 : 32;
    case PLANES:
        return 1;
    case NUMCOLORS:
        return -1;
    case RASTERCAPS:
        return RC_BITBLT | RC_STRETCHBLT;
    default:
        return 0;
    }
}

BOOL CDC::IsPrinting() const
{
    return m_impl->printing ? TRUE : FALSE;
}

BOOL CDC::IsPreview() const
{
    return FALSE;
}

void CDC::PrinterToScreen(POINT*, int) const { }

bool CDC::AttachPaintDevice(QPaintDevice* device, int widthPixels, int heightPixels, int dotsPerInch)
{
    Impl& d = *m_impl;
    d.Unbind();
    d.device = device;
    d.width = widthPixels;
    d.height = heightPixels;
    d.dpi = dotsPerInch;
    d.printing = true;
    if (d.Painter() != nullptr)
        return true;
    d.Unbind();
    return false;
}

void CDC::DetachPaintDevice()
{
    m_impl->Unbind();
}

} // namespace win
