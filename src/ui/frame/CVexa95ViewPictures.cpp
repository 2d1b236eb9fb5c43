/*
 * Brings pictures into the layout from the clipboard or a drop, and copies a marked screen area
 * out to the clipboard. A pasted or dropped metafile or DIB is measured, written under an unused
 * name in the Clip folder, and passed through PlaceAndInsertPicture to InsertBitmapObject, which
 * creates the display object that refers to the file. Insertion happens in layout-change mode
 * alone. The insert functions check that mode themselves, so callers learn whether a format was
 * found, not whether a picture was placed.
 */
#include "core/CWait.h"
#include "core/OperationLog.h"
#include "core/PathUtility.h"
#include "app/CEnvironmentSettings.h"
#include "ui/controls/Dib.h"
#include "ui/frame/CDisplayObjectInfo.h"
#include "ui/frame/CFrameHost.h"
#include "ui/frame/CGraphLayout.h"
#include "ui/frame/CPictureFileUser.h"
#include "ui/frame/CVexa95View.h"
#include "win/io/FileSystem.h"
#include "win/kernel/TickCount.h"
#include "win/painting/CBitmap.h"
#include "win/painting/CClientDC.h"
#include "win/painting/EnhMetaFile.h"
#include "win/painting/GdiTypes.h"
#include "win/system/Clipboard.h"
#include "win/text/Cp932.h"
#include "win/kernel/MouseMessages.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

constexpr char kPictureTypeName[] = "ビットマップ";
constexpr char kMetaFileName[] = "$Meta%u.emf";
constexpr char kBitmapFileName[] = "$Bmp%u.bmp";
constexpr RECT kDefaultPictureRect { 10, 10, 200, 200 };
constexpr int kRepaintMargin = 6;
constexpr DWORD kCopyWaitMs = 100;

// Hands the drop target's calls to the view.
class ViewDropTarget : public win::COleDropTarget {
public:
    explicit ViewDropTarget(CVexa95View& view)
        : m_view(view)
    {
    }
    DROPEFFECT OnDragEnter(win::CWnd*, win::COleDataObject* data, DWORD keyState, POINT point) override
    {
        return m_view.OnDragEnter(data, keyState, point);
    }
    DROPEFFECT OnDragOver(win::CWnd*, win::COleDataObject* data, DWORD keyState, POINT point) override
    {
        return m_view.OnDragOver(data, keyState, point);
    }
    void OnDragLeave(win::CWnd*) override { m_view.OnDragLeave(); }
    BOOL OnDrop(win::CWnd*, win::COleDataObject* data, DROPEFFECT effect, POINT point) override
    {
        return m_view.OnDrop(data, effect, point);
    }

private:
    // The view holds this target in m_dropTarget, and the reference must not be used after the
    // view is gone.
    CVexa95View& m_view;
};

// A picture's side in pixels, kept where a page coordinate plus it still fits.
LONG PictureLength(double pixels)
{
    // The limit is 16777216, far below the LONG maximum of 2147483647, so adding a length to an
    // ordinary page coordinate cannot overflow. A negative length becomes 0.
    constexpr double kLongest = 1 << 24;
    return static_cast<LONG>(std::clamp(pixels, 0.0, kLongest));
}

std::string WithoutTrailingSeparator(std::string folder)
{
    // A lone "/" is kept, since without it the root folder would turn into an empty path. "data//"
    // becomes "data".
    while (folder.size() > 1 && folder.back() == '/')
        folder.pop_back();
    return folder;
}

std::string BlockBytes(const win::GlobalMemory& block)
{
    return block ? std::string(reinterpret_cast<const char*>(block.Data()), block.Size()) : std::string();
}

win::GlobalMemory BlockOf(const std::string& bytes)
{
    // A failed allocation comes back as an empty block, which callers must expect.
    win::GlobalMemory block = win::GlobalMemory::Allocate(bytes.size());
    if (block && !bytes.empty())
        std::memcpy(block.Data(), bytes.data(), bytes.size());
    return block;
}

