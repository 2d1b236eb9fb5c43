#include "sim/dx_plc/MelsecSimulator.h"

#include <thread>

namespace zmosim {

MelsecSimulator::~MelsecSimulator()
{
    Stop();
}

void MelsecSimulator::AddFault(Fault fault)
{
    std::lock_guard<std::mutex> guard(m_lock);
    m_faults.push_back(std::move(fault));
}

void MelsecSimulator::FailNext(std::uint16_t endCode)
{
    AddFault({ Fault::Fail, endCode, 0, {} });
}

void MelsecSimulator::CutNext(std::size_t bytes)
{
    AddFault({ Fault::Cut, 0, bytes, {} });
}

void MelsecSimulator::StallNext()
{
    AddFault({ Fault::Stall, 0, 0, {} });
}

void MelsecSimulator::CloseNext()
{
    AddFault({ Fault::Close, 0, 0, {} });
}

void MelsecSimulator::ReplyNext(const std::string& bytes)
{
    AddFault({ Fault::Raw, 0, 0, bytes });
}

std::vector<std::string> MelsecSimulator::Frames()
{
    std::lock_guard<std::mutex> guard(m_lock);
    return m_frames;
}

void MelsecSimulator::ClearLog()
{
    std::lock_guard<std::mutex> guard(m_lock);
    m_frames.clear();
}

bool MelsecSimulator::WaitForFrames(std::size_t count, int timeoutMs)
{
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (Frames().size() < count) {
        if (std::chrono::steady_clock::now() > until)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

bool MelsecSimulator::TakeRequest(std::string& pending, std::string& frame)
{
    const std::size_t length = MelsecSimController::FrameLength(pending);
    if (length == 0)
        return false;
    frame = pending.substr(0, length);
    pending.erase(0, length);
    return true;
}

bool MelsecSimulator::Respond(const std::string& frame, std::string& reply)
{
    {
        std::lock_guard<std::mutex> guard(m_lock);
        m_frames.push_back(frame);
    }
    Fault fault;
    const bool faulted = TakeFault(fault);
    if (faulted && fault.kind == Fault::Close)
        return false;
    if (faulted && fault.kind == Fault::Stall)
        return true;
    if (faulted && fault.kind == Fault::Fail) {
        reply = MelsecSimController::ErrorReply(frame, fault.endCode);
        return true;
    }
    if (faulted && fault.kind == Fault::Raw) {
        reply = fault.raw;
        return true;
    }
    {
        std::lock_guard<std::mutex> unit(m_unitLock);
        reply = m_controller.Answer(frame);
    }
    // A cut reply leaves the stream waiting for bytes that never come.
    if (faulted && fault.kind == Fault::Cut)
        reply.resize(fault.bytes);
    return true;
}

bool MelsecSimulator::TakeFault(Fault& fault)
{
    std::lock_guard<std::mutex> guard(m_lock);
    if (m_faults.empty())
        return false;
    fault = m_faults.front();
    m_faults.pop_front();
    return true;
}

} // namespace zmosim
