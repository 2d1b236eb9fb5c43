#include "ui/frame/CDisplayObjectInfo.h"

#include "core/DrawUtility.h"
#include "core/IniFile.h"
#include "core/RectGeometry.h"
#include "core/TextUtility.h"
#include "ui/frame/CVexa95View.h"
#include "ui/frame/PrintScaling.h"
#include "win/painting/CDC.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

namespace {

constexpr char kObjectNameKey[] = "ObjectName";
constexpr char kDrawRectKey[] = "DrawRect";
constexpr char kGroupRectKey[] = "GroupRect";
constexpr char kLockFlagKey[] = "LockFlag";
constexpr char kGroupIdKey[] = "GroupID";

// A thin line is hard to hit with a margin of the usual width.
constexpr LONG kHitMargin = 6;
constexpr LONG kThinLineHitMargin = 14;

LONG Scaled(LONG value, double factor)
{
    return static_cast<LONG>(static_cast<double>(value) * factor);
}

int KindOf(const win::CDC& dc)
{
    if (!dc.IsPrinting())
        return CDisplayObjectInfo::kScreen;
    return dc.IsPreview() ? CDisplayObjectInfo::kPreview : CDisplayObjectInfo::kPrinter;
}

} // namespace

CDisplayObjectInfo::CDisplayObjectInfo() = default;

CDisplayObjectInfo::~CDisplayObjectInfo()
{
    HitRegion.DeleteObject();
}

void CDisplayObjectInfo::Attach(win::CView* view, const RECT* rect, int)
{
    if (view != nullptr)
        OwnerView = view;
    if (rect != nullptr)
        DrawRect = *rect;
}

void CDisplayObjectInfo::DestroyChildWindows()
{
    HitRegion.DeleteObject();
}

void CDisplayObjectInfo::Zoom(double factor)
{
    DrawRect = RECT { Scaled(DrawRect.left, factor), Scaled(DrawRect.top, factor), Scaled(DrawRect.right, factor),
        Scaled(DrawRect.bottom, factor) };
}

BOOL CDisplayObjectInfo::IsValid()
{
    return TRUE;
}

void CDisplayObjectInfo::Prepare(const RECT* rect, win::CDC* dc)
{
    SetRect(rect);
    // An object not yet attached is readied for the screen.
    if (dc != nullptr || OwnerView == nullptr) {
        RebuildHitRegion();
        DcKind = dc != nullptr ? KindOf(*dc) : kScreen;
        return;
    }
    // The view's window, with page coordinates moved by the scroll position.
    win::CDC viewDc(OwnerView->GetPaintImage());
    if (const auto* scrolling = dynamic_cast<const CVexa95View*>(OwnerView)) {
        const POINT scroll = scrolling->GetScrollPosition();
        viewDc.SetViewportOrg(-scroll.x, -scroll.y);
    }
    RebuildHitRegion();
    DcKind = KindOf(viewDc);
}

RECT CDisplayObjectInfo::ShownPageExtent() const
{
    const auto* view = dynamic_cast<const CVexa95View*>(OwnerView);
    if (view == nullptr)
        return RECT { INT_MIN, INT_MIN, INT_MAX, INT_MAX };
    RECT client {};
    view->GetClientRect(&client);
    const SIZE page = view->GetTotalSize();
    return RECT { 0, 0, std::max(page.cx, client.right - client.left), std::max(page.cy, client.bottom - client.top) };
}

void CDisplayObjectInfo::RebuildHitRegion()
{
    HitRegion.DeleteObject();
    HitRegion.CreateRectRgn(DrawRect.left, DrawRect.top, DrawRect.right + 1, DrawRect.bottom + 1);
}

int CDisplayObjectInfo::OnMessage(win::MSG*)
{
    return 0;
}

int CDisplayObjectInfo::OnMouse(int, int, int)
{
    return 0;
}

void CDisplayObjectInfo::Draw(win::CDC* dc, const DisplayDrawContext*, BYTE)
{
    DrawFrameRect(dc, DrawRect, 1, RGB(0, 0, 0), 0, 1);
}

