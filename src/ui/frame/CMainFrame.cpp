#include "ui/frame/CMainFrame.h"

#include "acquisition/files/CCatalogueRequestHandler.h"
#include "app/CEnvironmentSettings.h"
#include "app/CRegistryProfile.h"
#include "core/OperationLog.h"
#include "ui/frame/CFrameHost.h"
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
    if (CFrameHost* app = GetFrameHost())
        m_catalogueRequests = std::make_unique<CCatalogueRequestHandler>(app->CatalogueWorker());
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
    GetWindowRect(&m_savedWindowRect);
    if (CFrameHost* app = GetFrameHost()) {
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
    if (win::CFrameWnd::OnCommand(wParam, lParam))
        return TRUE;
    CFrameHost* app = GetFrameHost();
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
    if (CFrameHost* app = GetFrameHost())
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
