/*
 * Sets up and holds the parts an application works with: settings, profile, services, model
 * objects and the main window. The constructor creates the services; CreateSharedModelObjects
 * makes the layouts, conditions and stores and lends the services plain pointers, which
 * DeleteSharedModelObjects takes back before freeing the objects. OpenMainWindowFor has to succeed
 * before the placement methods have a window to work on, and ShowBootLayout then loads its layout
 * into the main view. Windows outside this object are found by class name and reached through
 * messages.
 */
#include "app/shared/CVexa95AppBase.h"

#include "acquisition/files/CDataMem.h"
#include "acquisition/files/CZmdTbl2CltReqThread.h"
#include "acquisition/files/CZmdTbl2Proc.h"
#include "acquisition/record/CGetBuffer.h"
#include "app/CEnvironmentSettings.h"
#include "app/COperatorLock.h"
#include "app/CRegistryProfile.h"
#include "app/DisplayObjectFactory.h"
#include "app/EventCommandInfo.h"
#include "app/PasswordQuestion.h"
#include "app/shared/CAlarmLogServices.h"
#include "app/shared/CChannelServices.h"
#include "app/shared/CDataListServices.h"
#include "app/shared/CLayoutFileServices.h"
#include "app/shared/CMessageServices.h"
#include "core/OperationLog.h"
#include "core/PathUtility.h"
#include "core/PointerHook.h"
#include "core/ProgramLauncher.h"
#include "core/TextUtility.h"
#include "model/CConditionInfoAll.h"
#include "model/ModelFactories.h"
#include "objects/shapes/ShapeObjectTypes.h"
#include "ui/frame/CGraphLayout.h"
#include "ui/frame/DisplayObjectHook.h"
#include "ui/frame/LayoutHook.h"
#include "win/frame/CDocument.h"
#include "win/frame/CFrameWnd.h"
#include "win/frame/CSingleDocTemplate.h"
#include "win/io/FileSystem.h"
#include "win/ipc/RemoteMessages.h"
#include "win/kernel/CWnd.h"
#include "win/kernel/DesktopWindow.h"
#include "win/kernel/MessageQueue.h"
#include "win/kernel/WindowPositions.h"
#include "win/painting/ImageEncoders.h"
#include "win/system/TimeZone.h"

#include <ctime>

namespace {

// A stored window narrower than this is taken as lost and replaced by the desktop.
constexpr LONG kNarrowestPlacement = 50;
// Tells the views that start-up is over; ShowBootLayout sends it last, with or without a boot
// layout.
constexpr LPARAM kStartupFinishedHint = 2;

// The type-name factory, given a copy of the name the loader holds.
CDisplayObjectInfo* CreateObjectFromNameCopy(const char* typeName)
{
    // A null name becomes an empty one, since building a std::string from a null pointer is
    // undefined.
    return CreateDisplayObjectByName(std::string(typeName != nullptr ? typeName : ""));
}

} // namespace

// Members are initialised in the order the class declares them, not in the order written here, so
// m_programFolder has to be declared ahead of m_layoutFileServices, which is built from it.
CVexa95AppBase::CVexa95AppBase(const char* profileName)
    : win::CWinApp(profileName)
    , m_programFolder(::GetProgramFolder())
    , m_settings(std::make_unique<CEnvironmentSettings>())
    , m_profile(std::make_unique<CRegistryProfile>(kCompanyKey, profileName))
    , m_operatorLock(std::make_unique<COperatorLock>())
    , m_catalogueWorker(std::make_unique<CZmdTbl2CltReqThread>())
    , m_displayScan(std::make_unique<CGetBuffer>())
    , m_messageServices(std::make_unique<CMessageServices>())
    , m_layoutFileServices(std::make_unique<CLayoutFileServices>(m_programFolder))
    , m_alarmLogServices(std::make_unique<CAlarmLogServices>())
    , m_channelServices(std::make_unique<CChannelServices>())
    , m_dataListServices(std::make_unique<CDataListServices>())
{
    InstallPasswordQuestion(*m_operatorLock);
    m_messageServices->SetProgramFolder(m_programFolder);
    m_alarmLogServices->SetNaming(0, "警報履歴");
}

