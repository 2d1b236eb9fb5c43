/*
 * Turns the picture file into what painting and hit testing need: an off-screen picture, a region
 * in device units and the pixel runs of each recolouring row. Prepare fixes the order. The
 * rectangle is settled first, then the picture is rendered, then the region and the runs are read
 * from its untouched pixels, and only then are the conditions evaluated, since that may repaint
 * those pixels. Any step that fails leaves a usable fallback, a missing picture or a plain
 * rectangular region.
 */
#include "objects/shapes/CBitMapObject.h"

#include "core/DrawUtility.h"
#include "core/RectGeometry.h"
#include "objects/shapes/LoadMetafile.h"
#include "objects/shapes/PicturePaths.h"
#include "objects/shapes/PictureObjectAccess.h"
#include "win/io/FileSystem.h"
#include "win/painting/CBitmap.h"
#include "win/painting/CDC.h"
#include "win/painting/CImage.h"
#include "win/painting/RegionData.h"

#include <cstring>
#include <new>
#include <vector>

namespace {

constexpr int kPictureBits = 32;

// DrawRect includes its right and bottom edges, while platform rectangles exclude them: 10 to 19
// becomes 10 to 20, a width of 10.
RECT Widened(const RECT& draw)
{
    return RECT { draw.left, draw.top, draw.right + 1, draw.bottom + 1 };
}

// The region-data block of the rectangles: the 32-byte header, then the rectangles.
std::vector<char> RegionBlock(const std::vector<RECT>& rects, LONG width, LONG height)
{
    RGNDATAHEADER header;
    header.nCount = static_cast<DWORD>(rects.size());
    header.rcBound = RECT { 0, 0, width, height };
    // Three rectangles of 16 bytes after the 32-byte header make a block of 80 bytes.
    std::vector<char> block(sizeof header + rects.size() * sizeof(RECT));
    std::memcpy(block.data(), static_cast<const void*>(&header), sizeof header);
    if (!rects.empty())
        std::memcpy(block.data() + sizeof header, rects.data(), rects.size() * sizeof(RECT));
    return block;
}

} // namespace

void CBitMapObject::Prepare(const RECT* rect, win::CDC* dc)
{
    CDisplayObjectInfo::Prepare(rect, dc);
    // Page coordinates stay page coordinates on the screen: the view's scroll is applied when drawing.
    win::CDC own;
    win::CDC& target = dc != nullptr ? *dc : own;
    // The startup page has no conditions; the rows are dropped before anything below is sized by
    // them.
    if (picture_access::IsStartupPage())
        LevelInfos.clear();
    RebindRows();

    const std::string path = GetPictureFullPath(FileName);
    const bool metafile = IsMetafileName(path);
    win::CImage raster;
    // For a metafile, an empty name or a missing file the raster stays null, and the test before
    // Render relies on that.
    if (!FileName.empty() && !metafile && win::FileExists(path))
        raster.Load(path);

    if (ResizeMode == kKeepAspect)
        itemState |= kAspectTracking;
    else
        itemState &= ~kAspectTracking;
    // The far edges are inclusive: a picture 100 wide at left 10 gets right 109, and Widened makes
    // that 110. A raster that reports no size leaves the rectangle as it is.
    if (ResizeMode == kPictureSize && raster.GetWidth() != 0 && raster.GetHeight() != 0) {
        DrawRect.right = DrawRect.left + raster.GetWidth() - 1;
        DrawRect.bottom = DrawRect.top + raster.GetHeight() - 1;
        DrawRect = RectGeometry::Normalised(DrawRect);
    }
    m_pictureRect = Widened(DrawRect);

    // Released first, so that a failed or skipped rendering leaves no picture of the former file
    // behind.
    ReleasePicture();
    if (!raster.IsNull() || (metafile && win::FileExists(path)))
        Render(target, path, raster, metafile);
    BuildRegion(target);

    m_hidden = m_wasHidden = m_recolourPending = FALSE;
    // A fresh picture carries no recolouring, so each row starts from its default state. One entry
    // per row is what EvaluateLevels demands.
    m_rowRuns.assign(LevelInfos.size(), BitmapLevelRuns());
    CollectRecolourRuns();
    EvaluateLevels();
}

void CBitMapObject::Render(win::CDC& dc, const std::string& path, const win::CImage& raster, bool metafile)
{
    const int width = m_pictureRect.right - m_pictureRect.left;
    const int height = m_pictureRect.bottom - m_pictureRect.top;
    auto offscreen = std::make_unique<win::CDC>();
    auto picture = std::make_unique<win::CBitmap>();
    // An empty rectangle or a failed creation returns before the members are set, so both stay
    // null together.
    if (width <= 0 || height <= 0 || !offscreen->CreateCompatibleDC(&dc)
        || !picture->CreateDIBSection(width, height, kPictureBits))
        return;
    win::CBitmap* before = offscreen->SelectObject(picture.get());
    // With the origin at the picture's corner, page coordinates can be used for drawing:
    // m_pictureRect lands on pixel (0, 0).
    offscreen->SetWindowOrg(m_pictureRect.left, m_pictureRect.top);
    const COLORREF back = offscreen->GetBkColor();
    // Pixels the picture does not cover keep this fill. With a transparent colour they take that
    // colour, and so are cut out of the region as well.
    offscreen->FillSolidRect(&m_pictureRect, TransEnable ? TransColor : picture_access::PageBackColor());
    offscreen->SetBkColor(back);
    if (metafile) {
        HENHMETAFILE handle = LoadMetafile(path);
        win::PlayEnhMetaFile(offscreen.get(), handle, &m_pictureRect);
        win::DeleteEnhMetaFile(handle);
    } else {
        // HALFTONE stretching can disturb the brush origin, so it is saved before and set again
        // after the mode is restored.
        const POINT brushOrigin = offscreen->GetBrushOrg();
        const int stretchMode = offscreen->SetStretchBltMode(win::HALFTONE);
        raster.StretchBlt(offscreen.get(), m_pictureRect);
        offscreen->SetStretchBltMode(stretchMode);
        offscreen->SetBrushOrg(brushOrigin.x, brushOrigin.y);
    }
    // A bitmap can be selected into only one context at a time and cannot be deleted while
    // selected, so it is taken out before both are handed to the members.
    offscreen->SelectObject(before);
    m_offscreen = std::move(offscreen);
    m_picture = std::move(picture);
}

