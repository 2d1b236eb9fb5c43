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
class CView;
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

    void SetTitle(const std::string& title) { PageTitle = title; }
    SIZE GetPageSize() const { return PageSize; }
    void SetPageSize(SIZE size) { PageSize = size; }
    int GetPaperType() const { return PaperType; }
    void SetPaperType(int type) { PaperType = type; }
    int GetPrintSizeFix() const { return PrintSizeFix; }
    void SetPrintSizeFix(int mode) { PrintSizeFix = mode; }
    void SetView(win::CView* view) { OwnerView = view; }
    int GetCurrentObject() const { return CurrentObject; }
    void SetCurrentObject(int index) { CurrentObject = index; }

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
    int SelectedCount() const;
    int ResolveIndex(int index) const;
    void ScaleGroupMember(CDisplayObjectInfo& member, const RECT& bounds, const RECT& target);
    void CopyFieldsFrom(const CDisplayObjectPageInfo& other);

    std::vector<std::unique_ptr<CDisplayObjectInfo>> m_objects;
};
