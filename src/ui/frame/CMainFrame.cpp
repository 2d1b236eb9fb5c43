#include "ui/frame/CMainFrame.h"

#include "acquisition/CCatalogueRequestHandler.h"
#include "acquisition/CSamplingThread.h"
#include "app/OperationLog.h"
#include "app/services/CVexa95App.h"
#include "ui/frame/CVexa95Doc.h"
#include "ui/frame/CVexa95View.h"

namespace {

constexpr char kProfileSection[] = "Program";
constexpr char kProfileVersionEntry[] = "Version";
constexpr char kProfileVersion[] = "VEXA4.1";

bool IsEmpty(const RECT& rect)
{
    return rect.right <= rect.left || rect.bottom <= rect.top;
}

} // namespace

CMainFrame::CMainFrame()
{
    ReplaceSamplingThread(std::make_unique<CSamplingThread>());
    if (CVexa95App* app = GetApp())
        m_catalogueRequests = std::make_unique<CCatalogueRequestHandler>(app->CatalogueWorker());
}

CMainFrame::~CMainFrame()
{
    CVexa95App* app = GetApp();
    if (app != nullptr && app->GetAcquisitionEngine() == m_engine.get())
        app->SetAcquisitionEngine(nullptr);
    // The engine's tick may tell the frame something until the engine is gone.
    m_engine.reset();
}

BOOL CMainFrame::IsMeasuring() const
{
    const CVexa95App* app = GetApp();
    return app != nullptr && app->IsMeasuring() ? TRUE : FALSE;
}

void CMainFrame::ReplaceSamplingThread(std::unique_ptr<CSamplingThread> engine)
{
    CVexa95App* app = GetApp();
    if (app != nullptr) {
        engine->SetEngineMode(app->m_engineMode != 0);
        engine->SetMonitorInstance(app->IsMonitorInstance() != FALSE);
    }
    if (GetSafeHwnd() != nullptr)
        engine->SetNotify(&m_notify);
    m_engine = std::move(engine);
    if (app != nullptr)
        app->SetAcquisitionEngine(m_engine.get());
}

std::string CMainFrame::GetFrameClassName() const
{
    const CVexa95App* app = GetApp();
    return app != nullptr ? app->GetWindowClassName() : std::string(kDefaultClassName);
}

BOOL CMainFrame::PreCreateWindow(win::CREATESTRUCT& cs)
{
    m_className = GetFrameClassName();
    cs.lpszClass = m_className.c_str();
    if (CVexa95App* app = GetApp()) {
        const RECT& stored = app->Settings().MainWindowRect;
        if (!IsEmpty(stored)) {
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
    m_notify.SetFrame(this);
    m_engine->SetNotify(&m_notify);
    GetWindowRect(&m_savedWindowRect);
    if (CVexa95App* app = GetApp()) {
        CEnvironmentSettings& settings = app->Settings();
        settings.MainWindowRect = m_savedWindowRect;
        if (IsEmpty(settings.ViewWindowRect))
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
    CVexa95App* app = GetApp();
    if (app == nullptr || !app->IsMeasuring())
        return 0;
    app->SetMeasuring(FALSE);
    KillTimer(kHandOverTimer);
    m_engine->Stop();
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
    if (win::CFrameWnd::OnCommand(wParam, lParam))
        return TRUE;
    CVexa95App* app = GetApp();
    return app != nullptr && app->OnAppCommand(LOWORD(wParam)) ? TRUE : FALSE;
}

LRESULT CMainFrame::OnProgramState(int code)
{
    // There are no bars to show or hide yet; the state is kept for them.
    m_programState = code;
    return 0;
}

void CMainFrame::OnEndSession(BOOL ending)
{
    if (!ending || !IsMeasuring())
        return;
    EndMeasurement();
    WriteLog("計測終了(強制ログオフ)\n");
}

void CMainFrame::OnClose()
{
    StoreWindowPlacement();
    if (CVexa95App* app = GetApp())
        app->Profile().WriteProfileString(kProfileSection, kProfileVersionEntry, kProfileVersion);
    if (!MayCloseDocument())
        return;
    win::CFrameWnd::OnClose();
}

BOOL CMainFrame::MayCloseDocument()
{
    auto* document = dynamic_cast<CVexa95Doc*>(GetActiveDocument());
    return document == nullptr || document->SaveModified();
}

void CMainFrame::StoreWindowPlacement()
{
    CVexa95App* app = GetApp();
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
    if (IsMeasuring()) {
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
    case WM_COPYDATA:
        if (OnCopyData(wParam, reinterpret_cast<const COPYDATASTRUCT*>(lParam)))
            return TRUE;
        break;
    case WM_ENDSESSION:
        OnEndSession(wParam != 0 ? TRUE : FALSE);
        break;
    default:
        break;
    }
    return win::CFrameWnd::WindowProc(message, wParam, lParam);
}
