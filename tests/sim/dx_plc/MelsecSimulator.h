#pragma once
// A simulated MELSEC controller on 127.0.0.1 (an ephemeral port unless one is
// given) speaking 3E binary frames; each connection is served on a thread of
// its own. Every request frame is logged; faults asked for beforehand answer
// the next request in place of the controller.

#include "sim/dx_plc/MelsecSimController.h"
#include "win/io/Socket.h"

#include <atomic>
#include <cstdint>
#include <deque>
#include <list>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace zmosim {

class MelsecSimulator {
public:
    MelsecSimulator() = default;
    ~MelsecSimulator();
    MelsecSimulator(const MelsecSimulator&) = delete;
    MelsecSimulator& operator=(const MelsecSimulator&) = delete;

    bool StartTcp(int port = 0);
    int Port() const { return m_port; }
    void Stop();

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

    // Every request frame received, in order.
    std::vector<std::string> Frames();
    void ClearLog();
    int Connections() const { return m_connections; }
    bool WaitForFrames(std::size_t count, int timeoutMs = 10000);

    // The controller, under UnitLock while connections are served.
    MelsecSimController& Controller() { return m_controller; }
    std::mutex& UnitLock() { return m_unitLock; }

private:
    struct Fault {
        enum Kind { Fail, Cut, Stall, Close, Raw } kind;
        std::uint16_t endCode = 0;
        std::size_t bytes = 0;
        std::string raw;
    };

    void ServeTcp();
    void ServeConnection(win::Socket connection);
    // The reply for a request; false when the connection must close.
    bool Respond(const std::string& frame, std::string& reply);
    bool TakeFault(Fault& fault);
    void AddFault(Fault fault);

    MelsecSimController m_controller;
    std::mutex m_unitLock;
    win::Socket m_listener;
    int m_port = 0;
    std::thread m_thread;
    std::list<std::thread> m_connectionThreads;
    std::atomic<bool> m_stop { false };
    std::atomic<int> m_connections { 0 };
    std::mutex m_lock;
    std::vector<std::string> m_frames;
    std::deque<Fault> m_faults;
};

} // namespace zmosim