// The size a DIB's header gives; none for a block too short for its header.
bool DibSize(const win::GlobalMemory& dib, SIZE& size)
{
    DWORD headerSize = 0;
    if (!dib || dib.Size() < sizeof headerSize)
        return false;
    // The first four bytes give the header's own size and so tell which header follows. They are
    // checked for and copied before the rest, because the 12-byte core header is shorter than the
    // 40-byte info header that is otherwise required.
    std::memcpy(&headerSize, dib.Data(), sizeof headerSize);
    const std::size_t needed = headerSize == sizeof(BITMAPCOREHEADER) ? sizeof(BITMAPCOREHEADER) : sizeof(BITMAPINFOHEADER);
    if (dib.Size() < needed)
        return false;
    // A top-down DIB stores a negative height. The stored 0xFFFFFF9C is read as -100 and gives
    // 100. Going to double before taking the absolute value keeps the lowest LONG from
    // overflowing.
    size = SIZE { PictureLength(std::abs(double(static_cast<LONG>(DibWidth(dib.Data()))))),
        PictureLength(std::abs(double(static_cast<LONG>(DibHeight(dib.Data()))))) };
    return true;
}

std::string DataFolder()
{
    CFrameHost* app = GetFrameHost();
    return app != nullptr ? WithoutTrailingSeparator(app->Settings().DataPath) : std::string();
}

bool IsLayoutEditing()
{
    CFrameHost* app = GetFrameHost();
    return app != nullptr && app->IsLayoutChangeMode();
}

} // namespace

// Calling it again after success changes nothing. After a failed registration the target is
// dropped, so a later call tries again.
void CVexa95View::RegisterDropTarget()
{
    if (m_dropTarget != nullptr)
        return;
    m_dropTarget = std::make_unique<ViewDropTarget>(*this);
    if (!m_dropTarget->Register(this)) {
        WriteLog("ページビューはドロップを受け付けられません\n");
        m_dropTarget.reset();
    }
}

// An empty result means that no data folder is known; EnsureClipFolder treats that as a failure
// instead of creating "/Clip" at the root.
std::string CVexa95View::GetClipFolder() const
{
    const std::string data = DataFolder();
    return data.empty() ? std::string() : data + "/Clip";
}

BOOL CVexa95View::EnsureClipFolder() const
{
    const std::string folder = GetClipFolder();
    if (!folder.empty() && (win::FolderExists(folder) || CreateFolderPath(folder)))
        return TRUE;
    WriteLog("貼り付けた図のフォルダ \"%s\" を作成できません\n", folder.c_str());
    return FALSE;
}

// Draws numbers until the name is free in the Clip folder, and returns an empty path if that
// folder cannot be made. The format must take exactly one unsigned value. The file is not created
// here, so the name stays free until the caller writes it.
std::string CVexa95View::MakeClipFileName(const char* nameFormat)
{
    if (!EnsureClipFolder())
        return std::string();
    const std::string folder = GetClipFolder();
    std::string path;
    do {
        char name[64];
        std::snprintf(name, sizeof name, nameFormat, static_cast<unsigned>(m_clipNumbers()));
        path = folder + "/" + name;
    } while (win::FileExists(path));
    return path;
}

// Pixels per 0.01 mm, taken from the screen's width and used by callers for heights too. A screen
// 1920 pixels and 480 mm wide gives 4 pixels per mm, so 0.04. A device reporting no width gives 0,
// and with it pictures of size 0.
double CVexa95View::ScreenPixelsPerHundredth()
{
    win::CClientDC dc(this);
    const int millimeters = dc.GetDeviceCaps(HORZSIZE);
    return millimeters > 0 ? static_cast<double>(dc.GetDeviceCaps(HORZRES)) / millimeters / 100.0 : 0.0;
}

// Takes the first format present, in the order enhanced metafile, metafile picture, DIB. TRUE
// means that a format was found and handed on, even if the insertion then failed or layout-change
// mode was off.
BOOL CVexa95View::PasteClipboardPicture(POINT point)
{
    std::string bytes;
    if (win::GetClipboardData(CF_ENHMETAFILE, bytes)) {
        InsertMetafileObject(bytes, point);
        return TRUE;
    }
    if (win::GetClipboardData(CF_METAFILEPICT, bytes)) {
        win::GlobalMemory block = BlockOf(bytes);
        InsertMetafilePictObject(block, point);
        return TRUE;
    }
    if (win::GetClipboardData(CF_DIB, bytes)) {
        win::GlobalMemory dib = BlockOf(bytes);
        InsertDibObject(dib, point);
        return TRUE;
    }
    return FALSE;
}

