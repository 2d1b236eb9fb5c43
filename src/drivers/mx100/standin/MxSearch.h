#pragma once
// One handle of the stand-in network set-up library: a UDP socket that asks
// the units named by ZMO_MX100_SEARCH ("127.0.0.1:port,..."; by default the
// unit port on loopback) who they are, keeps the found-unit records that came
// back, and sends the unit that answered a record its network settings or a
// segment pattern. Only loopback units are asked; nothing is broadcast.

#include <cstdint>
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

    struct Unit {
        std::uint32_t Address = 0;
        int Port = 0;
    };
    // The loopback units the environment names; malformed or other entries are left out.
    static std::vector<Unit> NamedUnits(int defaultPort);

private:
    struct Answer {
        std::string Token;
        Unit From;
    };
    bool Send(const Unit& unit, const std::string& line);
    // One datagram within the wait, and who sent it; empty when none came.
    std::string Receive(int waitMs, Unit& from);

    std::mutex m_lock;
    int m_fd = -1;
    std::vector<Unit> m_units;
    int m_timeoutMs;
    std::deque<Answer> m_found;
    // Every record handed out, with the unit that sent it.
    std::vector<Answer> m_known;
};

} // namespace mxstandin
