#include "ui/frame/CDisplayObjectPageInfo.h"

#include "core/IniFile.h"
#include "core/RectGeometry.h"
#include "core/TextUtility.h"
#include "model/PageTransitionFlag.h"
#include "ui/frame/CDisplayObjectInfo.h"
#include "ui/frame/DisplayObjectHook.h"

#include <algorithm>
#include <vector>

namespace {

using RectGeometry::Height;
using RectGeometry::IsEmpty;
using RectGeometry::Normalised;
using RectGeometry::Offset;
using RectGeometry::Width;

constexpr char kPageTitleKey[] = "PageTitle";
constexpr char kGroupNameKey[] = "GroupName";
constexpr char kPageSizeKey[] = "PageSize";
constexpr char kPaperTypeKey[] = "PaperType";
constexpr char kPrintSizeFixKey[] = "PrintSizeFix";
constexpr char kOptionKey[] = "Option";

// Raised while objects are deleted or cloned, so that no message reaches them
// meanwhile; restores what was there, as a clone clears objects inside.
class PageTransition {
public:
    PageTransition()
        : m_before(g_PageTransitionFlag)
    {
        g_PageTransitionFlag = 1;
    }
    ~PageTransition() { g_PageTransitionFlag = m_before; }
    PageTransition(const PageTransition&) = delete;
    PageTransition& operator=(const PageTransition&) = delete;

private:
    BYTE m_before;
};

constexpr LONG kGroupHitMargin = 6;

RECT Give(const RECT& rect, RECT* out, RECT* second)
{
    if (out != nullptr)
        *out = rect;
    if (second != nullptr)
        *second = rect;
    return rect;
}

LONG Trunc(double value)
{
    return static_cast<LONG>(value);
}

// One axis of a group resize: the member's group rectangle and its own span
// (start and end) take the new scale, measured from the group's start.
void ScaleAxis(LONG& groupStart, LONG& groupEnd, LONG& start, LONG& end, double scale)
{
    const LONG groupSpan = groupEnd - groupStart;
    const LONG span = end - start;
    groupEnd = Trunc(groupStart + groupSpan / scale);
    start = Trunc(groupStart + (start - groupStart) / scale);
    end = Trunc(start + span / scale);
}

} // namespace

CDisplayObjectPageInfo::CDisplayObjectPageInfo() = default;

CDisplayObjectPageInfo::CDisplayObjectPageInfo(const CDisplayObjectPageInfo& other)
{
    CopyFrom(other);
}

CDisplayObjectPageInfo& CDisplayObjectPageInfo::operator=(const CDisplayObjectPageInfo& other)
{
    if (this != &other)
        CopyFrom(other);
    return *this;
}

CDisplayObjectPageInfo::CDisplayObjectPageInfo(CDisplayObjectPageInfo&& other) noexcept
    : m_objects(std::move(other.m_objects))
{
    CopyFieldsFrom(other);
}

CDisplayObjectPageInfo& CDisplayObjectPageInfo::operator=(CDisplayObjectPageInfo&& other) noexcept
{
    if (this != &other) {
        DeleteObjects();
        CopyFieldsFrom(other);
        m_objects = std::move(other.m_objects);
    }
    return *this;
}

CDisplayObjectPageInfo::~CDisplayObjectPageInfo()
{
    DeleteObjects();
}

void CDisplayObjectPageInfo::DeleteObjects()
{
    PageTransition transition;
    m_objects.clear();
}

void CDisplayObjectPageInfo::CopyFrom(const CDisplayObjectPageInfo& other)
{
    PageTransition transition;
    CopyFieldsFrom(other);
    ClearObjects();
    for (const std::unique_ptr<CDisplayObjectInfo>& source : other.m_objects) {
        std::unique_ptr<CDisplayObjectInfo> clone(NewDisplayObject(source->ObjectName));
        if (clone == nullptr)
            continue;
        clone->CopyFrom(*source);
        m_objects.push_back(std::move(clone));
    }
}

void CDisplayObjectPageInfo::CopyFieldsFrom(const CDisplayObjectPageInfo& other)
{
    PageTitle = other.PageTitle;
    GroupName = other.GroupName;
    PageSize = other.PageSize;
    PaperType = other.PaperType;
    PrintSizeFix = other.PrintSizeFix;
    Option = other.Option;
    CurrentObject = other.CurrentObject;
    ViewOffset = other.ViewOffset;
    OwnerView = other.OwnerView;
}

void CDisplayObjectPageInfo::Load(IniFile& store, const std::string& section)
{
    PageTitle = store.GetString(section, kPageTitleKey);
    GroupName = store.GetString(section, kGroupNameKey);
    std::vector<int> size;
    store.GetIntList(section, kPageSizeKey, size);
    size.resize(2, 0);
    PageSize.cx = size[0] != 0 ? size[0] : kDefaultWidth;
    PageSize.cy = size[1] != 0 ? size[1] : kDefaultHeight;
    PaperType = store.GetInt(section, kPaperTypeKey);
    PrintSizeFix = store.GetInt(section, kPrintSizeFixKey);
    Option = store.GetInt(section, kOptionKey);
}

