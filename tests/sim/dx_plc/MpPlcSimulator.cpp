#include "sim/dx_plc/MpPlcSimulator.h"

namespace zmosim {

MpPlcSimulator::~MpPlcSimulator()
{
    Stop();
}

void MpPlcSimulator::AddFault(Fault fault)
{
    std::lock_guard<std::mutex> guard(m_lock);
    m_faults.push_back(std::move(fault));
}

void MpPlcSimulator::CutNext(std::size_t bytes)
{
    AddFault({ Fault::Cut, bytes, {} });
}

void MpPlcSimulator::StallNext()
{
    AddFault({ Fault::Stall, 0, {} });
}

void MpPlcSimulator::CloseNext()
{
    AddFault({ Fault::Close, 0, {} });
}

void MpPlcSimulator::ReplyNext(const std::string& bytes)
{
    AddFault({ Fault::Raw, 0, bytes });
}

std::vector<std::string> MpPlcSimulator::Requests()
{
    std::lock_guard<std::mutex> guard(m_lock);
    return m_requests;
}

void MpPlcSimulator::ClearLog()
{
    std::lock_guard<std::mutex> guard(m_lock);
    m_requests.clear();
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
    {
        std::lock_guard<std::mutex> guard(m_lock);
        m_requests.push_back(request);
    }
    Fault fault;
    const bool faulted = TakeFault(fault);
    if (faulted && fault.kind == Fault::Close)
        return false;
    if (faulted && fault.kind == Fault::Stall)
        return true;
    if (faulted && fault.kind == Fault::Raw) {
        reply = fault.raw;
        return true;
    }
    {
        std::lock_guard<std::mutex> unit(m_unitLock);
        reply = m_controller.Answer(request);
    }
    if (faulted && fault.kind == Fault::Cut)
        reply.resize(fault.bytes);
    return true;
}

bool MpPlcSimulator::TakeFault(Fault& fault)
{
    std::lock_guard<std::mutex> guard(m_lock);
    if (m_faults.empty())
        return false;
    fault = m_faults.front();
    m_faults.pop_front();
    return true;
}

} // namespace zmosim
