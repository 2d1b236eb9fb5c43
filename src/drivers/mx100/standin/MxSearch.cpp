#include "drivers/mx100/standin/MxSearch.h"

#include "drivers/mx100/DaqmxApi.h"
#include "drivers/mx100/DaqmxRecords.h"
#include "drivers/mx100/standin/MxWire.h"

#include <arpa/inet.h>
#include <cstring>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace mxstandin {

namespace {

constexpr int kSilenceMs = 200;
constexpr std::size_t kMostDatagram = 65536;

} // namespace

MxSearch::MxSearch(int port)
    : m_port(port)
    , m_timeoutMs(daqmx::kDefaultTimeout * 1000)
{
    m_fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
}

MxSearch::~MxSearch()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

bool MxSearch::Send(const std::string& line)
{
    sockaddr_in unit {};
    unit.sin_family = AF_INET;
    unit.sin_port = htons(static_cast<std::uint16_t>(m_port));
    unit.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return ::sendto(m_fd, line.data(), line.size(), 0, reinterpret_cast<const sockaddr*>(&unit), sizeof unit)
        == static_cast<long>(line.size());
}

std::string MxSearch::Receive(int waitMs)
{
    pollfd wait { m_fd, POLLIN, 0 };
    if (::poll(&wait, 1, waitMs) <= 0)
        return std::string();
    std::string datagram(kMostDatagram, '\0');
    const long got = ::recv(m_fd, datagram.data(), datagram.size(), 0);
    datagram.resize(got > 0 ? static_cast<std::size_t>(got) : 0);
    return datagram;
}

int MxSearch::Query()
{
    std::lock_guard<std::mutex> guard(m_lock);
    m_found.clear();
    if (!Send(RequestLine("talkQueryMXInitComm", {})))
        return daqmx::kSendFailed;
    for (std::string datagram = Receive(kSilenceMs); !datagram.empty(); datagram = Receive(kSilenceMs)) {
        MxReply reply;
        if (ParseReply(datagram, reply) && reply.Result == daqmx::kOk && reply.Tokens.size() == 1)
            m_found.push_back(reply.Tokens[0]);
    }
    return daqmx::kOk;
}

bool MxSearch::NextFound(void* record)
{
    std::lock_guard<std::mutex> guard(m_lock);
    while (!m_found.empty()) {
        const std::string token = m_found.front();
        m_found.pop_front();
        if (ReadRecordToken(token, record, daqmx::netinfo::kFoundUnitSize))
            return true;
    }
    return false;
}

int MxSearch::Ask(const std::string& name, const std::vector<std::string>& tokens)
{
    std::lock_guard<std::mutex> guard(m_lock);
    if (!Send(RequestLine(name, tokens)))
        return daqmx::kSendFailed;
    const std::string datagram = Receive(m_timeoutMs);
    if (datagram.empty())
        return daqmx::kReplyTimedOut;
    MxReply reply;
    return ParseReply(datagram, reply) ? reply.Result : daqmx::kBadReply;
}

void MxSearch::SetTimeout(int seconds)
{
    std::lock_guard<std::mutex> guard(m_lock);
    m_timeoutMs = (seconds > 0 ? seconds : daqmx::kDefaultTimeout) * 1000;
}

} // namespace mxstandin
