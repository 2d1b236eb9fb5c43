/*
 * Draws an enhanced metafile on a device context, fitted to a target rectangle. Play derives a
 * placement from the header, then either hands an embedded Windows metafile to WinMetaFilePlayer
 * or walks the records and gives each to PlayRecord, which offers it to one handler after another.
 * The records share one canvas and one object table and must be played in file order, since later
 * ones rely on the mapping, selection and objects left by earlier ones. Handlers read fields at
 * fixed offsets first and ask IsShort afterwards, so a cut-off record is dropped while the rest
 * play on.
 */
#include "win/painting/EnhMetaFilePlayer_p.h"

#include "win/painting/EnhMetaFile.h"
#include "win/painting/CFont.h"
#include "win/painting/MetaFileDib_p.h"
#include "win/painting/WinMetaFilePlayer_p.h"
#include "win/text/Cp932.h"

#include <QString>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string_view>

namespace win {
namespace {

constexpr DWORD EMR_POLYBEZIER = 2;
constexpr DWORD EMR_POLYGON = 3;
constexpr DWORD EMR_POLYLINE = 4;
constexpr DWORD EMR_POLYBEZIERTO = 5;
constexpr DWORD EMR_POLYLINETO = 6;
constexpr DWORD EMR_POLYPOLYLINE = 7;
constexpr DWORD EMR_POLYPOLYGON = 8;
constexpr DWORD EMR_SETWINDOWEXTEX = 9;
constexpr DWORD EMR_SETWINDOWORGEX = 10;
constexpr DWORD EMR_SETVIEWPORTEXTEX = 11;
constexpr DWORD EMR_SETVIEWPORTORGEX = 12;
constexpr DWORD EMR_SETPIXELV = 15;
constexpr DWORD EMR_SETMAPMODE = 17;
constexpr DWORD EMR_SETBKMODE = 18;
constexpr DWORD EMR_SETPOLYFILLMODE = 19;
constexpr DWORD EMR_SETROP2 = 20;
constexpr DWORD EMR_SETSTRETCHBLTMODE = 21;
constexpr DWORD EMR_SETTEXTALIGN = 22;
constexpr DWORD EMR_SETTEXTCOLOR = 24;
constexpr DWORD EMR_SETBKCOLOR = 25;
constexpr DWORD EMR_MOVETOEX = 27;
constexpr DWORD EMR_EXCLUDECLIPRECT = 29;
constexpr DWORD EMR_INTERSECTCLIPRECT = 30;
constexpr DWORD EMR_SCALEVIEWPORTEXTEX = 31;
constexpr DWORD EMR_SCALEWINDOWEXTEX = 32;
constexpr DWORD EMR_SAVEDC = 33;
constexpr DWORD EMR_RESTOREDC = 34;
constexpr DWORD EMR_SELECTOBJECT = 37;
constexpr DWORD EMR_CREATEPEN = 38;
constexpr DWORD EMR_CREATEBRUSHINDIRECT = 39;
constexpr DWORD EMR_DELETEOBJECT = 40;
constexpr DWORD EMR_ELLIPSE = 42;
constexpr DWORD EMR_RECTANGLE = 43;
constexpr DWORD EMR_ROUNDRECT = 44;
constexpr DWORD EMR_ARC = 45;
constexpr DWORD EMR_CHORD = 46;
constexpr DWORD EMR_PIE = 47;
constexpr DWORD EMR_CREATEPALETTE = 49;
constexpr DWORD EMR_LINETO = 54;
constexpr DWORD EMR_SETARCDIRECTION = 57;
constexpr DWORD EMR_EXTSELECTCLIPRGN = 75;
constexpr DWORD EMR_BITBLT = 76;
constexpr DWORD EMR_STRETCHBLT = 77;
constexpr DWORD EMR_STRETCHDIBITS = 81;
constexpr DWORD EMR_EXTCREATEFONTINDIRECTW = 82;
constexpr DWORD EMR_EXTTEXTOUTA = 83;
constexpr DWORD EMR_EXTTEXTOUTW = 84;
// Types 85 to 91 follow the order of types 2 to 8, with points of 16 bits; IsSmall and PlayLine
// rely on both runs staying unbroken.
constexpr DWORD EMR_POLYBEZIER16 = 85;
constexpr DWORD EMR_POLYGON16 = 86;
constexpr DWORD EMR_POLYLINE16 = 87;
constexpr DWORD EMR_POLYBEZIERTO16 = 88;
constexpr DWORD EMR_POLYLINETO16 = 89;
constexpr DWORD EMR_POLYPOLYLINE16 = 90;
constexpr DWORD EMR_POLYPOLYGON16 = 91;
constexpr DWORD EMR_CREATEMONOBRUSH = 93;
constexpr DWORD EMR_CREATEDIBPATTERNBRUSHPT = 94;
constexpr DWORD EMR_EXTCREATEPEN = 95;

constexpr DWORD kStockObject = 0x80000000;
constexpr UINT kNoTextRectangle = 0x0100;
constexpr std::size_t kRecordHead = 8;
constexpr std::size_t kLogFontWSize = 92;
constexpr std::size_t kFaceUnits = 32;

// Each record after the header in turn, until the end record or the first record that is none.
void ForEachRecord(const std::string& bytes, const std::function<bool(DWORD, const MetaFileRecord&)>& visit)
{
    const std::string_view all(bytes);
    std::size_t at = 0;
    while (at + kRecordHead <= all.size()) {
        const MetaFileRecord head(all.substr(at, kRecordHead));
        const DWORD type = head.Dword(0);
        const DWORD size = head.Dword(4);
        // A size below 8 could stall the walk, and one past the end is no whole record. The
        // subtraction cannot wrap, because the position never passes the end. With 20 bytes left,
        // a size of 24 ends the walk, and the records already visited stay played.
        if (size < kRecordHead || size % 4 != 0 || size > all.size() - at)
            return;
        if (type == EMR_EOF || (type != EMR_HEADER && !visit(type, MetaFileRecord(all.substr(at, size)))))
            return;
        at += size;
    }
}

// The Windows metafile of a metafile made from one, which holds no drawing of its own.
bool CarriesOnlyWinMetaFile(const std::string& bytes, std::string_view& winMetaFile)
{
    bool drawing = false;
    ForEachRecord(bytes, [&](DWORD type, const MetaFileRecord& record) {
        // Whatever is not a comment counts as drawing, even a record that only sets state, and one
        // is enough to stop the walk.
        if (type != EMR_GDICOMMENT) {
            drawing = true;
            return false;
        }
        // The offsets match CommentRecord in EnhMetaFile.cpp: identifiers at 12 and 16, the
        // metafile's size at 32 and its bytes from 36. The first fitting comment wins. The view
        // points into the caller's bytes, which must outlive its use.
        const DWORD size = record.Dword(32);
        if (winMetaFile.empty() && record.Dword(12) == GDICOMMENT_IDENTIFIER
            && record.Dword(16) == GDICOMMENT_WINDOWS_METAFILE && record.Has(36, size))
            winMetaFile = record.Bytes(36, size);
        return true;
    });
    return !drawing && !winMetaFile.empty();
}

// The frame in pixels of the reference device; the bounds when the frame is empty.
MetaFileMapping::Placement PlacementOf(const ENHMETAHEADER& header, const RECT& target)
{
    MetaFileMapping::Placement placement;
    // The millimetres become divisors just below, and a device of 0 pixels would flatten the frame
    // to nothing, so each is at least 1.
    placement.devicePixels = SIZE { std::max<LONG>(header.szlDevice.cx, 1), std::max<LONG>(header.szlDevice.cy, 1) };
    placement.deviceMillimetres
        = SIZE { std::max<LONG>(header.szlMillimeters.cx, 1), std::max<LONG>(header.szlMillimeters.cy, 1) };
    // Pixels per 0.01 mm: 1920 pixels over 480 mm give 0.04, so a frame from 0 to 24000 is 960
    // pixels wide. The edges are subtracted as doubles, which keeps extreme LONGs from
    // overflowing.
    const double x = double(placement.devicePixels.cx) / (placement.deviceMillimetres.cx * 100.0);
    const double y = double(placement.devicePixels.cy) / (placement.deviceMillimetres.cy * 100.0);
    const RECTL& frame = header.rclFrame;
    placement.frameLeft = frame.left * x;
    placement.frameTop = frame.top * y;
    placement.frameWidth = (double(frame.right) - frame.left) * x;
    placement.frameHeight = (double(frame.bottom) - frame.top) * y;
    if (placement.frameWidth <= 0 || placement.frameHeight <= 0) {
        const RECTL& bounds = header.rclBounds;
        placement.frameLeft = bounds.left;
        placement.frameTop = bounds.top;
        // Bounds include their last pixel: 0 to 959 is 960 wide. Inverted bounds can still leave a
        // size of 0 or less, which Play tests for.
        placement.frameWidth = double(bounds.right) - bounds.left + 1;
        placement.frameHeight = double(bounds.bottom) - bounds.top + 1;
    }
    placement.target = target;
    return placement;
}

// Count points of 32 or 16 bits from the offset; none when the record is shorter than they are.
std::vector<POINT> ReadPoints(const MetaFileRecord& record, std::size_t at, DWORD count, bool small)
{
    const std::size_t size = small ? 4 : 8;
    std::vector<POINT> points;
    // Dividing the record's size keeps a huge count out of the product and out of reserve: a
    // record of 100 bytes can hold at most 12 points of 8 bytes.
    if (count > record.Size() / size || !record.Has(at, std::size_t(count) * size))
        return points;
    points.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t p = at + i * size;
        points.push_back(small ? POINT { record.Short(p), record.Short(p + 2) } : POINT { record.Long(p), record.Long(p + 4) });
    }
    return points;
}

bool IsSmall(DWORD type)
{
    return type >= EMR_POLYBEZIER16 && type <= EMR_POLYPOLYGON16;
}

RECT ReadRect(const MetaFileRecord& record, std::size_t at)
{
    return RECT { record.Long(at), record.Long(at + 4), record.Long(at + 8), record.Long(at + 12) };
}

std::string Utf16ToCp932(std::string_view bytes)
{
    // Half the byte count, so an odd last byte is dropped. Copying avoids reading 16-bit units
    // from an address that may not be even.
    std::u16string units(bytes.size() / 2, u'\0');
    std::memcpy(units.data(), bytes.data(), units.size() * 2);
    return Utf8ToCp932(QString::fromUtf16(units.data(), qsizetype(units.size())).toStdString());
}

// Needs a record checked to hold 92 bytes from offset 12, as PlayObject does, because the face is
// indexed without a further test. The font's fields start after the type, size and object index,
// and its face at 12 + 28 = 40.
MetaFont ReadFont(const MetaFileRecord& record)
{
    MetaFont font;
    LOGFONT& f = font.font;
    f.lfHeight = record.Long(12);
    f.lfWidth = record.Long(16);
    f.lfEscapement = record.Long(20);
    f.lfOrientation = record.Long(24);
    f.lfWeight = record.Long(28);
    f.lfItalic = record.Read<BYTE>(32);
    f.lfUnderline = record.Read<BYTE>(33);
    f.lfStrikeOut = record.Read<BYTE>(34);
    f.lfCharSet = record.Read<BYTE>(35);
    f.lfOutPrecision = record.Read<BYTE>(36);
    f.lfClipPrecision = record.Read<BYTE>(37);
    f.lfQuality = record.Read<BYTE>(38);
    f.lfPitchAndFamily = record.Read<BYTE>(39);
    std::string_view face = record.Bytes(40, kFaceUnits * 2);
    std::size_t units = 0;
    // The name ends at its first zero unit, or after 32 units when none is zero. Both bytes must
    // be 0, as a Latin letter has one zero byte of its own.
    while (units < kFaceUnits && (face[2 * units] != 0 || face[2 * units + 1] != 0))
        ++units;
    SetFaceName(f, Utf16ToCp932(face.substr(0, units * 2)));
    return font;
}

} // namespace

