#include "win/kernel/MessageQueue.h"

#include "win/kernel/CWinApp.h"
#include "win/kernel/CWnd.h"
#include "win/kernel/LayerLog.h"
#include "win/kernel/MessageRetrieval_p.h"
#include "win/kernel/PostedTexts_p.h"
#include "win/kernel/WindowAccess_p.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QEvent>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <climits>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <memory>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>

namespace win {
namespace {

constexpr auto kPostedEvent = QEvent::Type(QEvent::User + 0x2A0);
constexpr auto kSentEvent = QEvent::Type(QEvent::User + 0x2A1);
constexpr auto kQuitEvent = QEvent::Type(QEvent::User + 0x2A2);
constexpr auto kWorkEndedEvent = QEvent::Type(QEvent::User + 0x2A3);

class PostedEvent : public QEvent {
public:
    explicit PostedEvent(const MSG& msg)
        : QEvent(kPostedEvent)
        , message(msg)
    {
    }
    MSG message;
};

class Dispatcher : public QObject {
public:
    bool event(QEvent* event) override
    {
        if (event->type() == kPostedEvent) {
            DeliverQueuedMessage(static_cast<PostedEvent*>(event)->message);
            return true;
        }
        if (event->type() == kSentEvent) {
            ProcessSentMessages();
            return true;
        }
        if (event->type() == kQuitEvent || event->type() == kWorkEndedEvent)
            return true;
        return QObject::event(event);
    }
};

struct PendingSend {
    MSG msg;
    LRESULT result = 0;
    bool done = false;
};

std::atomic<Dispatcher*> g_dispatcher { nullptr };
std::mutex g_sendMutex;
std::condition_variable g_sendDone;
std::condition_variable g_sendQueued;
std::deque<std::shared_ptr<PendingSend>> g_sends;
std::atomic<bool> g_quitRequested { false };
std::atomic<int> g_quitCode { 0 };

void Wake(QEvent::Type type, Qt::EventPriority priority)
{
    if (Dispatcher* dispatcher = g_dispatcher.load())
        QCoreApplication::postEvent(dispatcher, new QEvent(type), priority);
}

void Forget(const std::shared_ptr<PendingSend>& pending)
{
    for (auto it = g_sends.begin(); it != g_sends.end(); ++it) {
        if (*it == pending) {
            g_sends.erase(it);
            return;
        }
    }
}

} // namespace

void EnsureMessageQueue()
{
    if (g_dispatcher.load() != nullptr)
        return;
    auto* dispatcher = new Dispatcher;
    dispatcher->moveToThread(QCoreApplication::instance()->thread());
    g_dispatcher.store(dispatcher);
}

bool IsUiThread()
{
    const QCoreApplication* app = QCoreApplication::instance();
    return app != nullptr && QThread::currentThread() == app->thread();
}

BOOL IsWindow(HWND hwnd)
{
    return CWnd::FromHandle(hwnd) != nullptr ? TRUE : FALSE;
}

LRESULT SendMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (IsUiThread()) {
        CWnd* wnd = CWnd::FromHandle(hwnd);
        return wnd != nullptr ? WindowAccess::CallWindowProc(*wnd, message, wParam, lParam) : 0;
    }
    if (!IsWindow(hwnd) || g_dispatcher.load() == nullptr)
        return 0;
    auto pending = std::make_shared<PendingSend>();
    pending->msg.hwnd = hwnd;
    pending->msg.message = message;
    pending->msg.wParam = wParam;
    pending->msg.lParam = lParam;
    std::unique_lock lock(g_sendMutex);
    g_sends.push_back(pending);
    g_sendQueued.notify_all();
    Wake(kSentEvent, Qt::HighEventPriority);
    while (!pending->done) {
        if (g_sendDone.wait_for(lock, std::chrono::milliseconds(50)) == std::cv_status::timeout && !IsWindow(hwnd)) {
            Forget(pending);
            return pending->done ? pending->result : 0;
        }
    }
    return pending->result;
}

void DeliverPostedMessages()
{
    if (Dispatcher* dispatcher = g_dispatcher.load())
        QCoreApplication::sendPostedEvents(dispatcher, kPostedEvent);
}

BOOL PostMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    Dispatcher* dispatcher = g_dispatcher.load();
    if (dispatcher == nullptr || !IsWindow(hwnd))
        return FALSE;
    MSG msg;
    msg.hwnd = hwnd;
    msg.message = message;
    msg.wParam = wParam;
    msg.lParam = lParam;
    QCoreApplication::postEvent(dispatcher, new PostedEvent(msg));
    return TRUE;
}