void CVexa95View::InsertMetafileObject(const std::string& enhMetaFile, POINT point)
{
    if (!IsLayoutEditing())
        return;
    ENHMETAHEADER header;
    // The header is checked before a name is made, so data that is not a metafile leaves no file
    // behind.
    if (!win::GetEnhMetaFileHeader(enhMetaFile, header)) {
        WriteLog("貼り付けた図は拡張メタファイルではありません\n");
        return;
    }
    const std::string path = MakeClipFileName(kMetaFileName);
    if (path.empty() || !win::WriteFileAtomically(path, enhMetaFile)) {
        WriteLog("図のファイル %s を書き込めません\n", path.c_str());
        return;
    }
    const double factor = ScreenPixelsPerHundredth();
    // The frame is in 0.01 mm units: a frame 5000 wide is 50 mm, and at 0.04 pixels per unit
    // becomes 200 pixels. Subtracting as double avoids overflow with extreme frame edges.
    const SIZE size { PictureLength((double(header.rclFrame.right) - header.rclFrame.left) * factor),
        PictureLength((double(header.rclFrame.bottom) - header.rclFrame.top) * factor) };
    PlaceAndInsertPicture(path, size, point);
}

// Empties the caller's block on every path, because the contents are parsed into picture and
// winMetaFile before the first return.
void CVexa95View::InsertMetafilePictObject(win::GlobalMemory& block, POINT point)
{
    METAFILEPICT picture;
    std::string winMetaFile;
    const bool parsed = win::ParseMetaFilePict(BlockBytes(block), picture, winMetaFile) != FALSE;
    block = win::GlobalMemory();
    if (!IsLayoutEditing())
        return;
    if (!parsed) {
        WriteLog("貼り付けたメタファイルピクチャが途中で切れています\n");
        return;
    }
    win::MetaFileDevice screen;
    {
        win::CClientDC dc(this);
        screen.pixels = SIZE { dc.GetDeviceCaps(HORZRES), dc.GetDeviceCaps(VERTRES) };
        screen.millimeters = SIZE { dc.GetDeviceCaps(HORZSIZE), dc.GetDeviceCaps(VERTSIZE) };
    }
    // MM_TEXT extents already count pixels and need no scaling; those of other modes are taken as
    // 0.01 mm.
    const double factor = picture.mm == MM_TEXT ? 1.0 : ScreenPixelsPerHundredth();
    const SIZE size { PictureLength(win::MetaFileExtent(picture.xExt) * factor),
        PictureLength(win::MetaFileExtent(picture.yExt) * factor) };
    const std::string path = MakeClipFileName(kMetaFileName);
    if (path.empty() || !win::WriteFileAtomically(path, win::MakeEnhMetaFileFromPicture(picture, winMetaFile, screen))) {
        WriteLog("図のファイル %s を書き込めません\n", path.c_str());
        return;
    }
    PlaceAndInsertPicture(path, size, point);
}

// Frees the DIB whatever happens, so the size must be read and the file written before FreeDib.
// The object is inserted just when the file was written completely, which WriteDibFile reports
// with 1.
void CVexa95View::InsertDibObject(win::GlobalMemory& dib, POINT point)
{
    SIZE size {};
    const bool sized = DibSize(dib, size);
    std::string path;
    bool written = false;
    if (IsLayoutEditing() && sized) {
        path = MakeClipFileName(kBitmapFileName);
        written = !path.empty() && WriteDibFile(path, dib) == 1;
        if (!written)
            WriteLog("図のファイル %s を書き込めません\n", path.c_str());
    }
    FreeDib(dib);
    if (written)
        PlaceAndInsertPicture(path, size, point);
}

// The point becomes the top left corner, in page coordinates. The size comes from PictureLength,
// which keeps these sums in range.
void CVexa95View::PlaceAndInsertPicture(const std::string& path, SIZE size, POINT point)
{
    const RECT rect { point.x, point.y, point.x + size.cx, point.y + size.cy };
    InsertBitmapObject(path, &rect);
}