EnhMetaFilePlayer::EnhMetaFilePlayer(MetaFileCanvas& canvas)
    : m_canvas(canvas)
{
}

// Returns FALSE only for bytes without a usable header; a metafile with nothing to show or with
// damaged records still gives TRUE. The canvas and the player are made anew for each call, so
// objects and mapping do not carry over from one metafile to the next.
BOOL EnhMetaFilePlayer::Play(CDC& dc, const std::string& bytes, const RECT& target)
{
    ENHMETAHEADER header;
    if (!GetEnhMetaFileHeader(bytes, header))
        return FALSE;
    const MetaFileMapping::Placement placement = PlacementOf(header, target);
    if (placement.frameWidth <= 0 || placement.frameHeight <= 0)
        return TRUE;
    std::string_view winMetaFile;
    if (CarriesOnlyWinMetaFile(bytes, winMetaFile)) {
        WinMetaFilePlayer::Play(dc, winMetaFile, placement);
        return TRUE;
    }
    MetaFileCanvas canvas(dc, placement);
    EnhMetaFilePlayer player(canvas);
    ForEachRecord(bytes, [&player](DWORD type, const MetaFileRecord& record) {
        player.PlayRecord(type, record);
        return true;
    });
    return TRUE;
}

// Each handler that returns a result gives true for the types it knows, even when it drops a short
// record, so such a record is not tried further. Since no type appears in two handlers, their
// order does not change the result. Types known to none, such as comments among drawing records,
// end in PlayPicture's default and are ignored.
void EnhMetaFilePlayer::PlayRecord(DWORD type, const MetaFileRecord& record)
{
    if (PlayLine(type, record) || PlayShape(type, record) || PlayState(type, record) || PlayObject(type, record))
        return;
    PlayPicture(type, record);
}

