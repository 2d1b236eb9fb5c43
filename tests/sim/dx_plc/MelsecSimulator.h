#pragma once
// A simulated MELSEC controller on 127.0.0.1 speaking 3E binary frames. Every
// request frame is logged; faults asked for beforehand answer the next
// request in place of the controller.

#include "sim/common/SimConnectionServer.h"
#include "sim/common/SimFrameFaults.h"
#include "sim/dx_plc/MelsecSimController.h"

#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

namespace zmosim {

class MelsecSimulator : public SimConnectionServer {
public:
    MelsecSimulator() = default;
    ~MelsecSimulator() override;

    // The next request is answered with the end code and no data.
    void FailNext(std::uint16_t endCode);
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

    // Every request frame received, in order.
    std::vector<std::string> Frames();
    void ClearLog();
    bool WaitForFrames(std::size_t count, int timeoutMs = 10000);

    // The controller, under UnitLock while connections are served.
    MelsecSimController& Controller() { return m_controller; }
    std::mutex& UnitLock() { return m_unitLock; }

protected:
    bool TakeRequest(std::string& pending, std::string& frame) override;
    bool Respond(const std::string& frame, std::string& reply) override;
    bool TakeTail(SimReplyTail& tail) override;

private:
    MelsecSimController m_controller;
    std::mutex m_unitLock;
    SimFrameFaults m_faults;
};

} // namespace zmosim
