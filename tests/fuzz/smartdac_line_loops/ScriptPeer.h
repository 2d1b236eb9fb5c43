#pragma once
// A scripted unit on a TCP port of the loopback address: it takes one
// connection, sends the script as fast as the line takes it, then closes its
// sending side and reads what the driver sends until the driver closes. A
// flooding unit sends until the driver closes. The driver's own socket code
// thus reads a unit that never stalls, so no read waits on the real clock.

#include "smartdac_line_loops/UnitScript.h"

#include <arpa/inet.h>
#include <atomic>
#include <cstdlib>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace zmofuzz {

class ScriptPeer {
public:
    explicit ScriptPeer(UnitScript script)
        : m_script(std::move(script))
    {
        m_listener = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address {};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (m_listener < 0 || bind(m_listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0
            || listen(m_listener, 1) != 0
            || getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &length) != 0)
            std::abort();
        m_port = ntohs(address.sin_port);
        m_thread = std::thread([this] { Serve(); });
    }
    // The driver has closed its line by now, or never opened it.
    ~ScriptPeer()
    {
        m_stop = true;
        m_thread.join();
        close(m_listener);
    }
    ScriptPeer(const ScriptPeer&) = delete;
    ScriptPeer& operator=(const ScriptPeer&) = delete;

    int Port() const { return m_port; }

private:
    static constexpr int kPollMs = 20;
    static constexpr std::size_t kPiece = 4096;

    bool WaitFor(int fd, short events)
    {
        pollfd entry { fd, events, 0 };
        while (!m_stop) {
            const int ready = poll(&entry, 1, kPollMs);
            if (ready > 0)
                return true;
        }
        return false;
    }

    void Serve()
    {
        if (!WaitFor(m_listener, POLLIN))
            return;
        const int connection = accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC);
        if (connection < 0)
            return;
        if (SendScript(connection)) {
            shutdown(connection, SHUT_WR);
            char sink[kPiece];
            while (WaitFor(connection, POLLIN) && recv(connection, sink, sizeof sink, 0) > 0) { }
        }
        close(connection);
    }

    // False when the driver closed the line first.
    bool SendScript(int connection)
    {
        char piece[kPiece];
        for (;;) {
            std::size_t filled = 0;
            while (filled < kPiece && m_script.NextByte(piece[filled]))
                ++filled;
            if (filled == 0)
                return true;
            for (std::size_t sent = 0; sent < filled;) {
                if (!WaitFor(connection, POLLOUT))
                    return false;
                const long result = send(connection, piece + sent, filled - sent, MSG_NOSIGNAL);
                if (result <= 0)
                    return false;
                sent += static_cast<std::size_t>(result);
            }
        }
    }

    UnitScript m_script;
    int m_listener = -1;
    int m_port = 0;
    std::atomic<bool> m_stop { false };
    std::thread m_thread;
};

} // namespace zmofuzz
