#include "sim/dx_plc/MpPlcSimulator.h"

#include <algorithm>

namespace zmosim {

MpPlcSimulator::~MpPlcSimulator()
{
    Stop();
}

void MpPlcSimulator::CutNext(std::size_t bytes)
{
    m_faults.Add({ SimFrameFaults::Fault::Cut, 0, bytes, {}, 0, {} });
}

void MpPlcSimulator::StallNext()
{
    m_faults.Add({ SimFrameFaults::Fault::Stall, 0, 0, {}, 0, {} });
}

void MpPlcSimulator::CloseNext()
{
    m_faults.Add({ SimFrameFaults::Fault::Close, 0, 0, {}, 0, {} });
}

void MpPlcSimulator::ReplyNext(const std::string& bytes)
{
    m_faults.Add({ SimFrameFaults::Fault::Raw, 0, 0, bytes, 0, {} });
}

void MpPlcSimulator::PrecedeNext(const std::string& bytes)
{
    m_faults.Add({ SimFrameFaults::Fault::Precede, 0, 0, bytes, 0, {} });
}

void MpPlcSimulator::TrickleNext(int gapMs)
{
    SimFrameFaults::Fault fault { SimFrameFaults::Fault::Trickle, 0, 0, {}, 0, {} };
    fault.gapMs = std::max(gapMs, 1);
    m_faults.Add(std::move(fault));
}

void MpPlcSimulator::FloodNext(const std::string& head, const std::string& repeated)
{
    SimFrameFaults::Fault fault { SimFrameFaults::Fault::Flood, 0, 0, head, 0, {} };
    fault.repeated = repeated;
    m_faults.Add(std::move(fault));
}

bool MpPlcSimulator::TakeTail(SimReplyTail& tail)
{
    return m_faults.TakeTail(tail);
}

std::vector<std::string> MpPlcSimulator::Requests()
{
    return m_faults.Frames();
}

void MpPlcSimulator::ClearLog()
{
    m_faults.ClearLog();
}

bool MpPlcSimulator::TakeRequest(std::string& pending, std::string& request)
{
    if (pending.size() < MpPlcSimController::kRequestBytes)
        return false;
    request = pending.substr(0, MpPlcSimController::kRequestBytes);
    pending.erase(0, MpPlcSimController::kRequestBytes);
    return true;
}

bool MpPlcSimulator::Respond(const std::string& request, std::string& reply)
{
    // The controller has no refusal of its own: a failed read is answered empty.
    return m_faults.Respond(
        request, reply,
        [this](const std::string& frame) {
            std::lock_guard<std::mutex> unit(m_unitLock);
            return m_controller.Answer(frame);
        },
        [](const std::string&, std::uint16_t) { return std::string(); });
}

} // namespace zmosim
