#include "objects/shapes/CAnimationObject.h"

#include "objects/shapes/LoadMetafile.h"
#include "objects/shapes/PicturePaths.h"
#include "objects/shapes/ShapeAccess.h"
#include "ui/controls/CZmMemDC.h"
#include "ui/controls/Dib.h"
#include "ui/controls/LoadJpegToDib.h"
#include "ui/frame/CFrameHost.h"
#include "ui/frame/PrintScaling.h"
#include "win/frame/CView.h"
#include "win/kernel/CWaitCursor.h"
#include "win/painting/CClientDC.h"
#include "win/painting/CDC.h"
#include "win/painting/CPalette.h"

namespace {

constexpr LONG kInvalidMargin = 2;

short KindOf(const std::string& path)
{
    struct Extension {
        const char* text;
        short kind;
    };
    for (const Extension& known : { Extension { ".bmp", CAnimationObject::kBmp },
             Extension { ".wmf", CAnimationObject::kWmf }, Extension { ".emf", CAnimationObject::kEmf },
             Extension { ".jpg", CAnimationObject::kJpg } }) {
        if (HasPictureExtension(path, known.text))
            return known.kind;
    }
    return CAnimationObject::kNoPicture;
}

bool IsMetafileKind(short kind)
{
    return kind == CAnimationObject::kWmf || kind == CAnimationObject::kEmf;
}

} // namespace

void CAnimationObject::Prepare(const RECT* rect, win::CDC* dc)
{
    CDisplayObjectInfo::Prepare(rect, dc);
    if (ResizeMode == kPictureSize && m_pictureWidth > 0 && m_pictureHeight > 0) {
        DrawRect.right = DrawRect.left + m_pictureWidth;
        DrawRect.bottom = DrawRect.top + m_pictureHeight;
    }
    for (std::size_t picture = 0; picture < kPictureCount; ++picture) {
        m_kinds[picture] = kNoPicture;
        if (!FileNames[picture].empty())
            LoadPicture(picture, GetPictureFullPath(FileNames[picture]), dc);
    }
    PrepareSurface(dc);
    m_background = dc != nullptr ? shape_access::BackgroundColor(*dc) : shape_access::BackgroundColor(win::CDC());
    m_frame = 0;
    m_ticksPerFrame = Speed + 1;
    m_tickCount = 0;
    HitRegion.DeleteObject();
    HitRegion.CreateRectRgn(DrawRect.left, DrawRect.top, DrawRect.right + 1, DrawRect.bottom + 1);
}

// Only a path that changed is decoded again.
void CAnimationObject::LoadPicture(std::size_t picture, const std::string& path, win::CDC* dc)
{
    const short kind = KindOf(path);
    m_kinds[picture] = kind;
    const bool changed = path != m_loadedPaths[picture];
    if (changed && IsMetafileKind(kind)) {
        ReleasePicture(picture);
        m_metafiles[picture] = LoadMetafile(path);
        if (picture == 0) {
            m_pictureWidth = DrawRect.right - DrawRect.left;
            m_pictureHeight = DrawRect.bottom - DrawRect.top;
        }
    } else if (changed && (kind == kBmp || kind == kJpg)) {
        ReleasePicture(picture);
        LoadRaster(picture, path);
    }
    if (picture == 0 && ResizeMode == kPictureSize)
        SizeToFirstPicture(dc);
    m_loadedPaths[picture] = path;
    if (m_metafiles[picture] == nullptr && m_dibs[picture].IsNull()) {
        m_kinds[picture] = kNoPicture;
        m_loadedPaths[picture].clear();
    }
}

void CAnimationObject::LoadRaster(std::size_t picture, const std::string& path)
{
    const win::CWaitCursor wait;
    m_dibs[picture] = m_kinds[picture] == kBmp ? LoadDibFromFile(path) : LoadJpegToDib(path);
    if (picture != 0 || m_dibs[0].IsNull())
        return;
    m_pictureWidth = static_cast<int>(DibWidth(m_dibs[0].Data()));
    m_pictureHeight = static_cast<int>(DibHeight(m_dibs[0].Data()));
    RebuildPalette();
    if (m_palette)
        RealizePalette(FALSE);
}

