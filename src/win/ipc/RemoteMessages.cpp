/*
 * Carries window messages to other processes as one request and one reply over a fresh local
 * socket connection. Posts, sends and searches build a frame, and Exchange connects, sends it and
 * reads the status and result. Sends to a window of this process run directly when the calling
 * thread could otherwise end up waiting for itself. Blocks to be sent later go through a bounded
 * queue that a single background thread empties in order.
 */
#include "win/ipc/RemoteMessages.h"

#include "win/ipc/CopyData.h"
#include "win/ipc/LocalSocket_p.h"
#include "win/ipc/MessageFrame_p.h"
#include "win/ipc/MessagePort.h"
#include "win/ipc/PublishedWindows_p.h"
#include "win/ipc/RuntimeFolder.h"
#include "win/kernel/LayerLog.h"
#include "win/kernel/MessageQueue.h"

#include <cerrno>
#include <condition_variable>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <dirent.h>
#include <mutex>
#include <poll.h>
#include <string>
#include <system_error>
#include <thread>
#include <unistd.h>
#include <vector>

namespace win {

namespace {

constexpr UINT kInfinite = 0xFFFFFFFF;
// A post waits only for the receiver to take the message.
constexpr UINT kPostMilliseconds = 5000;
constexpr UINT kFindMilliseconds = 1000;
constexpr UINT kLaterSendMilliseconds = 5000;
constexpr std::size_t kMaxLaterSends = 64;

DWORD RemoteMessagesOwnProcessId()
{
    return static_cast<DWORD>(getpid());
}

// The user-interface thread runs the sends of other threads while it waits:
// the receiver may send to one of its windows before it answers.
bool AwaitReply(int fd, UINT timeoutMilliseconds)
{
    // Other threads go straight on and block in ReceiveAll; only the user-interface thread has
    // sent messages to serve meanwhile.
    if (!IsUiThread())
        return true;
    return WaitServingSentMessages(
        [fd] {
            // A zero timeout makes this a mere check. Errors and hang-ups also count as ready, so
            // the wait ends and the read that follows finds out what happened.
            pollfd entry { fd, POLLIN, 0 };
            return poll(&entry, 1, 0) != 0;
        },
        timeoutMilliseconds);
}

// One request and its reply over a fresh connection.
bool Exchange(DWORD processId, const CMessageFrame& frame, UINT timeoutMilliseconds, DWORD& status, INT64& result)
{
    const std::string path = CMessagePort::SocketPathOf(processId);
    if (path.empty())
        return false;
    const int fd = ConnectLocalSocket(path);
    if (fd < 0) {
        if (errno == EACCES)
            LayerLog("window messages: the receiver at %s runs as another user; refused", path.c_str());
        return false;
    }
    // One absolute deadline covers both the sending and the reading, so a slow send leaves less
    // time for the reply.
    const INT64 deadline = DeadlineAfterMilliseconds(timeoutMilliseconds);
    const std::string bytes = frame.Encode();
    char reply[CMessageFrame::kReplySize];
    const bool exchanged = SendAll(fd, bytes.data(), bytes.size(), deadline) && AwaitReply(fd, timeoutMilliseconds)
        && ReceiveAll(fd, reply, sizeof reply, deadline) && CMessageFrame::DecodeReply(reply, status, result);
    close(fd);
    return exchanged;
}

// Fills the frame for a post or send. Only WM_COPYDATA with a non-null lParam needs more than the
// plain numbers: its block is copied into the payload. False means that nothing may be sent.
bool BuildFrame(DWORD kind, RemoteWindow window, UINT message, WPARAM wParam, LPARAM lParam, CMessageFrame& frame)
{
    frame.kind = kind;
    frame.window = window.Value();
    frame.message = message;
    frame.wParam = wParam;
    frame.lParam = lParam;
    if (message != WM_COPYDATA || lParam == 0)
        return true;
    const auto* copyData = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
    if (copyData->cbData > CMessageFrame::kMaxCopyData) {
        LayerLog("window messages: a block of %u bytes is over the limit; not sent", copyData->cbData);
        return false;
    }
    if (copyData->cbData > 0 && copyData->lpData == nullptr)
        return false;
    frame.hasCopyData = TRUE;
    frame.copyDataTag = copyData->dwData;
    frame.payload.assign(static_cast<const char*>(copyData->lpData), copyData->cbData);
    // The sender's address means nothing in the receiver; hasCopyData, the tag and the payload
    // stand in for it.
    frame.lParam = 0;
    return true;
}

// True only when the whole exchange worked and the receiver reported delivery; a null window fails
// before any connection is made.
bool Transact(DWORD kind, RemoteWindow window, UINT message, WPARAM wParam, LPARAM lParam, UINT timeout, INT64& result)
{
    if (!window)
        return false;
    CMessageFrame frame;
    if (!BuildFrame(kind, window, message, wParam, lParam, frame))
        return false;
    DWORD status = CMessageFrame::kMalformed;
    return Exchange(window.ProcessId(), frame, timeout, status, result) && status == CMessageFrame::kDelivered;
}

// Lists process numbers from the socket names in the per-user folder. The list is empty when the
// folder is missing or cannot be read.
std::vector<DWORD> ListReceivingProcesses()
{
    std::vector<DWORD> processes;
    const std::string folder = UserRuntimeFolder();
    DIR* directory = folder.empty() ? nullptr : opendir(folder.c_str());
    if (!directory)
        return processes;
    while (const dirent* entry = readdir(directory)) {
        const std::string name = entry->d_name;
        // Accepts digits followed by .sock and nothing else. For 1234.sock the dot is at 4, 4 + 5
        // equals the length 9, and the first non-digit is also at 4. A name like 12a.sock fails
        // because its first non-digit is at 2, before the dot at 3.
        const auto dot = name.find(".sock");
        if (dot == std::string::npos || dot == 0 || dot + 5 != name.size()
            || name.find_first_not_of("0123456789") != dot)
            continue;
        processes.push_back(static_cast<DWORD>(std::strtoul(name.c_str(), nullptr, 10)));
    }
    closedir(directory);
    return processes;
}

// A socket whose process ended is removed, so later searches skip it.
void RemoveIfEnded(DWORD processId)
{
    // Signal 0 only tests whether the process exists. Any error other than ESRCH, such as EPERM
    // for a process of another user, leaves the socket in place.
    if (kill(static_cast<pid_t>(processId), 0) != 0 && errno == ESRCH)
        unlink(CMessagePort::SocketPathOf(processId).c_str());
}

RemoteWindow FindInProcess(DWORD processId, const char* className, const char* windowName)
{
    CMessageFrame frame;
    frame.kind = CMessageFrame::kFind;
    // A null name and an empty one are both encoded as an empty string; the flags tell the
    // receiver which names really have to match.
    frame.flags
        = (className ? DWORD(CMessageFrame::kClassGiven) : 0u) | (windowName ? DWORD(CMessageFrame::kTitleGiven) : 0u);
    frame.payload = CMessageFrame::EncodeNames(className ? className : "", windowName ? windowName : "");
    if (frame.payload.size() > CMessageFrame::kMaxPayload)
        return RemoteWindow();
    DWORD status = CMessageFrame::kMalformed;
    INT64 result = 0;
    if (!Exchange(processId, frame, kFindMilliseconds, status, result)) {
        if (errno == ECONNREFUSED || errno == ENOENT)
            RemoveIfEnded(processId);
        return RemoteWindow();
    }
    const RemoteWindow found(static_cast<UINT64>(result));
    // The upper 32 bits of the answer must name the process that was asked, so a handle belonging
    // to another process is not accepted.
    return status == CMessageFrame::kDelivered && found.ProcessId() == processId ? found : RemoteWindow();
}

// The receiving thread would wait for itself, and the user-interface thread
// for the receiving thread that waits for it: both run the message here.
bool IsOwnWindowDeliveredHere(RemoteWindow window)
{
    // Any other thread of this process goes through the socket like a foreign sender, since it can
    // wait without holding up the receiving side.
    return window.ProcessId() == RemoteMessagesOwnProcessId()
        && (CMessagePort::Instance().IsReceivingThread() || IsUiThread());
}

// Owns a copy of the block, so the caller may free its data as soon as the send is queued.
struct LaterSend {
    RemoteWindow window;
    WPARAM wParam = 0;
    std::uintptr_t tag = 0;
    std::string block;
};

// One thread sends the queued blocks in turn; it lives as long as the process.
class LaterSends {
public:
    // Refuses when 64 sends are already waiting; the one being sent has left the queue and does
    // not count. The thread is started under the lock by the first call, and a failed start leaves
    // m_started false, so the next call tries again.
    bool Queue(LaterSend send)
    {
        std::lock_guard<std::mutex> guard(m_lock);
        if (m_queue.size() >= kMaxLaterSends)
            return false;
        if (!m_started) {
            try {
                std::thread([this] { Run(); }).detach();
            } catch (const std::system_error& error) {
                LayerLog("window messages: no thread for later sends: %s", error.what());
                return false;
            }
            m_started = true;
        }
        m_queue.push_back(std::move(send));
        m_ready.notify_one();
        return true;
    }

private:
    void Run()
    {
        for (;;) {
            // The item is moved out and the lock released before sending, so callers can go on
            // queueing during a send that may take up to five seconds.
            LaterSend send;
            {
                std::unique_lock<std::mutex> guard(m_lock);
                m_ready.wait(guard, [this] { return !m_queue.empty(); });
                send = std::move(m_queue.front());
                m_queue.pop_front();
            }
            // lpData points into send.block, which stays alive until the send below has returned.
            COPYDATASTRUCT copyData { send.tag, static_cast<DWORD>(send.block.size()), send.block.data() };
            if (SendMessageTimeout(send.window, WM_COPYDATA, send.wParam, reinterpret_cast<LPARAM>(&copyData),
                    SMTO_ABORTIFHUNG, kLaterSendMilliseconds, nullptr)
                == 0)
                LayerLog("window messages: a block of %zu bytes did not reach its window", send.block.size());
        }
    }

