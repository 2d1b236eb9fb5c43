#pragma once
// A simulated MP-series controller on 127.0.0.1. Every request is logged;
// faults asked for beforehand answer the next request in place of the
// controller.

#include "sim/common/SimConnectionServer.h"
#include "sim/common/SimFrameFaults.h"
#include "sim/dx_plc/MpPlcSimController.h"

#include <cstddef>
#include <mutex>
#include <string>
#include <vector>

namespace zmosim {

class MpPlcSimulator : public SimConnectionServer {
public:
    MpPlcSimulator() = default;
    ~MpPlcSimulator() override;

    // The next reply stops after its first bytes; the connection stays open.
    void CutNext(std::size_t bytes);
    // The next request is never answered.
    void StallNext();
    // The connection closes on the next request, unanswered.
    void CloseNext();
    // The next request is answered with these bytes.
    void ReplyNext(const std::string& bytes);
    // The next reply is the unit's own, one byte every gapMs.
    void TrickleNext(int gapMs);
    // The next request is answered with the head, then the repeated bytes
    // again and again until the connection closes.
    void FloodNext(const std::string& head, const std::string& repeated);
    // These bytes go before the controller's reply to the next request.
    void PrecedeNext(const std::string& bytes);

    // Every request received, in order.
    std::vector<std::string> Requests();
    void ClearLog();

    // The controller, under UnitLock while connections are served.
    MpPlcSimController& Controller() { return m_controller; }
    std::mutex& UnitLock() { return m_unitLock; }

protected:
    bool TakeRequest(std::string& pending, std::string& request) override;
    bool Respond(const std::string& request, std::string& reply) override;
    bool TakeTail(SimReplyTail& tail) override;

private:
    MpPlcSimController m_controller;
    std::mutex m_unitLock;
    SimFrameFaults m_faults;
};

} // namespace zmosim
