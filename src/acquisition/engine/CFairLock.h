#pragma once
// A recursive lock that serves its waiters in the order they came: a thread
// that leaves it and asks again at once queues behind the threads already
// waiting, so that units sharing one bus or library take their turns.

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>

class CFairLock {
public:
    CFairLock() = default;
    CFairLock(const CFairLock&) = delete;
    CFairLock& operator=(const CFairLock&) = delete;

    void lock();
    // Taken only when free with nobody waiting, or held by this thread.
    bool try_lock();
    void unlock();
    // Threads waiting for their turn.
    int Waiting();

private:
    std::mutex m_mutex;
    std::condition_variable m_turn;
    std::thread::id m_owner;
    int m_depth = 0;
    std::uint64_t m_nextTicket = 0;
    std::uint64_t m_serving = 0;
};
