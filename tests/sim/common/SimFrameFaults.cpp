#include "sim/common/SimFrameFaults.h"

namespace zmosim {

void SimFrameFaults::Add(Fault fault)
{
    std::lock_guard<std::mutex> guard(m_lock);
    m_faults.push_back(std::move(fault));
}

std::vector<std::string> SimFrameFaults::Frames()
{
    std::lock_guard<std::mutex> guard(m_lock);
    return m_frames;
}

void SimFrameFaults::ClearLog()
{
    std::lock_guard<std::mutex> guard(m_lock);
    m_frames.clear();
}

bool SimFrameFaults::Log(const std::string& frame, Fault& fault)
{
    std::lock_guard<std::mutex> guard(m_lock);
    m_frames.push_back(frame);
    if (m_faults.empty())
        return false;
    fault = m_faults.front();
    m_faults.pop_front();
    return true;
}

void SimFrameFaults::KeepTail(SimReplyTail tail)
{
    std::lock_guard<std::mutex> guard(m_lock);
    m_tail = std::move(tail);
    m_hasTail = true;
}

bool SimFrameFaults::TakeTail(SimReplyTail& tail)
{
    std::lock_guard<std::mutex> guard(m_lock);
    if (!m_hasTail)
        return false;
    tail = std::move(m_tail);
    m_hasTail = false;
    return true;
}

} // namespace zmosim
