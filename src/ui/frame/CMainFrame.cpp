#include "ui/frame/CMainFrame.h"

#include "acquisition/files/CCatalogueRequestHandler.h"
#include "app/CEnvironmentSettings.h"
#include "app/CRegistryProfile.h"
#include "core/FileDialog.h"
#include "core/OperationLog.h"
#include "core/RectGeometry.h"
#include "core/TextUtility.h"
#include "model/CAlarmInfo.h"
#include "ui/frame/CFrameHost.h"
#include "ui/frame/CVexa95Doc.h"
#include "ui/frame/CVexa95View.h"
#include "win/dialogs/CFileDialog.h"
#include "win/frame/CCmdUI.h"
#include "win/ipc/RemoteMessages.h"
#include "win/kernel/CommandMessages.h"
#include "win/kernel/LifeMessages.h"
#include "win/kernel/PaintMessages.h"
#include "win/kernel/PlacementMessages.h"
#include "win/kernel/SessionMessages.h"
#include "win/kernel/WindowPositions.h"

namespace {

constexpr char kProfileSection[] = "Program";
constexpr char kProfileVersionEntry[] = "Version";
constexpr char kProfileVersion[] = "VEXA4.1";

} // namespace

CMainFrame::CMainFrame()
{
    if (CFrameHost* app = GetFrameHost())
        m_catalogueRequests = std::make_unique<CCatalogueRequestHandler>(app->CatalogueWorker());
    for (UINT message : { kRunProgramMessage, kOpenFolderMessage })
        win::RefuseFromOtherProcesses(message);
}

CMainFrame::~CMainFrame() = default;

BOOL CMainFrame::IsMeasuring() const
{
    const CFrameHost* app = GetFrameHost();
    return app != nullptr && app->IsMeasuring() ? TRUE : FALSE;
}

std::string CMainFrame::GetFrameClassName() const
{
    const CFrameHost* app = GetFrameHost();
    return app != nullptr ? app->GetWindowClassName() : std::string(kDefaultClassName);
}

BOOL CMainFrame::PreCreateWindow(win::CREATESTRUCT& cs)
{
    m_className = GetFrameClassName();
    cs.lpszClass = m_className.c_str();
    if (CFrameHost* app = GetFrameHost()) {
        const RECT& stored = app->Settings().MainWindowRect;
        if (!RectGeometry::IsEmpty(stored)) {
            cs.x = stored.left;
            cs.y = stored.top;
            cs.cx = stored.right - stored.left;
            cs.cy = stored.bottom - stored.top;
        }
    }
    return win::CFrameWnd::PreCreateWindow(cs);
}

int CMainFrame::OnCreate(win::CREATESTRUCT* cs)
{
    if (win::CFrameWnd::OnCreate(cs) == -1)
        return -1;
    LoadMainMenu();
    RemoveOptionMenuItems();
    if (CreateBars() != 0)
        return -1;
    CFrameHost* app = GetFrameHost();
    if (app != nullptr && app->GetAlarmTable() != nullptr)
        app->GetAlarmTable()->SetWindow(this);
    GetWindowRect(&m_savedWindowRect);
    if (app != nullptr) {
        CEnvironmentSettings& settings = app->Settings();
        settings.MainWindowRect = m_savedWindowRect;
        if (RectGeometry::IsEmpty(settings.ViewWindowRect))
            settings.ViewWindowRect = m_savedWindowRect;
    }
    return 0;
}

CVexa95View* CMainFrame::GetPageView() const
{
    return dynamic_cast<CVexa95View*>(GetActiveView());
}

int CMainFrame::StopMeasurement()
{
    CFrameHost* app = GetFrameHost();
    if (app == nullptr || !app->IsMeasuring())
        return 0;
    app->SetMeasuring(FALSE);
    StopAcquisition();
    if (win::CDocument* document = GetActiveDocument())
        document->UpdateAllViews(nullptr, CVexa95View::kHintNewScans);
    return 0;
}

void CMainFrame::EndMeasurement()
{
    StopMeasurement();
    if (CVexa95View* view = GetPageView())
        view->SendMessage(CVexa95View::kTearDownRunningDisplay);
    SendMessage(kProgramState, kMeasurementEnded);
}

