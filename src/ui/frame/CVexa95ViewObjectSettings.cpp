/*
 * Opens the settings of the current object and spreads the result. EditObjectSettings runs the
 * editing, repaints the old and new places of the object and then copies the settings to the other
 * selected objects of the same type.
 */
#include "core/RectGeometry.h"
#include "ui/frame/CDisplayObjectInfo.h"
#include "ui/frame/CGraphLayout.h"
#include "ui/frame/CVexa95View.h"

// FALSE lets EditObjectSettings carry on with repainting and copying; TRUE would end it there.
BOOL CVexa95View::AfterObjectSettings(int, int)
{
    return FALSE;
}

void CVexa95View::EditObjectSettings(int page)
{
    CGraphLayout* layout = CurrentLayout();
    const int index = layout != nullptr ? layout->GetCurrentObject(page) : -1;
    if (index < 0)
        return;
    // Remembered because the settings can move or resize the object, and its old place must then
    // be repainted as well.
    RECT before;
    layout->GetObjectRect(&before, page, index);
    if (!layout->EditObject(page, 0))
        return;
    RaiseChangeCount();
    ClearZoomSteps();
    if (AfterObjectSettings(page, index))
        return;
    RECT after;
    layout->GetObjectRect(&after, page, index);
    if (!RectGeometry::SameRect(before, after))
        InvalidatePageArea(before, kTrackerMargin);
    // The area already waiting to be painted is joined in. Both rectangles are in client
    // coordinates at this point, unlike after itself.
    const RECT area = RectGeometry::UnionOf(PageAreaToClient(after, kTrackerMargin), GetUpdateRect());
    InvalidateRect(&area, TRUE);
    CopySettingsToSameType(*layout, page, index);
}

// The other selected objects of the edited one's type take its settings; locked ones keep theirs.
void CVexa95View::CopySettingsToSameType(CGraphLayout& layout, int page, int edited)
{
    // Without a source the loop does not run at all.
    const CDisplayObjectInfo* source = layout.GetObject(page, edited);
    for (int index = 0; source != nullptr && index < layout.GetObjectCount(page); ++index) {
        CDisplayObjectInfo* object = layout.GetObject(page, index);
        if (index == edited || !layout.IsObjectSelected(page, index) || layout.IsObjectLocked(page, index)
            || object->GetTypeName() != source->GetTypeName())
            continue;
        object->CopySettings(*source);
        // Follows the copying, so that the object is prepared with its new settings.
        layout.PrepareObjects(page, index);
        RECT rect;
        InvalidatePageArea(layout.GetObjectRect(&rect, page, index), kTrackerMargin);
    }
}

BOOL CVexa95View::IsObjectSettingsEnabled()
{
    CGraphLayout* layout = CurrentLayout();
    const int index = layout != nullptr ? layout->GetCurrentObject(m_shownPage) : -1;
    const CDisplayObjectInfo* object = index >= 0 ? layout->GetObject(m_shownPage, index) : nullptr;
    // Members of a group and locked objects offer no settings, nor does any object in full screen.
    return object != nullptr && object->LockFlag == 0 && object->GroupID <= 0 && !IsFullScreen() ? TRUE : FALSE;
}

void CVexa95View::OnObjectSettings()
{
    CGraphLayout* layout = CurrentLayout();
    if (layout == nullptr || IsFullScreen() || layout->GetCurrentObject(m_shownPage) < 0
        || layout->IsObjectLocked(m_shownPage, -1))
        return;
    EditObjectSettings(m_shownPage);
}
