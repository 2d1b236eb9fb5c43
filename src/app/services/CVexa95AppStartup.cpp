// Start-up of the application object, step by step in its order. A step that
// fails shows its message (if it has one) and ends start-up at once.

#include "acquisition/files/CZmdTbl2CltReqThread.h"
#include "acquisition/record/CGetBuffer.h"
#include "app/CCommandLineSwitches.h"
#include "app/CEnvironmentSettings.h"
#include "app/CInstanceLock.h"
#include "app/COperatorLock.h"
#include "app/CSharedMemoryBlock.h"
#include "app/services/BuiltInImages.h"
#include "app/shared/CChannelServices.h"
#include "app/shared/CDataListServices.h"
#include "app/shared/CMessageServices.h"
#include "app/services/CSplashWnd.h"
#include "app/services/CVexa95App.h"
#include "calc/refprop/RefrigerantStartup.h"

#include "acquisition/engine/CAllLogger.h"
#include "acquisition/engine/CDeviceTypeTable.h"
#include "acquisition/engine/DeviceList.h"
#include "acquisition/files/CDataMem.h"
#include "acquisition/files/CZmDataFile.h"
#include "acquisition/files/CZmdTbl2Proc.h"
#include "core/MessageBoxes.h"
#include "core/OperationLog.h"
#include "core/PathUtility.h"
#include "core/ProgramLauncher.h"
#include "core/TextUtility.h"
#include "model/CAlarmInfo.h"
#include "model/CConditionInfoAll.h"
#include "model/ChannelTypeSetting.h"
#include "model/ModelFactories.h"
#include "ui/frame/CGraphLayout.h"
#include "ui/frame/DisplayObjectHook.h"
#include "ui/frame/LayoutHook.h"
#include "ui/frame/ProgramFolderText.h"
#include "win/frame/CCommandLineInfo.h"
#include "win/io/FileSystem.h"
#include "win/ipc/RemoteMessages.h"
#include "win/kernel/CommandMessages.h"
#include "win/kernel/DialogResults.h"

#include <thread>

namespace {

// How long a second start waits for the running instance's window to appear
// (it may still be starting).
constexpr int kWindowWaitSteps = 100;
constexpr auto kWindowWaitStep = std::chrono::milliseconds(50);
constexpr std::size_t kFirstInstanceNameSize = 128;
// A stored window narrower than this is taken as lost and replaced by the desktop.
constexpr LONG kNarrowestPlacement = 50;

// A message box's text as one log line: each run of line breaks one blank.
std::string LibraryMessageLogLine(const std::string& text)
{
    std::string line;
    for (char c : text) {
        const bool lineBreak = c == '\n' || c == '\r';
        if (!lineBreak)
            line += c;
        else if (!line.empty() && line.back() != ' ')
            line += ' ';
    }
    while (!line.empty() && line.back() == ' ')
        line.pop_back();
    return line;
}

win::RemoteWindow WaitForWindow(const std::string& className)
{
    for (int step = 0; step < kWindowWaitSteps; ++step) {
        if (const win::RemoteWindow window = win::FindWindow(className.c_str(), nullptr))
            return window;
        std::this_thread::sleep_for(kWindowWaitStep);
    }
    return win::RemoteWindow();
}

void BringToFront(const std::string& className)
{
    if (const win::RemoteWindow window = WaitForWindow(className))
        win::SetForegroundWindow(window);
}

} // namespace

BOOL CVexa95App::InitInstance()
{
    if (!win::CWinApp::InitInstance())
        return FALSE;
    ReadSwitches(GetArguments());
    SetProgramFolderText(m_programFolder);
    SetLogFolder(m_programFolder);
    if (m_switches->Console)
        OpenDebugConsole();
    RegisterBuiltInImages();
    PrepareProcess();
    LoadSettings();
    SetChannelTypeSetting(m_settings->ChannelType);
    if (!StartModelAndTables())
        return FALSE;
    if (!TakeInstanceRole() || !OpenSharedMemory())
        return FALSE;
    m_recordStoreSize = m_switches->RecordStoreMegabytes;
    // No memory reserve: with overcommit an untouched block reserves nothing.
    // The screen saver is left alone: the desktops share no switch for it.
    ClearClipFolder();
    if (!OpenMainWindow())
        return FALSE;
    StartServerProgram();
    SetUnattendedMode(m_serverStarted || m_settings->ErrorRetry ? TRUE : FALSE);
    return FinishStartup();
}

