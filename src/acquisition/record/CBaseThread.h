#pragma once
// A work step on a worker thread of its own, run once or repeated with a pause
// between steps; the owner starts it, asks it to stop and waits for it within a
// time limit. A subclass gives the step and the hooks, and stops the worker in its
// own destructor, since the worker calls the subclass until it has ended.

#include "win/kernel/WinTypes.h"

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

class CBaseThread {
public:
    CBaseThread() = default;
    // Waits for a running worker to end after asking it to stop.
    virtual ~CBaseThread();
    CBaseThread(const CBaseThread&) = delete;
    CBaseThread& operator=(const CBaseThread&) = delete;

    // FALSE while a worker runs.
    virtual BOOL Start(BOOL runOnce);
    // Timeout in seconds, -1 = no limit: TRUE once the worker has ended, FALSE when it
    // was not running or still runs at the limit.
    virtual BOOL Stop(INT64 timeoutSeconds);
    virtual BOOL RequestStop();
    virtual void ThreadMain();
    virtual void DoWork() { }
    virtual void OnStart() { }
    virtual void OnEnd() { }
    virtual BOOL IsRunning() const { return running_; }
    virtual BOOL IsRunOnce() const { return runOnce_; }
    virtual DWORD GetSleepMs() const { return sleepMs_; }
    virtual void SetSleepMs(DWORD milliseconds) { sleepMs_ = milliseconds; }
    // For long work steps that want to notice a stop request.
    virtual const std::atomic<BOOL>* GetStopFlag() const { return &stopRequested_; }
    virtual std::thread* GetThread() { return thread_.get(); }
    // Guards what a subclass shares between its worker and other threads.
    virtual void Lock() { dataLock_.lock(); }
    virtual void Unlock() { dataLock_.unlock(); }

private:
    void SetFlag(std::atomic<BOOL>& flag, BOOL value);
    void JoinEndedWorker();

    std::unique_ptr<std::thread> thread_;
    std::atomic<BOOL> started_ { FALSE };
    std::atomic<BOOL> running_ { FALSE };
    std::atomic<BOOL> stopRequested_ { FALSE };
    std::atomic<BOOL> runOnce_ { FALSE };
    std::atomic<DWORD> sleepMs_ { 100 };
    std::mutex stateMutex_;
    std::condition_variable stateChanged_;
    std::recursive_mutex dataLock_;
};