// Makes the path relative to the data folder when the file lies in a folder below it. With
// "/data", "/data/Clip/a.bmp" becomes "Clip/a.bmp", while "/database/a.bmp" stays because the
// character after the prefix is not a slash. A file directly in "/data" also keeps its full path,
// as does a name without a slash.
std::string CVexa95View::MakeStoredPicturePath(const std::string& path, const std::string& dataFolder)
{
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return path;
    const std::string folder = WithoutTrailingSeparator(path.substr(0, slash + 1));
    const std::string data = WithoutTrailingSeparator(dataFolder);
    // Only a folder below the data folder: a sibling whose name merely begins like it stays as given.
    if (data.empty() || folder.size() <= data.size() + 1 || folder[data.size()] != '/'
        || win::CompareMultibyteNoCase(folder.substr(0, data.size()), data) != 0)
        return path;
    return folder.substr(data.size() + 1) + "/" + path.substr(slash + 1);
}

// Adds a picture object to the shown page and makes it current. A null rect means
// kDefaultPictureRect. The rectangle is in page coordinates, so callers holding a client point
// must add the scroll position first.
void CVexa95View::InsertBitmapObject(const std::string& path, const RECT* rect)
{
    CGraphLayout* layout = CurrentLayout();
    if (!IsLayoutEditing() || layout == nullptr)
        return;
    // The undo state has to be saved before the selection or the objects change, or undo would
    // bring back a page already altered.
    layout->PushUndo(nullptr);
    const int previous = layout->GetCurrentObject(m_shownPage);
    const RECT r = rect != nullptr ? *rect : kDefaultPictureRect;
    layout->InvalidateSelection(m_shownPage, this, 0);
    layout->SelectObjects(m_shownPage, 0, nullptr, FALSE);
    const int index = layout->InsertObject(m_shownPage, kPictureTypeName, r, this, 0);
    if (index < 0) {
        WriteLog("図 %s の表示オブジェクトを作成できません\n", path.c_str());
        return;
    }
    layout->SetCurrentObject(m_shownPage, index);
    CDisplayObjectInfo* object = layout->GetObject(m_shownPage, index);
    // The object gets its file before it is attached and prepared. Types that do not take picture
    // files are passed over by the cast.
    if (auto* user = dynamic_cast<CPictureFileUser*>(object))
        user->TakePictureFile(MakeStoredPicturePath(path, DataFolder()));
    object->Attach(this, nullptr, 0);
    layout->PrepareObjects(m_shownPage, index);
    if (previous >= 0)
        layout->InvalidateSelection(m_shownPage, this, 0);
    // InvalidateRect wants client coordinates, so the scroll position comes off the page
    // rectangle. With left 10, margin 6 and a scroll of 100 the repaint starts at -96, partly
    // outside the window.
    const POINT scroll = GetScrollPosition();
    const RECT repaint { r.left - kRepaintMargin - scroll.x, r.top - kRepaintMargin - scroll.y,
        r.right + kRepaintMargin - scroll.x, r.bottom + kRepaintMargin - scroll.y };
    InvalidateRect(&repaint, TRUE);
    ClearZoomSteps();
    RaiseChangeCount();
}

