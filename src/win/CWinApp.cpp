#include "win/CWinApp.h"

#include "win/CWnd.h"
#include "win/MessageQueue.h"
#include "win/WindowAccess.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>

#include <cstdint>

namespace win {
namespace {

CWinApp* g_app = nullptr;

// The version information of our programs: an ELF note that every program
// with a message loop carries, read back by ReadVersionString.
struct VersionNote {
    std::uint32_t nameSize;
    std::uint32_t descriptionSize;
    std::uint32_t type;
    char name[4];
    char description[96];
};

[[gnu::section(".note.zmo.version"), gnu::used, gnu::aligned(4)]] const VersionNote kVersionNote
    = { 4, sizeof(VersionNote::description), 1, "ZMO",
          "FileVersion\0"
          "4.1.0.2\0"
          "ProductVersion\0"
          "4.1.0.2\0"
          "ProductName\0"
          "Zelmora\0"
          "CompanyName\0"
          "Kavrent\0" };

bool WaitForMessages()
{
    QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
    if (dispatcher == nullptr)
        return false;
    dispatcher->processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    return true;
}

} // namespace

CWinApp::CWinApp(const std::string& appName)
    : m_appName(appName)
{
    g_app = this;
}

CWinApp::~CWinApp()
{
    if (g_app == this)
        g_app = nullptr;
}

int CWinApp::Run()
{
    LONG idleCount = 0;
    bool idle = true;
    while (!IsQuitRequested()) {
        if (ProcessPendingMessages()) {
            idle = true;
            idleCount = 0;
        } else if (idle) {
            idle = OnIdle(idleCount++) != FALSE;
        } else if (!PumpMessage()) {
            break;
        } else {
            idle = true;
            idleCount = 0;
        }
    }
    ConsumeQuitRequest();
    return ExitInstance();
}

int CWinApp::ExitInstance()
{
    return GetQuitCode();
}

BOOL CWinApp::PumpMessage()
{
    if (IsQuitRequested() || !WaitForMessages())
        return FALSE;
    return IsQuitRequested() ? FALSE : TRUE;
}

BOOL CWinApp::OnIdle(LONG)
{
    return FALSE;
}

BOOL CWinApp::PreTranslateMessage(MSG* msg)
{
    return WalkPreTranslateTree(msg);
}

CWinApp* AfxGetApp()
{
    return g_app;
}

BOOL WalkPreTranslateTree(MSG* msg)
{
    for (CWnd* wnd = CWnd::FromHandle(msg->hwnd); wnd != nullptr;) {
        const HWND handle = wnd->GetSafeHwnd();
        if (wnd->PreTranslateMessage(msg))
            return TRUE;
        wnd = CWnd::FromHandle(handle);
        if (wnd == nullptr)
            break;
        wnd = wnd->GetParent();
    }
    return FALSE;
}

} // namespace win
