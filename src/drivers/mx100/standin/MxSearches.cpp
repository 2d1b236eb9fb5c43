#include "drivers/mx100/standin/MxSearches.h"

namespace mxstandin {

MxSearches& MxSearches::Instance()
{
    static MxSearches searches;
    return searches;
}

int MxSearches::Open(int port)
{
    auto search = std::make_shared<MxSearch>(port);
    if (!search->IsOpen())
        return 0;
    std::lock_guard<std::mutex> guard(m_lock);
    const int number = m_next++;
    m_searches[number] = std::move(search);
    return number;
}

std::shared_ptr<MxSearch> MxSearches::Find(int number)
{
    std::lock_guard<std::mutex> guard(m_lock);
    const auto found = m_searches.find(number);
    return found == m_searches.end() ? nullptr : found->second;
}

bool MxSearches::Close(int number)
{
    std::lock_guard<std::mutex> guard(m_lock);
    return m_searches.erase(number) != 0;
}

} // namespace mxstandin