void CDisplayObjectInfo::SetRect(const RECT* rect)
{
    if (rect == nullptr)
        return;
    DrawRect = (itemState & kLineShape) != 0 ? *rect : RectGeometry::Normalised(*rect);
}

RECT CDisplayObjectInfo::GetRect(RECT* out, RECT* second) const
{
    if (out != nullptr)
        *out = DrawRect;
    if (second != nullptr)
        *second = DrawRect;
    return DrawRect;
}

RECT CDisplayObjectInfo::GetHitRect(RECT* out, RECT* second) const
{
    const bool thinLine = (itemState & kLineShape) != 0
        && (std::labs(DrawRect.right - DrawRect.left) < kHitMargin
            || std::labs(DrawRect.bottom - DrawRect.top) < kHitMargin);
    const LONG margin = thinLine ? kThinLineHitMargin : kHitMargin;
    const RECT normal = RectGeometry::Normalised(DrawRect);
    const RECT hit { normal.left - margin, normal.top - margin, normal.right + margin, normal.bottom + margin };
    if (out != nullptr)
        *out = hit;
    if (second != nullptr)
        *second = hit;
    return hit;
}

void CDisplayObjectInfo::UpdateInBackground(const DisplayDrawContext*) { }

void CDisplayObjectInfo::ShowChildWindows(int) { }

BOOL CDisplayObjectInfo::HitTest(POINT point) const
{
    const bool inside
        = point.x >= DrawRect.left && point.x < DrawRect.right && point.y >= DrawRect.top && point.y < DrawRect.bottom;
    return inside ? TRUE : FALSE;
}

BOOL CDisplayObjectInfo::EditSettings(int)
{
    return FALSE;
}

void CDisplayObjectInfo::OnLayoutNotify(int) { }

void CDisplayObjectInfo::OnCurrentPageChanged(int) { }

void CDisplayObjectInfo::Load(IniFile& store, const std::string& section)
{
    ObjectName = store.GetString(section, kObjectNameKey);
    store.GetRect(section, kDrawRectKey, DrawRect);
    store.GetRect(section, kGroupRectKey, GroupRect);
    LockFlag = store.GetInt(section, kLockFlagKey) != 0 ? 1 : 0;
    GroupID = store.GetInt(section, kGroupIdKey);
}

void CDisplayObjectInfo::Save(IniFile& store, const std::string& section)
{
    store.DeleteSection(section);
    store.SetString(section, kObjectNameKey, ObjectName);
    store.SetRect(section, kDrawRectKey, DrawRect);
    store.SetRect(section, kGroupRectKey, GroupRect);
    store.SetInt(section, kLockFlagKey, LockFlag ? 1 : 0);
    store.SetInt(section, kGroupIdKey, GroupID);
}

void CDisplayObjectInfo::CopySettings(const CDisplayObjectInfo&) { }

int CDisplayObjectInfo::GetChannels(std::vector<int>& channels)
{
    channels.clear();
    return 0;
}

void CDisplayObjectInfo::OnRemove() { }

void CDisplayObjectInfo::OnPageInserted(int) { }

void CDisplayObjectInfo::OnPageDeleted(int) { }

BOOL CDisplayObjectInfo::IsTransparent() const
{
    return FALSE;
}

void CDisplayObjectInfo::GetListLabel(std::string& label) const
{
    label = FormatText("%d", ObjectIndex + 1);
}

int CDisplayObjectInfo::ScaleLengthForPrint(int length, int unused) const
{
    return DcKind == kScreen ? length : ScaleToPrint(length, unused);
}

void CDisplayObjectInfo::CopyFrom(const CDisplayObjectInfo& other)
{
    ObjectName = other.ObjectName;
    OwnerView = other.OwnerView;
    DrawRect = other.DrawRect;
    GroupRect = other.GroupRect;
    LockFlag = other.LockFlag;
    GroupID = other.GroupID;
    MinSize = other.MinSize;
    itemState = other.itemState;
    ObjectIndex = other.ObjectIndex;
    PageIndex = other.PageIndex;
}