BOOL CVexa95App::StartModelAndTables()
{
    CAllLogger::SetBuildOptions(GetOptionBits());
    if (!LoadVendorLibraries())
        return FALSE;
    // The refrigerant data follows the object types: the Mollier chart's
    // registration brings its CO2 table loader.
    InstallObjectFactory();
    BindRefrigerantData(GetOptionBits());
    CreateModelObjects();
    BuildEventCommandTable();
    BuildSystemInfoTables();
    InitAlarmLevelOrder();
    if (m_instanceNumber > 0)
        SetWindowClassName(FormatText("%s%d", kBaseWindowClassName, m_instanceNumber));
    return m_deviceList != nullptr ? TRUE : FALSE;
}

// A family whose library does not bind leaves this run's table, so that a
// bench without it still measures every other family; start-up ends only when
// no device type is left.
BOOL CVexa95App::LoadVendorLibraries()
{
    m_unboundLibraries.clear();
    for (const auto& [kind, hook] : m_vendorLibraries) {
        if (!IsDeviceTypeRegistered(kind) || hook.Load())
            continue;
        const std::string text = FormatText(hook.MessageFormat, hook.LoadErrorText().c_str());
        ShowMessageBox(nullptr, text, GetAppName(), MB_OK | MB_ICONSTOP);
        WriteLog("%s\n", LibraryMessageLogLine(text).c_str());
        m_deviceTypes->Remove(kind);
        m_unboundLibraries.emplace_back(kind, text);
    }
    return m_deviceTypes->Rows().empty() && !m_unboundLibraries.empty() ? FALSE : TRUE;
}

void CVexa95App::CreateModelObjects()
{
    if (!m_deviceList) {
        m_deviceList.reset(CreateLoggerList());
        SetDeviceList(m_deviceList.get());
    }
    CreateSharedModelObjects(0);
    m_alarmTable = std::make_unique<CAlarmInfo>(*this);
    m_dataFile.reset(NewDataFile());
    m_alarmLevelServices.SetAlarmTable(m_alarmTable.get());
}

// One process per window class name; a second start brings the running
// window to the front, or with "-ME" becomes the first instance's monitor.
BOOL CVexa95App::TakeInstanceRole()
{
    if (m_instanceLock->Acquire(GetWindowClassName()))
        return TRUE;
    m_firstInstanceClassName = GetWindowClassName().substr(0, kFirstInstanceNameSize - 1);
    if (!m_switches->MonitorInstance) {
        BringToFront(GetWindowClassName());
        return FALSE;
    }
    SetMonitorInstance(TRUE);
    SetWindowClassName(GetWindowClassName() + "-2nd");
    if (!m_instanceLock->Acquire(GetWindowClassName())) {
        BringToFront(GetWindowClassName());
        return FALSE;
    }
    LoadViewRect();
    return TRUE;
}

BOOL CVexa95App::OpenSharedMemory()
{
    std::string failure;
    const BOOL opened = m_monitorInstance ? m_sharedMemory->OpenAsMonitor(m_instanceNumber, failure)
                                          : m_sharedMemory->Create(m_instanceNumber, m_settings->DataPath,
                                              m_programFolder, m_operatorLock->GetPassword(), failure);
    if (!opened)
        ShowMessageBox(nullptr, failure, GetAppName(), MB_OK | MB_ICONSTOP);
    return opened;
}

void CVexa95App::StartServerProgram()
{
    const std::string server = m_programFolder + "/" + GetServerProgramName();
    if (!win::FileExists(server))
        return;
    std::string arguments;
    if (m_instanceNumber > 0)
        arguments = FormatText("-MW%d", m_instanceNumber);
    if (m_switches->Console)
        arguments += arguments.empty() ? "-CON" : " -CON";
    m_serverStarted = LaunchProgram(server, arguments) != FALSE;
    if (m_catalogue)
        m_catalogueWorker->StartWorker(m_catalogue.get());
}

// The document template of the build, the shell command of the command line
// (a new document or the given data file) and the main window's title.
BOOL CVexa95App::OpenMainWindow()
{
    win::CCommandLineInfo info;
    ParseCommandLine(info);
    CSplashWnd::EnableSplash(info.m_bShowSplash);
    // The document is the first argument that is no switch and no switch's
    // value ("-MS 64").
    info.m_strFileName = m_switches->DocumentPath;
    info.m_nShellCommand
        = info.m_strFileName.empty() ? win::CCommandLineInfo::FileNew : win::CCommandLineInfo::FileOpen;
    return OpenMainWindowFor(info);
}

BOOL CVexa95App::FinishStartup()
{
    ShowBootLayout();
    ApplyMainWindowPlacement();
    if (!m_monitorInstance) {
        WriteLog("プログラム起動\n");
        return TRUE;
    }
    if (m_sharedMemory->GetStartedWord() == 0)
        return FALSE;
    m_pMainWnd->PostMessage(WM_COMMAND, kStartCommand, 0);
    return TRUE;
}
