#pragma once
// The reader thread of one driver. It is joined before a new one starts and
// when its owner goes, after the run flag it watches was cleared, so that no
// thread is left running or unjoined. A stop waits for its end a bounded
// time; a thread that never comes back (a call into a library that does not
// return) is abandoned, and its owner must then outlive it.

#include "win/kernel/WinTypes.h"

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

class CReaderThread {
public:
    explicit CReaderThread(std::atomic<BYTE>& runFlag)
        : m_runFlag(runFlag)
    {
    }
    CReaderThread(const CReaderThread&) = delete;
    CReaderThread& operator=(const CReaderThread&) = delete;
    ~CReaderThread();

    // False when the thread cannot be created, or while an abandoned one runs.
    bool Start(std::function<void()> body);
    // From the start until the body has returned, its first pause included.
    bool IsAlive() const { return m_alive != 0; }
    // Waits in real time, at most the milliseconds, for the body to return;
    // true when it has.
    bool WaitForEnd(int milliseconds);
    // Joins a thread whose body has returned; a running one is left alone.
    void JoinIfEnded();
    // Clears the run flag and waits for the body to return.
    void Join();
    // Lets a thread that would not end run on by itself.
    void Abandon();
    bool IsAbandoned() const { return m_abandoned != 0; }
    // Abandoned threads of the process that still run: the program must not
    // unload what they may be inside of.
    static int AbandonedRunning() { return s_abandonedRunning; }

private:
    void MarkEnded();

    static std::atomic<int> s_abandonedRunning;

    std::atomic<BYTE>& m_runFlag;
    std::atomic<BYTE> m_alive { 0 };
    std::atomic<BYTE> m_abandoned { 0 };
    std::mutex m_endLock;
    std::condition_variable m_ended;
    std::thread m_thread;
};