bool EnhMetaFilePlayer::PlayLine(DWORD type, MetaFileRecord record)
{
    switch (type) {
    case EMR_POLYBEZIER:
    case EMR_POLYGON:
    case EMR_POLYLINE:
    case EMR_POLYBEZIERTO:
    case EMR_POLYLINETO:
    case EMR_POLYBEZIER16:
    case EMR_POLYGON16:
    case EMR_POLYLINE16:
    case EMR_POLYBEZIERTO16:
    case EMR_POLYLINETO16: {
        // The bounds at 8 to 23 are skipped; the count is at 24 and the points start at 28. A
        // count that does not fit gives an empty list, which still goes to the canvas.
        const std::vector<POINT> points = ReadPoints(record, 28, record.Dword(24), IsSmall(type));
        // Brings a 16-bit type to its 32-bit twin: 87 - 85 + 2 = 4, EMR_POLYLINE.
        const DWORD kind = IsSmall(type) ? type - EMR_POLYBEZIER16 + EMR_POLYBEZIER : type;
        if (kind == EMR_POLYBEZIER)
            m_canvas.PolyBezier(points);
        else if (kind == EMR_POLYGON)
            m_canvas.Polygon(points);
        else if (kind == EMR_POLYLINE)
            m_canvas.Polyline(points);
        else if (kind == EMR_POLYBEZIERTO)
            m_canvas.PolyBezierTo(points);
        else
            m_canvas.PolylineTo(points);
        return true;
    }
    case EMR_POLYPOLYLINE:
    case EMR_POLYPOLYGON:
    case EMR_POLYPOLYLINE16:
    case EMR_POLYPOLYGON16: {
        const DWORD figures = record.Dword(24);
        // Each figure needs a count of 4 bytes, so a 40-byte record cannot hold more than 10. The
        // test bounds the loop below, whatever number the record claims.
        if (figures > record.Size() / 4)
            return true;
        std::vector<int> counts;
        // Capped so that a count above 0x7FFFFFFF does not turn into a negative int.
        for (DWORD i = 0; i < figures; ++i)
            counts.push_back(int(std::min<DWORD>(record.Dword(32 + 4 * i), 0x7FFFFFFF)));
        // The points follow the counts: three figures put them at 32 + 12 = 44.
        const std::vector<POINT> points = ReadPoints(record, 32 + 4 * std::size_t(figures), record.Dword(28), IsSmall(type));
        if (record.IsShort())
            return true;
        if (type == EMR_POLYPOLYGON || type == EMR_POLYPOLYGON16)
            m_canvas.PolyPolygon(points, counts);
        else
            m_canvas.PolyPolyline(points, counts);
        return true;
    }
    case EMR_MOVETOEX:
    case EMR_LINETO: {
        const LONG x = record.Long(8);
        const LONG y = record.Long(12);
        if (record.IsShort())
            return true;
        if (type == EMR_MOVETOEX)
            m_canvas.MoveTo(x, y);
        else
            m_canvas.LineTo(x, y);
        return true;
    }
    default:
        return false;
    }
}

