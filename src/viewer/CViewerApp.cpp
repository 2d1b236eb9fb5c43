#include "viewer/CViewerApp.h"

#include "acquisition/files/CZmdTbl2Proc.h"
#include "calc/refprop/RefrigerantStartup.h"
#include "app/CEnvironmentSettings.h"
#include "core/OperationLog.h"
#include "core/PathUtility.h"
#include "core/PointerHook.h"
#include "core/TextUtility.h"
#include "model/CConditionInfoAll.h"
#include "model/ChannelTypeSetting.h"
#include "objects/meters/MeterObjectTypes.h"
#include "objects/mollier/MollierObjectTypes.h"
#include "objects/trend/TrendObjectTypes.h"
#include "objects/xy/XyObjectTypes.h"
#include "ui/frame/CGraphLayout.h"
#include "ui/frame/ProgramFolderText.h"
#include "viewer/CCommandLineInfo2.h"
#include "viewer/CViewerDoc.h"
#include "viewer/CViewerFrame.h"
#include "viewer/CViewerView.h"
#include "viewer/ViewerCommandTable.h"
#include "win/frame/CSingleDocTemplate.h"
#include "win/io/FileSystem.h"
#include "win/kernel/CWnd.h"
#include "win/kernel/CommandMessages.h"

#include <new>

namespace {

constexpr char kDocumentStrings[]
    = "ZelmoraViewer\n\nSBD\nZelmora Files (*.sbd)\n.SBD\nZelmora.Document\nZelmora Document";

} // namespace

CViewerApp::CViewerApp(CViewerMemoryReserve::Allocator allocator)
    : CVexa95AppBase(kProfileName)
    , m_memoryReserve(allocator.Allocate ? CViewerMemoryReserve(std::move(allocator)) : CViewerMemoryReserve())
{
    // The build's refrigerant option, as the measurement program's: the Mollier charts draw what their
    // caches hold, and the recalculation has the refrigerant functions.
    SetOptionBits(BuildRefrigerantOptions());
    SetWindowClassName(kProgramName);
}

CViewerApp::~CViewerApp()
{
    CloseDocumentTemplates();
    m_catalogue.reset();
    m_layout.reset();
}

std::string CViewerApp::GetIniFileName() const
{
    return FormatText("%s.ini", kProgramName);
}

// The steps of start-up in their order; one that fails ends it at once.
BOOL CViewerApp::InitInstance()
{
    if (CCommandLineInfo2::HasConsoleSwitch(m_lpCmdLine))
        OpenDebugConsole();
    m_memoryReserve.Take(m_programFolder, GetAppName());
    if (!StartFramework())
        return FALSE;
    CreateDataObjects();
    BuildCommandTable();
    BuildSystemInfoTables();
    InitAlarmLevelOrder();
    ClearClipFolder();
    RemoveSaveLeftoversAtStart();
    CopyMeasurementDisplaySettings();
    LoadStdProfileSettings(10);
    BOOL openedFile = FALSE;
    if (!OpenMainWindow(openedFile))
        return FALSE;
    ShowBootLayout();
    if (openedFile)
        ApplyViewWindowPlacement();
    else
        ApplyMainWindowPlacement();
    m_memoryReserve.Release();
    if (m_openSelectionAtStart)
        m_pMainWnd->PostMessage(WM_COMMAND, kOpenCommand, 0);
    WriteLog("プログラム起動\n");
    return TRUE;
}

BOOL CViewerApp::StartFramework()
{
    if (!win::CWinApp::InitInstance())
        return FALSE;
    SetProgramFolderText(m_programFolder);
    SetLogFolder(m_programFolder);
    PrepareProcess();
    LoadEnvironment();
    SetChannelTypeSetting(m_settings->ChannelType);
    InstallObjectFactory();
    // After the object types: the Mollier chart's registration brings its CO2 table loader.
    BindRefrigerantData(GetOptionBits());
    return TRUE;
}

void CViewerApp::CreateDataObjects()
{
    CreateSharedModelObjects(kViewerLayoutFileType);
    m_alarmLevelServices.SetScanAlarms(true);
}

void CViewerApp::BuildCommandTable()
{
    BuildViewerCommandTable(EventCommandListA(), EventCommandListB());
}

void CViewerApp::InstallObjectFactory()
{
    RegisterTrendObjectTypes();
    RegisterMeterObjectTypes();
    RegisterMollierObjectTypes();
    RegisterXyObjectTypes();
    InstallTypeNameFactory();
}

bool CViewerApp::HasDisplaySetting(const std::string& name) const
{
    return win::FileExists(FormatText("%s/%s.dpe", m_programFolder.c_str(), name.c_str()));
}

void CViewerApp::CopyMeasurementDisplaySettings()
{
    if (!m_condition || !m_layout)
        return;
    const bool currentWasMissing = !HasDisplaySetting(m_layout->GetLayoutName());
    std::vector<std::string> names;
    m_condition->ListConditions(names);
    for (const std::string& name : names) {
        if (HasDisplaySetting(name))
            continue;
        const std::string from = FormatText("%s/%s.dpg", m_programFolder.c_str(), name.c_str());
        const std::string to = FormatText("%s/%s.dpe", m_programFolder.c_str(), name.c_str());
        if (win::FileExists(from) && !win::CopyFile(from, to, true))
            WriteLog("表示設定をコピーできません (%s)\n", to.c_str());
    }
    if (!currentWasMissing || !IsMeasuring())
        return;
    m_layout->SetView(GetMainView());
    m_layout->LoadLayout(m_layout->GetLayoutName(), -1);
    m_layout->AttachObjects();
}

win::CSingleDocTemplate* CViewerApp::CreateDocTemplate()
{
    return new (std::nothrow) win::CSingleDocTemplate(
        kDocumentResource, kDocumentStrings, [] { return new (std::nothrow) CViewerDoc; },
        [] { return new (std::nothrow) CViewerFrame; }, [] { return new (std::nothrow) CViewerView; });
}

void CViewerApp::TakeCommandLine(const CCommandLineInfo2& info)
{
    m_startPage = info.StartPage;
    m_openSelectionAtStart = info.OpenSelectionAtStart;
    m_selection.DisplaySettingName = info.DisplaySettingName;
    if (!info.LastViewedFolder.empty())
        m_environment.LastViewPath = info.LastViewedFolder;
}

BOOL CViewerApp::OpenMainWindow(BOOL& openedFile)
{
    CCommandLineInfo2 info(m_settings->DataPath, m_selection);
    info.ParseArguments(GetArguments());
    TakeCommandLine(info);
    openedFile = info.m_nShellCommand == win::CCommandLineInfo::FileOpen ? TRUE : FALSE;
    return OpenMainWindowFor(info);
}

void CViewerApp::LoadEnvironment()
{
    m_environment.Load(EnvironmentFilePath(), *m_settings);
}

void CViewerApp::SaveEnvironment()
{
    m_environment.Save(EnvironmentFilePath(), *m_settings);
}

int CViewerApp::ExitInstance()
{
    if (m_exited)
        return 0;
    m_exited = true;
    SaveEnvironment();
    m_memoryReserve.Release();
    // The frames still reach the data set while they close.
    CloseDocumentTemplates();
    DeleteSharedModelObjects();
    ClearImageEncoders();
    UnloadPointerHookLibrary();
    WriteLog("プログラム終了\n");
    win::CWinApp::ExitInstance();
    return 0;
}