    std::mutex m_lock;
    std::condition_variable m_ready;
    std::deque<LaterSend> m_queue;
    bool m_started = false;
};

} // namespace

// Windows of this process win over those of others. The remaining processes are asked one after
// another, each with its own one-second limit, so several silent ones add up.
RemoteWindow FindWindow(const char* className, const char* windowName)
{
    const RemoteWindow own = CMessagePort::Instance().FindLocalWindow(className, windowName);
    if (own)
        return own;
    for (DWORD processId : ListReceivingProcesses()) {
        if (processId == RemoteMessagesOwnProcessId())
            continue;
        const RemoteWindow found = FindInProcess(processId, className, windowName);
        if (found)
            return found;
    }
    return RemoteWindow();
}

// Waits for the receiver's acknowledgement, not for the window's procedure. TRUE therefore says
// nothing about how the message was handled.
BOOL PostMessage(RemoteWindow window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_COPYDATA)
        return FALSE;
    INT64 ignored = 0;
    return Transact(CMessageFrame::kPost, window, message, wParam, lParam, kPostMilliseconds, ignored) ? TRUE : FALSE;
}

// A 0 may be the receiver's own answer or a failure; SendMessageTimeout tells the two apart.
LRESULT SendMessage(RemoteWindow window, UINT message, WPARAM wParam, LPARAM lParam)
{
    std::uintptr_t result = 0;
    SendMessageTimeout(window, message, wParam, lParam, SMTO_NORMAL, kInfinite, &result);
    return static_cast<LRESULT>(result);
}

