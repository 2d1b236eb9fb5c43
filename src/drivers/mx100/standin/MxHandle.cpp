#include "drivers/mx100/standin/MxHandle.h"

#include "drivers/mx100/DaqmxApi.h"

namespace mxstandin {

MxHandle::MxHandle()
    : m_timeout(daqmx::kDefaultTimeout)
{
}

int MxHandle::Open(const std::string& address, int port)
{
    std::lock_guard<std::mutex> guard(m_lock);
    const int connected = m_link.Connect(address, port, m_timeout);
    if (connected != daqmx::kOk)
        return Remember(connected, 0, -1);
    MxReply reply;
    return Exchange(RequestLine("openMX", {}), reply);
}

int MxHandle::Call(const std::string& name, const std::vector<std::string>& tokens, MxReply& reply)
{
    std::lock_guard<std::mutex> guard(m_lock);
    return Exchange(RequestLine(name, tokens), reply);
}

int MxHandle::Exchange(const std::string& request, MxReply& reply)
{
    std::string line;
    const int exchanged = m_link.Exchange(request, line, m_timeout);
    if (exchanged != daqmx::kOk)
        return Remember(exchanged, 0, -1);
    if (!ParseReply(line, reply)) {
        m_link.Close();
        return Remember(daqmx::kBadReply, 0, -1);
    }
    return Remember(reply.Result, reply.Detail, reply.Item);
}

int MxHandle::FetchRecords(const std::string& name, const std::vector<std::string>& tokens)
{
    std::lock_guard<std::mutex> guard(m_lock);
    MxReply reply;
    const int result = Exchange(RequestLine(name, tokens), reply);
    const bool taken = m_buffer.TakeRecords(result == daqmx::kOk ? reply.Tokens : std::vector<std::string>());
    return result != daqmx::kOk || taken ? result : Remember(daqmx::kBadReply, 0, -1);
}

int MxHandle::FetchInfo(const std::string& name, const std::vector<std::string>& tokens)
{
    std::lock_guard<std::mutex> guard(m_lock);
    MxReply reply;
    const int result = Exchange(RequestLine(name, tokens), reply);
    const bool taken = m_buffer.TakeInfo(result == daqmx::kOk ? reply.Tokens : std::vector<std::string>());
    return result != daqmx::kOk || taken ? result : Remember(daqmx::kBadReply, 0, -1);
}

int MxHandle::NextTime(void* cursor, void* time, int* end)
{
    std::lock_guard<std::mutex> guard(m_lock);
    return m_buffer.NextTime(cursor, time, end);
}

int MxHandle::NextChannel(void* cursor, void* channel, void* data, int* end)
{
    std::lock_guard<std::mutex> guard(m_lock);
    return m_buffer.NextChannel(cursor, channel, data, end);
}

int MxHandle::NextInfo(void* info, int* end)
{
    std::lock_guard<std::mutex> guard(m_lock);
    return m_buffer.NextInfo(info, end);
}

void MxHandle::Close()
{
    std::lock_guard<std::mutex> guard(m_lock);
    std::string line;
    if (m_link.IsOpen())
        m_link.Exchange(RequestLine("closeMX", {}), line, m_timeout);
    m_link.Close();
}

void MxHandle::SetTimeout(int seconds)
{
    std::lock_guard<std::mutex> guard(m_lock);
    m_timeout = seconds > 0 ? seconds : daqmx::kDefaultTimeout;
}

int MxHandle::LastDetail()
{
    std::lock_guard<std::mutex> guard(m_lock);
    return m_detail;
}

int MxHandle::LastItem()
{
    std::lock_guard<std::mutex> guard(m_lock);
    return m_item;
}

int MxHandle::Remember(int result, int detail, int item)
{
    m_detail = result == daqmx::kOk ? 0 : detail;
    m_item = result == daqmx::kOk ? -1 : item;
    return result;
}

} // namespace mxstandin
