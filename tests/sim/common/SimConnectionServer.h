#pragma once
// A simulator's TCP side on 127.0.0.1 (an ephemeral port unless one is
// given): each connection is served on a thread of its own, its bytes cut
// into requests and every request answered in turn. A derived simulator
// says where a request ends and what it answers, and calls Stop in its own
// destructor, before the members its answers use go.

#include "sim/common/SimReplyTail.h"
#include "win/io/Socket.h"

#include <atomic>
#include <condition_variable>
#include <list>
#include <mutex>
#include <string>
#include <thread>

namespace zmosim {

class SimConnectionServer {
public:
    SimConnectionServer() = default;
    virtual ~SimConnectionServer();
    SimConnectionServer(const SimConnectionServer&) = delete;
    SimConnectionServer& operator=(const SimConnectionServer&) = delete;

    bool StartTcp(int port = 0);
    int Port() const { return m_port; }
    void Stop();
    int Connections() const { return m_connections; }
    // Replies handed whole to the line so far, and a wait until that many
    // are: what a unit sent is all on its way before the test goes on.
    int RepliesSent();
    bool WaitForRepliesSent(int count, int timeoutMs = 5000);

protected:
    // Moves the first whole request at the front of pending into request;
    // false while none is whole.
    virtual bool TakeRequest(std::string& pending, std::string& request) = 0;
    // The reply to a request; false closes the connection unanswered, an
    // empty reply leaves it unanswered for good.
    virtual bool Respond(const std::string& request, std::string& reply) = 0;
    // What the reply just given goes on with; false without any.
    virtual bool TakeTail(SimReplyTail&) { return false; }

private:
    void ServeTcp();
    void ServeConnection(win::Socket connection);
    // False once the connection must close.
    bool SendTail(win::Socket& connection, const SimReplyTail& tail);
    // Waits the milliseconds; false when the simulator stops first.
    bool PauseUnlessStopped(int milliseconds);
    void CountReplySent();

    win::Socket m_listener;
    int m_port = 0;
    std::thread m_thread;
    std::list<std::thread> m_connectionThreads;
    std::atomic<bool> m_stop { false };
    std::atomic<int> m_connections { 0 };
    std::mutex m_sentLock;
    std::condition_variable m_sentChanged;
    int m_repliesSent = 0;
};

} // namespace zmosim