bool EnhMetaFilePlayer::PlayShape(DWORD type, MetaFileRecord record)
{
    switch (type) {
    case EMR_RECTANGLE:
    case EMR_ELLIPSE: {
        const RECT box = ReadRect(record, 8);
        if (record.IsShort())
            return true;
        if (type == EMR_RECTANGLE)
            m_canvas.Rectangle(box.left, box.top, box.right, box.bottom);
        else
            m_canvas.Ellipse(box.left, box.top, box.right, box.bottom);
        return true;
    }
    case EMR_ROUNDRECT: {
        const RECT box = ReadRect(record, 8);
        const LONG width = record.Long(24);
        const LONG height = record.Long(28);
        if (!record.IsShort())
            m_canvas.RoundRect(box.left, box.top, box.right, box.bottom, width, height);
        return true;
    }
    case EMR_ARC:
    case EMR_CHORD:
    case EMR_PIE: {
        const RECT box = ReadRect(record, 8);
        const POINT start { record.Long(24), record.Long(28) };
        const POINT end { record.Long(32), record.Long(36) };
        if (record.IsShort())
            return true;
        const auto kind = type == EMR_ARC ? MetaFileCanvas::ArcKind::Arc
            : type == EMR_PIE             ? MetaFileCanvas::ArcKind::Pie
                                          : MetaFileCanvas::ArcKind::Chord;
        m_canvas.ArcShape(kind, box, start, end);
        return true;
    }
    case EMR_SETPIXELV: {
        const LONG x = record.Long(8);
        const LONG y = record.Long(12);
        const COLORREF color = record.Dword(16);
        if (!record.IsShort())
            m_canvas.SetPixel(x, y, color);
        return true;
    }
    default:
        return false;
    }
}

