#pragma once
// One page of a layout: its title, group, size and print settings and the
// display objects on it, in drawing order (the first lies at the back). A
// page owns its objects: copying a page clones them through the display
// object hook, destroying it deletes them.

#include "win/kernel/WinTypes.h"

#include <memory>
#include <string>
#include <vector>

class CDisplayObjectInfo;
class IniFile;

namespace win {
class CDC;
class CView;
class CWnd;
} // namespace win

class CDisplayObjectPageInfo {
public:
    static constexpr LONG kDefaultWidth = 1024;
    static constexpr LONG kDefaultHeight = 768;

    CDisplayObjectPageInfo();
    CDisplayObjectPageInfo(const CDisplayObjectPageInfo& other);
    CDisplayObjectPageInfo& operator=(const CDisplayObjectPageInfo& other);
    // A page list that grows moves its pages: the objects stay as they are.
    CDisplayObjectPageInfo(CDisplayObjectPageInfo&& other) noexcept;
    CDisplayObjectPageInfo& operator=(CDisplayObjectPageInfo&& other) noexcept;
    virtual ~CDisplayObjectPageInfo();
    // Clones the other page's objects; one whose type the hook does not know is dropped.
    virtual void CopyFrom(const CDisplayObjectPageInfo& other);

    void Load(IniFile& store, const std::string& section);
    void Save(IniFile& store, const std::string& section) const;

    // Destroys the objects' child windows and deletes the objects.
    void ClearObjects();
    // The page takes the object over.
    void AppendObject(std::unique_ptr<CDisplayObjectInfo> object);
    int GetObjectCount() const { return static_cast<int>(m_objects.size()); }
    // Null for an index outside the list.
    CDisplayObjectInfo* GetObject(int index) const;
    // Takes the object out of the list and hands it over; null outside the list.
    std::unique_ptr<CDisplayObjectInfo> TakeObject(int index);
    // Before the index; an index past the end appends.
    void InsertObjectAt(int index, std::unique_ptr<CDisplayObjectInfo> object);

    void SetTitle(const std::string& title) { PageTitle = title; }
    SIZE GetPageSize() const { return PageSize; }
    void SetPageSize(SIZE size) { PageSize = size; }
    int GetPaperType() const { return PaperType; }
    void SetPaperType(int type) { PaperType = type; }
    int GetPrintSizeFix() const { return PrintSizeFix; }
    void SetPrintSizeFix(int mode) { PrintSizeFix = mode; }
    void SetView(win::CView* view) { OwnerView = view; }
    int GetCurrentObject() const { return CurrentObject; }

    // Objects of one page with the same positive GroupID form a group.
    BOOL IsGrouped(int index) const;
    int NextGroupId() const;
    // The rectangle that stands for the object in selection work: its own,
    // or its group's (computed when not yet known).
    RECT GetGroupBounds(RECT* out, int index, RECT* second = nullptr);
    // The union of the group's rectangles; kept as the object's GroupRect
    // when it has none.
    RECT ComputeGroupRect(RECT* out, int index, RECT* second = nullptr);
    // A negative index is the current object; (0, 0, 0, 0) outside the list.
    RECT GetObjectRect(RECT* out, int index, RECT* second = nullptr);
    RECT GetObjectHitRect(RECT* out, int index, RECT* second = nullptr);
    // A grouped object moves and scales its whole group into the rectangle.
    void SetObjectRect(int index, const RECT& rect);
    void MoveObject(int index, SIZE offset);
    // The selected objects and their groups become one new group.
    void Group();
    void Ungroup(int index);
    int GetObjectChannels(int index, std::vector<int>& channels);

    // Selection and tracking in layout-change mode (CDisplayObjectPageInfoSelection.cpp):
    // the selected and group-selected bits of the objects and the current
    // object. Points are page coordinates; the view offset makes them window
    // coordinates, in which the trackers work.
    BOOL IsObjectSelected(int index) const;
    int GetSelectedCount() const;
    // Unless keepOthers everything is deselected first; a grouped object brings its group.
    void SelectObjects(int count, const int* indices, BOOL keepOthers);
    // Without a list every object.
    void DeselectObjects(int count, const int* indices);
    // An index past the end is the last object, a negative one none; answers the new current index.
    int SetCurrentObject(int index);
    // Selects the objects (or groups) lying wholly inside; the first becomes
    // current. Answers the page's object count.
    int SelectInRect(const RECT& rect);
    // Mode 1 with Shift held adds to or takes from the selection; answers the new current index.
    int ClickSelect(POINT point, int mode);
    BOOL IsPointOnSelection(POINT point);
    // Mode 0 with a current object moves or resizes the selection (a resize
    // below the current object's MinSize is refused); any other mode draws a
    // rubber band: 2 a line, 3 with an ellipse, 4 a square. The out rectangle
    // is in page coordinates, not normalised.
    BOOL TrackSelection(win::CWnd* window, POINT point, RECT* outRect, SIZE* outOffset, int mode);
    BOOL SetCursorForSelection(win::CWnd* window, UINT hitTest);
    void DrawTrackers(win::CDC* dc);
    void InvalidateSelection(win::CWnd* window);
    // Window coordinates; empty without a current object.
    RECT GetSelectionBounds();
    // FALSE while the object's edit lock is set; a grouped object is only warned about.
    BOOL EditCurrentObject(int mode);

    std::string PageTitle;
    std::string GroupName;
    SIZE PageSize { kDefaultWidth, kDefaultHeight };
    int PaperType = 0;
    int CurrentObject = -1;
    int PrintSizeFix = 0;
    int Option = 0;
    POINT ViewOffset {};
    win::CView* OwnerView = nullptr;

private:
    void DeleteObjects();
    bool HasCurrentObject() const;
    // Selected or group-selected.
    bool IsMarked(int index) const;
    int FirstSelected() const;
    // The tracker style of an object: dotted frame with handles outside, a line for a lone line shape.
    int ObjectStyle(int index) const;
    // Its group's bounds for a grouped object, else its own rectangle.
    RECT SelectionRect(int index);
    // The innermost object under the point, the front-most among those that do not nest; -1 for none.
    int FindObjectAt(POINT point);
    BOOL TrackMove(win::CWnd* window, POINT point, RECT* outRect, SIZE* outOffset);
    BOOL TrackRubberBand(win::CWnd* window, POINT point, RECT* outRect, int mode);
    int ResolveIndex(int index) const;
    void ScaleGroupMember(CDisplayObjectInfo& member, const RECT& bounds, const RECT& target);
    void CopyFieldsFrom(const CDisplayObjectPageInfo& other);

    std::vector<std::unique_ptr<CDisplayObjectInfo>> m_objects;
};
