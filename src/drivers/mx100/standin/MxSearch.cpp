#include "drivers/mx100/standin/MxSearch.h"

#include "drivers/mx100/DaqmxApi.h"
#include "drivers/mx100/DaqmxRecords.h"
#include "drivers/mx100/standin/MxWire.h"

#include <algorithm>
#include <arpa/inet.h>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace mxstandin {

namespace {

constexpr int kSilenceMs = 200;
constexpr std::size_t kMostDatagram = 65536;
constexpr long kHighestPort = 65535;
constexpr std::uint32_t kLoopbackNet = 0x7F000000;
constexpr std::uint32_t kLoopbackMask = 0xFF000000;

bool ParseUnit(const std::string& entry, MxSearch::Unit& unit)
{
    const std::size_t colon = entry.rfind(':');
    if (colon == std::string::npos)
        return false;
    in_addr address {};
    if (::inet_pton(AF_INET, entry.substr(0, colon).c_str(), &address) != 1)
        return false;
    char* end = nullptr;
    const std::string port = entry.substr(colon + 1);
    const long number = std::strtol(port.c_str(), &end, 10);
    if (port.empty() || *end != '\0' || number <= 0 || number > kHighestPort)
        return false;
    unit.Address = ntohl(address.s_addr);
    unit.Port = static_cast<int>(number);
    return (unit.Address & kLoopbackMask) == kLoopbackNet;
}

} // namespace

std::vector<MxSearch::Unit> MxSearch::NamedUnits(int defaultPort)
{
    const char* named = std::getenv("ZMO_MX100_SEARCH");
    if (named == nullptr)
        return { Unit { INADDR_LOOPBACK, defaultPort } };
    std::vector<Unit> units;
    std::istringstream entries(named);
    for (std::string entry; std::getline(entries, entry, ',');) {
        Unit unit;
        if (ParseUnit(entry, unit))
            units.push_back(unit);
    }
    return units;
}

MxSearch::MxSearch(int port)
    : m_units(NamedUnits(port))
    , m_timeoutMs(daqmx::kDefaultTimeout * 1000)
{
    m_fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
}

MxSearch::~MxSearch()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

bool MxSearch::Send(const Unit& unit, const std::string& line)
{
    sockaddr_in to {};
    to.sin_family = AF_INET;
    to.sin_port = htons(static_cast<std::uint16_t>(unit.Port));
    to.sin_addr.s_addr = htonl(unit.Address);
    return ::sendto(m_fd, line.data(), line.size(), 0, reinterpret_cast<const sockaddr*>(&to), sizeof to)
        == static_cast<long>(line.size());
}

std::string MxSearch::Receive(int waitMs, Unit& from)
{
    pollfd wait { m_fd, POLLIN, 0 };
    if (::poll(&wait, 1, waitMs) <= 0)
        return std::string();
    std::string datagram(kMostDatagram, '\0');
    sockaddr_in sender {};
    socklen_t size = sizeof sender;
    const long got = ::recvfrom(m_fd, datagram.data(), datagram.size(), 0, reinterpret_cast<sockaddr*>(&sender), &size);
    datagram.resize(got > 0 ? static_cast<std::size_t>(got) : 0);
    from = Unit { ntohl(sender.sin_addr.s_addr), ntohs(sender.sin_port) };
    return datagram;
}

int MxSearch::Query()
{
    std::lock_guard<std::mutex> guard(m_lock);
    m_found.clear();
    m_known.clear();
    bool sent = false;
    for (const Unit& unit : m_units)
        sent = Send(unit, RequestLine("talkQueryMXInitComm", {})) || sent;
    if (!sent)
        return daqmx::kSendFailed;
    Unit from;
    for (std::string datagram = Receive(kSilenceMs, from); !datagram.empty(); datagram = Receive(kSilenceMs, from)) {
        MxReply reply;
        if (ParseReply(datagram, reply) && reply.Result == daqmx::kOk && reply.Tokens.size() == 1)
            m_found.push_back(Answer { reply.Tokens[0], from });
    }
    return daqmx::kOk;
}

bool MxSearch::NextFound(void* record)
{
    std::lock_guard<std::mutex> guard(m_lock);
    while (!m_found.empty()) {
        const Answer answer = m_found.front();
        m_found.pop_front();
        if (ReadRecordToken(answer.Token, record, daqmx::netinfo::kFoundUnitSize)) {
            m_known.push_back(Answer { RecordToken(record, daqmx::netinfo::kFoundUnitSize), answer.From });
            return true;
        }
    }
    return false;
}

int MxSearch::Ask(const std::string& name, const std::vector<std::string>& tokens)
{
    std::lock_guard<std::mutex> guard(m_lock);
    const auto known = std::find_if(m_known.begin(), m_known.end(),
        [&](const Answer& answer) { return !tokens.empty() && answer.Token == tokens[0]; });
    if (known == m_known.end())
        return daqmx::kBadArgument;
    if (!Send(known->From, RequestLine(name, tokens)))
        return daqmx::kSendFailed;
    Unit from;
    const std::string datagram = Receive(m_timeoutMs, from);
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
