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
    void SetView(win::CView* view) { OwnerView = view; }
    int GetCurrentObject() const { return CurrentObject; }
    void SetCurrentObject(int index) { CurrentObject = index; }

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
    void CopyFieldsFrom(const CDisplayObjectPageInfo& other);

    std::vector<std::unique_ptr<CDisplayObjectInfo>> m_objects;
};
