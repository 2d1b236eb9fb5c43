#include "sim/common/LineSimulator.h"

#include <algorithm>

namespace zmosim {

namespace {

constexpr int kPollMs = 20;
constexpr int kSerialGreetingMs = 1500;

bool SendAll(win::Socket& socket, const std::string& bytes)
{
    std::size_t sent = 0;
    while (sent < bytes.size()) {
        if (socket.WaitWritable(5000) != win::Socket::Wait::Ready)
            return false;
        const long result = socket.Send(bytes.data() + sent, bytes.size() - sent);
        if (result > 0)
            sent += static_cast<std::size_t>(result);
        else if (!socket.WouldBlock())
            return false;
    }
    return true;
}

} // namespace

LineSimulator::LineSimulator(Answer answer, Greeting greeting)
    : m_answer(std::move(answer))
    , m_greeting(std::move(greeting))
{
}

LineSimulator::~LineSimulator()
{
    Stop();
}

bool LineSimulator::StartTcp(int port)
{
    if (!m_listener.Open(win::Socket::Kind::Stream) || !m_listener.SetReuseAddress(true)
        || !m_listener.Bind({ win::LoopbackIPv4, port }) || !m_listener.Listen(4))
        return false;
    m_port = m_listener.LocalAddress().port;
    m_thread = std::thread([this] { ServeTcp(); });
    return true;
}

bool LineSimulator::StartSerial()
{
    if (!m_terminal.Open())
        return false;
    m_thread = std::thread([this] { ServeSerial(); });
    return true;
}

void LineSimulator::Stop()
{
    m_stop = true;
    if (m_thread.joinable())
        m_thread.join();
    m_listener.Close();
}

void LineSimulator::ReplyNext(const std::string& prefix, const std::string& bytes)
{
    std::lock_guard<std::mutex> guard(m_lock);
    m_faults.push_back({ Fault::Reply, prefix, bytes, 0 });
}

void LineSimulator::StallNext(const std::string& prefix)
{
    std::lock_guard<std::mutex> guard(m_lock);
    m_faults.push_back({ Fault::Stall, prefix, std::string(), 0 });
}

void LineSimulator::CloseAfterBytes(const std::string& prefix, std::size_t bytes)
{
    std::lock_guard<std::mutex> guard(m_lock);
    m_faults.push_back({ Fault::CloseAfter, prefix, std::string(), bytes });
}

void LineSimulator::CloseNow()
{
    m_closeNow = true;
}

std::vector<std::string> LineSimulator::Received()
{
    std::lock_guard<std::mutex> guard(m_lock);
    return m_received;
}

void LineSimulator::ClearReceived()
{
    std::lock_guard<std::mutex> guard(m_lock);
    m_received.clear();
}

bool LineSimulator::WaitForLine(const std::string& line, int timeoutMs)
{
    std::unique_lock<std::mutex> guard(m_lock);
    return m_changed.wait_for(guard, std::chrono::milliseconds(timeoutMs),
        [&] { return std::find(m_received.begin(), m_received.end(), line) != m_received.end(); });
}

std::string LineSimulator::AnswerLocked(const std::string& line)
{
    std::lock_guard<std::mutex> unit(m_unitLock);
    return m_answer(line);
}

bool LineSimulator::Respond(const std::string& line, std::string& reply)
{
    std::unique_lock<std::mutex> guard(m_lock);
    m_received.push_back(line);
    m_changed.notify_all();
    const auto fault
        = std::find_if(m_faults.begin(), m_faults.end(), [&](const Fault& f) { return line.rfind(f.prefix, 0) == 0; });
    if (fault == m_faults.end()) {
        guard.unlock();
        reply = AnswerLocked(line);
        return true;
    }
    const Fault taken = *fault;
    m_faults.erase(fault);
    guard.unlock();
    switch (taken.kind) {
    case Fault::Reply:
        reply = taken.bytes;
        return true;
    case Fault::Stall:
        reply.clear();
        return true;
    case Fault::CloseAfter:
        reply = AnswerLocked(line).substr(0, taken.count);
        return false;
    }
    return true;
}

template <class Read, class Write> void LineSimulator::Converse(Read read, Write write)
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
            const bool keepOpen = Respond(line, reply);
            if ((!reply.empty() && !write(reply)) || !keepOpen)
                return;
        }
    }
}

void LineSimulator::ServeTcp()
{
    while (!m_stop) {
        if (m_listener.WaitReadable(kPollMs) != win::Socket::Wait::Ready)
            continue;
        win::Socket connection = m_listener.Accept();
        if (!connection.IsOpen())
            continue;
        ++m_connections;
        m_closeNow = false;
        std::string greeting;
        {
            std::lock_guard<std::mutex> unit(m_unitLock);
            greeting = m_greeting();
        }
        if (!SendAll(connection, greeting))
            continue;
        auto read = [&](std::string& bytes) {
            if (connection.WaitReadable(kPollMs) != win::Socket::Wait::Ready)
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

void LineSimulator::ServeSerial()
{
    ++m_connections;
    bool heard = false;
    auto lastGreeting = std::chrono::steady_clock::now() - std::chrono::milliseconds(kSerialGreetingMs / 2);
    auto read = [&](std::string& bytes) {
        bytes = m_terminal.Read(1, kPollMs);
        heard = heard || !bytes.empty();
        const auto now = std::chrono::steady_clock::now();
        if (!heard && now - lastGreeting >= std::chrono::milliseconds(kSerialGreetingMs)) {
            std::lock_guard<std::mutex> unit(m_unitLock);
            m_terminal.Write(m_greeting());
            lastGreeting = now;
        }
        return true;
    };
    Converse(read, [&](const std::string& reply) { return m_terminal.Write(reply); });
}

} // namespace zmosim