// The flags parameter is unnamed and has no effect here. The timeout applies only to the socket
// path; a message delivered on the calling thread runs until its procedure returns.
LRESULT SendMessageTimeout(RemoteWindow window, UINT message, WPARAM wParam, LPARAM lParam, UINT,
    UINT timeoutMilliseconds, std::uintptr_t* result)
{
    INT64 answer = 0;
    bool handled = false;
    if (IsOwnWindowDeliveredHere(window)) {
        LRESULT local = 0;
        handled = CMessagePort::Instance().DeliverLocal(window, message, wParam, lParam, local);
        answer = local;
    } else {
        handled = Transact(CMessageFrame::kSend, window, message, wParam, lParam, timeoutMilliseconds, answer);
    }
    // Failure also writes 0, so the caller never reads a stale value.
    if (result)
        *result = handled ? static_cast<std::uintptr_t>(answer) : 0;
    return handled ? 1 : 0;
}

BOOL SendCopyDataLater(RemoteWindow window, WPARAM wParam, std::uintptr_t tag, const void* data, std::size_t size)
{
    // Never destroyed: its thread may be sending when the process ends.
    static LaterSends* const sends = new LaterSends;
    // Checked before copying, so an oversized block costs no memory and the caller learns of it at
    // once.
    if (!window || size > CMessageFrame::kMaxCopyData || (size > 0 && data == nullptr))
        return FALSE;
    LaterSend send { window, wParam, tag, std::string(static_cast<const char*>(data), size) };
    if (sends->Queue(std::move(send)))
        return TRUE;
    LayerLog(
        "window messages: a later send to window %llx was not queued", static_cast<unsigned long long>(window.Value()));
    return FALSE;
}

void RefuseFromOtherProcesses(UINT message)
{
    CMessagePort::Instance().RefuseFromOtherProcesses(message);
}

BOOL SetForegroundWindow(RemoteWindow window)
{
    std::uintptr_t raised = 0;
    // Two conditions must hold: the message was handled, and the answer was non-zero. The
    // dispatcher for published windows answers 0 when the window no longer exists.
    return SendMessageTimeout(window, kRaiseWindowMessage, 0, 0, SMTO_ABORTIFHUNG, kFindMilliseconds, &raised) != 0
            && raised != 0
        ? TRUE
        : FALSE;
}

} // namespace win