LRESULT CMainFrame::OnCloseRequest()
{
    if (IsMeasuring())
        EndMeasurement();
    PostMessage(WM_CLOSE);
    return 0;
}

BOOL CMainFrame::OnCopyData(WPARAM sender, const COPYDATASTRUCT* data)
{
    return m_catalogueRequests != nullptr
        && m_catalogueRequests->OnCopyData(GetRemoteWindow(), win::RemoteWindow::FromWParam(sender), data);
}

BOOL CMainFrame::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT id = LOWORD(wParam);
    if (lParam == 0 && BarOfCommand(id) != nullptr) {
        ToggleBar(id);
        return TRUE;
    }
    if (id == kTextConvertCommand) {
        ConvertToText();
        return TRUE;
    }
    // As the close box: the close may still be refused. Posted, as the window may not outlive it.
    if (id == kExitCommand && lParam == 0) {
        PostMessage(WM_CLOSE);
        return TRUE;
    }
    if (DispatchFrameCommand(id))
        return TRUE;
    if (win::CFrameWnd::OnCommand(wParam, lParam))
        return TRUE;
    CFrameHost* app = GetFrameHost();
    return app != nullptr && app->OnAppCommand(id) ? TRUE : FALSE;
}

BOOL CMainFrame::OnUpdateCommandUI(win::CCmdUI* ui)
{
    if (BarOfCommand(ui->m_nID) != nullptr) {
        UpdateBarCommand(ui);
        return TRUE;
    }
    if (ui->m_nID == kDatePane || ui->m_nID == kTimePane) {
        UpdateClockPane(ui, ui->m_nID == kDatePane ? "%x" : "%X");
        return TRUE;
    }
    if (ui->m_nID == kTextConvertCommand || ui->m_nID == kExitCommand) {
        ui->Enable(TRUE);
        return TRUE;
    }
    if (ui->m_nID == kBuzzerStopCommand || ui->m_nID == kAlarmResetCommand) {
        ui->Enable(IsMeasuring());
        return TRUE;
    }
    if (ui->m_nID == kSaveLayoutCommand) {
        ui->Enable(IsSaveLayoutEnabled());
        return TRUE;
    }
    return win::CFrameWnd::OnUpdateCommandUI(ui);
}

void CMainFrame::SwitchToPage(int index)
{
    CVexa95View* view = GetPageView();
    if (view == nullptr)
        return;
    view->SendMessage(kPageNotice, 1, view->GetShownPage());
    view->SendMessage(kShowPage, 0, index);
    if (CVexa95View* still = GetPageView())
        still->SendMessage(kPageNotice, 2, still->GetShownPage());
}

BOOL CMainFrame::PromptDataFileName(std::string& path, UINT titleId, DWORD flags, BOOL open)
{
    CFrameHost* app = GetFrameHost();
    const std::string product = app != nullptr ? app->GetProductName() : std::string();
    const std::string filter
        = FormatText("%s(*.sbd)", product.c_str()) + std::string(1, '\0') + "*.sbd" + std::string(1, '\0');
    const std::string folder = app != nullptr ? app->Settings().DataPath : std::string();
    return ShowFileDialog(
        path, filter.c_str(), 1, titleId, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | flags, open, folder.c_str());
}

BOOL CMainFrame::OnQueryEndSession()
{
    if (!IsMeasuring())
        return TRUE;
    m_sessionEnding = true;
    StopMeasurement();
    CVexa95View* view = GetPageView();
    CFrameHost* app = GetFrameHost();
    if (view != nullptr && view->IsLayoutChanged() && app != nullptr) {
        app->SaveCurrentLayout(nullptr);
        view->SetLayoutChanged(FALSE);
    }
    if (CVexa95View* still = GetPageView())
        still->SendMessage(CVexa95View::kTearDownRunningDisplay);
    SendMessage(kProgramState, kMeasurementEnded);
    WriteLog("計測終了(強制ログオフ)\n");
    return TRUE;
}

void CMainFrame::OnEndSession(BOOL ending)
{
    if (!ending || !IsMeasuring())
        return;
    m_sessionEnding = true;
    EndMeasurement();
    WriteLog("計測終了(強制ログオフ)\n");
}