bool EnhMetaFilePlayer::PlayState(DWORD type, MetaFileRecord record)
{
    // Both are read before the type is looked at. In a one-parameter record such as EMR_SETBKMODE,
    // 12 bytes long, the second lies past the end, so only the cases that use both values test
    // whole; testing it for the others would drop good records.
    const LONG a = record.Long(8);
    const LONG b = record.Long(12);
    const bool whole = !record.IsShort();
    MetaFileMapping& mapping = m_canvas.Mapping();
    switch (type) {
    case EMR_SETMAPMODE:
        mapping.SetMapMode(a);
        return true;
    case EMR_SETWINDOWEXTEX:
        if (whole)
            mapping.SetWindowExt(a, b);
        return true;
    case EMR_SETWINDOWORGEX:
        if (whole)
            mapping.SetWindowOrg(a, b);
        return true;
    case EMR_SETVIEWPORTEXTEX:
        if (whole)
            mapping.SetViewportExt(a, b);
        return true;
    case EMR_SETVIEWPORTORGEX:
        if (whole)
            mapping.SetViewportOrg(a, b);
        return true;
    case EMR_SCALEVIEWPORTEXTEX:
    case EMR_SCALEWINDOWEXTEX: {
        const LONG c = record.Long(16);
        const LONG d = record.Long(20);
        // The flag whole was settled before these two reads, so the record is asked again.
        if (record.IsShort())
            return true;
        if (type == EMR_SCALEWINDOWEXTEX)
            mapping.ScaleWindowExt(a, b, c, d);
        else
            mapping.ScaleViewportExt(a, b, c, d);
        return true;
    }
    case EMR_SETBKMODE:
        m_canvas.SetBkMode(a);
        return true;
    case EMR_SETPOLYFILLMODE:
        m_canvas.SetPolyFillMode(a);
        return true;
    case EMR_SETROP2:
        m_canvas.SetROP2(a);
        return true;
    case EMR_SETSTRETCHBLTMODE:
        m_canvas.SetStretchBltMode(a);
        return true;
    case EMR_SETTEXTALIGN:
        m_canvas.SetTextAlign(UINT(a));
        return true;
    case EMR_SETTEXTCOLOR:
        m_canvas.SetTextColor(COLORREF(a));
        return true;
    case EMR_SETBKCOLOR:
        m_canvas.SetBkColor(COLORREF(a));
        return true;
    case EMR_SETARCDIRECTION:
        m_canvas.SetArcDirection(a);
        return true;
    case EMR_SAVEDC:
        m_canvas.Save();
        return true;
    case EMR_RESTOREDC:
        m_canvas.Restore(a);
        return true;
    case EMR_EXCLUDECLIPRECT:
    case EMR_INTERSECTCLIPRECT: {
        const RECT clip = ReadRect(record, 8);
        if (!record.IsShort())
            m_canvas.Clip(type == EMR_INTERSECTCLIPRECT ? MetaFileCanvas::ClipOperation::Intersect
                                                        : MetaFileCanvas::ClipOperation::Exclude,
                clip.left, clip.top, clip.right, clip.bottom);
        return true;
    }
    case EMR_EXTSELECTCLIPRGN:
        // Only the reset to the context's own clip: region data are not played.
        if (a == 0 && b == RGN_COPY)
            m_canvas.ResetClip();
        return true;
    default:
        return false;
    }
}

