#include "sim/dx_plc/DxSimSearchResponder.h"

#include <array>
#include <thread>

namespace zmosim {

namespace {

constexpr int kPollMs = 20;
constexpr std::size_t kDatagramMax = 65507;

} // namespace

DxSimSearchResponder::~DxSimSearchResponder()
{
    Stop();
}

bool DxSimSearchResponder::Start(const std::vector<Answer>& answers)
{
    m_answers = answers;
    if (!m_socket.Open(win::Socket::Kind::Datagram) || !m_socket.Bind({ win::LoopbackIPv4, 0 }))
        return false;
    m_port = m_socket.LocalAddress().port;
    m_thread = std::thread([this] { Serve(); });
    return m_port != 0;
}

void DxSimSearchResponder::Stop()
{
    {
        std::lock_guard<std::mutex> guard(m_lock);
        m_stop = true;
    }
    m_stopped.notify_all();
    if (m_thread.joinable())
        m_thread.join();
    m_socket.Close();
}

std::vector<std::string> DxSimSearchResponder::Queries()
{
    std::lock_guard<std::mutex> guard(m_lock);
    return m_queries;
}

void DxSimSearchResponder::Serve()
{
    std::vector<char> buffer(kDatagramMax);
    for (;;) {
        {
            std::lock_guard<std::mutex> guard(m_lock);
            if (m_stop)
                return;
        }
        if (m_socket.WaitReadable(kPollMs) != win::Socket::Wait::Ready)
            continue;
        win::SocketAddress sender;
        const long received = m_socket.ReceiveFrom(buffer.data(), buffer.size(), sender);
        if (received < 0)
            continue;
        {
            std::lock_guard<std::mutex> guard(m_lock);
            m_queries.emplace_back(buffer.data(), static_cast<std::size_t>(received));
        }
        for (const Answer& answer : m_answers) {
            std::unique_lock<std::mutex> guard(m_lock);
            if (m_stopped.wait_for(guard, std::chrono::milliseconds(answer.delayMs), [this] { return m_stop; }))
                return;
            guard.unlock();
            m_socket.SendTo(answer.bytes.data(), answer.bytes.size(), sender);
        }
    }
}

} // namespace zmosim
