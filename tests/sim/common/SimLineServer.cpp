#include "sim/common/SimLineServer.h"

#include "sim/common/SimSocket.h"

#include <algorithm>
#include <thread>

namespace zmosim {

namespace {

constexpr int kLineServerPollMs = 20;
constexpr int kSerialGreetingMs = 1500;

} // namespace

SimLineServer::~SimLineServer()
{
    Stop();
}

bool SimLineServer::StartTcp(int port)
{
    m_port = ListenOnLoopback(m_listener, port, 4);
    if (m_port == 0)
        return false;
    m_thread = std::thread([this] { ServeTcp(); });
    return true;
}

bool SimLineServer::StartSerial()
{
    if (!m_terminal.Open())
        return false;
    m_thread = std::thread([this] { ServeSerial(); });
    return true;
}

void SimLineServer::Stop()
{
    {
        std::lock_guard<std::mutex> guard(m_lock);
        m_stop = true;
    }
    m_changed.notify_all();
    if (m_thread.joinable())
        m_thread.join();
    m_listener.Close();
}

void SimLineServer::ReplyNext(const std::string& prefix, const std::string& bytes)
{
    std::lock_guard<std::mutex> guard(m_lock);
    m_faults.push_back({ Fault::Reply, prefix, bytes, 0, std::string() });
}

void SimLineServer::StallNext(const std::string& prefix)
{
    std::lock_guard<std::mutex> guard(m_lock);
    m_faults.push_back({ Fault::Stall, prefix, std::string(), 0, std::string() });
}

void SimLineServer::HoldNext(const std::string& prefix)
{
    std::lock_guard<std::mutex> guard(m_lock);
    m_faults.push_back({ Fault::Hold, prefix, std::string(), 0, std::string() });
}

void SimLineServer::Release()
{
    std::lock_guard<std::mutex> guard(m_lock);
    m_released = true;
    m_changed.notify_all();
}

void SimLineServer::FloodNext(const std::string& prefix, const std::string& head, const std::string& repeated)
{
    std::lock_guard<std::mutex> guard(m_lock);
    m_faults.push_back({ Fault::Flood, prefix, head, 0, repeated });
}

void SimLineServer::TrickleNext(
    const std::string& prefix, const std::string& head, const std::string& repeated, int gapMs)
{
    std::lock_guard<std::mutex> guard(m_lock);
    m_faults.push_back({ Fault::Trickle, prefix, head, static_cast<std::size_t>(std::max(gapMs, 1)), repeated });
}

bool SimLineServer::PauseUnlessStopped(int milliseconds)
{
    std::unique_lock<std::mutex> guard(m_lock);
    return !m_changed.wait_for(guard, std::chrono::milliseconds(milliseconds), [this] { return m_stop.load(); });
}

void SimLineServer::FloodGreeting(const std::string& repeated)
{
    std::lock_guard<std::mutex> guard(m_lock);
    m_greetingFlood = repeated;
}

void SimLineServer::CloseAfterBytes(const std::string& prefix, std::size_t bytes)
{
    std::lock_guard<std::mutex> guard(m_lock);
    m_faults.push_back({ Fault::CloseAfter, prefix, std::string(), bytes, std::string() });
}

void SimLineServer::CloseNow()
{
    m_closeNow = true;
}

std::vector<std::string> SimLineServer::Received()
{
    std::lock_guard<std::mutex> guard(m_lock);
    return m_received;
}

std::vector<std::string> SimLineServer::ReceivedSince(std::size_t first)
{
    std::lock_guard<std::mutex> guard(m_lock);
    const auto begin = m_received.begin() + static_cast<std::ptrdiff_t>(std::min(first, m_received.size()));
    return std::vector<std::string>(begin, m_received.end());
}

bool SimLineServer::WaitForLine(const std::string& line, int timeoutMs)
{
    std::unique_lock<std::mutex> guard(m_lock);
    return m_changed.wait_for(guard, std::chrono::milliseconds(timeoutMs),
        [&] { return std::find(m_received.begin(), m_received.end(), line) != m_received.end(); });
}

bool SimLineServer::Respond(const std::string& line, std::string& reply, std::string& repeated, int& gapMs)
{
    std::unique_lock<std::mutex> guard(m_lock);
    m_received.push_back(line);
    m_changed.notify_all();
    const auto fault
        = std::find_if(m_faults.begin(), m_faults.end(), [&](const Fault& f) { return line.rfind(f.prefix, 0) == 0; });
    if (fault == m_faults.end()) {
        guard.unlock();
        std::lock_guard<std::mutex> unit(m_unitLock);
        reply = Answer(line);
        return true;
    }
    const Fault taken = *fault;
    m_faults.erase(fault);
    guard.unlock();
    switch (taken.kind) {
    case Fault::Reply:
        reply = taken.bytes;
        return true;
    case Fault::Flood:
        reply = taken.bytes;
        repeated = taken.repeated;
        return true;
    case Fault::Trickle:
        reply = taken.bytes;
        repeated = taken.repeated;
        gapMs = static_cast<int>(taken.count);
        return true;
    case Fault::Stall:
        reply.clear();
        return true;
    case Fault::Hold: {
        std::unique_lock<std::mutex> held(m_lock);
        m_changed.wait(held, [this] { return m_released || m_stop; });
        m_released = false;
        held.unlock();
        std::lock_guard<std::mutex> unit(m_unitLock);
        reply = Answer(line);
        return true;
    }
    case Fault::CloseAfter: {
        std::lock_guard<std::mutex> unit(m_unitLock);
        reply = Answer(line).substr(0, taken.count);
        return false;
    }
    }
    return true;
}

template <class Read, class Write> void SimLineServer::Converse(Read read, Write write)
{
    std::string pending;
    while (!m_stop && !m_closeNow) {
        std::string bytes;
        if (!read(bytes))
            return;
        pending += bytes;
        std::size_t end;
        while ((end = pending.find('\n')) != std::string::npos) {
            std::string line = pending.substr(0, end);
            pending.erase(0, end + 1);
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            std::string reply;
            std::string repeated;
            int gapMs = 0;
            const bool keepOpen = Respond(line, reply, repeated, gapMs);
            if ((!reply.empty() && !write(reply)) || !keepOpen)
                return;
            if (!repeated.empty() && gapMs > 0) {
                for (std::size_t n = 0; PauseUnlessStopped(gapMs) && write(repeated.substr(n, 1));
                     n = (n + 1) % repeated.size()) { }
                return;
            }
            if (!repeated.empty()) {
                while (!m_stop && write(repeated)) { }
                return;
            }
        }
    }
}

void SimLineServer::ServeTcp()
{
    while (!m_stop) {
        if (m_listener.WaitReadable(kLineServerPollMs) != win::Socket::Wait::Ready)
            continue;
        win::Socket connection = m_listener.Accept();
        if (!connection.IsOpen())
            continue;
        ++m_connections;
        m_closeNow = false;
        std::string greeting;
        {
            std::lock_guard<std::mutex> unit(m_unitLock);
            greeting = Greeting();
        }
        std::string flood;
        {
            std::lock_guard<std::mutex> guard(m_lock);
            flood = m_greetingFlood;
        }
        if (!flood.empty()) {
            while (!m_stop && SendAll(connection, flood)) { }
            continue;
        }
        if (!SendAll(connection, greeting))
            continue;
        auto read = [&](std::string& bytes) {
            if (connection.WaitReadable(kLineServerPollMs) != win::Socket::Wait::Ready)
                return true;
            char chunk[4096];
            const long result = connection.Receive(chunk, sizeof chunk);
            if (result == 0 || (result < 0 && !connection.WouldBlock()))
                return false;
            if (result > 0)
                bytes.assign(chunk, static_cast<std::size_t>(result));
            return true;
        };
        Converse(read, [&](const std::string& reply) { return SendAll(connection, reply); });
    }
}

void SimLineServer::ServeSerial()
{
    ++m_connections;
    bool heard = false;
    auto lastGreeting = std::chrono::steady_clock::now() - std::chrono::milliseconds(kSerialGreetingMs / 2);
    auto read = [&](std::string& bytes) {
        bytes = m_terminal.Read(1, kLineServerPollMs);
        heard = heard || !bytes.empty();
        const auto now = std::chrono::steady_clock::now();
        if (!heard && now - lastGreeting >= std::chrono::milliseconds(kSerialGreetingMs)) {
            std::lock_guard<std::mutex> unit(m_unitLock);
            const std::string greeting = Greeting();
            if (!greeting.empty())
                m_terminal.Write(greeting);
            lastGreeting = now;
        }
        return true;
    };
    Converse(read, [&](const std::string& reply) { return m_terminal.Write(reply); });
}

} // namespace zmosim
