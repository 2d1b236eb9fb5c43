#include "sim/common/SimConnectionServer.h"

#include "sim/common/SimSocket.h"

#include <algorithm>
#include <thread>

namespace zmosim {

namespace {

constexpr int kPollMs = 20;
constexpr std::size_t kReadChunk = 65536;
constexpr int kBacklog = 8;

} // namespace

SimConnectionServer::~SimConnectionServer()
{
    Stop();
}

bool SimConnectionServer::StartTcp(int port)
{
    m_port = ListenOnLoopback(m_listener, port, kBacklog);
    if (m_port == 0)
        return false;
    m_stop = false;
    m_thread = std::thread([this] { ServeTcp(); });
    return true;
}

void SimConnectionServer::Stop()
{
    m_stop = true;
    if (m_thread.joinable())
        m_thread.join();
    for (std::thread& thread : m_connectionThreads)
        thread.join();
    m_connectionThreads.clear();
    m_listener.Close();
}

void SimConnectionServer::ServeTcp()
{
    AcceptUntilStopped(m_listener, m_stop, [this](win::Socket connection) {
        ++m_connections;
        m_connectionThreads.emplace_back(
            [this, socket = std::move(connection)]() mutable { ServeConnection(std::move(socket)); });
    });
}

void SimConnectionServer::ServeConnection(win::Socket connection)
{
    std::string pending;
    bool stalled = false;
    std::string chunk(kReadChunk, '\0');
    while (!m_stop) {
        if (connection.WaitReadable(kPollMs) != win::Socket::Wait::Ready)
            continue;
        const long received = connection.Receive(chunk.data(), chunk.size());
        if (received == 0 || (received < 0 && !connection.WouldBlock()))
            return;
        if (received < 0 || stalled)
            continue;
        pending.append(chunk.data(), static_cast<std::size_t>(received));
        std::string request;
        while (!stalled && TakeRequest(pending, request)) {
            std::string reply;
            if (!Respond(request, reply))
                return;
            SimReplyTail tail;
            if (TakeTail(tail)) {
                if ((!reply.empty() && !SendAll(connection, reply)) || !SendTail(connection, tail))
                    return;
                CountReplySent();
                continue;
            }
            stalled = reply.empty();
            if (!stalled && !SendAll(connection, reply))
                return;
            if (!stalled)
                CountReplySent();
        }
    }
}

bool SimConnectionServer::SendTail(win::Socket& connection, const SimReplyTail& tail)
{
    if (tail.bytes.empty())
        return !tail.endless;
    if (tail.gapMs == 0) {
        if (!tail.endless)
            return SendAll(connection, tail.bytes);
        while (!m_stop && SendAll(connection, tail.bytes)) { }
        return false;
    }
    for (std::size_t n = 0; tail.endless || n < tail.bytes.size(); ++n) {
        if (!PauseUnlessStopped(tail.gapMs) || !SendAll(connection, tail.bytes.substr(n % tail.bytes.size(), 1)))
            return false;
    }
    return true;
}

// Paces a reply in steps short enough that a stop is never held up.
bool SimConnectionServer::PauseUnlessStopped(int milliseconds)
{
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    while (!m_stop) {
        const auto left = until - std::chrono::steady_clock::now();
        if (left <= std::chrono::steady_clock::duration::zero())
            return true;
        std::this_thread::sleep_for(std::min<std::chrono::steady_clock::duration>(left, std::chrono::milliseconds(kPollMs)));
    }
    return false;
}

void SimConnectionServer::CountReplySent()
{
    {
        std::lock_guard<std::mutex> guard(m_sentLock);
        ++m_repliesSent;
    }
    m_sentChanged.notify_all();
}

int SimConnectionServer::RepliesSent()
{
    std::lock_guard<std::mutex> guard(m_sentLock);
    return m_repliesSent;
}

bool SimConnectionServer::WaitForRepliesSent(int count, int timeoutMs)
{
    std::unique_lock<std::mutex> lock(m_sentLock);
    return m_sentChanged.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] { return m_repliesSent >= count; });
}

} // namespace zmosim
