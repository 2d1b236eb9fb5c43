#include "sim/wt/WtSimulator.h"

#include "sim/common/SimSocket.h"

#include <algorithm>
#include <thread>

namespace zmosim {

namespace {

constexpr int kPollMs = 20;
constexpr char kAccountCommand[] = ":ZMO:ACCOUNT ";

long long NowUs()
{
    return std::chrono::duration_cast<std::chrono::microseconds>(
        std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

} // namespace

WtSimulator::WtSimulator(WtSimConfig config)
    : m_meter(std::move(config))
{
}

WtSimulator::~WtSimulator()
{
    Stop();
    if (m_logFile)
        std::fclose(m_logFile);
}

bool WtSimulator::StartTcp(int port)
{
    m_port = ListenOnLoopback(m_listener, port, 8);
    if (m_port == 0)
        return false;
    m_thread = std::thread([this] { ServeTcp(); });
    return true;
}

bool WtSimulator::StartSerial()
{
    if (!m_terminal.Open())
        return false;
    m_thread = std::thread([this] { ServeSerial(); });
    return true;
}

void WtSimulator::Stop()
{
    m_stop = true;
    if (m_thread.joinable())
        m_thread.join();
    for (std::thread& thread : m_connectionThreads)
        thread.join();
    m_connectionThreads.clear();
    m_listener.Close();
}

bool WtSimulator::LogToFile(const std::string& path)
{
    std::lock_guard<std::mutex> guard(m_lock);
    m_logFile = std::fopen(path.c_str(), "a");
    return m_logFile != nullptr;
}

void WtSimulator::ReplyNext(const std::string& prefix, const std::string& bytes)
{
    std::lock_guard<std::mutex> guard(m_lock);
    m_faults.push_back({ Fault::Reply, prefix, bytes, 0 });
}

void WtSimulator::ReplyBytesNext(const std::string& prefix, std::size_t bytes)
{
    ReplyNext(prefix, std::string(bytes > 0 ? bytes - 1 : 0, 'X') + (bytes > 0 ? "\n" : ""));
}

void WtSimulator::ErrorNext(const std::string& prefix, int number, const std::string& text)
{
    std::lock_guard<std::mutex> guard(m_lock);
    m_faults.push_back({ Fault::Error, prefix, text, number });
}

void WtSimulator::StallNext(const std::string& prefix)
{
    std::lock_guard<std::mutex> guard(m_lock);
    m_faults.push_back({ Fault::Stall, prefix, std::string(), 0 });
}

void WtSimulator::DropNext(const std::string& prefix)
{
    std::lock_guard<std::mutex> guard(m_lock);
    m_faults.push_back({ Fault::Drop, prefix, std::string(), 0 });
}

void WtSimulator::ShortBlockNext(const std::string& prefix)
{
    std::lock_guard<std::mutex> guard(m_lock);
    m_faults.push_back({ Fault::ShortBlock, prefix, std::string(), 0 });
}

void WtSimulator::MalformedBlockNext(const std::string& prefix)
{
    std::lock_guard<std::mutex> guard(m_lock);
    m_faults.push_back({ Fault::MalformedBlock, prefix, std::string(), 0 });
}

std::vector<WtSimLogEntry> WtSimulator::Log()
{
    std::lock_guard<std::mutex> guard(m_lock);
    return m_log;
}

std::vector<std::string> WtSimulator::Received()
{
    std::lock_guard<std::mutex> guard(m_lock);
    std::vector<std::string> lines;
    for (const WtSimLogEntry& entry : m_log)
        lines.push_back(entry.line);
    return lines;
}

std::vector<WtSimAccount> WtSimulator::Accounts()
{
    std::lock_guard<std::mutex> guard(m_lock);
    return m_accounts;
}

bool WtSimulator::WaitForLine(const std::string& line, int timeoutMs)
{
    std::unique_lock<std::mutex> guard(m_lock);
    return m_changed.wait_for(guard, std::chrono::milliseconds(timeoutMs), [&] {
        return std::any_of(m_log.begin(), m_log.end(), [&](const WtSimLogEntry& entry) { return entry.line == line; });
    });
}

std::string WtSimulator::LogIn(const std::string& line)
{
    const std::string account = line.substr(sizeof kAccountCommand - 1);
    const std::size_t comma = account.find(',');
    WtSimAccount seen { account.substr(0, comma), comma == std::string::npos ? "" : account.substr(comma + 1), false };
    {
        std::lock_guard<std::mutex> meter(m_meterLock);
        seen.accepted = !m_refuseAccounts && seen.user == m_meter.Config().user
            && seen.password == m_meter.Config().password;
    }
    std::lock_guard<std::mutex> guard(m_lock);
    m_accounts.push_back(seen);
    m_changed.notify_all();
    return seen.accepted ? "OK\n" : "REFUSED\n";
}

std::string WtSimulator::MeterAnswer(const std::string& line)
{
    std::lock_guard<std::mutex> meter(m_meterLock);
    const long before = m_meter.ValueReads();
    std::string reply = m_meter.Answer(line);
    if (m_meter.ValueReads() != before) {
        std::lock_guard<std::mutex> guard(m_lock);
        if (m_logFile) {
            std::fprintf(m_logFile, "update %ld:", m_meter.LastUpdate());
            for (const float value : m_meter.LastValues())
                std::fprintf(m_logFile, " %.9g", static_cast<double>(value));
            std::fprintf(m_logFile, "\n");
            std::fflush(m_logFile);
        }
    }
    return reply;
}

bool WtSimulator::Respond(const std::string& line, std::string& reply)
{
    std::unique_lock<std::mutex> guard(m_lock);
    const auto fault
        = std::find_if(m_faults.begin(), m_faults.end(), [&](const Fault& f) { return line.rfind(f.prefix, 0) == 0; });
    if (fault == m_faults.end()) {
        guard.unlock();
        reply = MeterAnswer(line);
        return true;
    }
    const Fault taken = *fault;
    m_faults.erase(fault);
    guard.unlock();
    switch (taken.kind) {
    case Fault::Reply:
        reply = taken.bytes;
        return true;
    case Fault::Error: {
        std::lock_guard<std::mutex> meter(m_meterLock);
        m_meter.PushError(taken.number, taken.bytes);
        reply.clear();
        return true;
    }
    case Fault::Stall:
        reply.clear();
        return true;
    case Fault::Drop:
        reply.clear();
        return false;
    case Fault::ShortBlock:
        reply = MeterAnswer(line);
        reply = reply.substr(0, reply.size() / 2);
        return true;
    case Fault::MalformedBlock:
        reply = MeterAnswer(line);
        if (!reply.empty())
            reply.back() = 'X';
        return true;
    }
    return true;
}

void WtSimulator::Logged(std::size_t entry)
{
    std::lock_guard<std::mutex> guard(m_lock);
    m_log[entry].answeredUs = NowUs();
    m_changed.notify_all();
}

template <class Read, class Send> void WtSimulator::Converse(Read read, Send send, bool tcp)
{
    std::string pending;
    bool first = true;
    while (!m_stop) {
        std::string bytes;
        if (!read(bytes))
            return;
        pending += bytes;
        std::size_t end;
        while ((end = pending.find('\n')) != std::string::npos) {
            std::string line = pending.substr(0, end);
            pending.erase(0, end + 1);
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            if (tcp && first && line.rfind(kAccountCommand, 0) == 0) {
                first = false;
                const std::string answer = LogIn(line);
                if (!send(answer) || answer != "OK\n")
                    return;
                continue;
            }
            first = false;
            std::size_t entry = 0;
            {
                std::lock_guard<std::mutex> guard(m_lock);
                entry = m_log.size();
                m_log.push_back({ line, NowUs(), 0 });
                if (m_logFile) {
                    std::fprintf(m_logFile, "%s\n", line.c_str());
                    std::fflush(m_logFile);
                }
            }
            std::string reply;
            const bool keepOpen = Respond(line, reply);
            if (m_latencyMs > 0 && !reply.empty())
                std::this_thread::sleep_for(std::chrono::milliseconds(m_latencyMs));
            const bool sent = reply.empty() || send(reply);
            Logged(entry);
            if (!sent || !keepOpen)
                return;
        }
    }
}

void WtSimulator::ServeTcp()
{
    AcceptUntilStopped(m_listener, m_stop, [this](win::Socket connection) {
        ++m_connections;
        m_connectionThreads.emplace_back(
            [this, socket = std::move(connection)]() mutable { ServeConnection(std::move(socket)); });
    });
}

void WtSimulator::ServeConnection(win::Socket connection)
{
    auto read = [&](std::string& bytes) {
        if (connection.WaitReadable(kPollMs) != win::Socket::Wait::Ready)
            return true;
        char chunk[4096];
        const long result = connection.Receive(chunk, sizeof chunk);
        if (result == 0 || (result < 0 && !connection.WouldBlock()))
            return false;
        if (result > 0)
            bytes.assign(chunk, static_cast<std::size_t>(result));
        return true;
    };
    Converse(read, [&](const std::string& reply) { return SendAll(connection, reply); }, true);
}

void WtSimulator::ServeSerial()
{
    ++m_connections;
    auto read = [&](std::string& bytes) {
        bytes = m_terminal.Read(1, kPollMs);
        return true;
    };
    Converse(read, [&](const std::string& reply) { return m_terminal.Write(reply); }, false);
}

} // namespace zmosim
