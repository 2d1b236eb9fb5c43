#include "drivers/wt/tmctl/TmctlCalls.h"

namespace tmctl {

TmctlCalls& TmctlCalls::Instance()
{
    static TmctlCalls calls;
    return calls;
}

int TmctlCalls::Enter(const char* entryPoint)
{
    std::lock_guard<std::mutex> guard(m_lock);
    ++m_counts[entryPoint];
    int code = 0;
    for (auto fault = m_faults.begin(); fault != m_faults.end();) {
        if (fault->entryPoint == entryPoint && --fault->callsLeft == 0) {
            code = code ? code : fault->code;
            fault = m_faults.erase(fault);
        } else {
            ++fault;
        }
    }
    return code;
}

void TmctlCalls::Inject(const std::string& entryPoint, int nthCall, int code)
{
    std::lock_guard<std::mutex> guard(m_lock);
    if (nthCall >= 1 && code != 0)
        m_faults.push_back({ entryPoint, nthCall, code });
}

void TmctlCalls::Clear()
{
    std::lock_guard<std::mutex> guard(m_lock);
    m_faults.clear();
    m_counts.clear();
}

int TmctlCalls::Count(const std::string& entryPoint)
{
    std::lock_guard<std::mutex> guard(m_lock);
    const auto found = m_counts.find(entryPoint);
    return found == m_counts.end() ? 0 : found->second;
}

} // namespace tmctl