CVexa95AppBase::~CVexa95AppBase()
{
    // The frames still reach the model objects while they close.
    CloseDocumentTemplates();
}

std::string CVexa95AppBase::GetProfileString(
    const std::string& section, const std::string& entry, const std::string& def)
{
    return m_profile->GetProfileString(section, entry, def);
}

BOOL CVexa95AppBase::WriteProfileString(const std::string& section, const std::string& entry, const std::string& value)
{
    return m_profile->WriteProfileString(section, entry, value);
}

// Null when there is no application object or it is of another class, so callers test the result
// before use.
CVexa95AppBase* GetApp()
{
    return dynamic_cast<CVexa95AppBase*>(win::AfxGetApp());
}

std::string CVexa95AppBase::EnvironmentFilePath() const
{
    return m_programFolder + "/" + GetIniFileName();
}

std::string CVexa95AppBase::GetProgramTitle() const
{
    return kProductTitle;
}

// The members own the new objects, while the services get bare pointers. A second call frees the
// earlier objects in reset, so the services must be given the new pointers in the same call. A
// layout that comes back null is left out here and in ShowBootLayout.
void CVexa95AppBase::CreateSharedModelObjects(int layoutFileType)
{
    m_layout.reset(CreateLayout());
    m_bootLayout.reset(CreateLayout());
    for (CGraphLayout* layout : { m_layout.get(), m_bootLayout.get() })
        if (layout != nullptr)
            layout->SetFileType(layoutFileType);
    m_condition.reset(CreateConditionSet());
    m_lastValueCondition.reset(CreateConditionSet());
    m_dataStore.reset(NewDataStore());
    m_lastValueStore.reset(NewDataStore());
    m_catalogue.reset(NewCatalogueProcessor());
    m_channelServices->SetCurrentCondition(m_condition.get());
    m_alarmLevelServices.SetCurrentCondition(m_condition.get());
    m_alarmLevelServices.SetDisplayScan(&*m_displayScan);
    m_messageServices->SetCurrentCondition(m_condition.get());
    m_messageServices->SetDisplayScan(&*m_displayScan);
    m_dataListServices->SetCurrentCondition(m_condition.get());
    m_dataListServices->SetDataStore(m_dataStore.get());
}

// The services let go first, as their bare pointers would dangle once the objects are freed. The
// display scan is not freed here, so the pointers to it stay set.
void CVexa95AppBase::DeleteSharedModelObjects()
{
    m_channelServices->SetCurrentCondition(nullptr);
    m_alarmLevelServices.SetCurrentCondition(nullptr);
    m_messageServices->SetCurrentCondition(nullptr);
    m_dataListServices->SetCurrentCondition(nullptr);
    m_dataListServices->SetDataStore(nullptr);
    // The layouts' objects may still draw from the store on threads of their own: they stop first.
    m_layout.reset();
    m_bootLayout.reset();
    m_dataStore.reset();
    m_condition.reset();
    m_lastValueStore.reset();
    m_lastValueCondition.reset();
}

BOOL CVexa95AppBase::CheckAdminMode(BOOL queryOnly)
{
    return m_operatorLock->CheckAdminMode(queryOnly);
}

void CVexa95AppBase::OnAdminMode()
{
    m_operatorLock->OnAdminMode();
}

BOOL CVexa95AppBase::OnUpdateAdminMode() const
{
    return m_operatorLock->IsAdminModeCommandEnabled();
}

void CVexa95AppBase::InitAlarmLevelOrder()
{
    m_alarmLevelServices.InitAlarmLevelOrder(0);
}

void CVexa95AppBase::ClearClipFolder()
{
    m_layoutFileServices->ClearClipFolder();
}

BOOL CVexa95AppBase::IsReferencedByLayout(const std::string& text)
{
    return m_layoutFileServices->IsReferencedByLayout(text);
}

std::string CVexa95AppBase::GetWindowTitle() const
{
    return GetProgramTitle();
}

