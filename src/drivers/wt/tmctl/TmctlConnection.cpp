#include "drivers/wt/tmctl/TmctlConnection.h"

#include "drivers/wt/tmctl/TmctlAbi.h"

#include <algorithm>

namespace tmctl {

namespace {

// The account step of wire 4: one line, answered "OK" when the meter takes it.
constexpr char kLogInCommand[] = ":ZMO:ACCOUNT ";
constexpr char kLogInAccepted[] = "OK\n";

} // namespace

int TmctlConnection::Result(int code)
{
    if (code != Ok)
        m_lastError = code;
    return code;
}

int TmctlConnection::Fail(int code)
{
    std::lock_guard<std::mutex> guard(m_lock);
    return Result(code);
}

int TmctlConnection::LastError()
{
    std::lock_guard<std::mutex> guard(m_lock);
    return m_lastError;
}

int TmctlConnection::Open(const TmctlAddress& address)
{
    std::lock_guard<std::mutex> guard(m_lock);
    if (const int code = m_link.Open(address, TimeoutMs()))
        return Result(code);
    return address.hasAccount ? Result(LogIn(address)) : Ok;
}

int TmctlConnection::LogIn(const TmctlAddress& address)
{
    const std::string line = kLogInCommand + address.user + "," + address.password + "\n";
    if (!m_link.WriteAll(line.data(), line.size(), TimeoutMs()))
        return ConnectFailed;
    char reply[64];
    int length = 0;
    if (m_reader.ReadLine(reply, sizeof reply, length, TimeoutMs()) != Ok || std::string(reply) != kLogInAccepted)
        return ConnectFailed;
    return Ok;
}

int TmctlConnection::Send(const std::string& text)
{
    std::lock_guard<std::mutex> guard(m_lock);
    if (text.find_first_of("\r\n") != std::string::npos)
        return Result(BadArgument);
    const std::string line = text + "\n";
    return Result(m_link.WriteAll(line.data(), line.size(), TimeoutMs()) ? Ok : SendError);
}

int TmctlConnection::Receive(char* buffer, int size, int* length)
{
    std::lock_guard<std::mutex> guard(m_lock);
    if (!length)
        return Result(BadArgument);
    return Result(m_reader.ReadLine(buffer, size, *length, TimeoutMs()));
}

int TmctlConnection::ReceiveBlockHeader(int* length)
{
    std::lock_guard<std::mutex> guard(m_lock);
    if (!length)
        return Result(BadArgument);
    return Result(m_reader.ReadBlockHeader(*length, TimeoutMs()));
}

int TmctlConnection::ReceiveBlockData(char* buffer, int asked, int* received, int* end)
{
    std::lock_guard<std::mutex> guard(m_lock);
    if (!received || !end)
        return Result(BadArgument);
    bool ended = false;
    const int code = m_reader.ReadBlockData(buffer, asked, *received, ended, TimeoutMs());
    *end = ended ? 1 : 0;
    return Result(code);
}

int TmctlConnection::SetTimeout(int units)
{
    std::lock_guard<std::mutex> guard(m_lock);
    m_timeoutUnits = units <= 0 ? DefaultTimeoutUnits : std::min(units, MaxTimeoutUnits);
    return Ok;
}

int TmctlConnection::SetTerm(int eos, int eot)
{
    std::lock_guard<std::mutex> guard(m_lock);
    // LF both ways, the only framing the line speaks.
    return eos == 2 && eot == 1 ? Ok : Result(BadArgument);
}

} // namespace tmctl
