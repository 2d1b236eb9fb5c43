#include "acquisition/engine/CFairLock.h"

void CFairLock::lock()
{
    std::unique_lock<std::mutex> guard(m_mutex);
    const std::thread::id self = std::this_thread::get_id();
    if (m_depth > 0 && m_owner == self) {
        ++m_depth;
        return;
    }
    const std::uint64_t ticket = m_nextTicket++;
    m_turn.wait(guard, [&] { return m_depth == 0 && m_serving == ticket; });
    m_owner = self;
    m_depth = 1;
}

bool CFairLock::try_lock()
{
    std::lock_guard<std::mutex> guard(m_mutex);
    const std::thread::id self = std::this_thread::get_id();
    if (m_depth > 0 && m_owner == self) {
        ++m_depth;
        return true;
    }
    if (m_depth != 0 || m_serving != m_nextTicket)
        return false;
    ++m_nextTicket;
    m_owner = self;
    m_depth = 1;
    return true;
}

void CFairLock::unlock()
{
    {
        std::lock_guard<std::mutex> guard(m_mutex);
        if (m_depth == 0 || --m_depth > 0)
            return;
        m_owner = std::thread::id();
        ++m_serving;
    }
    m_turn.notify_all();
}

int CFairLock::Waiting()
{
    std::lock_guard<std::mutex> guard(m_mutex);
    return static_cast<int>(m_nextTicket - m_serving) - (m_depth > 0 ? 1 : 0);
}
