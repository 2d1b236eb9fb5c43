#include "ui/frame/CGraphLayout.h"
#include "core/IniFile.h"

#include "core/OperationLog.h"
#include "core/PathUtility.h"
#include "core/TextUtility.h"
#include "model/PageTransitionFlag.h"
#include "ui/frame/CDisplayObjectInfo.h"
#include "ui/frame/DisplayObjectHook.h"
#include "ui/frame/ProgramFolderText.h"
#include "win/io/FileSystem.h"
#include "win/kernel/Cursor.h"
#include "win/text/Cp932.h"

#include <memory>

namespace {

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

std::string CGraphLayout::MakeLayoutPath(bool nonameForEmpty) const
{
    const char* extension = m_fileType == kFileTypeViewer ? "dpe" : "dpg";
    const std::string& name = m_layoutName.empty() && nonameForEmpty ? std::string("noname") : m_layoutName;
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
    if (!IsPlainFileName(m_layoutName)) {
        WriteLog("レイアウト名にフォルダは指定できません [%s]\n", m_layoutName.c_str());
        return FALSE;
    }
    m_layoutPath = MakeLayoutPath(true);
    if (!m_store->Load(m_layoutPath))
        return FALSE;
    ReadPages();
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

void CGraphLayout::ReadPages()
{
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
    m_layoutPath = MakeLayoutPath(false);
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

BOOL CGraphLayout::DispatchMessage(int page, win::MSG* msg, BYTE stopAtFirst)
{
    const CDisplayObjectPageInfo* target = GetPage(page);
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

void CGraphLayout::DrawPageObjects(int page, win::CDC* dc, const DisplayDrawContext* context, BYTE flag)
{
    if (GetPage(page) == nullptr)
        return;
    SetCurrentPage(page);
    for (int p = 0; p < GetPageCount(); ++p) {
        const CDisplayObjectPageInfo& each = Pages[static_cast<std::size_t>(p)];
        for (int index = 0; index < each.GetObjectCount(); ++index) {
            if (p == page)
                each.GetObject(index)->Draw(dc, context, flag);
            else
                each.GetObject(index)->UpdateInBackground(context);
        }
    }
}

CDisplayObjectInfo* CGraphLayout::GetObject(int page, int index) const
{
    if (page < 0 || page >= GetPageCount())
        return nullptr;
    return Pages[static_cast<std::size_t>(page)].GetObject(index);
}

int CGraphLayout::GetPageCount() const
{
    return static_cast<int>(Pages.size());
}

int CGraphLayout::GetObjectCount(int page) const
{
    if (page < 0 || page >= GetPageCount())
        return 0;
    return Pages[static_cast<std::size_t>(page)].GetObjectCount();
}

CDisplayObjectPageInfo* CGraphLayout::GetPage(int page)
{
    if (page < 0 || page >= GetPageCount())
        return nullptr;
    return &Pages[static_cast<std::size_t>(page)];
}

std::string CGraphLayout::GetPageTitle(int page) const
{
    if (page < 0 || page >= GetPageCount())
        return std::string();
    return Pages[static_cast<std::size_t>(page)].PageTitle;
}

SIZE CGraphLayout::GetPageSize(int page) const
{
    if (page < 0 || page >= GetPageCount())
        return SIZE { CDisplayObjectPageInfo::kDefaultWidth, CDisplayObjectPageInfo::kDefaultHeight };
    return Pages[static_cast<std::size_t>(page)].GetPageSize();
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

int CGraphLayout::AppendPage()
{
    CDisplayObjectPageInfo added;
    added.SetView(m_ownerView);
    if (!Pages.empty()) {
        const CDisplayObjectPageInfo& last = Pages.back();
        added.PageSize = last.PageSize;
        added.PaperType = last.PaperType;
        added.PrintSizeFix = last.PrintSizeFix;
        added.Option = last.Option;
    }
    Pages.push_back(added);
    m_currentPage = GetPageCount() - 1;
    AttachObjects();
    return GetPageCount();
}

void CGraphLayout::ChangeCurrentPage(int page)
{
    m_currentPage = page;
    for (const CDisplayObjectPageInfo& each : Pages) {
        for (int index = 0; index < each.GetObjectCount(); ++index)
            each.GetObject(index)->OnCurrentPageChanged(page);
    }
    CDisplayObjectPageInfo& shown = Pages[static_cast<std::size_t>(page)];
    shown.SetCurrentObject(shown.GetObjectCount() > 0 ? 0 : -1);
    for (int index = 0; index < shown.GetObjectCount(); ++index)
        shown.GetObject(index)->itemState &= ~(CDisplayObjectInfo::kSelected | CDisplayObjectInfo::kGroupSelected);
    const CDisplayObjectInfo* current = shown.GetObject(shown.GetCurrentObject());
    if (current == nullptr || current->GroupID <= 0)
        return;
    for (int index = 0; index < shown.GetObjectCount(); ++index) {
        CDisplayObjectInfo* member = shown.GetObject(index);
        if (member->GroupID == current->GroupID)
            member->itemState |= CDisplayObjectInfo::kGroupSelected;
    }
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

void CGraphLayout::SetView(win::CView* view)
{
    m_ownerView = view;
}

win::CView* CGraphLayout::GetView() const
{
    return m_ownerView;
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

void CGraphLayout::SetFileType(int fileType)
{
    if (fileType == kFileTypeMeasure || fileType == kFileTypeViewer)
        m_fileType = fileType;
}

void CGraphLayout::SetFolder(const std::string& folder)
{
    m_folder = folder;
}
