#pragma once
// The line side of a simulated unit on a loopback TCP port or a
// pseudo-terminal: one command line at a time, each logged and answered by
// the unit (Answer), unless a fault asked for beforehand answers it instead.
// A derived simulator stops the server before its unit goes.

#include "win/io/PseudoTerminal.h"
#include "win/io/Socket.h"

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace zmosim {

class SimLineServer {
public:
    SimLineServer() = default;
    virtual ~SimLineServer();
    SimLineServer(const SimLineServer&) = delete;
    SimLineServer& operator=(const SimLineServer&) = delete;

    // On 127.0.0.1 at a port of the system's choice (port 0) or the one given.
    bool StartTcp(int port = 0);
    int Port() const { return m_port; }
    // On a pseudo-terminal, whose device path a serial port opens. A unit with
    // a greeting greets every 1.5 s until the first byte comes, so the
    // greeting arrives after the driver has drained the line.
    bool StartSerial();
    const std::string& LineName() const { return m_terminal.LineName(); }
    void Stop();

    // Faults for the next command beginning with the prefix ("" any command).
    // The reply bytes given, as they are.
    void ReplyNext(const std::string& prefix, const std::string& bytes);
    // No answer at all.
    void StallNext(const std::string& prefix);
    // The unit's own answer, given only once Release is called.
    void HoldNext(const std::string& prefix);
    void Release();
    // The head, then the repeated bytes again and again until the line closes.
    void FloodNext(const std::string& prefix, const std::string& head, const std::string& repeated);
    // The head at once, then the repeated bytes one at a time, one every
    // gapMs, until the line closes: a unit whose reply trickles on for ever.
    void TrickleNext(const std::string& prefix, const std::string& head, const std::string& repeated, int gapMs);
    // The same bytes again and again in place of the greeting.
    void FloodGreeting(const std::string& repeated);
    // The line closes after that many bytes of the reply.
    void CloseAfterBytes(const std::string& prefix, std::size_t bytes);
    // The line closes now.
    void CloseNow();

    // Every command line received, without its line end, in order.
    std::vector<std::string> Received();
    // The command lines from the one numbered first (counted from 0) on.
    std::vector<std::string> ReceivedSince(std::size_t first);
    // Waits until the line was received (or the milliseconds passed).
    bool WaitForLine(const std::string& line, int timeoutMs = 5000);
    // Connections accepted so far.
    int Connections() const { return m_connections; }

    // The unit's lock, held around every Answer and Greeting.
    std::mutex& UnitLock() { return m_unitLock; }

protected:
    // The bytes the unit sends for a command line, and on a new connection.
    virtual std::string Answer(const std::string& line) = 0;
    virtual std::string Greeting() = 0;

private:
    struct Fault {
        enum Kind { Reply, Stall, Hold, CloseAfter, Flood, Trickle } kind;
        std::string prefix;
        std::string bytes;
        std::size_t count = 0;
        std::string repeated;
    };

    void ServeTcp();
    void ServeSerial();
    // Reads lines from the connection until it closes or the simulator stops.
    template <class Read, class Write> void Converse(Read read, Write write);
    // The bytes to send for a line, and those to send after them until the
    // line closes, each byte gapMs after the last when gapMs is not 0; false
    // when the line must close after them.
    bool Respond(const std::string& line, std::string& reply, std::string& repeated, int& gapMs);
    // Waits the milliseconds; false when the simulator stops first.
    bool PauseUnlessStopped(int milliseconds);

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
    std::string m_greetingFlood;
    bool m_released = false;
};

} // namespace zmosim
