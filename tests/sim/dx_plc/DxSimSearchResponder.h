#pragma once
// A recorder's side of the network search on a loopback UDP port: every
// query it receives is kept, and each is answered by the datagrams given,
// each after its delay.

#include "win/io/Socket.h"

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace zmosim {

class DxSimSearchResponder {
public:
    struct Answer {
        std::string bytes;
        int delayMs = 0;
    };

    ~DxSimSearchResponder();

    // On 127.0.0.1 at a port of the system's choice; false when none was bound.
    bool Start(const std::vector<Answer>& answers);
    int Port() const { return m_port; }
    void Stop();
    // The queries received so far, as their bytes.
    std::vector<std::string> Queries();

private:
    void Serve();

    win::Socket m_socket;
    int m_port = 0;
    std::vector<Answer> m_answers;
    std::vector<std::string> m_queries;
    std::mutex m_lock;
    std::condition_variable m_stopped;
    bool m_stop = false;
    std::thread m_thread;
};

} // namespace zmosim