// The return value tells whether a window of the class was found; the reply goes to result, which
// stays untouched if there was none. The call waits until the receiver has handled the message.
BOOL CVexa95AppBase::SendToWindow(const std::string& className, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    const win::RemoteWindow window = win::FindWindow(className.c_str(), nullptr);
    if (!window)
        return FALSE;
    const LRESULT reply = win::SendMessage(window, message, wParam, lParam);
    if (result != nullptr)
        *result = reply;
    return TRUE;
}

// Doesn't wait for the receiver. TRUE means only that the window was found; whether the message
// was queued is told by posted.
BOOL CVexa95AppBase::PostToWindow(const std::string& className, UINT message, WPARAM wParam, LPARAM lParam, BOOL* posted)
{
    const win::RemoteWindow window = win::FindWindow(className.c_str(), nullptr);
    if (!window)
        return FALSE;
    const BOOL done = win::PostMessage(window, message, wParam, lParam);
    if (posted != nullptr)
        *posted = done;
    return TRUE;
}

void CVexa95AppBase::EnumProgramWindows(UINT message, WPARAM wParam, LPARAM lParam)
{
    // One window is looked up, by m_windowClassName plus "-2nd": "Main" would give "Main-2nd".
    // Without such a window nothing is sent.
    const std::string monitorClass = FormatText("%s-2nd", m_windowClassName.c_str());
    if (const win::RemoteWindow window = win::FindWindow(monitorClass.c_str(), nullptr))
        win::PostMessage(window, message, wParam, lParam);
}

