#include "win/kernel/MessageRetrieval.h"

#include "win/kernel/CWnd.h"
#include "win/kernel/Cursor.h"
#include "win/kernel/Cursor_p.h"
#include "win/kernel/LifeMessages.h"
#include "win/kernel/MessageQueue.h"
#include "win/kernel/MessageRetrieval_p.h"
#include "win/kernel/MouseMessages.h"
#include "win/kernel/PostedTexts_p.h"
#include "win/kernel/ScriptHooks_p.h"
#include "win/kernel/TickCount.h"
#include "win/kernel/WindowAccess_p.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

#include <algorithm>
#include <deque>

namespace win {
namespace {

constexpr auto kDrainEvent = QEvent::Type(QEvent::User + 0x2A3);

std::deque<MSG> g_queue;
int g_waiting = 0;

bool IsMouseMessage(UINT message)
{
    return message >= WM_MOUSEMOVE && message <= WM_MBUTTONDBLCLK;
}

bool MessageRetrievalMatches(const MSG& msg, HWND hwnd, UINT filterMin, UINT filterMax)
{
    if (hwnd != nullptr && msg.hwnd != hwnd)
        return false;
    return (filterMin == 0 && filterMax == 0) || (msg.message >= filterMin && msg.message <= filterMax);
}

bool IsWindowOrChild(HWND window, HWND candidate)
{
    for (const CWnd* wnd = CWnd::FromHandle(candidate); wnd != nullptr; wnd = wnd->GetParent())
        if (wnd->GetSafeHwnd() == window)
            return true;
    return false;
}

void DispatchWaiting();

// Messages nobody takes are dispatched from the ordinary loop, in order.
class Drainer : public QObject {
public:
    bool event(QEvent* event) override
    {
        if (event->type() != kDrainEvent)
            return QObject::event(event);
        if (g_waiting == 0)
            DispatchWaiting();
        return true;
    }
};

void AskForDrain()
{
    static Drainer* drainer = nullptr;
    if (QCoreApplication::instance() == nullptr)
        return;
    if (drainer == nullptr) {
        drainer = new Drainer;
        drainer->moveToThread(QCoreApplication::instance()->thread());
    }
    QCoreApplication::postEvent(drainer, new QEvent(kDrainEvent));
}

void DispatchWaiting()
{
    while (!g_queue.empty() && g_waiting == 0) {
        const MSG msg = g_queue.front();
        g_queue.pop_front();
        DispatchMessage(msg);
    }
}

void Complete(MSG& msg)
{
    if (msg.time == 0)
        msg.time = GetTickCount();
    if (IsMouseMessage(msg.message)) {
        POINT at { GET_X_LPARAM(msg.lParam), GET_Y_LPARAM(msg.lParam) };
        if (const CWnd* wnd = CWnd::FromHandle(msg.hwnd))
            wnd->ClientToScreen(&at);
        msg.pt = at;
    } else if (msg.pt.x == 0 && msg.pt.y == 0)
        GetCursorPos(&msg.pt);
}

// Messages of windows destroyed meanwhile go nowhere.
void DropMessagesOfDestroyedWindows()
{
    for (auto it = g_queue.begin(); it != g_queue.end();) {
        if (it->hwnd == nullptr || IsWindow(it->hwnd)) {
            ++it;
            continue;
        }
        ReleasePostedText(*it);
        it = g_queue.erase(it);
    }
}

bool Take(MSG* msg, HWND hwnd, UINT filterMin, UINT filterMax, bool remove)
{
    DropMessagesOfDestroyedWindows();
    for (auto it = g_queue.begin(); it != g_queue.end(); ++it) {
        if (!MessageRetrievalMatches(*it, hwnd, filterMin, filterMax))
            continue;
        *msg = *it;
        if (IsMouseMessage(msg->message))
            NoteCursorPosition(msg->pt);
        if (remove)
            g_queue.erase(it);
        if (!g_queue.empty())
            AskForDrain();
        return true;
    }
    return false;
}

class Waiting {
public:
    Waiting() { ++g_waiting; }
    // What the look left for other windows is dispatched when the loop runs.
    ~Waiting()
    {
        if (--g_waiting == 0 && !g_queue.empty())
            AskForDrain();
    }
    Waiting(const Waiting&) = delete;
    Waiting& operator=(const Waiting&) = delete;
};

// Scripted input comes in through the queue like the user's.
bool TakeScripted()
{
    MSG scripted;
    bool isMessage = false;
    if (!scripting::TakeScriptedInput(scripted, isMessage))
        return false;
    if (isMessage)
        DeliverQueuedMessage(scripted);
    return true;
}

void AnswerNoInput(MSG* msg, HWND hwnd)
{
    scripting::ReportUnanswered("modal input loop: no input left");
    const CWnd* holder = CWnd::GetCapture();
    const HWND target = hwnd != nullptr ? hwnd : (holder != nullptr ? holder->GetSafeHwnd() : nullptr);
    ReleaseCapture();
    // Losing the capture queued a wake-up; this answer stands for it.
    const auto wake = std::find_if(g_queue.begin(), g_queue.end(),
        [target](const MSG& queued) { return queued.message == WM_NULL && queued.hwnd == target; });
    if (wake != g_queue.end())
        g_queue.erase(wake);
    *msg = MSG {};
    msg->hwnd = target;
    Complete(*msg);
}

} // namespace

bool IsRetrievingMessages()
{
    return g_waiting > 0;
}

void DeliverQueuedMessage(const MSG& original)
{
    MSG msg = original;
    Complete(msg);
    DropMessagesOfDestroyedWindows();
    if (g_waiting == 0 && g_queue.empty()) {
        DispatchMessage(msg);
        return;
    }
    g_queue.push_back(msg);
    if (g_waiting == 0)
        AskForDrain();
}

void NoticeCaptureLost(HWND formerHolder)
{
    if (g_waiting == 0)
        return;
    MSG wake;
    wake.hwnd = formerHolder;
    wake.message = WM_NULL;
    DeliverQueuedMessage(wake);
}

BOOL GetMessage(MSG* msg, HWND hwnd, UINT filterMin, UINT filterMax)
{
    if (msg == nullptr)
        return FALSE;
    Waiting waiting;
    for (;;) {
        if (Take(msg, hwnd, filterMin, filterMax, true))
            return TRUE;
        if (IsQuitRequested()) {
            *msg = MSG {};
            msg->message = WM_QUIT;
            msg->wParam = WPARAM(GetQuitCode());
            return FALSE;
        }
        // What waits in the toolkit's queue was there before any scripted input.
        if (ProcessPendingMessages() || TakeScripted())
            continue;
        if (!scripting::HasUser()) {
            AnswerNoInput(msg, hwnd);
            return TRUE;
        }
        if (QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance())
            dispatcher->processEvents(QEventLoop::WaitForMoreEvents);
    }
}

BOOL PeekMessage(MSG* msg, HWND hwnd, UINT filterMin, UINT filterMax, UINT removeFlags)
{
    if (msg == nullptr)
        return FALSE;
    Waiting waiting;
    const bool remove = (removeFlags & PM_REMOVE) != 0;
    if (Take(msg, hwnd, filterMin, filterMax, remove))
        return TRUE;
    while (ProcessPendingMessages() || TakeScripted()) {
        if (Take(msg, hwnd, filterMin, filterMax, remove))
            return TRUE;
    }
    return FALSE;
}

BOOL PeekWindowMessage(MSG* msg, HWND hwnd, UINT removeFlags)
{
    const CWnd* wnd = CWnd::FromHandle(hwnd);
    if (msg == nullptr || wnd == nullptr)
        return FALSE;
    Waiting waiting;
    ProcessSentMessages();
    DeliverPostedMessages();
    if (QWidget* widget = WindowAccess::Widget(*wnd)) {
        QCoreApplication::sendPostedEvents(widget, 0);
        for (QWidget* child : widget->findChildren<QWidget*>())
            QCoreApplication::sendPostedEvents(child, 0);
    }
    DropMessagesOfDestroyedWindows();
    for (auto it = g_queue.begin(); it != g_queue.end(); ++it) {
        if (!IsWindowOrChild(hwnd, it->hwnd))
            continue;
        *msg = *it;
        if ((removeFlags & PM_REMOVE) != 0)
            g_queue.erase(it);
        return TRUE;
    }
    return FALSE;
}

} // namespace win
