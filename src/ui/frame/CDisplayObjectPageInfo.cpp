#include "ui/frame/CDisplayObjectPageInfo.h"

#include "core/IniFile.h"
#include "core/TextUtility.h"
#include "model/PageTransitionFlag.h"
#include "ui/frame/CDisplayObjectInfo.h"
#include "ui/frame/DisplayObjectHook.h"

#include <vector>

namespace {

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
