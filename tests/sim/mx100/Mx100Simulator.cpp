#include "sim/mx100/Mx100Simulator.h"

#include "sim/common/SimSocket.h"

#include <algorithm>

namespace zmosim {

namespace {

constexpr int kPollMs = 20;
constexpr std::size_t kReadChunk = 65536;

std::string NameOf(const std::string& line)
{
    return line.substr(0, line.find(' '));
}

} // namespace

Mx100Simulator::~Mx100Simulator()
{
    Stop();
}

bool Mx100Simulator::StartTcp(int port)
{
    m_port = ListenOnLoopback(m_listener, port, 8);
    if (m_port == 0)
        return false;
    m_thread = std::thread([this] { ServeTcp(); });
    if (m_search.Open(win::Socket::Kind::Datagram) && m_search.Bind({ win::LoopbackIPv4, m_port }))
        m_searchThread = std::thread([this] { ServeUdp(); });
    return true;
}

void Mx100Simulator::Stop()
{
    m_stop = true;
    if (m_thread.joinable())
        m_thread.join();
    if (m_searchThread.joinable())
        m_searchThread.join();
    m_search.Close();
    for (std::thread& thread : m_connectionThreads)
        thread.join();
    m_connectionThreads.clear();
    m_listener.Close();
}

void Mx100Simulator::FailNext(const std::string& name, int result, int detail, int item)
{
    std::lock_guard<std::mutex> guard(m_lock);
    Fault fault { Fault::Fail, name, {} };
    fault.reply.Result = result;
    fault.reply.Detail = detail;
    fault.reply.Item = item;
    m_faults.push_back(fault);
}

void Mx100Simulator::StallNext(const std::string& name)
{
    std::lock_guard<std::mutex> guard(m_lock);
    m_faults.push_back({ Fault::Stall, name, {} });
}

void Mx100Simulator::CloseNext(const std::string& name)
{
    std::lock_guard<std::mutex> guard(m_lock);
    m_faults.push_back({ Fault::Close, name, {} });
}

std::vector<std::string> Mx100Simulator::Requests()
{
    std::lock_guard<std::mutex> guard(m_lock);
    return m_requests;
}

std::vector<std::string> Mx100Simulator::Calls()
{
    std::vector<std::string> names;
    for (const std::string& line : Requests())
        names.push_back(NameOf(line));
    return names;
}

void Mx100Simulator::ClearLog()
{
    std::lock_guard<std::mutex> guard(m_lock);
    m_requests.clear();
}

void Mx100Simulator::ServeTcp()
{
    AcceptUntilStopped(m_listener, m_stop, [this](win::Socket connection) {
        ++m_connections;
        m_connectionThreads.emplace_back(
            [this, socket = std::move(connection)]() mutable { ServeConnection(std::move(socket)); });
    });
}

void Mx100Simulator::ServeUdp()
{
    while (!m_stop) {
        if (m_search.WaitReadable(kPollMs) != win::Socket::Wait::Ready)
            continue;
        std::string datagram(kReadChunk, '\0');
        win::SocketAddress sender;
        const long received = m_search.ReceiveFrom(datagram.data(), datagram.size(), sender);
        if (received <= 0)
            continue;
        datagram.resize(static_cast<std::size_t>(received));
        {
            std::lock_guard<std::mutex> guard(m_lock);
            m_requests.push_back(datagram);
        }
        std::string reply;
        {
            std::lock_guard<std::mutex> unit(m_unitLock);
            reply = mxstandin::ReplyLine(m_unit.AnswerSearch(mxstandin::SplitLine(datagram)));
        }
        m_search.SendTo(reply.data(), reply.size(), sender);
    }
}

void Mx100Simulator::ServeConnection(win::Socket connection)
{
    std::string pending;
    bool stalled = false;
    while (!m_stop) {
        if (connection.WaitReadable(kPollMs) != win::Socket::Wait::Ready)
            continue;
        char chunk[kReadChunk];
        const long received = connection.Receive(chunk, sizeof chunk);
        if (received == 0 || (received < 0 && !connection.WouldBlock()))
            return;
        if (received < 0 || stalled)
            continue;
        pending.append(chunk, static_cast<std::size_t>(received));
        std::size_t end;
        while (!stalled && (end = pending.find('\n')) != std::string::npos) {
            std::string line = pending.substr(0, end);
            pending.erase(0, end + 1);
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            std::string reply;
            if (!Respond(line, reply))
                return;
            stalled = reply.empty();
            if (!stalled && !SendAll(connection, reply))
                return;
        }
    }
}

bool Mx100Simulator::Respond(const std::string& line, std::string& reply)
{
    {
        std::lock_guard<std::mutex> guard(m_lock);
        m_requests.push_back(line);
    }
    Fault fault;
    if (TakeFault(NameOf(line), fault)) {
        if (fault.kind == Fault::Close)
            return false;
        reply = fault.kind == Fault::Fail ? mxstandin::ReplyLine(fault.reply) + "\r\n" : std::string();
        return true;
    }
    std::lock_guard<std::mutex> unit(m_unitLock);
    reply = mxstandin::ReplyLine(m_unit.Answer(mxstandin::SplitLine(line))) + "\r\n";
    return true;
}

bool Mx100Simulator::TakeFault(const std::string& name, Fault& fault)
{
    std::lock_guard<std::mutex> guard(m_lock);
    const auto found
        = std::find_if(m_faults.begin(), m_faults.end(), [&](const Fault& f) { return f.name == name; });
    if (found == m_faults.end())
        return false;
    fault = *found;
    m_faults.erase(found);
    return true;
}

} // namespace zmosim