void CMainFrame::OnClose()
{
    CFrameHost* app = GetFrameHost();
    if (app != nullptr && app->IsLayoutChangeMode()) {
        if (CVexa95View* view = GetPageView())
            view->SendMessage(WM_COMMAND, kLeaveLayoutModeCommand, 0);
        // Cancel at the layout question keeps the program open without asking again.
        if (app->IsLayoutChangeMode())
            return;
    }
    if (app != nullptr) {
        CRegistryProfile& profile = app->Profile();
        SaveBarState([&profile](const std::string& entry, const std::string& value) {
            profile.WriteProfileString(kBarStateSection, entry, value);
        });
        profile.WriteProfileString(kProfileSection, kProfileVersionEntry, kProfileVersion);
    }
    if (!MayCloseDocument())
        return;
    win::CFrameWnd::OnClose();
}

BOOL CMainFrame::MayCloseDocument()
{
    auto* document = dynamic_cast<CVexa95Doc*>(GetActiveDocument());
    return document == nullptr || document->SaveModified();
}

// While measuring the running display's placement is stored when the data
// display is shown; when not, when the layout edited is not the start-up one.
void CMainFrame::StoreWindowPlacement()
{
    CFrameHost* app = GetFrameHost();
    if (app == nullptr)
        return;
    WINDOWPLACEMENT placement;
    GetWindowPlacement(&placement);
    if (placement.showCmd == SW_SHOWMINIMIZED) {
        ShowWindow(SW_RESTORE);
        GetWindowPlacement(&placement);
    }
    CEnvironmentSettings& settings = app->Settings();
    const int maximised = placement.showCmd == SW_SHOWMAXIMIZED ? 1 : 0;
    const CFrameRuntimeFlags& flags = app->RuntimeFlags();
    const bool running
        = IsMeasuring() ? flags.DisplayPrepared != FALSE : app->IsLayoutChangeMode() && !flags.BootLayoutEdited;
    if (running) {
        settings.ViewWindowRect = placement.rcNormalPosition;
        settings.ViewWindowMax = maximised;
    } else {
        settings.MainWindowRect = placement.rcNormalPosition;
        settings.MainWindowMax = maximised;
    }
}

LRESULT CMainFrame::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case kCloseRequest:
        return OnCloseRequest();
    case kProgramState:
        return OnProgramState(static_cast<int>(wParam));
    case WM_CLOSE:
        // The placement is chosen by the states before a build's close changes them.
        StoreWindowPlacement();
        OnClose();
        return 0;
    case WM_COMMAND:
        // The page entries of the page popup: the low byte is the page number from 1.
        if (LOWORD(wParam) >= CVexa95View::kPageMenuFirstId && LOWORD(wParam) <= CVexa95View::kPageMenuLastId
            && lParam == 0) {
            SwitchToPage(int(LOWORD(wParam) & 0xFF) - 1);
            return 1;
        }
        break;
    case WM_INITMENUPOPUP:
        AdjustMenuPopup(win::CMenu::FromHandle(wParam), LOWORD(lParam), HIWORD(lParam));
        return 0;
    case WM_SIZE:
        if (CFrameHost* app = GetFrameHost(); app != nullptr && app->RuntimeFlags().PrintPreview)
            Invalidate();
        break;
    case WM_QUERYNEWPALETTE:
        if (CVexa95View* view = GetPageView()) {
            view->SendMessage(kPaletteNotice, reinterpret_cast<WPARAM>(view->GetSafeHwnd()), 0);
            return TRUE;
        }
        return FALSE;
    case kReloadLayout:
        if (CVexa95View* view = GetPageView())
            return view->SendMessage(kReloadLayout, wParam, lParam);
        return 0;
    case WM_COPYDATA:
        if (OnCopyData(wParam, reinterpret_cast<const COPYDATASTRUCT*>(lParam)))
            return TRUE;
        break;
    case WM_QUERYENDSESSION:
        return OnQueryEndSession();
    case WM_ENDSESSION:
        OnEndSession(wParam != 0 ? TRUE : FALSE);
        break;
    default:
        break;
    }
    BOOL handled = FALSE;
    const LRESULT result = DispatchFrameRequest(message, wParam, lParam, handled);
    if (handled)
        return result;
    return win::CFrameWnd::WindowProc(message, wParam, lParam);
}
