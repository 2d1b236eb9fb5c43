#pragma once
// A simulated MX100 unit on 127.0.0.1 (an ephemeral port unless one is
// given), answering the stand-in library's line protocol; each connection,
// one per library handle, is served on a thread of its own. Every request
// is logged; faults asked for beforehand answer the next call of a name in
// place of the unit.

#include "sim/common/SimConnectionServer.h"
#include "sim/mx100/Mx100SimUnit.h"

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace zmosim {

class Mx100Simulator : public SimConnectionServer {
public:
    static constexpr int kDefaultPort = daqmx::netinfo::kUnitPort;

    Mx100Simulator() = default;
    ~Mx100Simulator() override;

    // The line protocol over TCP and, at the same port, the network search over UDP.
    bool Start(int port = 0);

    // The next call of the name fails with the result, detail and item codes.
    void FailNext(const std::string& name, int result, int detail, int item);
    // The next call of the name is never answered.
    void StallNext(const std::string& name);
    // The connection closes on the next call of the name, unanswered.
    void CloseNext(const std::string& name);
    // The next call of the name is answered by these bytes, as they are.
    void ReplyNext(const std::string& name, const std::string& bytes);
    // The next call of the name is answered twice, as a unit that also
    // answers a request it took for another one.
    void AnswerTwiceNext(const std::string& name);
    // The next call of the name is answered by the unit, one byte every gapMs.
    void TrickleNext(const std::string& name, int gapMs);
    // The next call of the name is answered by these bytes again and again
    // until the connection closes.
    void FloodNext(const std::string& name, const std::string& repeated);

    // Every request line received, in order.
    std::vector<std::string> Requests();
    // The names of the calls received, in order.
    std::vector<std::string> Calls();
    void ClearLog();

    // The unit, under the simulator's unit lock while connections are served.
    Mx100SimUnit& Unit() { return m_unit; }
    std::mutex& UnitLock() { return m_unitLock; }

protected:
    // A line ended by LF, without its CR.
    bool TakeRequest(std::string& pending, std::string& request) override;
    bool Respond(const std::string& line, std::string& reply) override;
    bool TakeTail(SimReplyTail& tail) override;

private:
    struct Fault {
        enum Kind { Fail, Stall, Close, Raw, Twice, Trickle, Flood } kind;
        std::string name;
        mxstandin::MxReply reply;
        std::string bytes;
        int gapMs = 0;
    };

    void ServeSearch();
    void StopSearch();
    bool TakeFault(const std::string& name, Fault& fault);

    Mx100SimUnit m_unit;
    std::mutex m_unitLock;
    win::Socket m_search;
    std::thread m_searchThread;
    std::atomic<bool> m_searchStop { false };
    std::mutex m_lock;
    std::vector<std::string> m_requests;
    std::deque<Fault> m_faults;
    bool m_hasTail = false;
    SimReplyTail m_tail;
};

} // namespace zmosim
