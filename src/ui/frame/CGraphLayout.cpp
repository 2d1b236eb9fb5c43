#include "ui/frame/CGraphLayout.h"
#include "core/IniFile.h"

#include "core/OperationLog.h"
#include "core/PathUtility.h"
#include "core/TextUtility.h"
#include "model/PageTransitionFlag.h"
#include "ui/frame/CDisplayObjectInfo.h"
#include "ui/frame/CVexa95View.h"
#include "ui/frame/DisplayObjectHook.h"
#include "ui/frame/LayoutLimits.h"
#include "ui/frame/ProgramFolderText.h"
#include "win/io/FileSystem.h"
#include "win/kernel/Cursor.h"
#include "win/text/Cp932.h"

#include <memory>
#include <new>

namespace {

const CGraphLayout* g_layoutOnFile = nullptr;

// Marks the layout as the one on file while its pages are read or written.
class LayoutOnFileMark {
public:
    explicit LayoutOnFileMark(const CGraphLayout& layout)
        : m_previous(g_layoutOnFile)
    {
        g_layoutOnFile = &layout;
    }
    LayoutOnFileMark(const LayoutOnFileMark&) = delete;
    LayoutOnFileMark& operator=(const LayoutOnFileMark&) = delete;
    ~LayoutOnFileMark() { g_layoutOnFile = m_previous; }

private:
    const CGraphLayout* m_previous;
};

constexpr char kCommonSection[] = "共通情報";
constexpr char kModuleMaxKey[] = "ModuleMax";
constexpr char kPageSectionBase[] = "ページ情報";
constexpr char kObjectNameKey[] = "ObjectName";
// Notices of child windows are the view's business, never an object's.
constexpr UINT kParentNotify = 0x0210;

std::string PageSection(int page)
{
    return FormatText("%s_%03d", kPageSectionBase, page + 1);
}

std::string ObjectSection(int page, int index)
{
    return FormatText("モジュール%03d-%03d", page, index);
}

// A layout name comes from condition files and dialogs: it names a file of
// the layout folder and never another folder.
bool IsPlainFileName(const std::string& name)
{
    return win::ToSlashes(name).find('/') == std::string::npos;
}

class WaitCursor {
public:
    WaitCursor()
        : m_before(win::SetCursor(win::LoadStandardCursor(win::IDC_WAIT)))
    {
    }
    ~WaitCursor() { win::SetCursor(m_before); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;

private:
    win::HCURSOR m_before;
};

class LoadingTransition {
public:
    LoadingTransition()
        : m_before(g_PageTransitionFlag)
    {
        g_PageTransitionFlag = 1;
    }
    ~LoadingTransition() { g_PageTransitionFlag = m_before; }
    LoadingTransition(const LoadingTransition&) = delete;
    LoadingTransition& operator=(const LoadingTransition&) = delete;

private:
    BYTE m_before;
};

// The pages and each page's object count must be ones a layout can hold; crafted counts would make the reading
// loop for minutes.
bool ReadablePages(IniFile& store)
{
    std::vector<int> objectCounts;
    store.GetIntList(kCommonSection, kModuleMaxKey, objectCounts);
    if (objectCounts.size() > static_cast<std::size_t>(kMaxLayoutPages))
        return false;
    for (const int count : objectCounts) {
        if (count < 0 || count > kMaxPageObjects)
            return false;
    }
    return true;
}

// False when reading ran out of memory, as a count of some object's own keys can ask.
template <class Read> bool ReadWithinMemory(Read read)
{
    try {
        read();
        return true;
    } catch (const std::bad_alloc&) {
        return false;
    }
}

} // namespace

CGraphLayout::CGraphLayout()
    : m_store(std::make_unique<IniFile>())
    , m_folder(GetProgramFolderText().empty() ? GetProgramFolder() : GetProgramFolderText())
{
}

CGraphLayout::~CGraphLayout() = default;

void CGraphLayout::ClearPages()
{
    for (CDisplayObjectPageInfo& page : Pages)
        page.ClearObjects();
    Pages.clear();
}

BOOL CGraphLayout::LoadLayout(const std::string& name, int fileType)
{
    return LoadLayout(name.c_str(), fileType);
}

BOOL CGraphLayout::SaveLayout(const std::string& name, int fileType)
{
    return SaveLayout(name.c_str(), fileType);
}

// A layout without a name is saved to the file that loading it reads.
std::string CGraphLayout::MakeLayoutPath() const
{
    const char* extension = m_fileType == kFileTypeViewer ? "dpe" : "dpg";
    const std::string& name = m_layoutName.empty() ? std::string("noname") : m_layoutName;
    return FormatText("%s/%s.%s", m_folder.c_str(), name.c_str(), extension);
}

BOOL CGraphLayout::LoadLayout(const char* name, int fileType)
{
    if (name != nullptr)
        m_layoutName = name;
    SetFileType(fileType);
    WaitCursor wait;
    LoadingTransition loading;
    ClearPages();
    UndoList.clear();
    if (!IsPlainFileName(m_layoutName)) {
        WriteLog("レイアウト名にフォルダは指定できません [%s]\n", m_layoutName.c_str());
        return FALSE;
    }
    m_layoutPath = MakeLayoutPath();
    if (!m_store->Load(m_layoutPath))
        return FALSE;
    if (!ReadablePages(*m_store) || !ReadWithinMemory([this] { ReadPages(); })) {
        ClearPages();
        WriteLog("レイアウト %s を読み込めません\n", m_layoutPath.c_str());
        return FALSE;
    }
    LoadExtra(*m_store);
    if (m_ownerView != nullptr) {
        for (CDisplayObjectPageInfo& page : Pages) {
            page.SetView(m_ownerView);
            for (int i = 0; i < page.GetObjectCount(); ++i)
                page.GetObject(i)->Attach(m_ownerView, nullptr, 0);
        }
    }
    return TRUE;
}

const CGraphLayout* CGraphLayout::LayoutOnFile()
{
    return g_layoutOnFile;
}

void CGraphLayout::ReadPages()
{
    const LayoutOnFileMark mark(*this);
    std::vector<int> objectCounts;
    m_store->GetIntList(kCommonSection, kModuleMaxKey, objectCounts);
    Pages.reserve(objectCounts.size());
    for (std::size_t page = 0; page < objectCounts.size(); ++page)
        ReadPage(static_cast<int>(page), objectCounts[page]);
}

void CGraphLayout::ReadPage(int page, int objectCount)
{
    Pages.emplace_back();
    CDisplayObjectPageInfo& target = Pages.back();
    target.Load(*m_store, PageSection(page));
    for (int index = 0; index < objectCount; ++index) {
        const std::string section = ObjectSection(page, index);
        if (m_store->FindSection(section) == nullptr)
            continue;
        const std::string typeName = m_store->GetString(section, kObjectNameKey);
        if (typeName.empty())
            continue;
        std::unique_ptr<CDisplayObjectInfo> object(NewDisplayObject(typeName));
        if (object == nullptr)
            continue;
        object->Load(*m_store, section);
        if (!object->IsValid())
            continue;
        object->ObjectIndex = target.GetObjectCount();
        object->PageIndex = page;
        target.AppendObject(std::move(object));
    }
}

BOOL CGraphLayout::SaveLayout(const char* name, int fileType)
{
    if (name != nullptr)
        m_layoutName = name;
    SetFileType(fileType);
    if (!IsPlainFileName(m_layoutName)) {
        WriteLog("レイアウト名にフォルダは指定できません [%s]\n", m_layoutName.c_str());
        return FALSE;
    }
    m_layoutPath = MakeLayoutPath();
    if (Pages.empty()) {
        win::DeleteFile(m_layoutPath);
        return TRUE;
    }
    WaitCursor wait;
    m_store->Clear();
    WritePages();
    SaveExtra(*m_store);
    return m_store->SaveAndClear(m_layoutPath, TRUE);
}

void CGraphLayout::WritePages()
{
    const LayoutOnFileMark mark(*this);
    std::vector<int> objectCounts;
    for (const CDisplayObjectPageInfo& page : Pages)
        objectCounts.push_back(page.GetObjectCount());
    m_store->SetIntList(kCommonSection, kModuleMaxKey, objectCounts);
    for (int page = 0; page < GetPageCount(); ++page) {
        const CDisplayObjectPageInfo& source = Pages[static_cast<std::size_t>(page)];
        source.Save(*m_store, PageSection(page));
        for (int index = 0; index < source.GetObjectCount(); ++index)
            source.GetObject(index)->Save(*m_store, ObjectSection(page, index));
    }
}

void CGraphLayout::LoadExtra(IniFile&) { }

void CGraphLayout::SaveExtra(IniFile&) { }

template <class Action> void CGraphLayout::ForEachObject(Action action) const
{
    for (const CDisplayObjectPageInfo& page : Pages) {
        for (int index = 0; index < page.GetObjectCount(); ++index)
            action(*page.GetObject(index));
    }
}

const CDisplayObjectPageInfo* CGraphLayout::PageAt(int page) const
{
    if (page < 0 || page >= GetPageCount())
        return nullptr;
    return &Pages[static_cast<std::size_t>(page)];
}

CDisplayObjectPageInfo* CGraphLayout::GetPage(int page)
{
    return const_cast<CDisplayObjectPageInfo*>(PageAt(page));
}

void CGraphLayout::DeletePage(int page)
{
    CDisplayObjectPageInfo* target = GetPage(page);
    if (target == nullptr)
        return;
    target->ClearObjects();
    Pages.erase(Pages.begin() + page);
    if (Pages.empty()) {
        m_currentPage = -1;
        return;
    }
    m_currentPage = page > 0 ? page - 1 : 0;
    ForEachObject([page](CDisplayObjectInfo& object) { object.OnPageDeleted(page); });
    SetCurrentPage(m_currentPage);
    AttachObjects();
}

BOOL CGraphLayout::DispatchMessage(int page, win::MSG* msg, BYTE stopAtFirst)
{
    const CDisplayObjectPageInfo* target = PageAt(page);
    if (g_PageTransitionFlag != 0 || target == nullptr || msg->message == kParentNotify)
        return FALSE;
    BOOL used = FALSE;
    for (int index = 0; index < target->GetObjectCount(); ++index) {
        const int answer = target->GetObject(index)->OnMessage(msg);
        if (answer != 0)
            used = TRUE;
        if (stopAtFirst == 1 && answer == 1) {
            msg->lParam = index;
            break;
        }
    }
    return used;
}

int CGraphLayout::DispatchMouse(int page, int a, int b, int c, BYTE stopAtFirst)
{
    const CDisplayObjectPageInfo* target = PageAt(page);
    if (target == nullptr)
        return 0;
    int index = 0;
    for (; index < target->GetObjectCount(); ++index) {
        if (target->GetObject(index)->OnMouse(a, b, c) != 0 && stopAtFirst == 1)
            break;
    }
    return index;
}

CDisplayObjectInfo* CGraphLayout::GetObject(int page, int index) const
{
    const CDisplayObjectPageInfo* target = PageAt(page);
    return target != nullptr ? target->GetObject(index) : nullptr;
}

int CGraphLayout::GetPageCount() const
{
    return static_cast<int>(Pages.size());
}

std::string CGraphLayout::GetPageTitle(int page) const
{
    const CDisplayObjectPageInfo* target = PageAt(page);
    return target != nullptr ? target->PageTitle : std::string();
}

void CGraphLayout::SetPageTitle(int page, const std::string& title)
{
    if (CDisplayObjectPageInfo* target = GetPage(page))
        target->SetTitle(title);
}

SIZE CGraphLayout::GetPageSize(int page) const
{
    const CDisplayObjectPageInfo* target = PageAt(page);
    if (target == nullptr)
        return SIZE { CDisplayObjectPageInfo::kDefaultWidth, CDisplayObjectPageInfo::kDefaultHeight };
    return target->GetPageSize();
}

void CGraphLayout::SetPageSize(int page, SIZE size)
{
    if (CDisplayObjectPageInfo* target = GetPage(page))
        target->SetPageSize(size);
}

int CGraphLayout::GetPaperType(int page) const
{
    const CDisplayObjectPageInfo* target = PageAt(page);
    return target != nullptr ? target->GetPaperType() : 0;
}

void CGraphLayout::SetPaperType(int page, int type)
{
    if (CDisplayObjectPageInfo* target = GetPage(page))
        target->SetPaperType(type);
}

int CGraphLayout::GetPrintSizeFix(int page) const
{
    const CDisplayObjectPageInfo* target = PageAt(page);
    return target != nullptr ? target->GetPrintSizeFix() : 0;
}

void CGraphLayout::SetPrintSizeFix(int page, int mode)
{
    if (CDisplayObjectPageInfo* target = GetPage(page))
        target->SetPrintSizeFix(mode);
}

int CGraphLayout::GetObjectCount(int page) const
{
    const CDisplayObjectPageInfo* target = PageAt(page);
    return target != nullptr ? target->GetObjectCount() : 0;
}

std::string CGraphLayout::GetObjectTypeName(int page, int index) const
{
    const CDisplayObjectInfo* object = GetObject(page, index);
    return object != nullptr ? object->ObjectName : std::string();
}

void CGraphLayout::NotifyAllObjects(int value)
{
    ForEachObject([value](CDisplayObjectInfo& object) { object.OnLayoutNotify(value); });
}

int CGraphLayout::GetCurrentObject(int page) const
{
    const CDisplayObjectPageInfo* target = PageAt(page);
    return target != nullptr ? target->GetCurrentObject() : -1;
}

void CGraphLayout::DrawPageObjects(int page, win::CDC* dc, const DisplayDrawContext* context, BYTE flag)
{
    if (PageAt(page) == nullptr)
        return;
    SetCurrentPage(page);
    for (int p = 0; p < GetPageCount(); ++p) {
        const CDisplayObjectPageInfo& each = Pages[static_cast<std::size_t>(p)];
        for (int index = 0; index < each.GetObjectCount(); ++index)
            DrawWithinMemory(*each.GetObject(index), p == page, dc, context, flag);
    }
}

// An object whose drawing runs out of memory is left as far as it got: the page and the program go on.
void CGraphLayout::DrawWithinMemory(
    CDisplayObjectInfo& object, bool shown, win::CDC* dc, const DisplayDrawContext* context, BYTE flag)
{
    try {
        if (shown)
            object.Draw(dc, context, flag);
        else
            object.UpdateInBackground(context);
    } catch (const std::bad_alloc&) {
        WriteLog("表示オブジェクト %s の描画でメモリが不足しました\n", object.GetTypeName().c_str());
    }
}

void CGraphLayout::AttachObject(int page, int index, win::CView* view, int value)
{
    if (CDisplayObjectInfo* object = GetObject(page, index))
        object->Attach(view, nullptr, value);
}

void CGraphLayout::SetObjectRect(int page, int index, const RECT& rect)
{
    if (CDisplayObjectPageInfo* target = GetPage(page))
        target->SetObjectRect(index, rect);
}

RECT CGraphLayout::GetObjectRect(RECT* out, int page, int index, RECT* second)
{
    CDisplayObjectPageInfo* target = GetPage(page);
    if (target != nullptr)
        return target->GetObjectRect(out, index, second);
    if (out != nullptr)
        *out = RECT {};
    return RECT {};
}

RECT CGraphLayout::GetObjectHitRect(RECT* out, int page, int index, RECT* second)
{
    CDisplayObjectPageInfo* target = GetPage(page);
    if (target != nullptr)
        return target->GetObjectHitRect(out, index, second);
    if (out != nullptr)
        *out = RECT {};
    return RECT {};
}

void CGraphLayout::SetPageView(int page, win::CView* view)
{
    if (CDisplayObjectPageInfo* target = GetPage(page))
        target->SetView(view);
}

int CGraphLayout::SetCurrentPage(int page)
{
    if (page < 0 || page > GetPageCount())
        return -1;
    if (page == GetPageCount())
        return AppendPage();
    if (page != m_currentPage)
        ChangeCurrentPage(page);
    RenumberObjects(page);
    return page;
}

CDisplayObjectPageInfo CGraphLayout::MakePageLike(const CDisplayObjectPageInfo* model) const
{
    CDisplayObjectPageInfo made;
    made.SetView(m_ownerView);
    if (model != nullptr) {
        made.PageSize = model->PageSize;
        made.PaperType = model->PaperType;
        made.PrintSizeFix = model->PrintSizeFix;
        made.Option = model->Option;
    }
    return made;
}

int CGraphLayout::AppendPage()
{
    Pages.push_back(MakePageLike(Pages.empty() ? nullptr : &Pages.back()));
    m_currentPage = GetPageCount() - 1;
    AttachObjects();
    return GetPageCount();
}

void CGraphLayout::ChangeCurrentPage(int page)
{
    m_currentPage = page;
    ForEachObject([page](CDisplayObjectInfo& object) { object.OnCurrentPageChanged(page); });
    CDisplayObjectPageInfo& shown = Pages[static_cast<std::size_t>(page)];
    shown.CurrentObject = shown.GetObjectCount() > 0 ? 0 : -1;
    for (int index = 0; index < shown.GetObjectCount(); ++index)
        shown.GetObject(index)->itemState &= ~(CDisplayObjectInfo::kSelected | CDisplayObjectInfo::kGroupSelected);
    const CDisplayObjectInfo* current = shown.GetObject(shown.GetCurrentObject());
    if (current != nullptr && current->GroupID > 0) {
        for (int index = 0; index < shown.GetObjectCount(); ++index) {
            CDisplayObjectInfo* member = shown.GetObject(index);
            if (member->GroupID == current->GroupID)
                member->itemState |= CDisplayObjectInfo::kGroupSelected;
        }
    }
    UndoList.clear();
}

void CGraphLayout::RenumberObjects(int page)
{
    const CDisplayObjectPageInfo& target = Pages[static_cast<std::size_t>(page)];
    for (int index = 0; index < target.GetObjectCount(); ++index) {
        CDisplayObjectInfo* object = target.GetObject(index);
        object->ObjectIndex = index;
        object->PageIndex = page;
    }
}

int CGraphLayout::GetCurrentPage() const
{
    return m_currentPage;
}

std::string CGraphLayout::GetLayoutName() const
{
    return m_layoutName;
}

CDisplayObjectInfo* CGraphLayout::FindObjectOfTypeOnPage(int page, const std::string& typeName) const
{
    const CDisplayObjectPageInfo* target = PageAt(page);
    if (target == nullptr)
        return nullptr;
    for (int index = 0; index < target->GetObjectCount(); ++index) {
        if (target->GetObject(index)->ObjectName == typeName)
            return target->GetObject(index);
    }
    return nullptr;
}

CDisplayObjectInfo* CGraphLayout::FindObjectOfType(const std::string& typeName) const
{
    for (int page = 0; page < GetPageCount(); ++page) {
        if (CDisplayObjectInfo* found = FindObjectOfTypeOnPage(page, typeName))
            return found;
    }
    return nullptr;
}

void CGraphLayout::SetGroupName(int page, const char* name)
{
    if (CDisplayObjectPageInfo* target = GetPage(page))
        target->GroupName = name != nullptr ? name : "";
}

std::string CGraphLayout::GetCurrentGroupName() const
{
    const CDisplayObjectPageInfo* current = PageAt(m_currentPage);
    return current != nullptr ? current->GroupName : std::string();
}

POINT CGraphLayout::GetScrollPosition() const
{
    const auto* view = dynamic_cast<const CVexa95View*>(m_ownerView);
    return view != nullptr ? view->GetScrollPosition() : POINT {};
}

void CGraphLayout::MoveObject(int page, int index, SIZE offset)
{
    if (CDisplayObjectPageInfo* target = GetPage(page))
        target->MoveObject(index, offset);
}

void CGraphLayout::SetView(win::CView* view)
{
    m_ownerView = view;
}

win::CView* CGraphLayout::GetView() const
{
    return m_ownerView;
}

void CGraphLayout::PrepareObjects(int page, int index)
{
    const CDisplayObjectPageInfo* target = PageAt(page);
    if (target == nullptr)
        return;
    if (CDisplayObjectInfo* object = target->GetObject(index)) {
        object->Prepare();
        return;
    }
    for (int each = 0; each < target->GetObjectCount(); ++each)
        target->GetObject(each)->Prepare();
}

int CGraphLayout::PrepareObjectsOfType(const std::string& typeName)
{
    ForEachObject([&typeName](CDisplayObjectInfo& object) {
        if (object.ObjectName == typeName)
            object.Prepare();
    });
    return GetPageCount();
}

int CGraphLayout::AttachObjects()
{
    for (int page = 0; page < GetPageCount(); ++page) {
        const CDisplayObjectPageInfo& each = Pages[static_cast<std::size_t>(page)];
        for (int index = 0; index < each.GetObjectCount(); ++index) {
            CDisplayObjectInfo* object = each.GetObject(index);
            object->Attach(m_ownerView, nullptr, 0);
            object->PageIndex = page;
            object->Prepare();
        }
    }
    return GetPageCount();
}

int CGraphLayout::InsertPage(int page)
{
    const CDisplayObjectPageInfo* model = PageAt(page);
    if (model == nullptr)
        return GetPageCount();
    CDisplayObjectPageInfo inserted = MakePageLike(model);
    Pages.insert(Pages.begin() + page, std::move(inserted));
    ForEachObject([page](CDisplayObjectInfo& object) { object.OnPageInserted(page); });
    AttachObjects();
    return GetPageCount();
}

int CGraphLayout::GetObjectChannels(int page, int index, std::vector<int>& channels)
{
    CDisplayObjectPageInfo* target = GetPage(page);
    return target != nullptr ? target->GetObjectChannels(index, channels) : 0;
}

void CGraphLayout::SetFileType(int fileType)
{
    if (fileType == kFileTypeMeasure || fileType == kFileTypeViewer)
        m_fileType = fileType;
}

void CGraphLayout::SetFolder(const std::string& folder)
{
    m_folder = folder;
}

int CGraphLayout::SetEditLock(BYTE lock)
{
    ForEachObject([lock](CDisplayObjectInfo& object) { object.SetEditLockFlag(lock); });
    return GetPageCount();
}
