/*
 * Connects windows of the user-interface thread to the message port. Publishing registers a window
 * with the port and records its handle; arrivals then look the handle up by remote window and are
 * posted, sent or, for a raise request, queued to the application object. The handle map is shared
 * between threads and guarded by one lock, which is released before a message is passed on.
 */
#include "win/ipc/PublishedWindows_p.h"

#include "win/ipc/MessagePort.h"
#include "win/kernel/CWnd.h"
#include "win/kernel/MessageQueue.h"
#include "win/kernel/WindowPositions.h"

#include <QCoreApplication>
#include <QMetaObject>

#include <map>
#include <mutex>

namespace win {
namespace {

std::mutex g_lock;
std::map<UINT64, HWND> g_handles;

HWND HandleOf(RemoteWindow window)
{
    std::lock_guard guard(g_lock);
    const auto found = g_handles.find(window.Value());
    return found != g_handles.end() ? found->second : nullptr;
}

void Raise(HWND hwnd)
{
    CWnd* wnd = CWnd::FromHandle(hwnd);
    if (wnd == nullptr)
        return;
    WINDOWPLACEMENT placement;
    if (wnd->GetWindowPlacement(&placement) && placement.showCmd == SW_SHOWMINIMIZED)
        wnd->ShowWindow(SW_RESTORE);
    wnd->SetForegroundWindow();
}

// Arrivals of published windows run on the user-interface thread, in the
// window's procedure; others keep the port's default.
LRESULT DispatchArrival(const CMessagePort::Arrival& arrival)
{
    const HWND hwnd = HandleOf(arrival.window);
    // Also taken between registration and the storing of the handle; the registered procedure then
    // sends to the same window.
    if (hwnd == nullptr)
        return arrival.Deliver();
    if (arrival.message == kRaiseWindowMessage) {
        if (!IsWindow(hwnd))
            return 0;
        // Only the handle is captured, and Raise looks the window up again, because it may be gone
        // when the queued call runs. The 1 returned below therefore means accepted, not yet
        // raised.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), [hwnd] { Raise(hwnd); }, Qt::QueuedConnection);
        return 1;
    }
    if (arrival.posted) {
        PostMessage(hwnd, arrival.message, arrival.wParam, arrival.lParam);
        return 0;
    }
    return SendMessage(hwnd, arrival.message, arrival.wParam, arrival.lParam);
}

} // namespace

RemoteWindow PublishWindowHandle(HWND hwnd, const std::string& className, const std::string& title)
{
    static std::once_flag installed;
    // The dispatcher is in place before the first window is registered, so no published window is
    // served without it.
    std::call_once(installed, [] { CMessagePort::Instance().SetDispatcher(DispatchArrival); });
    const RemoteWindow window = CMessagePort::Instance().RegisterWindow(className, title,
        [hwnd](UINT message, WPARAM wParam, LPARAM lParam) { return SendMessage(hwnd, message, wParam, lParam); });
    if (window) {
        std::lock_guard guard(g_lock);
        g_handles[window.Value()] = hwnd;
    }
    return window;
}

void WithdrawWindowHandle(RemoteWindow window)
{
    CMessagePort::Instance().UnregisterWindow(window);
    std::lock_guard guard(g_lock);
    g_handles.erase(window.Value());
}

} // namespace win