void CDisplayObjectPageInfo::Save(IniFile& store, const std::string& section) const
{
    store.SetString(section, kPageTitleKey, PageTitle);
    store.SetString(section, kGroupNameKey, GroupName);
    store.SetString(
        section, kPageSizeKey, FormatText("%d,%d", static_cast<int>(PageSize.cx), static_cast<int>(PageSize.cy)));
    store.SetInt(section, kPaperTypeKey, PaperType);
    store.SetInt(section, kPrintSizeFixKey, PrintSizeFix);
    store.SetInt(section, kOptionKey, Option);
}

void CDisplayObjectPageInfo::ClearObjects()
{
    PageTransition transition;
    for (const std::unique_ptr<CDisplayObjectInfo>& object : m_objects)
        object->DestroyChildWindows();
    m_objects.clear();
}

void CDisplayObjectPageInfo::AppendObject(std::unique_ptr<CDisplayObjectInfo> object)
{
    if (object != nullptr)
        m_objects.push_back(std::move(object));
}

CDisplayObjectInfo* CDisplayObjectPageInfo::GetObject(int index) const
{
    if (index < 0 || index >= GetObjectCount())
        return nullptr;
    return m_objects[static_cast<std::size_t>(index)].get();
}

std::unique_ptr<CDisplayObjectInfo> CDisplayObjectPageInfo::TakeObject(int index)
{
    if (GetObject(index) == nullptr)
        return nullptr;
    std::unique_ptr<CDisplayObjectInfo> taken = std::move(m_objects[static_cast<std::size_t>(index)]);
    m_objects.erase(m_objects.begin() + index);
    return taken;
}

void CDisplayObjectPageInfo::InsertObjectAt(int index, std::unique_ptr<CDisplayObjectInfo> object)
{
    if (object == nullptr)
        return;
    const int at = std::clamp(index, 0, GetObjectCount());
    m_objects.insert(m_objects.begin() + at, std::move(object));
}

BOOL CDisplayObjectPageInfo::IsGrouped(int index) const
{
    const CDisplayObjectInfo* object = GetObject(index);
    return object != nullptr && object->GroupID != 0 ? TRUE : FALSE;
}

int CDisplayObjectPageInfo::NextGroupId() const
{
    int largest = 0;
    for (const std::unique_ptr<CDisplayObjectInfo>& object : m_objects)
        largest = std::max(largest, object->GroupID);
    return largest + 1;
}

int CDisplayObjectPageInfo::GetSelectedCount() const
{
    return static_cast<int>(
        std::count_if(m_objects.begin(), m_objects.end(), [](const std::unique_ptr<CDisplayObjectInfo>& o) {
            return (o->itemState & CDisplayObjectInfo::kSelected) != 0;
        }));
}

int CDisplayObjectPageInfo::ResolveIndex(int index) const
{
    return index < 0 ? CurrentObject : index;
}

RECT CDisplayObjectPageInfo::GetGroupBounds(RECT* out, int index, RECT* second)
{
    CDisplayObjectInfo* object = GetObject(index);
    if (object == nullptr)
        return Give(RECT {}, out, nullptr);
    if (object->GroupID == 0)
        return object->GetRect(out, second);
    if (object->GroupID > 0 && !IsEmpty(object->GroupRect))
        return Give(object->GroupRect, out, second);
    return ComputeGroupRect(out, index, second);
}

RECT CDisplayObjectPageInfo::ComputeGroupRect(RECT* out, int index, RECT* second)
{
    CDisplayObjectInfo* object = GetObject(index);
    if (object == nullptr)
        return Give(RECT {}, out, nullptr);
    if (object->GroupID == 0)
        return object->GetRect(out, second);
    const bool severalSelected = GetSelectedCount() > 1;
    RECT united = object->DrawRect;
    for (const std::unique_ptr<CDisplayObjectInfo>& member : m_objects) {
        if (member->GroupID != object->GroupID)
            continue;
        RECT r = member->GetRect(nullptr);
        if (severalSelected || (member->itemState & CDisplayObjectInfo::kGroupSelected) != 0)
            r = Normalised(r);
        united.top = std::min(united.top, r.top);
        united.left = std::min(united.left, r.left);
        united.bottom = std::max(united.bottom, r.bottom);
        united.right = std::max(united.right, r.right);
    }
    if (IsEmpty(object->GroupRect))
        object->GroupRect = united;
    return Give(united, out, second);
}

RECT CDisplayObjectPageInfo::GetObjectRect(RECT* out, int index, RECT* second)
{
    index = ResolveIndex(index);
    CDisplayObjectInfo* object = GetObject(index);
    if (object == nullptr)
        return Give(RECT {}, out, nullptr);
    if (object->GroupID != 0)
        return GetGroupBounds(out, index, nullptr);
    return object->GetRect(out, second);
}

