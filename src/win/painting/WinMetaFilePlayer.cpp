/*
 * Reads a Windows metafile record by record and turns the records into calls on a canvas. Play
 * checks the header, sets up the mapping, then cuts out one record at a time, which PlayRecord
 * offers to one handler after another until one takes it. Handlers read parameters first and ask
 * IsShort afterwards: a read past the record's end sets that mark, so one test covers the reads
 * before it. The canvas with its drawing state and the object table outlive a record, and later
 * records depend on both.
 */
#include "win/painting/WinMetaFilePlayer_p.h"

#include "win/painting/CFont.h"
#include "win/painting/MetaFileDib_p.h"

#include <algorithm>
#include <string>
#include <vector>

namespace win {
namespace {

constexpr WORD META_EOF = 0x0000;
constexpr WORD META_SAVEDC = 0x001E;
constexpr WORD META_CREATEPALETTE = 0x00F7;
constexpr WORD META_SETBKMODE = 0x0102;
constexpr WORD META_SETMAPMODE = 0x0103;
constexpr WORD META_SETROP2 = 0x0104;
constexpr WORD META_SETPOLYFILLMODE = 0x0106;
constexpr WORD META_SETSTRETCHBLTMODE = 0x0107;
constexpr WORD META_RESTOREDC = 0x0127;
constexpr WORD META_SELECTOBJECT = 0x012D;
constexpr WORD META_SETTEXTALIGN = 0x012E;
constexpr WORD META_DIBCREATEPATTERNBRUSH = 0x0142;
constexpr WORD META_DELETEOBJECT = 0x01F0;
constexpr WORD META_CREATEPATTERNBRUSH = 0x01F9;
constexpr WORD META_SETBKCOLOR = 0x0201;
constexpr WORD META_SETTEXTCOLOR = 0x0209;
constexpr WORD META_SETWINDOWORG = 0x020B;
constexpr WORD META_SETWINDOWEXT = 0x020C;
constexpr WORD META_SETVIEWPORTORG = 0x020D;
constexpr WORD META_SETVIEWPORTEXT = 0x020E;
constexpr WORD META_OFFSETWINDOWORG = 0x020F;
constexpr WORD META_OFFSETVIEWPORTORG = 0x0211;
constexpr WORD META_LINETO = 0x0213;
constexpr WORD META_MOVETO = 0x0214;
constexpr WORD META_CREATEPENINDIRECT = 0x02FA;
constexpr WORD META_CREATEFONTINDIRECT = 0x02FB;
constexpr WORD META_CREATEBRUSHINDIRECT = 0x02FC;
constexpr WORD META_POLYGON = 0x0324;
constexpr WORD META_POLYLINE = 0x0325;
constexpr WORD META_SCALEWINDOWEXT = 0x0410;
constexpr WORD META_SCALEVIEWPORTEXT = 0x0412;
constexpr WORD META_EXCLUDECLIPRECT = 0x0415;
constexpr WORD META_INTERSECTCLIPRECT = 0x0416;
constexpr WORD META_ELLIPSE = 0x0418;
constexpr WORD META_RECTANGLE = 0x041B;
constexpr WORD META_SETPIXEL = 0x041F;
constexpr WORD META_TEXTOUT = 0x0521;
constexpr WORD META_POLYPOLYGON = 0x0538;
constexpr WORD META_ROUNDRECT = 0x061C;
constexpr WORD META_CREATEREGION = 0x06FF;
constexpr WORD META_ARC = 0x0817;
constexpr WORD META_PIE = 0x081A;
constexpr WORD META_CHORD = 0x0830;
constexpr WORD META_DIBBITBLT = 0x0940;
constexpr WORD META_EXTTEXTOUT = 0x0A32;
constexpr WORD META_DIBSTRETCHBLT = 0x0B41;
constexpr WORD META_STRETCHDIB = 0x0F43;

// A record starts with its size, 32 bits counted in 16-bit words, and the 16-bit function;
// parameters begin at byte 6.
constexpr std::size_t kRecordHead = 6;
constexpr std::size_t kFaceBytes = 32;

// The i-th 16-bit parameter after the record's size and function.
LONG Parameter(const MetaFileRecord& record, std::size_t index)
{
    return record.Short(kRecordHead + 2 * index);
}

// The four parameters from the index on, as the records give a rectangle: bottom, right, top, left.
RECT BackwardRect(const MetaFileRecord& record, std::size_t index)
{
    return RECT { Parameter(record, index + 3), Parameter(record, index + 2), Parameter(record, index + 1),
        Parameter(record, index) };
}

// Points are stored x first, unlike the other coordinates, at four bytes each. The length is
// checked before memory is reserved, so a count larger than the record holds gives an empty list,
// not a partial figure.
std::vector<POINT> ReadPoints(const MetaFileRecord& record, std::size_t at, std::size_t count)
{
    std::vector<POINT> points;
    if (!record.Has(at, count * 4))
        return points;
    points.reserve(count);
    for (std::size_t i = 0; i < count; ++i)
        points.push_back(POINT { record.Short(at + 4 * i), record.Short(at + 4 * i + 2) });
    return points;
}

// A record without its bitmap: the parameters have one reserved word more than the function number says.
bool WithoutBitmap(WORD function, const MetaFileRecord& record)
{
    // 0x0940 gives 9 + 3 = 12 words: three of head, eight of parameters and the reserved one. A
    // bitmap's header alone makes a record longer than that.
    return record.Size() / 2 == std::size_t(function >> 8) + 3;
}

// Five 16-bit values fill bytes 6 to 15, eight single bytes 16 to 23, then comes the face name.
// The caller must ask IsShort before using the result.
MetaFont ReadFont(const MetaFileRecord& record)
{
    MetaFont font;
    LOGFONT& f = font.font;
    f.lfHeight = Parameter(record, 0);
    f.lfWidth = Parameter(record, 1);
    f.lfEscapement = Parameter(record, 2);
    f.lfOrientation = Parameter(record, 3);
    f.lfWeight = Parameter(record, 4);
    f.lfItalic = record.Read<BYTE>(16);
    f.lfUnderline = record.Read<BYTE>(17);
    f.lfStrikeOut = record.Read<BYTE>(18);
    f.lfCharSet = record.Read<BYTE>(19);
    f.lfOutPrecision = record.Read<BYTE>(20);
    f.lfClipPrecision = record.Read<BYTE>(21);
    f.lfQuality = record.Read<BYTE>(22);
    f.lfPitchAndFamily = record.Read<BYTE>(23);
    // The name may be shorter than its field: a 34-byte record leaves 10 bytes for it. The size
    // test keeps the subtraction from wrapping.
    const std::size_t available = record.Size() > 24 ? std::min(record.Size() - 24, kFaceBytes) : 0;
    std::string face(record.Bytes(24, available));
    face = face.substr(0, face.find('\0'));
    SetFaceName(f, face);
    return font;
}

} // namespace

WinMetaFilePlayer::WinMetaFilePlayer(MetaFileCanvas& canvas)
    : m_canvas(canvas)
{
}

bool WinMetaFilePlayer::IsWinMetaFile(std::string_view bytes)
{
    const MetaFileRecord header(bytes);
    const WORD type = header.Word(0);
    // The header gives its own size in words, so 18 bytes appear as 9. A placeable metafile fails
    // here, since its extra header comes first.
    return bytes.size() >= kHeaderSize && (type == 1 || type == 2) && header.Word(2) == kHeaderSize / 2;
}

void WinMetaFilePlayer::Play(CDC& dc, std::string_view bytes, const MetaFileMapping::Placement& placement)
{
    if (!IsWinMetaFile(bytes))
        return;
    MetaFileCanvas canvas(dc, placement);
    MetaFileMapping& mapping = canvas.Mapping();
    // GDI heeds extents only in the scalable modes, so the mode is set first. Equal extents then
    // make one logical unit one frame unit until the metafile sets its own window: on a frame 2000
    // wide, a window extent of 1000 makes each unit two.
    mapping.SetMapMode(MM_ANISOTROPIC);
    mapping.SetWindowExt(placement.frameWidth, placement.frameHeight);
    mapping.SetViewportOrg(placement.frameLeft, placement.frameTop);
    mapping.SetViewportExt(placement.frameWidth, placement.frameHeight);
    WinMetaFilePlayer player(canvas);
    std::size_t at = kHeaderSize;
    while (at + kRecordHead <= bytes.size()) {
        const MetaFileRecord head(bytes.substr(at, kRecordHead));
        const std::size_t size = std::size_t(head.Dword(0)) * 2;
        const WORD function = head.Word(4);
        // A zero size would loop for ever, and one under 6 bytes would end inside the head. Such a
        // size, or one past the end, stops the playing; what is already drawn stays. The loop
        // condition keeps the subtraction from wrapping.
        if (size < kRecordHead || size > bytes.size() - at || function == META_EOF)
            return;
        player.PlayRecord(function, MetaFileRecord(bytes.substr(at, size)));
        at += size;
    }
}

void WinMetaFilePlayer::PlayRecord(WORD function, MetaFileRecord record)
{
    // A handler returns true when the function is its own, even if the record was too short to
    // draw. PlayState returns false for short records in its later groups, but no later handler
    // knows those functions, so they are dropped.
    if (PlayLine(function, record) || PlayShape(function, record) || PlayState(function, record)
        || PlayObject(function, record))
        return;
    PlayPicture(function, record);
}

bool WinMetaFilePlayer::PlayLine(WORD function, MetaFileRecord record)
{
    switch (function) {
    case META_MOVETO:
    case META_LINETO: {
        const LONG y = Parameter(record, 0);
        const LONG x = Parameter(record, 1);
        if (record.IsShort())
            return true;
        if (function == META_MOVETO)
            m_canvas.MoveTo(x, y);
        else
            m_canvas.LineTo(x, y);
        return true;
    }
    case META_POLYLINE:
    case META_POLYGON: {
        // The count is at byte 6 and the points follow from byte 8. A record too short for its
        // count passes an empty list to the canvas.
        const std::vector<POINT> points = ReadPoints(record, 8, record.Word(6));
        if (function == META_POLYLINE)
            m_canvas.Polyline(points);
        else
            m_canvas.Polygon(points);
        return true;
    }
    case META_POLYPOLYGON: {
        const std::size_t figures = record.Word(6);
        std::vector<int> counts;
        std::size_t total = 0;
        // The figures' point counts come first, then all the points in one run: figures of 3 and 4
        // points have their counts at bytes 8 and 10 and seven points from byte 12.
        for (std::size_t i = 0; i < figures; ++i) {
            counts.push_back(record.Word(8 + 2 * i));
            total += std::size_t(counts.back());
        }
        const std::vector<POINT> points = ReadPoints(record, 8 + 2 * figures, total);
        if (!record.IsShort())
            m_canvas.PolyPolygon(points, counts);
        return true;
    }
    default:
        return false;
    }
}

bool WinMetaFilePlayer::PlayShape(WORD function, MetaFileRecord record)
{
    switch (function) {
    case META_RECTANGLE:
    case META_ELLIPSE: {
        const RECT box = BackwardRect(record, 0);
        if (record.IsShort())
            return true;
        if (function == META_RECTANGLE)
            m_canvas.Rectangle(box.left, box.top, box.right, box.bottom);
        else
            m_canvas.Ellipse(box.left, box.top, box.right, box.bottom);
        return true;
    }
    case META_ROUNDRECT: {
        const LONG height = Parameter(record, 0);
        const LONG width = Parameter(record, 1);
        const RECT box = BackwardRect(record, 2);
        if (!record.IsShort())
            m_canvas.RoundRect(box.left, box.top, box.right, box.bottom, width, height);
        return true;
    }
    case META_ARC:
    case META_PIE:
    case META_CHORD: {
        // The end point comes before the start, each with y before x; the box begins at parameter
        // 4.
        const POINT end { Parameter(record, 1), Parameter(record, 0) };
        const POINT start { Parameter(record, 3), Parameter(record, 2) };
        const RECT box = BackwardRect(record, 4);
        if (record.IsShort())
            return true;
        const auto kind = function == META_ARC ? MetaFileCanvas::ArcKind::Arc
            : function == META_PIE             ? MetaFileCanvas::ArcKind::Pie
                                               : MetaFileCanvas::ArcKind::Chord;
        m_canvas.ArcShape(kind, box, start, end);
        return true;
    }
    case META_SETPIXEL: {
        const COLORREF color = record.Dword(6);
        const LONG y = Parameter(record, 2);
        const LONG x = Parameter(record, 3);
        if (!record.IsShort())
            m_canvas.SetPixel(x, y, color);
        return true;
    }
    default:
        return false;
    }
}

bool WinMetaFilePlayer::PlayState(WORD function, MetaFileRecord record)
{
    MetaFileMapping& mapping = m_canvas.Mapping();
    // For a save record, which is only a 6-byte head, these reads already mark this copy short.
    // The first switch must act before IsShort is asked, or saves would be lost.
    const LONG first = Parameter(record, 0);
    const WORD word = record.Word(6);
    switch (function) {
    case META_SETMAPMODE:
        mapping.SetMapMode(first);
        return true;
    case META_SETBKMODE:
        m_canvas.SetBkMode(first);
        return true;
    case META_SETROP2:
        m_canvas.SetROP2(first);
        return true;
    case META_SETPOLYFILLMODE:
        m_canvas.SetPolyFillMode(first);
        return true;
    case META_SETSTRETCHBLTMODE:
        m_canvas.SetStretchBltMode(first);
        return true;
    case META_SETTEXTALIGN:
        m_canvas.SetTextAlign(word);
        return true;
    case META_SETBKCOLOR:
        m_canvas.SetBkColor(record.Dword(6));
        return true;
    case META_SETTEXTCOLOR:
        m_canvas.SetTextColor(record.Dword(6));
        return true;
    case META_SAVEDC:
        m_canvas.Save();
        return true;
    case META_RESTOREDC:
        m_canvas.Restore(first);
        return true;
    default:
        break;
    }
    // From here on a function needs two parameters. An 8-byte object selection also comes this way
    // and marks this copy short, but PlayObject gets a fresh copy and still plays it.
    const LONG second = Parameter(record, 1);
    if (record.IsShort())
        return false;
    switch (function) {
    case META_SETWINDOWORG:
        mapping.SetWindowOrg(second, first);
        return true;
    case META_SETWINDOWEXT:
        mapping.SetWindowExt(second, first);
        return true;
    case META_SETVIEWPORTORG:
        mapping.SetViewportOrg(second, first);
        return true;
    case META_SETVIEWPORTEXT:
        mapping.SetViewportExt(second, first);
        return true;
    case META_OFFSETWINDOWORG:
        mapping.OffsetWindowOrg(second, first);
        return true;
    case META_OFFSETVIEWPORTORG:
        mapping.OffsetViewportOrg(second, first);
        return true;
    default:
        break;
    }
    const RECT four = BackwardRect(record, 0);
    if (record.IsShort())
        return false;
    switch (function) {
    // Through BackwardRect, left and top hold the x numerator and denominator, right and bottom
    // those of y: parameters 2, 1, 4, 3 scale x by 3/4 and y by 1/2.
    case META_SCALEWINDOWEXT:
        // Parameters: y denominator, y numerator, x denominator, x numerator.
        mapping.ScaleWindowExt(four.left, four.top, four.right, four.bottom);
        return true;
    case META_SCALEVIEWPORTEXT:
        mapping.ScaleViewportExt(four.left, four.top, four.right, four.bottom);
        return true;
    case META_INTERSECTCLIPRECT:
    case META_EXCLUDECLIPRECT:
        m_canvas.Clip(function == META_INTERSECTCLIPRECT ? MetaFileCanvas::ClipOperation::Intersect
                                                         : MetaFileCanvas::ClipOperation::Exclude,
            four.left, four.top, four.right, four.bottom);
        return true;
    default:
        return false;
    }
}

// Create records carry no index: later records name an object by its slot in the table. So each
// create record adds an entry, a placeholder if it is short or of a kind not drawn. Were a palette
// between a pen and a brush skipped, the brush's slot would no longer be the 2 that later records
// name.
bool WinMetaFilePlayer::PlayObject(WORD function, MetaFileRecord record)
{
    switch (function) {
    case META_SELECTOBJECT:
        if (const MetaObject* object = m_objects.Get(record.Word(6)))
            m_canvas.Select(*object);
        return true;
    case META_DELETEOBJECT:
        m_objects.Delete(record.Word(6));
        return true;
    case META_CREATEPENINDIRECT: {
        // The width is stored as a point, of which only x, at byte 8, is used; y fills bytes 10
        // and 11, so the colour starts at 12.
        const MetaPen pen { record.Word(6), double(Parameter(record, 1)), record.Dword(12) };
        m_objects.Add(record.IsShort() ? MetaObject(MetaPlaceholder {}) : MetaObject(pen));
        return true;
    }
    case META_CREATEBRUSHINDIRECT: {
        const MetaBrush brush { record.Word(6), record.Dword(8), record.Word(12) };
        m_objects.Add(record.IsShort() ? MetaObject(MetaPlaceholder {}) : MetaObject(brush));
        return true;
    }
    case META_CREATEFONTINDIRECT: {
        const MetaFont font = ReadFont(record);
        m_objects.Add(record.IsShort() ? MetaObject(MetaPlaceholder {}) : MetaObject(font));
        return true;
    }
    case META_CREATEPALETTE:
    case META_CREATEPATTERNBRUSH:
    case META_DIBCREATEPATTERNBRUSH:
    case META_CREATEREGION:
        m_objects.Add(MetaPlaceholder {});
        return true;
    default:
        return false;
    }
}

void WinMetaFilePlayer::PlayPicture(WORD function, MetaFileRecord record)
{
    switch (function) {
    case META_TEXTOUT:
    case META_EXTTEXTOUT:
        return PlayText(function, record);
    case META_DIBBITBLT:
    case META_DIBSTRETCHBLT:
    case META_STRETCHDIB:
        return PlayDib(function, record);
    default:
        return;
    }
}

void WinMetaFilePlayer::PlayText(WORD function, const MetaFileRecord& record)
{
    if (function == META_TEXTOUT) {
        const std::size_t length = record.Word(6);
        // Text is padded to a whole word before y and x: 5 bytes of text take 6, which puts y at
        // byte 14 and x at 16.
        const std::size_t padded = (length + 1) & ~std::size_t(1);
        const std::string text(record.Bytes(8, length));
        const LONG y = record.Short(8 + padded);
        const LONG x = record.Short(10 + padded);
        if (!record.IsShort())
            m_canvas.Text(x, y, 0, nullptr, text);
        return;
    }
    const LONG y = Parameter(record, 0);
    const LONG x = Parameter(record, 1);
    const std::size_t length = record.Word(10);
    const UINT options = record.Word(12);
    // The record has a rectangle only for opaque or clipped text, in bytes 14 to 21; the text then
    // starts at 22, otherwise at 14.
    const bool boxed = (options & (ETO_OPAQUE | ETO_CLIPPED)) != 0;
    const RECT box { record.Short(14), record.Short(16), record.Short(18), record.Short(20) };
    const std::string text(record.Bytes(boxed ? 22 : 14, length));
    if (!record.IsShort())
        m_canvas.Text(x, y, options, boxed ? &box : nullptr, text);
}

void WinMetaFilePlayer::PlayDib(WORD function, const MetaFileRecord& record)
{
    const DWORD rop = record.Dword(6);
    // The parameters after the raster operation, as the call gives them: last first.
    std::vector<LONG> p;
    // Parameters 0 and 1 are the raster operation, so p[i] is parameter i + 2. The loop covers the
    // longest layout and can run past the end of a shorter record, so the length is tested per
    // layout below, not through IsShort.
    for (std::size_t i = 2; i < 12; ++i)
        p.push_back(Parameter(record, i));
    // The reserved word sits between source and destination and moves the destination up by one:
    // the height is p[3] here but p[2] with a bitmap.
    if (function == META_DIBBITBLT && WithoutBitmap(function, record))
        return m_canvas.PatBlt(SpanRect(p[6], p[5], p[4], p[3]), rop);
    if (function == META_DIBSTRETCHBLT && WithoutBitmap(function, record))
        return m_canvas.PatBlt(SpanRect(p[8], p[7], p[6], p[5]), rop);
    MetaFileDib dib;
    // The bitmap follows the head and 8, 10 or 11 parameter words: 6 + 16 = 22, 6 + 20 = 26, 6 +
    // 22 = 28. Has is asked first so that the size subtraction cannot wrap.
    const std::size_t at = function == META_DIBBITBLT ? 22 : function == META_DIBSTRETCHBLT ? 26 : 28;
    if (!record.Has(at, 0) || !dib.ReadPacked(record.Bytes(at, record.Size() - at)))
        return;
    // The first kind has one height and width for both rectangles, so it does not scale. The last
    // already counts source rows from the bottom and needs no FromBottom; it is passed over when
    // its colours are not RGB values.
    if (function == META_DIBBITBLT) {
        // Source y, x; height, width; destination y, x.
        m_canvas.StretchDib(SpanRect(p[5], p[4], p[3], p[2]), dib.FromBottom(p[1], p[0], p[3], p[2]), dib.Info(),
            dib.Bits(), rop);
    } else if (function == META_DIBSTRETCHBLT) {
        // Source height, width, y, x; destination height, width, y, x.
        m_canvas.StretchDib(SpanRect(p[7], p[6], p[5], p[4]), dib.FromBottom(p[3], p[2], p[1], p[0]), dib.Info(),
            dib.Bits(), rop);
    } else if (record.Word(10) == DIB_RGB_COLORS) {
        // Colour use; source height, width, y, x (from the bottom row); destination height, width, y, x.
        m_canvas.StretchDib(SpanRect(p[8], p[7], p[6], p[5]), SpanRect(p[4], p[3], p[2], p[1]), dib.Info(),
            dib.Bits(), rop);
    }
}

} // namespace win
