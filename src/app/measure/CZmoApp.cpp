#include "app/measure/CZmoApp.h"

#include "acquisition/engine/DEVICE_TYPE_INFO.h"
#include "app/CEnvironmentSettings.h"
#include "app/services/CAboutDlg.h"
#include "app/services/CChannelListServices.h"
#include "calc/refprop/RefrigerantStartup.h"
#include "core/OperationLog.h"
#include "acquisition/engine/DeviceKind.h"
#include "drivers/darwin/CDarwin.h"
#include "drivers/dx_plc/CCPMPPlc.h"
#include "drivers/dx_plc/CDXSeries.h"
#include "drivers/dx_plc/CMelsecPLC.h"
#include "drivers/mw100/CMw100.h"
#include "drivers/mx100/CMx100.h"
#include "drivers/mx100/Mx100Api.h"
#include "drivers/smartdac/CSmartDaq.h"
#include "drivers/wt/CWtSeries.h"
#include "drivers/wt/TmctlLibrary.h"
#include "objects/meters/MeterObjectTypes.h"
#include "objects/mollier/MollierObjectTypes.h"
#include "objects/shapes/OutputObjectTypes.h"
#include "objects/trend/TrendObjectTypes.h"
#include "objects/xy/XyObjectTypes.h"
#include "ui/frame/CZmoDoc.h"
#include "ui/frame/CZmoView.h"
#include "app/measure/CZmoMainFrame.h"
#include "win/frame/CCmdUI.h"
#include "win/frame/CSingleDocTemplate.h"
#include "win/kernel/CommandMessages.h"
#include "win/kernel/Keyboard.h"

#include <new>
#include <string>

namespace {

constexpr UINT kDocumentResource = 501;
constexpr char kDocumentStrings[]
    = "ZelmoraMeasure\n\nSBD\nZelmora Files (*.sbd)\n.SBD\nZelmora.Document\nZelmora Document";

struct DriverFamily {
    DEVICE_TYPE_INFO row;
    // The maker's library the family needs bound; null for none.
    const VendorLibraryHook& (*library)();
};

// The device-type row of every driver family this tree builds.
const DriverFamily kDriverFamilies[] = {
    { { CZmoApp::kSmartDaqKind, "SMARTDAC+", CreateSmartDaqDriver }, nullptr },
    { { DeviceKind::Darwin, "DARWIN", CreateDarwinDriver }, nullptr },
    { { DeviceKind::Mx100, "MX100", CreateMx100Driver }, nullptr },
    { { DeviceKind::Mw100, "MW100", CreateMw100Driver }, nullptr },
    { { DeviceKind::Wt, "WT", CreateWtSeries }, TmctlStartupHook },
    { { DeviceKind::Dx, "DX", CreateDxDriver }, nullptr },
    { { DeviceKind::Melsec, "MELSEC", CreateMelsecDriver }, nullptr },
    { { DeviceKind::MpPlc, "MP", CreateMpPlcDriver }, nullptr },
};

} // namespace

CZmoApp::CZmoApp(Acquisition acquisition)
{
    const bool simulated = acquisition == Acquisition::Simulated;
    m_engineMode = simulated ? 1 : 0;
    // The simulated demo keeps its single unit; with instruments a condition
    // holds a list of units of every family.
    SetOptionBits((simulated ? kSingleLoggerOption : 0) | BuildRefrigerantOptions());
    // The MX100 binding comes first, so that its row binds before the WT library.
    RegisterVendorLibrary(DeviceKind::Mx100, Mx100StartupHook());
    for (const DriverFamily& family : kDriverFamilies) {
        if (simulated && family.row.Kind != kSmartDaqKind)
            continue;
        RegisterDeviceType(family.row.Kind, family.row.Name, family.row.Factory);
        if (family.library != nullptr)
            RegisterVendorLibrary(family.row.Kind, family.library());
    }
    SetDriverHost(&m_driverHost);
}

CZmoApp::~CZmoApp()
{
    if (GetDriverHost() == &m_driverHost)
        SetDriverHost(nullptr);
}

BOOL CZmoApp::OnAppCommand(UINT id)
{
    if (id != kAboutCommand)
        return CVexa95App::OnAppCommand(id);
    OnAppAbout();
    return TRUE;
}

BOOL CZmoApp::OnUpdateCommandUI(win::CCmdUI* ui)
{
    if (ui->m_nID == kAboutCommand) {
        ui->Enable(TRUE);
        return TRUE;
    }
    return CVexa95App::OnUpdateCommandUI(ui);
}

void CZmoApp::OnAppAbout()
{
    if (win::IsKeyDown(VK_SHIFT) && win::IsKeyDown(VK_CONTROL) && win::IsKeyDown(VK_MENU)) {
        OpenDebugConsole();
        m_trace = 1;
        return;
    }
    CAboutDlg dialog(m_pMainWnd);
    dialog.DoModal();
}

BOOL CZmoApp::InitInstance()
{
    SetLogFolder(GetProgramFolder());
    if (!CVexa95App::InitInstance())
        return FALSE;
    if (Settings().AutoStart != 0) {
        SetStartOnLaunch(TRUE);
        MeasurementRun().UnattendedStart = TRUE;
    }
    if (IsStartOnLaunch())
        m_pMainWnd->PostMessage(WM_COMMAND, kStartCommand, 0);
    return TRUE;
}

int CZmoApp::ExitInstance()
{
    if (!HasShutDown())
        SaveSettings();
    CVexa95App::ExitInstance();
    return 0;
}

void CZmoApp::RefreshChannelListRows(CConditionInfoAll& set, CAllLogger& loggers, CListCtrlEx& list, int row)
{
    ChannelListServices().RefreshRowsAfterAcChannel(set, loggers, list, row);
}

win::CSingleDocTemplate* CZmoApp::CreateDocTemplate()
{
    return new (std::nothrow) win::CSingleDocTemplate(
        kDocumentResource, kDocumentStrings, [] { return new (std::nothrow) CZmoDoc; },
        [] { return new (std::nothrow) CZmoMainFrame; }, [] { return new (std::nothrow) CZmoView; });
}

void CZmoApp::InstallObjectFactory()
{
    RegisterTrendObjectTypes();
    RegisterMeterObjectTypes();
    RegisterMollierObjectTypes();
    RegisterXyObjectTypes();
    RegisterOutputObjectTypes();
    InstallTypeNameFactory();
}