// A first picture that reads a negative size counts as unreadable.
void CAnimationObject::RebuildPalette()
{
    m_palette.reset();
    if (m_pictureWidth < 0 || m_pictureHeight < 0) {
        FreeDib(m_dibs[0]);
        m_pictureWidth = m_pictureHeight = 0;
        return;
    }
    auto palette = std::make_unique<win::CPalette>();
    if (CreateDibPalette(m_dibs[0], palette.get()))
        m_palette = std::move(palette);
}

void CAnimationObject::RealizePalette(BOOL background) const
{
    CFrameHost* host = GetFrameHost();
    win::CWnd* main = host != nullptr ? host->GetMainWindow() : nullptr;
    if (main == nullptr || main->GetSafeHwnd() == nullptr)
        return;
    win::CClientDC dc(main);
    win::CPalette* before = dc.SelectPalette(m_palette.get(), background);
    dc.RealizePalette();
    dc.SelectPalette(before, FALSE);
}

void CAnimationObject::SizeToFirstPicture(win::CDC* dc)
{
    InvalidateGrown();
    if (m_pictureWidth <= 0 || m_pictureHeight <= 0)
        return;
    const bool printing = dc != nullptr && shape_access::IsPrintingDc(*dc);
    DrawRect.right = DrawRect.left + (printing ? ScaleToPrint(m_pictureWidth, 0) : m_pictureWidth);
    DrawRect.bottom = DrawRect.top + (printing ? ScaleToPrint(m_pictureHeight, 0) : m_pictureHeight);
    InvalidateGrown();
}

void CAnimationObject::InvalidateGrown() const
{
    if (OwnerView == nullptr || OwnerView->GetSafeHwnd() == nullptr)
        return;
    const POINT scroll = shape_access::ScrollPosition(*this);
    const RECT grown { DrawRect.left - kInvalidMargin - scroll.x, DrawRect.top - kInvalidMargin - scroll.y,
        DrawRect.right + kInvalidMargin - scroll.x, DrawRect.bottom + kInvalidMargin - scroll.y };
    OwnerView->InvalidateRect(&grown, TRUE);
}

void CAnimationObject::ReleasePicture(std::size_t picture)
{
    FreeDib(m_dibs[picture]);
    if (m_metafiles[picture] != nullptr)
        win::DeleteEnhMetaFile(m_metafiles[picture]);
    m_metafiles[picture] = nullptr;
    if (picture == 0)
        m_palette.reset();
}

void CAnimationObject::ReleasePictures()
{
    for (std::size_t picture = 0; picture < kPictureCount; ++picture) {
        ReleasePicture(picture);
        m_kinds[picture] = kNoPicture;
        m_loadedPaths[picture].clear();
    }
}

// A screen gets a picture of the rectangle (right and bottom edge included); a printer is drawn on directly.
void CAnimationObject::PrepareSurface(win::CDC* dc)
{
    m_offscreen.reset();
    win::CDC screen;
    std::unique_ptr<win::CDC> viewDc;
    win::CDC* target = dc;
    if (target == nullptr && OwnerView != nullptr) {
        viewDc = std::make_unique<win::CDC>(OwnerView->GetPaintImage());
        target = viewDc.get();
    }
    if (target == nullptr)
        target = &screen;
    if (shape_access::IsPrintingDc(*target))
        return;
    auto surface = std::make_unique<CZmMemDC>();
    surface->SetLimit(ShownPageExtent());
    if (surface->Begin(target, RECT { DrawRect.left, DrawRect.top, DrawRect.right + 1, DrawRect.bottom + 1 }))
        m_offscreen = std::move(surface);
}