// An empty or reversed area is ignored and stays marked. Otherwise the mark is removed even if the
// copy then fails.
void CVexa95View::CopyMarkedScreenArea()
{
    const RECT area = m_markedArea;
    const int width = area.right - area.left;
    const int height = area.bottom - area.top;
    if (width <= 0 || height <= 0)
        return;
    CWait wait(kCopyWaitMs, TRUE);
    while (wait.KeepWaiting()) {
    }
    // The rectangle goes by repainting the area without it: drawing it again in XOR would show it
    // wherever a repaint had already taken it away.
    m_markedArea = RECT {};
    // One pixel wider on each side than the area, so the outline itself is repainted too.
    // UpdateWindow paints at once; without it BitBlt could still copy the old rectangle from the
    // screen.
    const RECT outline { area.left - 1, area.top - 1, area.right + 1, area.bottom + 1 };
    InvalidateRect(&outline, TRUE);
    UpdateWindow();
    win::CClientDC dc(this);
    win::CDC memory;
    win::CBitmap bitmap;
    bool made = memory.CreateCompatibleDC(&dc) && bitmap.CreateCompatibleBitmap(&dc, width, height);
    if (made) {
        win::CBitmap* old = memory.SelectObject(&bitmap);
        made = memory.BitBlt(0, 0, width, height, &dc, area.left, area.top, SRCCOPY) != FALSE;
        // The bitmap must be out of the memory DC before it goes to the clipboard, since a bitmap
        // still selected into a DC cannot be handed over.
        memory.SelectObject(old);
    }
    // The clipboard is emptied only with a picture to put there.
    if (!made) {
        WriteLog("選択範囲をコピーできません\n");
        return;
    }
    if (!win::OpenClipboard()) {
        WriteLog("クリップボードを開けません\n");
        return;
    }
    win::EmptyClipboard();
    win::SetClipboardData(CF_BITMAP, bitmap);
    win::CloseClipboard();
}

DROPEFFECT CVexa95View::OnDragEnter(win::COleDataObject* data, DWORD keyState, POINT point)
{
    return OnDragOver(data, keyState, point);
}

// The effect depends on the mode and the keys, not on the data: Ctrl with Shift links, Ctrl alone
// copies, anything else moves. OnDrop does not use the effect.
DROPEFFECT CVexa95View::OnDragOver(win::COleDataObject*, DWORD keyState, POINT)
{
    if (!IsLayoutEditing())
        return DROPEFFECT_NONE;
    if ((keyState & MK_CONTROL) && (keyState & MK_SHIFT))
        return DROPEFFECT_LINK;
    return (keyState & MK_CONTROL) ? DROPEFFECT_COPY : DROPEFFECT_MOVE;
}

// OnDragEnter and OnDragOver store nothing, so there is nothing to undo when the pointer leaves.
void CVexa95View::OnDragLeave() { }

// Reports TRUE even when the mode is off or no format matched, so the result does not tell whether
// something was inserted.
BOOL CVexa95View::OnDrop(win::COleDataObject* data, DROPEFFECT, POINT point)
{
    if (!IsLayoutEditing() || data == nullptr)
        return TRUE;
    // The drop point is relative to the window, while objects lie in page coordinates. A drop at
    // 50 with the view scrolled by 200 lands at 250.
    const POINT scroll = GetScrollPosition();
    if (InsertDroppedPicture(data, POINT { point.x + scroll.x, point.y + scroll.y }))
        ShowPageChildWindows(TRUE, FALSE);
    return TRUE;
}

BOOL CVexa95View::InsertDroppedPicture(win::COleDataObject* data, POINT point)
{
    // Reseeding from the tick count varies the file names between drops. A repeated number does no
    // harm, as MakeClipFileName passes over names in use.
    m_clipNumbers.seed(win::GetTickCount());
    std::string bytes;
    if (data->IsDataAvailable(CF_ENHMETAFILE) && data->GetData(CF_ENHMETAFILE, bytes)) {
        InsertMetafileObject(bytes, point);
        return TRUE;
    }
    if (data->IsDataAvailable(CF_METAFILEPICT)) {
        // Availability alone selects this branch, so the block may be empty; the insert functions
        // must cope with that, as DibSize does by refusing an empty block.
        win::GlobalMemory block = data->GetGlobalData(CF_METAFILEPICT);
        InsertMetafilePictObject(block, point);
        return TRUE;
    }
    if (data->IsDataAvailable(CF_DIB)) {
        win::GlobalMemory dib = data->GetGlobalData(CF_DIB);
        InsertDibObject(dib, point);
        return TRUE;
    }
    const UINT objects = CGraphLayout::ObjectsClipboardFormat();
    if (data->IsDataAvailable(objects) && data->GetData(objects, bytes)) {
        PasteObjectText(bytes, &point);
        return TRUE;
    }
    // Text is read as the platform's drop of text asks, and nothing is made of it.
    data->GetData(CF_TEXT, bytes);
    return FALSE;
}
