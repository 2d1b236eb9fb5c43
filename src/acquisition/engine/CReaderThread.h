#pragma once
// The reader thread of one driver. It is joined before a new one starts and
// when its owner goes, after the run flag it watches was cleared, so that no
// thread is left running or unjoined.

#include "win/kernel/WinTypes.h"

#include <atomic>
#include <functional>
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

    // False when the thread cannot be created.
    bool Start(std::function<void()> body);
    // From the start until the body has returned, its first pause included.
    bool IsAlive() const { return m_alive != 0; }
    // Joins a thread whose body has returned; a running one is left alone.
    void JoinIfEnded();
    // Clears the run flag and waits for the body to return.
    void Join();

private:
    std::atomic<BYTE>& m_runFlag;
    std::atomic<BYTE> m_alive { 0 };
    std::thread m_thread;
};
