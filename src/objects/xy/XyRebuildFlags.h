#pragma once
// The handshake between an XY graph and the worker that redraws its history
// picture, and the worker's thread. The starter waits until the worker has
// set running (with its start tick) and started, then clears started, which
// lets the worker go on; the worker stops early once abort is set and clears
// running before it tells the view. Whoever frees or replaces what the
// worker draws with first stops it and joins its thread; the user-interface
// thread's waits answer the messages other threads send it meanwhile. A
// wait ends as soon as the worker changes what it waits for.

#include "win/kernel/WinTypes.h"

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

class XyRebuildFlags {
public:
    XyRebuildFlags() = default;
    XyRebuildFlags(const XyRebuildFlags&) = delete;
    XyRebuildFlags& operator=(const XyRebuildFlags&) = delete;
    ~XyRebuildFlags();

    // Stops a worker first; returns once the new worker has taken the handshake. A thread that cannot be
    // started is logged, and nothing runs.
    void Start(std::function<void()> work);
    // The worker's first step: running from the tick on, then started, then it waits for the starter.
    void Begin(DWORD tick);
    // The worker's drawing is over.
    void End();
    // Sets abort, waits until running is clear and the worker's thread has ended, then clears abort; at once
    // when no worker runs.
    void StopAndWait();

    std::atomic<int> Running { 0 };
    std::atomic<DWORD> StartTick { 0 };
    std::atomic<int> Started { 0 };
    std::atomic<int> Abort { 0 };

private:
    // Wakes the waits for the worker after a change of the handshake.
    void Changed();
    // On the user-interface thread the sends of other threads are answered meanwhile.
    void AwaitWorker(const std::function<bool()>& done);

    std::thread m_worker;
    std::atomic<bool> m_ended { true };
    std::mutex m_changeLock;
    std::condition_variable m_changed;
};
