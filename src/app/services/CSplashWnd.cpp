#include "app/services/CSplashWnd.h"

#include "app/services/BuiltInImages.h"
#include "ui/controls/Dib.h"
#include "win/kernel/CWinApp.h"
#include "win/kernel/KeyMessages.h"
#include "win/kernel/MouseMessages.h"
#include "win/kernel/PaintMessages.h"
#include "win/kernel/TimerMessages.h"
#include "win/kernel/WindowStyles.h"
#include "win/painting/CClientDC.h"
#include "win/painting/CPaintDC.h"
#include "win/painting/CPalette.h"
#include "win/system/Resources.h"

namespace {

bool g_enabled = false;
CSplashWnd* g_splash = nullptr;

DibResource SplashPicture()
{
    const win::ResourceBlock block = win::FindResource(RT_BITMAP, kSplashBitmap);
    return DibResource { block.bytes, block.size };
}

bool IsPress(UINT message)
{
    switch (message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
    case WM_NCLBUTTONDOWN:
    case WM_NCRBUTTONDOWN:
    case WM_NCMBUTTONDOWN:
        return true;
    default:
        return false;
    }
}

} // namespace

CSplashWnd::~CSplashWnd()
{
    if (g_splash == this)
        g_splash = nullptr;
}

void CSplashWnd::EnableSplash(BOOL enable)
{
    g_enabled = enable != FALSE;
}

CSplashWnd* CSplashWnd::GetSplash()
{
    return g_splash;
}

void CSplashWnd::ShowSplash(win::CWnd* parent)
{
    if (!g_enabled || g_splash != nullptr)
        return;
    auto* splash = new CSplashWnd;
    g_splash = splash;
    if (!splash->Create(parent)) {
        g_splash = nullptr;
        delete splash;
        return;
    }
    splash->UpdateWindow();
}

// Without its picture there is no splash.
BOOL CSplashWnd::Create(win::CWnd* parent)
{
    const DibResource picture = SplashPicture();
    if (picture.bytes == nullptr)
        return FALSE;
    m_palette = std::make_unique<win::CPalette>();
    if (!CreateDibPalette(picture, m_palette.get()))
        m_palette.reset();
    else if (parent != nullptr)
        RealizeOver(parent, FALSE);
    m_parent = parent;
    const RECT rect { 0, 0, static_cast<LONG>(DibWidth(picture.bytes)), static_cast<LONG>(DibHeight(picture.bytes)) };
    if (!CWnd::Create(std::string(), WS_POPUP | WS_VISIBLE, rect, parent))
        return FALSE;
    CenterWindow(parent);
    SetTimer(kHideTimer, kHideAfterMs);
    return TRUE;
}

void CSplashWnd::HideSplash()
{
    CSplashWnd* splash = g_splash;
    if (splash == nullptr)
        return;
    win::CWnd* parent = splash->m_parent;
    splash->DestroyWindow();
    if (parent != nullptr && parent->GetSafeHwnd() != nullptr)
        parent->UpdateWindow();
}

BOOL CSplashWnd::PreTranslateAppMessage(win::MSG* msg)
{
    CSplashWnd* splash = g_splash;
    if (splash == nullptr)
        return FALSE;
    if (msg->message == kPaletteMessage && splash->m_palette) {
        win::CWinApp* app = win::AfxGetApp();
        if (win::CWnd* main = app != nullptr ? app->m_pMainWnd : nullptr)
            splash->RealizeOver(main, msg->wParam != reinterpret_cast<WPARAM>(msg->hwnd) ? TRUE : FALSE);
    } else if (IsPress(msg->message)) {
        HideSplash();
    }
    return FALSE;
}

void CSplashWnd::RealizeOver(win::CWnd* mainWindow, BOOL background)
{
    win::CClientDC dc(mainWindow);
    win::CPalette* old = dc.SelectPalette(m_palette.get(), background);
    dc.RealizePalette();
    dc.SelectPalette(old, background);
}

LRESULT CSplashWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_PAINT:
        OnPaint();
        return 0;
    case WM_TIMER:
        if (wParam == kHideTimer) {
            KillTimer(kHideTimer);
            HideSplash();
            return 0;
        }
        break;
    default:
        break;
    }
    return CWnd::WindowProc(message, wParam, lParam);
}

void CSplashWnd::OnPaint()
{
    win::CPaintDC dc(this);
    RECT client;
    GetClientRect(&client);
    const DibResource picture = SplashPicture();
    const RECT whole { 0, 0, static_cast<LONG>(DibWidth(picture.bytes)), static_cast<LONG>(DibHeight(picture.bytes)) };
    PaintDib(&dc, &client, picture, &whole, m_palette.get());
}

// The splash owns itself: it goes with its window.
void CSplashWnd::PostNcDestroy()
{
    if (g_splash == this)
        g_splash = nullptr;
    delete this;
}
