#include "ui/frame/CGraphLayout.h"

#include "core/RectGeometry.h"
#include "ui/frame/CDisplayObjectInfo.h"
#include "ui/frame/DisplayObjectHook.h"
#include "win/frame/CView.h"

#include <algorithm>
#include <memory>

namespace {

// The undo list keeps this many snapshots before the next one.
constexpr std::size_t kUndoLimit = 30;
constexpr int kKeepRectAsGiven = 0x01;
// Room for the trackers drawn around an object.
constexpr LONG kInvalidateMargin = 6;

bool IsBelowMinimum(const RECT& r, const RECT& minimum)
{
    return r.right - r.left < minimum.right - minimum.left || r.bottom - r.top < minimum.bottom - minimum.top;
}

} // namespace

int CGraphLayout::InsertObject(int page, const std::string& typeName, const RECT& rect, win::CView* view, int flags)
{
    const RECT r = (flags & kKeepRectAsGiven) != 0 ? rect : RectGeometry::Normalised(rect);
    std::unique_ptr<CDisplayObjectInfo> object(NewDisplayObject(typeName));
    if (object == nullptr)
        return -1;
    object->Attach(view, nullptr, 0);
    if ((object->itemState & CDisplayObjectInfo::kLineShape) == 0 && IsBelowMinimum(r, object->MinSize))
        return -1;
    object->SetRect(&r);
    if (CDisplayObjectPageInfo* target = GetPage(page)) {
        object->ObjectIndex = target->GetObjectCount();
        object->PageIndex = page;
        if (view != nullptr)
            target->SetView(view);
        target->AppendObject(std::move(object));
        return target->GetObjectCount() - 1;
    }
    UndoList.clear();
    CDisplayObjectPageInfo added;
    if (view != nullptr)
        added.SetView(view);
    object->ObjectIndex = 0;
    object->PageIndex = GetPageCount();
    added.AppendObject(std::move(object));
    Pages.push_back(std::move(added));
    return 0;
}

void CGraphLayout::DeleteObject(int page, int index)
{
    CDisplayObjectPageInfo* target = GetPage(page);
    const CDisplayObjectInfo* named = GetObject(page, index);
    if (named == nullptr)
        return;
    const int group = named->GroupID;
    for (int at = 0; at < target->GetObjectCount();) {
        CDisplayObjectInfo* object = target->GetObject(at);
        const bool removed = group > 0 ? object->GroupID == group : at == index;
        if (!removed) {
            ++at;
            continue;
        }
        object->OnRemove();
        object->DestroyChildWindows();
        target->TakeObject(at);
        if (group <= 0)
            return;
    }
}

void CGraphLayout::MoveInList(int page, int from, int to)
{
    CDisplayObjectPageInfo* target = GetPage(page);
    if (target == nullptr || target->GetObject(from) == nullptr || target->GetObject(to) == nullptr)
        return;
    target->InsertObjectAt(to, target->TakeObject(from));
}

void CGraphLayout::BringObjectToFront(int page, int index)
{
    MoveInList(page, index, GetObjectCount(page) - 1);
}

void CGraphLayout::SendObjectToBack(int page, int index)
{
    MoveInList(page, index, 0);
}

void CGraphLayout::MoveObjectBackward(int page, int index)
{
    MoveInList(page, index, index - 1);
}

void CGraphLayout::MoveObjectForward(int page, int index)
{
    MoveInList(page, index, index + 1);
}

int CGraphLayout::GetSelectedIndices(int page, int capacity, int* indices, BYTE skipLocked)
{
    const CDisplayObjectPageInfo* target = PageAt(page);
    if (target == nullptr)
        return 0;
    int count = 0;
    for (int index = 0; index < target->GetObjectCount(); ++index) {
        if (indices != nullptr && count >= capacity)
            break;
        const CDisplayObjectInfo* object = target->GetObject(index);
        if ((object->itemState & CDisplayObjectInfo::kSelected) == 0 || (skipLocked == 1 && object->LockFlag != 0))
            continue;
        if (indices != nullptr)
            indices[count] = index;
        ++count;
    }
    return count;
}

