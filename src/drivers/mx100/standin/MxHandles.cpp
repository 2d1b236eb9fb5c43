#include "drivers/mx100/standin/MxHandles.h"

namespace mxstandin {

MxHandles& MxHandles::Instance()
{
    static MxHandles handles;
    return handles;
}

int MxHandles::Add(std::shared_ptr<MxHandle> handle)
{
    std::lock_guard<std::mutex> guard(m_lock);
    const int number = m_next++;
    m_handles.emplace(number, std::move(handle));
    return number;
}

std::shared_ptr<MxHandle> MxHandles::Find(int number)
{
    std::lock_guard<std::mutex> guard(m_lock);
    const auto found = m_handles.find(number);
    return found == m_handles.end() ? nullptr : found->second;
}

std::shared_ptr<MxHandle> MxHandles::Remove(int number)
{
    std::lock_guard<std::mutex> guard(m_lock);
    const auto found = m_handles.find(number);
    if (found == m_handles.end())
        return nullptr;
    std::shared_ptr<MxHandle> handle = found->second;
    m_handles.erase(found);
    return handle;
}

} // namespace mxstandin