BOOL PostMessageWithText(HWND hwnd, UINT message, WPARAM wParam, const std::string& text)
{
    if (g_dispatcher.load() == nullptr || !IsWindow(hwnd))
        return FALSE;
    MSG msg;
    msg.hwnd = hwnd;
    msg.message = message;
    msg.wParam = wParam;
    msg.lParam = KeepPostedText(hwnd, message, text);
    if (PostMessage(hwnd, message, wParam, msg.lParam))
        return TRUE;
    ReleasePostedText(msg);
    return FALSE;
}

void PostQuitMessage(int exitCode)
{
    g_quitCode = exitCode;
    g_quitRequested = true;
    Wake(kQuitEvent, Qt::NormalEventPriority);
}

bool IsQuitRequested()
{
    return g_quitRequested;
}

int GetQuitCode()
{
    return g_quitCode;
}

void ConsumeQuitRequest()
{
    g_quitRequested = false;
}

void DispatchMessage(const MSG& original)
{
    struct TextRelease {
        const MSG& msg;
        ~TextRelease() { ReleasePostedText(msg); }
    } release { original };
    if (CWnd::FromHandle(original.hwnd) == nullptr)
        return;
    // A message taken by pre-translation alone counts as handled too.
    const MessageActivity activity(original.message);
    MSG msg = original;
    CWinApp* app = AfxGetApp();
    const BOOL handled = app != nullptr ? app->PreTranslateMessage(&msg) : WalkPreTranslateTree(&msg);
    if (handled)
        return;
    if (CWnd* wnd = CWnd::FromHandle(msg.hwnd))
        WindowAccess::CallWindowProc(*wnd, msg.message, msg.wParam, msg.lParam);
}

bool ProcessPendingMessages()
{
    QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
    return dispatcher != nullptr && dispatcher->processEvents(QEventLoop::AllEvents);
}

void ProcessSentMessages()
{
    std::unique_lock lock(g_sendMutex);
    while (!g_sends.empty()) {
        const std::shared_ptr<PendingSend> pending = g_sends.front();
        g_sends.pop_front();
        lock.unlock();
        LRESULT result = 0;
        if (CWnd* wnd = CWnd::FromHandle(pending->msg.hwnd))
            result = WindowAccess::CallWindowProc(*wnd, pending->msg.message, pending->msg.wParam, pending->msg.lParam);
        lock.lock();
        pending->result = result;
        pending->done = true;
        g_sendDone.notify_all();
    }
}

bool WaitForMessages()
{
    QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
    if (dispatcher == nullptr)
        return false;
    dispatcher->processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    return true;
}

bool WaitForMessages(DWORD timeoutMs)
{
    const auto timeout = std::chrono::milliseconds(std::min<DWORD>(timeoutMs, INT_MAX));
    if (QCoreApplication::instance() == nullptr || !IsUiThread()) {
        std::this_thread::sleep_for(timeout);
        return false;
    }
    QTimer wake;
    wake.setSingleShot(true);
    wake.setTimerType(Qt::PreciseTimer);
    wake.start(timeout);
    return WaitForMessages();
}

bool WaitServingSentMessages(const std::function<bool()>& done, DWORD timeoutMs)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    const bool serve = IsUiThread();
    while (!done()) {
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        if (serve)
            ProcessSentMessages();
        std::unique_lock lock(g_sendMutex);
        g_sendQueued.wait_for(lock, std::chrono::milliseconds(2), [] { return !g_sends.empty(); });
    }
    return true;
}

void RunAnsweringMessages(const std::function<void()>& work)
{
    QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
    if (!IsUiThread() || dispatcher == nullptr || g_dispatcher.load() == nullptr) {
        work();
        return;
    }
    std::atomic<bool> ended { false };
    std::exception_ptr failure;
    std::thread worker;
    try {
        worker = std::thread([&] {
            try {
                work();
            } catch (...) {
                failure = std::current_exception();
            }
            ended = true;
            // Wakes the wait below, which may sleep until an event comes.
            Wake(kWorkEndedEvent, Qt::NormalEventPriority);
        });
    } catch (const std::system_error& error) {
        LayerLog("message loop: no thread for the work (%s); it runs on the user-interface thread", error.what());
        work();
        return;
    }
    while (!ended)
        dispatcher->processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    worker.join();
    if (failure)
        std::rethrow_exception(failure);
}

} // namespace win