// The index is the slot that the metafile itself names: create records put an object there, and
// select and delete records refer to it again. Creating does not select, so a new pen, brush or
// font takes effect only once an EMR_SELECTOBJECT names it.
bool EnhMetaFilePlayer::PlayObject(DWORD type, MetaFileRecord record)
{
    const DWORD index = record.Dword(8);
    switch (type) {
    case EMR_SELECTOBJECT:
        // 0x80000005 selects stock object 5. An index for which the table gives no object leaves
        // the selection as it is.
        if ((index & kStockObject) != 0)
            m_canvas.SelectStockObject(int(index & ~kStockObject));
        else if (const MetaObject* object = m_objects.Get(index))
            m_canvas.Select(*object);
        return true;
    case EMR_DELETEOBJECT:
        m_objects.Delete(index);
        return true;
    case EMR_CREATEPEN: {
        const MetaPen pen { LONG(record.Dword(12)), double(record.Long(16)), record.Dword(24) };
        if (!record.IsShort())
            m_objects.Put(index, pen);
        return true;
    }
    case EMR_EXTCREATEPEN: {
        // The offsets and sizes of a brush bitmap lie at 12 to 27 and are passed over, so the pen
        // begins at 28.
        const MetaPen pen { LONG(record.Dword(28)), double(record.Dword(32)), record.Dword(40) };
        const DWORD brushStyle = record.Dword(36);
        // A pen whose brush is null draws nothing, whatever its style says, so it is stored as a
        // null pen.
        if (!record.IsShort())
            m_objects.Put(index, brushStyle == BS_NULL ? MetaPen { PS_NULL, 0, 0 } : pen);
        return true;
    }
    case EMR_CREATEBRUSHINDIRECT: {
        const MetaBrush brush { record.Dword(12), record.Dword(16), LONG(record.Dword(20)) };
        if (!record.IsShort())
            m_objects.Put(index, brush);
        return true;
    }
    case EMR_EXTCREATEFONTINDIRECTW: {
        if (record.Has(12, kLogFontWSize))
            m_objects.Put(index, ReadFont(record));
        return true;
    }
    case EMR_CREATEPALETTE:
    case EMR_CREATEMONOBRUSH:
    case EMR_CREATEDIBPATTERNBRUSHPT:
        // These objects are not built; a placeholder is stored so that a later select of the index
        // still finds an entry.
        m_objects.Put(index, MetaPlaceholder {});
        return true;
    default:
        return false;
    }
}

void EnhMetaFilePlayer::PlayPicture(DWORD type, MetaFileRecord record)
{
    switch (type) {
    case EMR_EXTTEXTOUTA:
    case EMR_EXTTEXTOUTW:
        return PlayText(type, record);
    case EMR_BITBLT:
    case EMR_STRETCHBLT:
        return PlayBlt(type, record);
    case EMR_STRETCHDIBITS:
        return PlayStretchDib(record);
    default:
        return;
    }
}

