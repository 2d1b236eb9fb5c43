#include "sim/mx100/Mx100Simulator.h"

#include <algorithm>

namespace zmosim {

namespace {

constexpr int kPollMs = 20;
constexpr std::size_t kSearchDatagramMax = 65536;

std::string NameOf(const std::string& line)
{
    return line.substr(0, line.find(' '));
}

} // namespace

Mx100Simulator::~Mx100Simulator()
{
    StopSearch();
    Stop();
}

bool Mx100Simulator::Start(int port)
{
    if (!StartTcp(port))
        return false;
    if (m_search.Open(win::Socket::Kind::Datagram) && m_search.Bind({ win::LoopbackIPv4, Port() }))
        m_searchThread = std::thread([this] { ServeSearch(); });
    return true;
}

void Mx100Simulator::StopSearch()
{
    m_searchStop = true;
    if (m_searchThread.joinable())
        m_searchThread.join();
    m_search.Close();
}

void Mx100Simulator::FailNext(const std::string& name, int result, int detail, int item)
{
    std::lock_guard<std::mutex> guard(m_lock);
    Fault fault { Fault::Fail, name, {}, {}, 0 };
    fault.reply.Result = result;
    fault.reply.Detail = detail;
    fault.reply.Item = item;
    m_faults.push_back(fault);
}

void Mx100Simulator::StallNext(const std::string& name)
{
    std::lock_guard<std::mutex> guard(m_lock);
    m_faults.push_back({ Fault::Stall, name, {}, {}, 0 });
}

void Mx100Simulator::CloseNext(const std::string& name)
{
    std::lock_guard<std::mutex> guard(m_lock);
    m_faults.push_back({ Fault::Close, name, {}, {}, 0 });
}

void Mx100Simulator::ReplyNext(const std::string& name, const std::string& bytes)
{
    std::lock_guard<std::mutex> guard(m_lock);
    m_faults.push_back({ Fault::Raw, name, {}, bytes, 0 });
}

void Mx100Simulator::AnswerTwiceNext(const std::string& name)
{
    std::lock_guard<std::mutex> guard(m_lock);
    m_faults.push_back({ Fault::Twice, name, {}, {}, 0 });
}

void Mx100Simulator::TrickleNext(const std::string& name, int gapMs)
{
    std::lock_guard<std::mutex> guard(m_lock);
    m_faults.push_back({ Fault::Trickle, name, {}, {}, std::max(gapMs, 1) });
}

void Mx100Simulator::FloodNext(const std::string& name, const std::string& repeated)
{
    std::lock_guard<std::mutex> guard(m_lock);
    m_faults.push_back({ Fault::Flood, name, {}, repeated, 0 });
}

bool Mx100Simulator::TakeTail(SimReplyTail& tail)
{
    std::lock_guard<std::mutex> guard(m_lock);
    if (!m_hasTail)
        return false;
    tail = std::move(m_tail);
    m_hasTail = false;
    return true;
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

bool Mx100Simulator::TakeRequest(std::string& pending, std::string& request)
{
    const std::size_t end = pending.find('\n');
    if (end == std::string::npos)
        return false;
    request = pending.substr(0, end);
    pending.erase(0, end + 1);
    if (!request.empty() && request.back() == '\r')
        request.pop_back();
    return true;
}

void Mx100Simulator::ServeSearch()
{
    while (!m_searchStop) {
        if (m_search.WaitReadable(kPollMs) != win::Socket::Wait::Ready)
            continue;
        std::string datagram(kSearchDatagramMax, '\0');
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

bool Mx100Simulator::Respond(const std::string& line, std::string& reply)
{
    {
        std::lock_guard<std::mutex> guard(m_lock);
        m_requests.push_back(line);
    }
    Fault fault;
    const bool faulted = TakeFault(NameOf(line), fault);
    if (faulted && fault.kind == Fault::Close)
        return false;
    if (faulted && fault.kind == Fault::Raw) {
        reply = fault.bytes;
        return true;
    }
    if (faulted && fault.kind == Fault::Flood) {
        std::lock_guard<std::mutex> guard(m_lock);
        m_tail = { fault.bytes, 0, true };
        m_hasTail = true;
        return true;
    }
    if (faulted && fault.kind != Fault::Twice && fault.kind != Fault::Trickle) {
        reply = fault.kind == Fault::Fail ? mxstandin::ReplyLine(fault.reply) + "\r\n" : std::string();
        return true;
    }
    std::unique_lock<std::mutex> unit(m_unitLock);
    reply = mxstandin::ReplyLine(m_unit.Answer(mxstandin::SplitLine(line))) + "\r\n";
    unit.unlock();
    if (faulted && fault.kind == Fault::Trickle) {
        std::lock_guard<std::mutex> guard(m_lock);
        m_tail = { std::move(reply), fault.gapMs, false };
        m_hasTail = true;
        reply.clear();
    } else if (faulted) {
        reply += reply;
    }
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
