/*
 * Holds a drawing context's state and surface: selected objects, attributes, saved states and one
 * QPainter that is opened on demand. Binding an image, a bitmap or a paint device sets the device
 * and its size; Painter() then opens the painter at first use and brings its clip and hints in
 * line with the state on each call. Attribute setters therefore only write the state struct, but a
 * changed clip must also pass through ClipChanged(). Calls work through m_impl, which is the
 * context's own state or that of an attached target, while m_own stays the context's own.
 */
#include "win/painting/CDC.h"

#include "win/kernel/QtApplication_p.h"
#include "win/painting/CDCImpl_p.h"
#include "win/painting/DrawingObjectCount_p.h"
#include "win/painting/Image.h"
#include "win/painting/PaintAccess_p.h"

#include <QBrush>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QRegion>
#include <QScreen>
#include <QTransform>

#include <utility>

namespace win {
namespace {

// A mode setter: the previous mode, or 0 with nothing changed for a mode the
// context does not know.
int ExchangeIfValid(bool valid, int& field, int value)
{
    return valid ? std::exchange(field, value) : 0;
}

// Any hatch other than the first five, known or not, gives the diagonal cross, so a hatched brush
// has a pattern whatever its value.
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

// Selecting nothing keeps the selected object and answers null.
template <class Object> Object* SelectInto(Object*& selected, Object* object)
{
    if (object == nullptr)
        return nullptr;
    return std::exchange(selected, object);
}

} // namespace

// Reads only the three colour bytes, so a flag in the top byte is dropped and the result is
// opaque.
QColor ToQColor(COLORREF color)
{
    return QColor(GetRValue(color), GetGValue(color), GetBValue(color));
}

// The three pens are built on the first call and shared by all contexts, so a pointer to one stays
// valid after the context that selected it is gone. An index that is neither white nor null gives
// black.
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
    // A brush that paints nothing has no colour to construct it from, so it is made from a
    // description with BS_NULL.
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

// Three shared fonts answer for all the stock indices: one proportional for the interface, one of
// fixed pitch, and the system font for everything else.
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

void CDC::Impl::BindImage(std::uint8_t* bits, int w, int h, std::ptrdiff_t stride, int bytesPerPixel, Image* target)
{
    // The open painter draws on the old surface, so it has to end before that QImage is replaced.
    EndPainter();
    // The QImage wraps the caller's memory without copying or owning it, so the bits must stay in
    // place until the next bind or Unbind. Four bytes a pixel means RGB32; any other count is read
    // as three-byte BGR.
    surface = std::make_unique<QImage>(
        bits, w, h, stride, bytesPerPixel == 4 ? QImage::Format_RGB32 : QImage::Format_BGR888);
    // An image without pixels (a window never shown) takes no drawing.
    device = surface->isNull() ? nullptr : surface.get();
    image = target;
    width = w;
    height = h;
    dpi = kScreenDpi;
    // The new pixel view is given no clip here. A caller that changes or restores a clip along
    // with the surface calls ClipChanged() afterwards, as SelectObject and RestoreDC do.
    pixels = PixelSurface(bits, stride, bytesPerPixel, w, h);
    clipApplied = false;
}

// Binds a bitmap's own pixels, so drawing changes the bitmap directly. A bitmap with an Image is
// bound as 32-bit, one of 24 bits by its rows, and others are refused with the earlier surface
// still bound.
bool CDC::Impl::BindBitmap(CBitmap* bitmap)
{
    if (bitmap == nullptr || !bitmap->GetSafeHandle())
        return false;
    if (Image* target = bitmap->GetImage()) {
        // Rows of 32-bit pixels follow each other without padding: a width of 10 gives a stride of
        // 40 bytes. The 24-bit case below has to ask the bitmap for its stride instead.
        BindImage(reinterpret_cast<std::uint8_t*>(target->Bits()), target->Width(), target->Height(),
            std::ptrdiff_t(target->Width()) * 4, 4, target);
        return true;
    }
    if (bitmap->GetBitsPerPixel() == 24) {
        BindImage(bitmap->GetRow(0), bitmap->GetWidth(), bitmap->GetHeight(), bitmap->GetStride(), 3, nullptr);
        return true;
    }
    return false;
}

// Ends the painter before its device goes away, then clears everything that refers to the surface.
// The state struct and the memory flag are left for the caller, as DeleteDC shows.
void CDC::Impl::Unbind()
{
    EndPainter();
    surface.reset();
    device = nullptr;
    image = nullptr;
    width = height = 0;
    pixels = PixelSurface();
}

// Does nothing when no painter is open, so callers need not check first.
void CDC::Impl::EndPainter()
{
    if (painter) {
        painter->end();
        painter.reset();
    }
}

// Returns the painter ready for use, or null when there is no device or it cannot be painted on;
// callers must test for null. The painter stays open between calls and belongs to the context, so
// the pointer must not be kept across a bind or Unbind.
QPainter* CDC::Impl::Painter()
{
    if (device == nullptr)
        return nullptr;
    if (!painter) {
        painter = std::make_unique<QPainter>();
        if (!painter->begin(device)) {
            painter.reset();
            return nullptr;
        }
        // A fresh painter knows no clip, so the one in the state has to be set again.
        clipApplied = false;
    }
    if (!clipApplied) {
        if (s.hasClip)
            painter->setClipRegion(*s.clip);
        else
            painter->setClipping(false);
        clipApplied = true;
    }
    // These settings are made on every call because the painter is shared: FillDevice, for one,
    // leaves its composition and background modes behind, and the next drawing must not inherit
    // them.
    painter->setRenderHint(QPainter::Antialiasing, s.antialias);
    painter->setRenderHint(QPainter::TextAntialiasing, true);
    painter->setRenderHint(QPainter::SmoothPixmapTransform, s.stretchMode == HALFTONE);
    painter->setBrushOrigin(s.brushOrg.x, s.brushOrg.y);
    painter->setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter->setBackgroundMode(Qt::TransparentMode);
    painter->setOpacity(1.0);
    return painter.get();
}

// Handles the two mixes whose result does not depend on the colour: under R2_WHITE a red pen
// becomes white. Every other mix gets the colour back unchanged.
COLORREF CDC::Impl::MixColor(COLORREF color) const
{
    if (s.rop2 == R2_BLACK)
        return RGB(0, 0, 0);
    if (s.rop2 == R2_WHITE)
        return RGB(255, 255, 255);
    return color;
}

// Solid and hatched brushes take their colour through MixColor, so the black and white mixes reach
// fills too. Styles not listed, BS_NULL among them, fill nothing.
QBrush CDC::Impl::MakeQBrush(const CBrush& brush) const
{
    switch (brush.GetBrushStyle()) {
    case BS_SOLID:
        return QBrush(ToQColor(MixColor(brush.GetColor())));
    case BS_HATCHED:
        return QBrush(ToQColor(MixColor(brush.GetColor())), HatchPattern(brush.GetHatch()));
    case BS_PATTERN:
        return PatternQBrush(brush);
    default:
        return QBrush(Qt::NoBrush);
    }
}

// Fills a rectangle in device pixels; the mode is a QPainter::CompositionMode passed as an int. An
// empty rectangle returns before a painter is opened.
void CDC::Impl::FillDevice(const QRect& rect, const QBrush& brush, int mode)
{
    if (rect.isEmpty())
        return;
    QPainter* p = Painter();
    if (p == nullptr)
        return;
    // This must follow Painter(), which puts the background and composition modes back to their
    // defaults.
    p->setBackgroundMode(s.bkMode == OPAQUE ? Qt::OpaqueMode : Qt::TransparentMode);
    p->setBackground(QBrush(ToQColor(s.bkColor)));
    p->setCompositionMode(static_cast<QPainter::CompositionMode>(mode));
    p->fillRect(rect, brush);
}

// Source mode replaces the pixels instead of blending, and the colour skips MixColor, so the
// drawing mix has no effect here.
void CDC::Impl::FillSolidDevice(const QRect& rect, COLORREF color)
{
    FillDevice(rect, QBrush(ToQColor(color)), QPainter::CompositionMode_Source);
}

CDC::CDC()
    : m_own(std::make_unique<Impl>())
    , m_impl(m_own.get())
{
}

CDC::CDC(Image& target)
    : CDC()
{
    m_impl->BindImage(reinterpret_cast<std::uint8_t*>(target.Bits()), target.Width(), target.Height(),
        std::ptrdiff_t(target.Width()) * 4, 4, &target);
}

// Works on m_own rather than m_impl: a context destroyed while attached must settle its own count
// and painter and leave the target's alone.
CDC::~CDC()
{
    if (m_own->memory)
        CountDrawingObject(-1);
    m_own->EndPainter();
}

BOOL CDC::CreateCompatibleDC(CDC*)
{
    // Detaching first makes m_impl the context's own state again; otherwise the lines below would
    // unbind and change the target.
    Detach();
    m_impl->Unbind();
    // Counted only on the change to a memory context, so calling this twice still matches the
    // single decrement in DeleteDC or the destructor.
    if (!m_impl->memory)
        CountDrawingObject(1);
    m_impl->memory = true;
    m_impl->stockBitmap.CreateCompatibleBitmap(nullptr, 1, 1);
    // The placeholder counts as selected, so the first bitmap selection returns it and the caller
    // can select it back later.
    m_impl->s.bitmap = &m_impl->stockBitmap;
    m_impl->BindBitmap(&m_impl->stockBitmap);
    return TRUE;
}

BOOL CDC::DeleteDC()
{
    // While attached, m_impl is the target's state, and deleting would tear down a context that is
    // not ours.
    if (m_attached != nullptr)
        return FALSE;
    // Read before Unbind(), which drops the surface. Unbinding in turn comes before the stock
    // bitmap is deleted, since the surface may wrap its pixels.
    const bool had = m_impl->HasSurface();
    m_impl->Unbind();
    if (m_impl->memory)
        CountDrawingObject(-1);
    m_impl->memory = false;
    m_impl->stockBitmap.DeleteObject();
    // A context made again starts from the defaults, as a new one does.
    m_impl->s = Impl::State();
    m_impl->saved.clear();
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

CPen* CDC::SelectObject(CPen* pen)
{
    return SelectInto(m_impl->s.pen, pen);
}

CBrush* CDC::SelectObject(CBrush* brush)
{
    return SelectInto(m_impl->s.brush, brush);
}

CFont* CDC::SelectObject(CFont* font)
{
    return SelectInto(m_impl->s.font, font);
}

// Only a memory context takes a bitmap. Binding is part of the test, so a bitmap that cannot be
// bound leaves the old one selected and the clip as it was.
CBitmap* CDC::SelectObject(CBitmap* bitmap)
{
    if (!m_impl->memory || bitmap == nullptr || !m_impl->BindBitmap(bitmap))
        return nullptr;
    CBitmap* old = m_impl->s.bitmap;
    m_impl->s.bitmap = bitmap;
    // The clip was made for the previous surface, so it is removed with it.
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
    // Selecting a region yields a region code, not an earlier object, so null here does not mean
    // failure.
    case CGdiObject::Kind::Region:
        SelectClipRgn(static_cast<CRgn*>(object));
        return nullptr;
    case CGdiObject::Kind::Palette:
        return nullptr;
    }
    return nullptr;
}

// Answers null for an index not listed, whereas the helpers above fall back to a default. An
// object added to a helper must be listed here too, or it cannot be reached.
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
    // Keeps only the 24 colour bits: 0x02FF8040 is stored, and later returned, as 0xFF8040.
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
    // The modes run from 1 to 4, so with COLORONCOLOR set, passing 4 answers 3, while passing 5
    // answers 0 and changes nothing.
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

// ---- saved states

int CDC::SaveDC()
{
    // The copy holds pointers to the selected objects, not the objects, so these must still exist
    // when the state is restored. Levels count from 1: the first save answers 1.
    m_impl->saved.push_back(m_impl->s);
    return static_cast<int>(m_impl->saved.size());
}

BOOL CDC::RestoreDC(int savedDC)
{
    Impl& d = *m_impl;
    const int count = static_cast<int>(d.saved.size());
    // A negative number counts back from the latest save, a positive one names a level. With three
    // saved, -1 gives index 2 and 1 gives index 0; 0 and -4 both give -1 and are refused.
    const int index = savedDC < 0 ? count + savedDC : savedDC - 1;
    if (index < 0 || index >= count)
        return FALSE;
    CBitmap* bitmap = d.s.bitmap;
    d.s = d.saved[static_cast<std::size_t>(index)];
    // Drops the restored level and all saved after it, so their numbers are used again.
    d.saved.resize(static_cast<std::size_t>(index));
    // Rebinding ends the painter and rebuilds the surface, so it is done only when the restored
    // state selects another bitmap.
    if (d.memory && d.s.bitmap != bitmap && d.s.bitmap != nullptr)
        d.BindBitmap(d.s.bitmap);
    d.ClipChanged();
    return TRUE;
}

// ---- device

int CDC::GetDeviceCaps(int index) const
{
    // The call is virtual, so an attached target of a derived class answers in its own way.
    if (m_attached != nullptr)
        return m_attached->GetDeviceCaps(index);
    const Impl& d = *m_impl;
    int width = d.width;
    int height = d.height;
    // Off the printer, the primary screen's size is reported, even for a memory context with a
    // small bitmap. The surface size serves only when there is no screen.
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
        // Pixels to millimetres at 25.4 to the inch: 1920 pixels at 96 dots per inch give 508.
        return static_cast<int>(std::lround(width * 25.4 / d.dpi));
    case VERTSIZE:
        return static_cast<int>(std::lround(height * 25.4 / d.dpi));
    case LOGPIXELSX:
    case LOGPIXELSY:
        return d.dpi;
    case BITSPIXEL:
        return d.pixels.IsValid() && d.surface && d.surface->format() == QImage::Format_BGR888 ? 24 : 32;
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
    if (m_attached != nullptr)
        return m_attached->IsPrinting();
    return m_impl->printing ? TRUE : FALSE;
}

BOOL CDC::IsPreview() const
{
    return m_attached != nullptr ? m_attached->IsPreview() : FALSE;
}

void CDC::PrinterToScreen(POINT* points, int count) const
{
    if (m_attached != nullptr)
        m_attached->PrinterToScreen(points, count);
}

// Borrows the device, which must live until DetachPaintDevice. The painter is opened at once so
// that a device that cannot be started is reported here, with the context unbound again.
bool PaintAccess::AttachPaintDevice(CDC& dc, QPaintDevice* device, int widthPixels, int heightPixels, int dotsPerInch)
{
    CDC::Impl& d = *dc.m_impl;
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

void PaintAccess::DetachPaintDevice(CDC& dc)
{
    dc.m_impl->Unbind();
}

QPainter* PaintAccess::Painter(CDC& dc)
{
    return dc.m_impl->Painter();
}

QRect PaintAccess::DeviceRect(const CDC& dc, const RECT& rect)
{
    return dc.m_impl->MapRect(rect.left, rect.top, rect.right, rect.bottom);
}

// Builds the mapping from where logical (0, 0) lands and the two scales. With a scale of 2 and an
// origin of (10, 20), logical (5, 5) becomes (20, 30).
QTransform PaintAccess::LogicalToDevice(const CDC& dc)
{
    const CDC::Impl& d = *dc.m_impl;
    const QPointF origin = d.MapF(0, 0);
    const double sx = d.Identity() ? 1.0 : d.ScaleX();
    const double sy = d.Identity() ? 1.0 : d.ScaleY();
    return QTransform(sx, 0, 0, sy, origin.x(), origin.y());
}

} // namespace win