RECT CDisplayObjectPageInfo::GetObjectHitRect(RECT* out, int index, RECT* second)
{
    index = ResolveIndex(index);
    CDisplayObjectInfo* object = GetObject(index);
    if (object == nullptr)
        return Give(RECT {}, out, nullptr);
    if (object->GroupID == 0)
        return object->GetHitRect(out, second);
    const RECT bounds = GetGroupBounds(nullptr, index, nullptr);
    return Give(RECT { bounds.left - kGroupHitMargin, bounds.top - kGroupHitMargin, bounds.right + kGroupHitMargin,
                    bounds.bottom + kGroupHitMargin },
        out, second);
}

void CDisplayObjectPageInfo::SetObjectRect(int index, const RECT& rect)
{
    CDisplayObjectInfo* object = GetObject(index);
    if (object == nullptr)
        return;
    if (object->GroupID == 0) {
        object->SetRect(&rect);
        object->Prepare();
        return;
    }
    const RECT bounds = GetGroupBounds(nullptr, index, nullptr);
    const int group = object->GroupID;
    for (const std::unique_ptr<CDisplayObjectInfo>& member : m_objects) {
        if (member->GroupID == group)
            ScaleGroupMember(*member, bounds, rect);
    }
}

void CDisplayObjectPageInfo::ScaleGroupMember(CDisplayObjectInfo& member, const RECT& bounds, const RECT& target)
{
    const LONG dx = target.left - bounds.left;
    const LONG dy = target.top - bounds.top;
    // A member that never learnt its group's rectangle scales from the group's bounds.
    RECT& g = member.GroupRect;
    g = Offset(IsEmpty(g) ? bounds : g, dx, dy);
    RECT r = Offset(member.GetRect(nullptr), dx, dy);
    // A flat group or target cannot be scaled on that axis: it only moves.
    if (Height(bounds) != Height(target) && Height(bounds) != 0 && Height(target) != 0)
        ScaleAxis(g.top, g.bottom, r.top, r.bottom, static_cast<double>(Height(bounds)) / Height(target));
    if (Width(bounds) != Width(target) && Width(bounds) != 0 && Width(target) != 0)
        ScaleAxis(g.left, g.right, r.left, r.right, static_cast<double>(Width(bounds)) / Width(target));
    member.SetRect(&r);
    member.Prepare();
}

void CDisplayObjectPageInfo::MoveObject(int index, SIZE offset)
{
    index = ResolveIndex(index);
    CDisplayObjectInfo* object = GetObject(index);
    if (object == nullptr)
        return;
    const int group = object->GroupID;
    for (const std::unique_ptr<CDisplayObjectInfo>& member : m_objects) {
        const bool moves = group > 0 ? member->GroupID == group : member.get() == object;
        if (!moves)
            continue;
        if (group > 0)
            member->GroupRect = Offset(member->GroupRect, offset.cx, offset.cy);
        const RECT r = Offset(member->GetRect(nullptr), offset.cx, offset.cy);
        member->SetRect(&r);
        member->Prepare();
    }
}

void CDisplayObjectPageInfo::Group()
{
    if (GetSelectedCount() <= 1)
        return;
    const int group = NextGroupId();
    int first = -1;
    for (int i = 0; i < GetObjectCount(); ++i) {
        CDisplayObjectInfo* object = GetObject(i);
        if ((object->itemState & CDisplayObjectInfo::kSelected) == 0)
            continue;
        const int before = object->GroupID;
        for (const std::unique_ptr<CDisplayObjectInfo>& member : m_objects) {
            if (before != 0 ? member->GroupID == before : member.get() == object)
                member->GroupID = group;
        }
        object->itemState |= CDisplayObjectInfo::kGroupSelected;
        if (i != CurrentObject)
            object->itemState &= ~CDisplayObjectInfo::kSelected;
        if (first == -1)
            first = i;
    }
    const RECT united = ComputeGroupRect(nullptr, first, nullptr);
    for (const std::unique_ptr<CDisplayObjectInfo>& member : m_objects) {
        if (member->GroupID == group)
            member->GroupRect = united;
    }
}

void CDisplayObjectPageInfo::Ungroup(int index)
{
    const CDisplayObjectInfo* object = GetObject(index);
    if (object == nullptr || object->GroupID == 0)
        return;
    const int group = object->GroupID;
    for (const std::unique_ptr<CDisplayObjectInfo>& member : m_objects) {
        if (member->GroupID != group)
            continue;
        member->GroupID = 0;
        member->itemState &= ~CDisplayObjectInfo::kGroupSelected;
        member->GroupRect = RECT {};
    }
}

int CDisplayObjectPageInfo::GetObjectChannels(int index, std::vector<int>& channels)
{
    CDisplayObjectInfo* object = GetObject(index);
    return object != nullptr ? object->GetChannels(channels) : 0;
}
