#pragma once
// A simulated WT power meter on 127.0.0.1 (an ephemeral port unless one is
// given; each connection served on a thread of its own) or on a
// pseudo-terminal, speaking the instrument library's framing: a command and
// LF in, a reply and LF or a block "#<d><length>", the bytes and LF out. Every
// line received is logged with its times; faults asked for beforehand answer
// in place of the meter.

#include "sim/wt/WtSimMeter.h"
#include "win/io/PseudoTerminal.h"
#include "win/io/Socket.h"

#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <deque>
#include <list>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace zmosim {

struct WtSimLogEntry {
    std::string line;
    long long receivedUs = 0; // steady clock
    long long answeredUs = 0; // when the reply was sent (or dropped)
};

struct WtSimAccount {
    std::string user;
    std::string password;
    bool accepted = false;
};

class WtSimulator {
public:
    explicit WtSimulator(WtSimConfig config = WtSimConfig());
    ~WtSimulator();
    WtSimulator(const WtSimulator&) = delete;
    WtSimulator& operator=(const WtSimulator&) = delete;

    bool StartTcp(int port = 0);
    int Port() const { return m_port; }
    // "127.0.0.1:<port>", the address text of wire 8.
    std::string Address() const { return "127.0.0.1:" + std::to_string(m_port); }
    bool StartSerial();
    const std::string& LineName() const { return m_terminal.LineName(); }
    const win::PseudoTerminal& Terminal() const { return m_terminal; }
    void Stop();
    // Each line received is also written to the file, with updates' values.
    bool LogToFile(const std::string& path);

    // Faults for the next command beginning with the prefix ("" any command).
    void ReplyNext(const std::string& prefix, const std::string& bytes);
    // A reply of exactly that many bytes, its LF last.
    void ReplyBytesNext(const std::string& prefix, std::size_t bytes);
    void ErrorNext(const std::string& prefix, int number, const std::string& text);
    void StallNext(const std::string& prefix);
    // The line closes on that command, unanswered.
    void DropNext(const std::string& prefix);
    // A block whose header promises more bytes than follow.
    void ShortBlockNext(const std::string& prefix);
    // A block whose data is not followed by its LF.
    void MalformedBlockNext(const std::string& prefix);
    // Every reply waits this long before it is sent.
    void SetLatency(int ms) { m_latencyMs = ms; }
    void RefuseAccounts(bool refuse) { m_refuseAccounts = refuse; }

    std::vector<WtSimLogEntry> Log();
    std::vector<std::string> Received();
    std::vector<WtSimAccount> Accounts();
    bool WaitForLine(const std::string& line, int timeoutMs = 5000);
    int Connections() const { return m_connections; }

    WtSimMeter& Meter() { return m_meter; }
    std::mutex& MeterLock() { return m_meterLock; }

private:
    struct Fault {
        enum Kind { Reply, Error, Stall, Drop, ShortBlock, MalformedBlock } kind;
        std::string prefix;
        std::string bytes;
        int number = 0;
    };

    void ServeTcp();
    void ServeConnection(win::Socket connection);
    void ServeSerial();
    template <class Read, class Send> void Converse(Read read, Send send, bool tcp);
    // False when the line must close.
    bool Respond(const std::string& line, std::string& reply);
    std::string LogIn(const std::string& line);
    std::string MeterAnswer(const std::string& line);
    void Logged(std::size_t entry);

    WtSimMeter m_meter;
    std::mutex m_meterLock;
    win::Socket m_listener;
    win::PseudoTerminal m_terminal;
    int m_port = 0;
    std::thread m_thread;
    std::list<std::thread> m_connectionThreads;
    std::atomic<bool> m_stop { false };
    std::atomic<int> m_connections { 0 };
    std::atomic<int> m_latencyMs { 0 };
    std::atomic<bool> m_refuseAccounts { false };
    std::mutex m_lock;
    std::condition_variable m_changed;
    std::vector<WtSimLogEntry> m_log;
    std::vector<WtSimAccount> m_accounts;
    std::deque<Fault> m_faults;
    std::FILE* m_logFile = nullptr;
};

} // namespace zmosim
