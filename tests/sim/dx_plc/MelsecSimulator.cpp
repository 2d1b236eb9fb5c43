#include "sim/dx_plc/MelsecSimulator.h"

#include <algorithm>
#include <thread>

namespace zmosim {

MelsecSimulator::~MelsecSimulator()
{
    Stop();
}

void MelsecSimulator::FailNext(std::uint16_t endCode)
{
    m_faults.Add({ SimFrameFaults::Fault::Fail, endCode, 0, {}, 0, {} });
}

void MelsecSimulator::CutNext(std::size_t bytes)
{
    m_faults.Add({ SimFrameFaults::Fault::Cut, 0, bytes, {}, 0, {} });
}

void MelsecSimulator::StallNext()
{
    m_faults.Add({ SimFrameFaults::Fault::Stall, 0, 0, {}, 0, {} });
}

void MelsecSimulator::CloseNext()
{
    m_faults.Add({ SimFrameFaults::Fault::Close, 0, 0, {}, 0, {} });
}

void MelsecSimulator::ReplyNext(const std::string& bytes)
{
    m_faults.Add({ SimFrameFaults::Fault::Raw, 0, 0, bytes, 0, {} });
}

void MelsecSimulator::TrickleNext(int gapMs)
{
    SimFrameFaults::Fault fault { SimFrameFaults::Fault::Trickle, 0, 0, {}, 0, {} };
    fault.gapMs = std::max(gapMs, 1);
    m_faults.Add(std::move(fault));
}

void MelsecSimulator::FloodNext(const std::string& head, const std::string& repeated)
{
    SimFrameFaults::Fault fault { SimFrameFaults::Fault::Flood, 0, 0, head, 0, {} };
    fault.repeated = repeated;
    m_faults.Add(std::move(fault));
}

bool MelsecSimulator::TakeTail(SimReplyTail& tail)
{
    return m_faults.TakeTail(tail);
}

std::vector<std::string> MelsecSimulator::Frames()
{
    return m_faults.Frames();
}

void MelsecSimulator::ClearLog()
{
    m_faults.ClearLog();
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
    return m_faults.Respond(
        frame, reply,
        [this](const std::string& request) {
            std::lock_guard<std::mutex> unit(m_unitLock);
            return m_controller.Answer(request);
        },
        &MelsecSimController::ErrorReply);
}

} // namespace zmosim
