#pragma once
// The line of a simulated instrument on a loopback TCP port or a
// pseudo-terminal: one command line at a time, each logged and answered by
// the unit's answer function, unless a fault asked for beforehand answers
// it instead.

#include "win/io/PseudoTerminal.h"
#include "win/io/Socket.h"

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace zmosim {

class LineSimulator {
public:
    // Called under the unit lock.
    using Answer = std::function<std::string(const std::string& line)>;
    using Greeting = std::function<std::string()>;

    LineSimulator(Answer answer, Greeting greeting);
    ~LineSimulator();
    LineSimulator(const LineSimulator&) = delete;
    LineSimulator& operator=(const LineSimulator&) = delete;

    // On 127.0.0.1 at a port of the system's choice (port 0) or the one given.
    bool StartTcp(int port = 0);
    int Port() const { return m_port; }
    // On a pseudo-terminal, whose device path a serial port opens. The unit
    // greets every 1.5 s until the first byte comes.
    bool StartSerial();
    const std::string& LineName() const { return m_terminal.LineName(); }
    void Stop();

    // Faults for the next command beginning with the prefix ("" any command).
    void ReplyNext(const std::string& prefix, const std::string& bytes);
    void StallNext(const std::string& prefix);
    // The line closes after that many bytes of the unit's reply.
    void CloseAfterBytes(const std::string& prefix, std::size_t bytes);
    void CloseNow();

    // Every command line received, without its line end, in order.
    std::vector<std::string> Received();
    void ClearReceived();
    bool WaitForLine(const std::string& line, int timeoutMs = 5000);
    int Connections() const { return m_connections; }
    std::mutex& UnitLock() { return m_unitLock; }

private:
    struct Fault {
        enum Kind { Reply, Stall, CloseAfter } kind;
        std::string prefix;
        std::string bytes;
        std::size_t count = 0;
    };

    void ServeTcp();
    void ServeSerial();
    template <class Read, class Write> void Converse(Read read, Write write);
    // False when the line must close after the reply.
    bool Respond(const std::string& line, std::string& reply);
    std::string AnswerLocked(const std::string& line);

    Answer m_answer;
    Greeting m_greeting;
    std::mutex m_unitLock;
    win::Socket m_listener;
    win::PseudoTerminal m_terminal;
    int m_port = 0;
    std::thread m_thread;
    std::atomic<bool> m_stop { false };
    std::atomic<bool> m_closeNow { false };
    std::atomic<int> m_connections { 0 };
    std::mutex m_lock;
    std::condition_variable m_changed;
    std::vector<std::string> m_received;
    std::deque<Fault> m_faults;
};

} // namespace zmosim