int CGraphLayout::SetScrollOffset(int x, int y)
{
    ViewOffset = POINT { x, y };
    for (CDisplayObjectPageInfo& page : Pages)
        page.ViewOffset = ViewOffset;
    return GetPageCount();
}

void CGraphLayout::InvalidateObjectRect(const RECT& rect)
{
    if (m_ownerView == nullptr)
        return;
    const RECT r = RectGeometry::Normalised(rect);
    const RECT shown { r.left - kInvalidateMargin - ViewOffset.x, r.top - kInvalidateMargin - ViewOffset.y,
        r.right + kInvalidateMargin - ViewOffset.x, r.bottom + kInvalidateMargin - ViewOffset.y };
    m_ownerView->InvalidateRect(&shown, TRUE);
}

void CGraphLayout::PushUndo(const CDisplayObjectPageInfo* page)
{
    if (Pages.empty())
        return;
    if (page == nullptr)
        page = PageAt(m_currentPage);
    if (page == nullptr)
        return;
    if (UndoList.size() > kUndoLimit)
        UndoList.erase(UndoList.begin());
    UndoList.push_back(*page);
}

int CGraphLayout::Undo()
{
    CDisplayObjectPageInfo* current = GetPage(m_currentPage);
    if (UndoList.empty() || current == nullptr)
        return 0;
    current->ClearObjects();
    *current = std::move(UndoList.back());
    UndoList.pop_back();
    for (int index = 0; index < current->GetObjectCount(); ++index) {
        CDisplayObjectInfo* object = current->GetObject(index);
        object->Attach(m_ownerView, nullptr, 0);
        object->Prepare();
    }
    return 1;
}

BOOL CGraphLayout::EditObject(int page, int mode)
{
    CDisplayObjectPageInfo* target = GetPage(page);
    if (target == nullptr)
        return FALSE;
    std::unique_ptr<CDisplayObjectPageInfo> before;
    if (mode == 0)
        before = std::make_unique<CDisplayObjectPageInfo>(*target);
    const BOOL changed = target->EditCurrentObject(mode);
    if (changed && before != nullptr)
        PushUndo(before.get());
    return changed;
}

void CGraphLayout::Group(int page)
{
    CDisplayObjectPageInfo* target = GetPage(page);
    if (target == nullptr)
        return;
    PushUndo(nullptr);
    target->Group();
}

void CGraphLayout::Ungroup(int page, int index)
{
    CDisplayObjectPageInfo* target = GetPage(page);
    if (target == nullptr)
        return;
    PushUndo(nullptr);
    target->Ungroup(index);
}

void CGraphLayout::SetGroupLock(int page, int index, BYTE lock)
{
    const CDisplayObjectPageInfo* target = PageAt(page);
    const CDisplayObjectInfo* named = GetObject(page, index);
    if (named == nullptr)
        return;
    const int group = named->GroupID;
    for (int at = 0; at < target->GetObjectCount(); ++at) {
        CDisplayObjectInfo* object = target->GetObject(at);
        if (group != 0 ? object->GroupID == group : at == index)
            object->LockFlag = lock;
    }
}

void CGraphLayout::LockObject(int page, int index)
{
    SetGroupLock(page, index, 1);
}

void CGraphLayout::UnlockObject(int page, int index)
{
    SetGroupLock(page, index, 0);
}

BOOL CGraphLayout::IsObjectLocked(int page, int index)
{
    const CDisplayObjectPageInfo* target = PageAt(page);
    if (target == nullptr)
        return FALSE;
    const CDisplayObjectInfo* object = target->GetObject(index == -1 ? target->GetCurrentObject() : index);
    return object != nullptr && object->LockFlag != 0 ? TRUE : FALSE;
}
