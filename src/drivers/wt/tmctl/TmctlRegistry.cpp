#include "drivers/wt/tmctl/TmctlRegistry.h"

#include "drivers/wt/tmctl/TmctlAbi.h"

namespace tmctl {

TmctlRegistry& TmctlRegistry::Instance()
{
    static TmctlRegistry registry;
    return registry;
}

int TmctlRegistry::Open(int wire, const char* address, int& id)
{
    id = 0;
    TmctlAddress parsed;
    const int code = address ? ParseTmctlAddress(wire, address, parsed) : BadArgument;
    if (code != Ok)
        return code;
    auto connection = std::make_shared<TmctlConnection>();
    if (const int failed = connection->Open(parsed))
        return failed;
    std::lock_guard<std::mutex> guard(m_lock);
    id = m_nextId++;
    m_connections.emplace(id, std::move(connection));
    return Ok;
}

std::shared_ptr<TmctlConnection> TmctlRegistry::Find(int id)
{
    std::lock_guard<std::mutex> guard(m_lock);
    const auto found = m_connections.find(id);
    if (found == m_connections.end()) {
        m_unknownIdError = BadDeviceId;
        return nullptr;
    }
    return found->second;
}

void TmctlRegistry::Finish(int id)
{
    std::shared_ptr<TmctlConnection> finished;
    std::lock_guard<std::mutex> guard(m_lock);
    const auto found = m_connections.find(id);
    if (found == m_connections.end())
        return;
    finished = std::move(found->second);
    m_connections.erase(found);
}

int TmctlRegistry::LastError(int id)
{
    std::shared_ptr<TmctlConnection> connection;
    {
        std::lock_guard<std::mutex> guard(m_lock);
        const auto found = m_connections.find(id);
        if (found == m_connections.end())
            return m_unknownIdError;
        connection = found->second;
    }
    return connection->LastError();
}

int TmctlRegistry::Fail(int id, int code)
{
    if (std::shared_ptr<TmctlConnection> connection = Find(id))
        return connection->Fail(code);
    std::lock_guard<std::mutex> guard(m_lock);
    m_unknownIdError = code;
    return code;
}

} // namespace tmctl