void EnhMetaFilePlayer::PlayText(DWORD type, const MetaFileRecord& record)
{
    const LONG x = record.Long(36);
    const LONG y = record.Long(40);
    const DWORD chars = record.Dword(44);
    const DWORD offset = record.Dword(48);
    const UINT options = record.Dword(52);
    const RECT box = ReadRect(record, 56);
    const std::size_t unit = type == EMR_EXTTEXTOUTW ? 2 : 1;
    // The count is held against the record's size before it is multiplied, and the string's
    // offset, counted from the record's start, must keep the whole text inside.
    if (record.IsShort() || chars > record.Size() || !record.Has(offset, chars * unit))
        return;
    const std::string_view raw = record.Bytes(offset, chars * unit);
    const std::string text = unit == 2 ? Utf16ToCp932(raw) : std::string(raw);
    // The rectangle's fields are read in any case, but count only when the options ask for opaque
    // or clipped text and the no-rectangle flag is clear; otherwise the canvas gets a null
    // pointer.
    const bool boxed = (options & kNoTextRectangle) == 0 && (options & (ETO_OPAQUE | ETO_CLIPPED)) != 0;
    m_canvas.Text(x, y, options, boxed ? &box : nullptr, text);
}

void EnhMetaFilePlayer::PlayBlt(DWORD type, const MetaFileRecord& record)
{
    const LONG x = record.Long(24);
    const LONG y = record.Long(28);
    const LONG width = record.Long(32);
    const LONG height = record.Long(36);
    const DWORD rop = record.Dword(40);
    const LONG xSource = record.Long(44);
    const LONG ySource = record.Long(48);
    const DWORD headerAt = record.Dword(84);
    const DWORD headerSize = record.Dword(88);
    const DWORD bitsAt = record.Dword(92);
    const DWORD bitsSize = record.Dword(96);
    const bool stretched = type == EMR_STRETCHBLT;
    // Only the stretched record has a source size of its own, at 100 and 104; in the plain one
    // those bytes may belong to the bitmap, so the destination's size is used.
    const LONG sourceWidth = stretched ? record.Long(100) : width;
    const LONG sourceHeight = stretched ? record.Long(104) : height;
    if (record.IsShort())
        return;
    const RECT destination = SpanRect(x, y, width, height);
    // Without a source bitmap the raster operation has only the brush and the destination to work
    // with.
    if (headerSize == 0) {
        m_canvas.PatBlt(destination, rop);
        return;
    }
    MetaFileDib dib;
    if (!record.Has(headerAt, headerSize) || !record.Has(bitsAt, bitsSize)
        || !dib.Read(record.Bytes(headerAt, headerSize), record.Bytes(bitsAt, bitsSize)))
        return;
    // A blit counts its source rows from the top, so FromBottom turns the rectangle over for
    // StretchDib; PlayStretchDib passes its source rectangle on as stored.
    m_canvas.StretchDib(destination, dib.FromBottom(xSource, ySource, sourceWidth, sourceHeight), dib.Info(),
        dib.Bits(), rop);
}

void EnhMetaFilePlayer::PlayStretchDib(const MetaFileRecord& record)
{
    const RECT source = SpanRect(record.Long(32), record.Long(36), record.Long(40), record.Long(44));
    const DWORD headerAt = record.Dword(48);
    const DWORD headerSize = record.Dword(52);
    const DWORD bitsAt = record.Dword(56);
    const DWORD bitsSize = record.Dword(60);
    const DWORD usage = record.Dword(64);
    const DWORD rop = record.Dword(68);
    const RECT destination = SpanRect(record.Long(24), record.Long(28), record.Long(72), record.Long(76));
    MetaFileDib dib;
    // Only colour tables of RGB values are drawn: palette indices would need the palette, and
    // PlayObject keeps just a placeholder for those.
    if (record.IsShort() || usage != DIB_RGB_COLORS || !record.Has(headerAt, headerSize) || !record.Has(bitsAt, bitsSize)
        || !dib.Read(record.Bytes(headerAt, headerSize), record.Bytes(bitsAt, bitsSize)))
        return;
    m_canvas.StretchDib(destination, source, dib.Info(), dib.Bits(), rop);
}

} // namespace win
