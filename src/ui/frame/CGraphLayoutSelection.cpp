#include "ui/frame/CGraphLayout.h"

int CGraphLayout::SetCurrentObject(int page, int index)
{
    CDisplayObjectPageInfo* target = GetPage(page);
    return target != nullptr ? target->SetCurrentObject(index) : -1;
}

int CGraphLayout::ClickSelect(int page, POINT point, int mode)
{
    CDisplayObjectPageInfo* target = GetPage(page);
    return target != nullptr ? target->ClickSelect(point, mode) : -1;
}

BOOL CGraphLayout::TrackSelection(int page, win::CWnd* window, POINT point, RECT* outRect, SIZE* outOffset, int mode)
{
    if (Pages.empty())
        Pages.push_back(MakePageLike(nullptr));
    CDisplayObjectPageInfo* target = GetPage(page);
    return target != nullptr ? target->TrackSelection(window, point, outRect, outOffset, mode) : FALSE;
}

BOOL CGraphLayout::SetCursorForSelection(int page, win::CWnd* window, UINT hitTest)
{
    CDisplayObjectPageInfo* target = GetPage(page);
    return target != nullptr ? target->SetCursorForSelection(window, hitTest) : FALSE;
}

void CGraphLayout::DrawTrackers(int page, win::CDC* dc)
{
    if (CDisplayObjectPageInfo* target = GetPage(page))
        target->DrawTrackers(dc);
}

void CGraphLayout::InvalidateSelection(int page, win::CWnd* window, int)
{
    if (CDisplayObjectPageInfo* target = GetPage(page))
        target->InvalidateSelection(window);
}

BOOL CGraphLayout::IsObjectSelected(int page, int index)
{
    CDisplayObjectPageInfo* target = GetPage(page);
    return target != nullptr ? target->IsObjectSelected(index) : FALSE;
}

BOOL CGraphLayout::IsPointOnSelection(int page, POINT point)
{
    CDisplayObjectPageInfo* target = GetPage(page);
    return target != nullptr ? target->IsPointOnSelection(point) : FALSE;
}

int CGraphLayout::SelectInRect(int page, const RECT& rect)
{
    CDisplayObjectPageInfo* target = GetPage(page);
    return target != nullptr ? target->SelectInRect(rect) : -1;
}

void CGraphLayout::SelectObjects(int page, int count, const int* indices, BOOL keepOthers)
{
    if (CDisplayObjectPageInfo* target = GetPage(page))
        target->SelectObjects(count, indices, keepOthers);
}
