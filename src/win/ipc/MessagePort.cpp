#include "win/ipc/MessagePort.h"

#include "win/ipc/CopyData.h"
#include "win/ipc/LocalSocket_p.h"
#include "win/ipc/MessageFrame_p.h"
#include "win/ipc/RuntimeFolder.h"
#include "win/kernel/CommandMessages.h"
#include "win/kernel/LayerLog.h"
#include "win/kernel/LifeMessages.h"
#include "win/kernel/MessageRanges.h"
#include "win/kernel/SessionMessages.h"
#include "win/kernel/TickCount.h"
#include "win/text/Cp932.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <system_error>
#include <unistd.h>
#include <utility>

namespace win {

namespace {

// A sender gets this long to hand over one message.
constexpr DWORD kReceiveMilliseconds = 2000;

bool NameMatches(const char* wanted, const std::string& name)
{
    return wanted == nullptr || CompareMultibyteNoCase(wanted, name) == 0;
}

DWORD OwnProcessId()
{
    return static_cast<DWORD>(getpid());
}

// The receiving thread and the threads that serve sends.
thread_local bool t_serving = false;

// Connections read at the same time; more wait in the listen queue.
constexpr std::size_t kMaxIncoming = 256;

// Messages of the system whose parameters are plain numbers, as other programs
// send them: a close, the log-off and a menu command (a control's handle in a
// command's lParam is a pointer). WM_COPYDATA travels with its block.
bool CarriesOnlyNumbers(UINT message, LPARAM lParam)
{
    switch (message) {
    case WM_NULL:
    case WM_CLOSE:
    case WM_QUERYENDSESSION:
    case WM_ENDSESSION:
    case WM_COPYDATA:
        return true;
    case WM_COMMAND:
        return lParam == 0;
    default:
        return message >= WM_USER;
    }
}

void Reply(int client, DWORD status, INT64 result)
{
    const std::string bytes = CMessageFrame::EncodeReply(status, result);
    SendAll(client, bytes.data(), bytes.size(), DeadlineAfterMilliseconds(kReceiveMilliseconds));
}

template <typename Connections> int NearestTimeout(const Connections& incoming)
{
    if (incoming.empty())
        return -1;
    INT64 nearest = incoming.front().deadline;
    for (const auto& connection : incoming)
        nearest = std::min(nearest, connection.deadline);
    const INT64 left = (nearest - MonotonicNanoseconds() + 999999) / 1000000;
    return left > 0 ? static_cast<int>(left) : 0;
}

} // namespace

CMessagePort& CMessagePort::Instance()
{
    static CMessagePort port;
    return port;
}

CMessagePort::~CMessagePort()
{
    Stop();
}

std::string CMessagePort::SocketPathOf(DWORD processId)
{
    const std::string folder = UserRuntimeFolder();
    return folder.empty() ? std::string() : folder + "/" + std::to_string(processId) + ".sock";
}

RemoteWindow CMessagePort::RegisterWindow(
    const std::string& className, const std::string& title, WindowProcedure procedure)
{
    if (!procedure || !EnsureStarted())
        return RemoteWindow();
    std::lock_guard<std::mutex> guard(m_lock);
    const DWORD number = m_nextNumber++;
    m_windows[number] = Window { className, title, std::move(procedure) };
    return RemoteWindow(OwnProcessId(), number);
}

void CMessagePort::UnregisterWindow(RemoteWindow window)
{
    std::lock_guard<std::mutex> guard(m_lock);
    if (window.ProcessId() == OwnProcessId())
        m_windows.erase(window.WindowNumber());
}

BOOL CMessagePort::SetWindowTitle(RemoteWindow window, const std::string& title)
{
    std::lock_guard<std::mutex> guard(m_lock);
    if (window.ProcessId() != OwnProcessId())
        return FALSE;
    const auto found = m_windows.find(window.WindowNumber());
    if (found == m_windows.end())
        return FALSE;
    found->second.title = title;
    return TRUE;
}

CMessagePort::Dispatcher CMessagePort::SetDispatcher(Dispatcher dispatcher)
{
    std::lock_guard<std::mutex> guard(m_lock);
    return std::exchange(m_dispatcher, std::move(dispatcher));
}

RemoteWindow CMessagePort::FindLocalWindow(const char* className, const char* title) const
{
    std::lock_guard<std::mutex> guard(m_lock);
    for (const auto& [number, window] : m_windows) {
        if (NameMatches(className, window.className) && NameMatches(title, window.title))
            return RemoteWindow(OwnProcessId(), number);
    }
    return RemoteWindow();
}

BOOL CMessagePort::IsLocalWindow(RemoteWindow window) const
{
    WindowProcedure procedure;
    return LookUp(window, procedure) ? TRUE : FALSE;
}

bool CMessagePort::LookUp(RemoteWindow window, WindowProcedure& procedure) const
{
    std::lock_guard<std::mutex> guard(m_lock);
    if (window.ProcessId() != OwnProcessId())
        return false;
    const auto found = m_windows.find(window.WindowNumber());
    if (found == m_windows.end())
        return false;
    procedure = found->second.procedure;
    return true;
}

BOOL CMessagePort::DeliverLocal(RemoteWindow window, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result)
{
    Arrival arrival { window, message, wParam, lParam, FALSE, {} };
    if (!LookUp(window, arrival.procedure))
        return FALSE;
    result = Dispatch(arrival);
    return TRUE;
}

bool CMessagePort::IsReceivingThread() const
{
    return t_serving;
}

LRESULT CMessagePort::Dispatch(const Arrival& arrival)
{
    Dispatcher dispatcher;
    {
        std::lock_guard<std::mutex> guard(m_lock);
        dispatcher = m_dispatcher;
    }
    return dispatcher ? dispatcher(arrival) : arrival.Deliver();
}

bool CMessagePort::EnsureStarted()
{
    std::lock_guard<std::mutex> guard(m_lock);
    if (m_ownerProcess != 0 && m_ownerProcess != OwnProcessId()) {
        // A forked child has the parent's state but not its thread.
        m_thread.release();
        m_windows.clear();
        m_refusedLogged.clear();
        m_listenFd = -1;
        m_wakeFds[0] = m_wakeFds[1] = -1;
        m_ownerProcess = 0;
    }
    if (m_ownerProcess != 0)
        return true;
    const std::string path = SocketPathOf(OwnProcessId());
    if (path.empty())
        return false;
    m_listenFd = ListenLocalSocket(path);
    if (m_listenFd < 0) {
        LayerLog("window messages: cannot listen at %s: %s", path.c_str(), std::strerror(errno));
        return false;
    }
    if (pipe2(m_wakeFds, O_CLOEXEC) != 0) {
        close(m_listenFd);
        unlink(path.c_str());
        m_listenFd = -1;
        return false;
    }
    m_socketPath = path;
    m_ownerProcess = OwnProcessId();
    m_thread = std::make_unique<std::thread>([this] { Receive(); });
    return true;
}

void CMessagePort::Stop()
{
    std::unique_ptr<std::thread> thread;
    {
        std::lock_guard<std::mutex> guard(m_lock);
        if (m_ownerProcess != OwnProcessId())
            return;
        const char byte = 0;
        [[maybe_unused]] const ssize_t written = write(m_wakeFds[1], &byte, 1);
        thread = std::move(m_thread);
    }
    if (thread)
        thread->join();
    std::lock_guard<std::mutex> guard(m_lock);
    close(m_listenFd);
    close(m_wakeFds[0]);
    close(m_wakeFds[1]);
    unlink(m_socketPath.c_str());
    m_listenFd = -1;
    m_wakeFds[0] = m_wakeFds[1] = -1;
    m_ownerProcess = 0;
}

struct CMessagePort::Incoming {
    int fd = -1;
    long peerProcess = -1;
    INT64 deadline = 0;
    std::string bytes = std::string(CMessageFrame::kHeadSize, '\0');
    std::size_t received = 0;
    CMessageFrame frame;
};

void CMessagePort::Receive()
{
    t_serving = true;
    std::vector<Incoming> incoming;
    for (;;) {
        const short acceptEvents = incoming.size() < kMaxIncoming ? POLLIN : 0;
        std::vector<pollfd> entries { { m_listenFd, acceptEvents, 0 }, { m_wakeFds[0], POLLIN, 0 } };
        for (const Incoming& connection : incoming)
            entries.push_back({ connection.fd, POLLIN, 0 });
        if (poll(entries.data(), entries.size(), NearestTimeout(incoming)) < 0) {
            if (errno == EINTR)
                continue;
            LayerLog("window messages: receiving stopped: %s", std::strerror(errno));
            break;
        }
        if (entries[1].revents != 0)
            break;
        const INT64 now = MonotonicNanoseconds();
        for (std::size_t i = 0; i < incoming.size(); ++i) {
            Incoming& connection = incoming[i];
            if (entries[i + 2].revents != 0 && !ReadSome(connection))
                connection.fd = -1;
            else if (now >= connection.deadline) {
                close(connection.fd);
                connection.fd = -1;
            }
        }
        std::erase_if(incoming, [](const Incoming& connection) { return connection.fd < 0; });
        if ((entries[0].revents & POLLIN) != 0)
            Accept(incoming);
    }
    for (const Incoming& connection : incoming)
        close(connection.fd);
}

void CMessagePort::Accept(std::vector<Incoming>& incoming)
{
    const int client = accept4(m_listenFd, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
    if (client < 0)
        return;
    const long peer = PeerUserId(client);
    if (peer != static_cast<long>(geteuid())) {
        LayerLog("window messages: refused a sender of user %ld", peer);
        close(client);
        return;
    }
    Incoming connection;
    connection.fd = client;
    connection.peerProcess = PeerProcessId(client);
    connection.deadline = DeadlineAfterMilliseconds(kReceiveMilliseconds);
    incoming.push_back(std::move(connection));
}

bool CMessagePort::ReadSome(Incoming& connection)
{
    const ssize_t received = recv(connection.fd, connection.bytes.data() + connection.received,
        connection.bytes.size() - connection.received, MSG_DONTWAIT);
    if (received < 0 && (errno == EAGAIN || errno == EINTR))
        return true;
    if (received <= 0) {
        close(connection.fd);
        return false;
    }
    connection.received += static_cast<std::size_t>(received);
    if (connection.received < connection.bytes.size())
        return true;
    if (connection.received == CMessageFrame::kHeadSize) {
        std::size_t payloadSize = 0;
        DWORD refusal = CMessageFrame::kDelivered;
        if (!CMessageFrame::DecodeHead(connection.bytes.data(), connection.frame, payloadSize))
            refusal = CMessageFrame::kMalformed;
        else if (payloadSize > CMessageFrame::kMaxPayload) {
            LayerLog("window messages: refused a block of %zu bytes", payloadSize);
            refusal = CMessageFrame::kRefused;
        }
        if (refusal != CMessageFrame::kDelivered) {
            Reply(connection.fd, refusal, 0);
            close(connection.fd);
            return false;
        }
        if (payloadSize > 0) {
            connection.bytes.resize(CMessageFrame::kHeadSize + payloadSize);
            return true;
        }
    }
    connection.frame.payload = connection.bytes.substr(CMessageFrame::kHeadSize);
    if (!Serve(connection.fd, connection.peerProcess, connection.frame))
        close(connection.fd);
    return false;
}

void CMessagePort::RefuseFromOtherProcesses(UINT message)
{
    std::lock_guard<std::mutex> guard(m_lock);
    m_pointerMessages.insert(message);
}

bool CMessagePort::MayPass(long peerProcess, UINT message, LPARAM lParam)
{
    if (peerProcess == static_cast<long>(OwnProcessId()))
        return true;
    std::lock_guard<std::mutex> guard(m_lock);
    if (CarriesOnlyNumbers(message, lParam) && m_pointerMessages.count(message) == 0)
        return true;
    if (m_refusedLogged.insert(message).second)
        LayerLog("window messages: refused message 0x%04X of process %ld: it carries a pointer", message, peerProcess);
    return false;
}

bool CMessagePort::Serve(int client, long peerProcess, CMessageFrame& frame)
{
    const auto reply = [client](DWORD status, INT64 result) { Reply(client, status, result); };
    if (frame.kind == CMessageFrame::kFind) {
        std::string className;
        std::string title;
        if (!CMessageFrame::DecodeNames(frame.payload, className, title)) {
            reply(CMessageFrame::kMalformed, 0);
            return false;
        }
        const bool anyClass = (frame.flags & CMessageFrame::kClassGiven) == 0;
        const bool anyTitle = (frame.flags & CMessageFrame::kTitleGiven) == 0;
        const RemoteWindow found
            = FindLocalWindow(anyClass ? nullptr : className.c_str(), anyTitle ? nullptr : title.c_str());
        reply(CMessageFrame::kDelivered, static_cast<INT64>(found.Value()));
        return false;
    }

    Arrival arrival { RemoteWindow(frame.window), frame.message, frame.wParam, frame.lParam,
        frame.kind == CMessageFrame::kPost ? TRUE : FALSE, {} };
    if (!LookUp(arrival.window, arrival.procedure)) {
        reply(CMessageFrame::kNoWindow, 0);
        return false;
    }
    if ((frame.hasCopyData && (arrival.posted || frame.message != WM_COPYDATA))
        || !MayPass(peerProcess, frame.message, frame.lParam)) {
        reply(CMessageFrame::kRefused, 0);
        return false;
    }
    if (frame.message == WM_COPYDATA)
        arrival.lParam = 0; // a pointer of another process means nothing here
    if (arrival.posted) {
        reply(CMessageFrame::kDelivered, 0);
        Dispatch(arrival);
        return false;
    }
    ServeSendApart(client, std::move(frame), std::move(arrival));
    return true;
}

void CMessagePort::ServeSendApart(int client, CMessageFrame frame, Arrival arrival)
{
    struct Send {
        CMessageFrame frame;
        COPYDATASTRUCT copyData;
        Arrival arrival;
        Dispatcher dispatcher;
    };
    auto send = std::make_shared<Send>();
    send->frame = std::move(frame);
    send->arrival = std::move(arrival);
    if (send->frame.hasCopyData) {
        std::string& block = send->frame.payload;
        send->copyData.dwData = static_cast<std::uintptr_t>(send->frame.copyDataTag);
        send->copyData.cbData = static_cast<DWORD>(block.size());
        send->copyData.lpData = block.empty() ? nullptr : block.data();
        send->arrival.lParam = reinterpret_cast<LPARAM>(&send->copyData);
    }
    {
        std::lock_guard<std::mutex> guard(m_lock);
        send->dispatcher = m_dispatcher;
    }
    // The worker needs nothing of the port: it may outlive Stop.
    auto serve = [client, send] {
        t_serving = true;
        const LRESULT result = send->dispatcher ? send->dispatcher(send->arrival) : send->arrival.Deliver();
        const std::string bytes = CMessageFrame::EncodeReply(CMessageFrame::kDelivered, result);
        SendAll(client, bytes.data(), bytes.size(), DeadlineAfterMilliseconds(kReceiveMilliseconds));
        close(client);
    };
    try {
        std::thread(serve).detach();
    } catch (const std::system_error& error) {
        LayerLog("window messages: no thread for a send (%s); served in turn", error.what());
        serve();
    }
}

} // namespace win
