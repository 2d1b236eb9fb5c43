#pragma once
// One handle of the stand-in network set-up library: a UDP socket that asks
// the units on the loopback network who they are, keeps the found-unit
// records that came back, and sends a unit its network settings or a
// segment pattern.

#include <deque>
#include <mutex>
#include <string>
#include <vector>

namespace mxstandin {

class MxSearch {
public:
    explicit MxSearch(int port);
    ~MxSearch();
    MxSearch(const MxSearch&) = delete;
    MxSearch& operator=(const MxSearch&) = delete;

    bool IsOpen() const { return m_fd >= 0; }
    // Sends the query and keeps every answer that comes before the units fall silent.
    int Query();
    // The next found-unit record; false when none is left.
    bool NextFound(void* record);
    // A request to the unit and its result code.
    int Ask(const std::string& name, const std::vector<std::string>& tokens);
    void SetTimeout(int seconds);

private:
    bool Send(const std::string& line);
    // One datagram within the wait; empty when none came.
    std::string Receive(int waitMs);

    std::mutex m_lock;
    int m_fd = -1;
    int m_port;
    int m_timeoutMs;
    std::deque<std::string> m_found;
};

} // namespace mxstandin