// time is in seconds and is split in local time. With the zone PrepareProcess sets, time 0 gives
// "1970", "197001" and "19700101" for the types 1, 2 and 3; another type gives an empty name. Zero
// padding makes the names sort by date.
std::string CVexa95AppBase::MakeDateFolderName(int splitType, INT64 time) const
{
    const std::time_t seconds = static_cast<std::time_t>(time);
    std::tm local {};
    localtime_r(&seconds, &local);
    switch (splitType) {
    case 1:
        return FormatText("%04d", local.tm_year + 1900);
    case 2:
        return FormatText("%04d%02d", local.tm_year + 1900, local.tm_mon + 1);
    case 3:
        return FormatText("%04d%02d%02d", local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
    default:
        return std::string();
    }
}

std::string CVexa95AppBase::GetRefpropVersionText() const
{
    // 0x400 counts only together with 0x200: 0x600 gives the demo text, 0x200 the plain one and
    // 0x400 alone an empty text. With 0x200 off, 0x800 gives the plain text too.
    if (m_optionBits & 0x200)
        return (m_optionBits & 0x400) ? "Demo For refprop ver.8 ver.9" : "For refprop ver.8 ver.9";
    return (m_optionBits & 0x800) ? "For refprop ver.8 ver.9" : std::string();
}

void CVexa95AppBase::ApplyMainWindowPlacement()
{
    ApplyPlacement(m_settings->MainWindowRect, m_settings->MainWindowMax);
}

void CVexa95AppBase::ApplyViewWindowPlacement()
{
    if (m_startupPage)
        return;
    ApplyPlacement(m_settings->ViewWindowRect, m_settings->ViewWindowMax);
}

// Gives no template, on which OpenMainWindowFor logs and returns FALSE; a program that opens its
// window that way has to supply one.
win::CSingleDocTemplate* CVexa95AppBase::CreateDocTemplate()
{
    return nullptr;
}

void CVexa95AppBase::InstallObjectFactory()
{
    SetDisplayObjectFactory(CreateDisplayObject);
}

void CVexa95AppBase::InstallTypeNameFactory()
{
    RegisterShapeObjectTypes();
    SetDisplayObjectFactory(CreateObjectFromNameCopy);
}

win::CView* CVexa95AppBase::GetMainView() const
{
    const auto* frame = dynamic_cast<const win::CFrameWnd*>(GetMainWindow());
    return frame == nullptr ? nullptr : frame->GetActiveView();
}

// rect and maximised refer to the settings themselves, so a replaced placement also changes what
// the settings hold. From 100 to 140 the width is 40, below 50, and the desktop's rectangle is
// taken, not maximised; a width of exactly 50 is kept.
void CVexa95AppBase::ApplyPlacement(RECT& rect, int& maximised)
{
    if (m_pMainWnd == nullptr || m_settings->WindowStyle != 0)
        return;
    if (rect.right - rect.left < kNarrowestPlacement) {
        rect = win::GetDesktopRect();
        maximised = 0;
    }
    WINDOWPLACEMENT placement;
    m_pMainWnd->GetWindowPlacement(&placement);
    placement.rcNormalPosition = rect;
    // With the setting off, only a maximised window is brought back to normal; another state, such
    // as minimised, stays.
    if (maximised != 0)
        placement.showCmd = SW_SHOWMAXIMIZED;
    else if (placement.showCmd == SW_SHOWMAXIMIZED)
        placement.showCmd = SW_SHOWNORMAL;
    m_pMainWnd->SetWindowPlacement(&placement);
}

// No socket or OLE start-up: this platform has nothing to start. No
// "japanese" C locale: nothing depends on it, and it need not be installed.
void CVexa95AppBase::PrepareProcess()
{
    CreateFolderPath(m_programFolder + "/Clip");
    LoadPointerHookLibrary();
    m_imageEncoders = win::ListImageEncoderMimeTypes();
    // In this POSIX notation minus lies east of Greenwich, so local time is UTC plus nine hours.
    // MakeDateFolderName therefore starts a new day at 15:00 UTC, whatever zone the machine has.
    win::SetProcessTimeZone("JST-9");
    ::GetFileVersionText(win::GetProgramFilePath(), m_fileVersion);
}

BOOL CVexa95AppBase::OpenMainWindowFor(win::CCommandLineInfo& info)
{
    win::CSingleDocTemplate* docTemplate = CreateDocTemplate();
    if (docTemplate == nullptr) {
        WriteLog("文書テンプレートがありません\n");
        return FALSE;
    }
    // Registered before the command line is processed, since opening a document goes through the
    // template and brings up the main window; m_pMainWnd is therefore tested only afterwards.
    AddDocTemplate(docTemplate);
    if (!ProcessShellCommand(info) || m_pMainWnd == nullptr)
        return FALSE;
    m_pMainWnd->DragAcceptFiles();
    if (win::CDocument* document = docTemplate->GetDocument())
        document->SetTitle(GetWindowTitle());
    // Set last, so this caption stands whatever SetTitle did to the window's text.
    m_pMainWnd->SetWindowText(GetWindowTitle());
    return TRUE;
}

void CVexa95AppBase::ShowBootLayout()
{
    if (m_bootLayout != nullptr) {
        // True only while the boot layout loads. A return added between the two assignments would
        // leave it set for later loads.
        m_loadingBootLayout = true;
        m_bootLayout->SetView(GetMainView());
        m_bootLayout->LoadLayout(GetBootLayoutName(), -1);
        m_loadingBootLayout = false;
    }
    if (win::CSingleDocTemplate* docTemplate = GetFirstDocTemplate())
        if (win::CDocument* document = docTemplate->GetDocument())
            document->UpdateAllViews(nullptr, kStartupFinishedHint);
}

// 0 tells the caller to go on, 1 to stop. With nothing pending it does idle work once; otherwise
// it empties the queue and leaves idle work to a later call. A quit request already present on
// entry skips both and goes straight to ExitInstance.
int CVexa95AppBase::PumpPendingMessages()
{
    if (!win::IsQuitRequested() && !win::ProcessPendingMessages()) {
        IdleWork();
        return 0;
    }
    while (!win::IsQuitRequested() && win::ProcessPendingMessages()) { }
    if (!win::IsQuitRequested())
        return 0;
    ExitInstance();
    // Posts a quit message so that an enclosing message loop ends as well.
    win::PostQuitMessage(0);
    return 1;
}

COLORREF CVexa95AppBase::GetPageBackColor() const
{
    return m_settings != nullptr ? m_settings->BackColor : RGB(255, 255, 255);
}

BOOL CVexa95AppBase::IsBackPrintColor() const
{
    // A non-zero setting becomes exactly TRUE; without settings the answer is FALSE.
    return m_settings != nullptr && m_settings->BackPrintColor != 0 ? TRUE : FALSE;
}