void CBitMapObject::BuildRegion(win::CDC& dc)
{
    const RECT device = ToDeviceRect(&dc, m_pictureRect, TRUE);
    HitRegion.DeleteObject();
    // The full rectangle is set first and remains the region when there is no transparent colour,
    // no picture, or no opaque region could be made.
    HitRegion.CreateRectRgn(device.left, device.top, device.right, device.bottom);
    if (!TransEnable || !m_picture)
        return;
    win::CRgn opaque;
    if (!CreateOpaqueRegion(&dc, *m_picture, TransColor, opaque))
        return;
    HitRegion.CopyRgn(&opaque);
    // The opaque region is measured from (0, 0) and has to be moved to the picture's place.
    HitRegion.OffsetRgn(device.left, device.top);
}

// Runs are picture pixels; each is converted as a size from the picture's corner, whatever the context's origins.
BOOL CBitMapObject::CreateOpaqueRegion(win::CDC* dc, const win::CBitmap& picture, COLORREF colour, win::CRgn& region)
{
    std::vector<RECT> runs;
    CollectOpaqueRects(picture, colour, runs, TRUE, FALSE);
    const RECT whole = ToDeviceRect(dc, RECT { 0, 0, picture.GetWidth(), picture.GetHeight() }, FALSE);
    const LONG width = whole.right - whole.left;
    const LONG height = whole.bottom - whole.top;
    // When no pixel differs from the colour, the whole rectangle becomes the region, so the object
    // can still be clicked.
    if (runs.empty()) {
        region.DeleteObject();
        return region.CreateRectRgn(0, 0, width, height);
    }
    const bool oneToOne = width == picture.GetWidth() && height == picture.GetHeight();
    if (!oneToOne) {
        for (RECT& run : runs) {
            // The context's origin is contained in both results and cancels out. With a scale of 2
            // and an origin of 50, a picture 100 wide maps to 50 to 250; a run from 10 to 20 maps
            // to 70 to 90 and becomes 20 to 40.
            const RECT converted = ToDeviceRect(dc, run, FALSE);
            run = RECT { converted.left - whole.left, converted.top - whole.top, converted.right - whole.left,
                converted.bottom - whole.top };
        }
    }
    std::vector<char> block;
    try {
        block = RegionBlock(runs, width, height);
    } catch (const std::bad_alloc&) {
        // The passed region has not been touched yet, so the caller can keep what it had.
        return FALSE;
    }
    region.DeleteObject();
    return region.CreateFromData(block.size(), reinterpret_cast<const RGNDATA*>(block.data()));
}

// Logical units become device units first; in a print preview those are the printer's and still
// have to be turned into screen units. Without a context the rectangle is returned unchanged.
RECT CBitMapObject::ToDeviceRect(win::CDC* dc, const RECT& rect, BOOL origin) const
{
    if (dc == nullptr)
        return rect;
    RECT device = rect;
    dc->LPtoDP(&device);
    return PreviewToScreenRect(dc, device, origin);
}

RECT CBitMapObject::PreviewToScreenRect(win::CDC* dc, const RECT& rect, BOOL origin) const
{
    if (dc == nullptr || !dc->IsPreview())
        return rect;
    POINT corners[2] = { { rect.left, rect.top }, { rect.right, rect.bottom } };
    dc->PrinterToScreen(corners, 2);
    // Positions need the viewport origin, sizes do not: BuildRegion passes TRUE,
    // CreateOpaqueRegion FALSE.
    if (origin) {
        const POINT viewport = dc->GetViewportOrg();
        for (POINT& corner : corners) {
            corner.x += viewport.x;
            corner.y += viewport.y;
        }
    }
    return RECT { corners[0].x, corners[0].y, corners[1].x, corners[1].y };
}

// Must follow the sizing of m_rowRuns and precede any recolouring. The last argument asks for the
// pixels that have the colour, where CreateOpaqueRegion asks for those that differ. Hiding rows
// keep empty runs.
void CBitMapObject::CollectRecolourRuns()
{
    if (!DispFlag || !m_picture)
        return;
    for (std::size_t row = 0; row < LevelInfos.size(); ++row)
        if (LevelInfos[row].Mode == BitmapLevelInfo::kRecolour)
            CollectOpaqueRects(*m_picture, LevelInfos[row].M1Map.from, m_rowRuns[row].runs, TRUE, TRUE);
}
