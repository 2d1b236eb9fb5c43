#include "ui/frame/CDisplayObjectInfo.h"

#include "core/DrawUtility.h"
#include "core/IniFile.h"
#include "win/painting/CDC.h"

#include <algorithm>

namespace {

constexpr char kObjectNameKey[] = "ObjectName";
constexpr char kDrawRectKey[] = "DrawRect";
constexpr char kGroupRectKey[] = "GroupRect";
constexpr char kLockFlagKey[] = "LockFlag";
constexpr char kGroupIdKey[] = "GroupID";

RECT Normalised(const RECT& rect)
{
    return RECT { std::min(rect.left, rect.right), std::min(rect.top, rect.bottom), std::max(rect.left, rect.right),
        std::max(rect.top, rect.bottom) };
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

BOOL CDisplayObjectInfo::IsValid()
{
    return TRUE;
}

void CDisplayObjectInfo::Prepare(const RECT* rect, win::CDC* dc)
{
    SetRect(rect);
    HitRegion.DeleteObject();
    HitRegion.CreateRectRgn(DrawRect.left, DrawRect.top, DrawRect.right + 1, DrawRect.bottom + 1);
    // Without a context the object is readied for its view's window, a screen.
    DcKind = dc != nullptr ? KindOf(*dc) : kScreen;
}

int CDisplayObjectInfo::OnMessage(win::MSG*)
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
    DrawRect = (itemState & kLineShape) != 0 ? *rect : Normalised(*rect);
}

RECT CDisplayObjectInfo::GetRect(RECT* out, RECT* second) const
{
    if (out != nullptr)
        *out = DrawRect;
    if (second != nullptr)
        *second = DrawRect;
    return DrawRect;
}

void CDisplayObjectInfo::UpdateInBackground(const DisplayDrawContext*) { }

void CDisplayObjectInfo::ShowChildWindows(int) { }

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
