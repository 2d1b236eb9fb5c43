#include "acquisition/record/CBaseThread.h"

#include "core/OperationLog.h"

#include <system_error>

CBaseThread::~CBaseThread()
{
    if (running_) {
        stopRequested_ = TRUE;
        std::unique_lock lock(stateMutex_);
        stateChanged_.wait(lock, [this] { return !running_; });
    }
    JoinEndedWorker();
}

BOOL CBaseThread::Start(BOOL runOnce)
{
    if (running_)
        return FALSE;
    JoinEndedWorker();
    started_ = FALSE;
    stopRequested_ = FALSE;
    runOnce_ = runOnce;
    try {
        thread_ = std::make_unique<std::thread>([this] { ThreadMain(); });
    } catch (const std::system_error& error) {
        WriteLog("スレッドを開始できません: %s\n", error.what());
        return FALSE;
    }
    std::unique_lock lock(stateMutex_);
    stateChanged_.wait(lock, [this] { return started_ == TRUE; });
    running_ = TRUE;
    lock.unlock();
    stateChanged_.notify_all();
    return TRUE;
}

void CBaseThread::ThreadMain()
{
    stopRequested_ = FALSE;
    SetFlag(started_, TRUE);
    {
        std::unique_lock lock(stateMutex_);
        stateChanged_.wait(lock, [this] { return running_ == TRUE; });
    }
    OnStart();
    if (runOnce_) {
        DoWork();
    } else {
        while (!stopRequested_) {
            DoWork();
            std::this_thread::sleep_for(std::chrono::milliseconds(sleepMs_.load()));
        }
    }
    OnEnd();
    SetFlag(running_, FALSE);
}

BOOL CBaseThread::Stop(INT64 timeoutSeconds)
{
    if (!running_)
        return FALSE;
    stopRequested_ = TRUE;
    std::unique_lock lock(stateMutex_);
    const auto ended = [this] { return !running_; };
    if (timeoutSeconds < 0) {
        stateChanged_.wait(lock, ended);
        return TRUE;
    }
    return stateChanged_.wait_for(lock, std::chrono::seconds(timeoutSeconds), ended) ? TRUE : FALSE;
}

BOOL CBaseThread::RequestStop()
{
    if (!running_)
        return FALSE;
    stopRequested_ = TRUE;
    return TRUE;
}

void CBaseThread::SetFlag(std::atomic<BOOL>& flag, BOOL value)
{
    {
        std::lock_guard lock(stateMutex_);
        flag = value;
    }
    stateChanged_.notify_all();
}

void CBaseThread::JoinEndedWorker()
{
    if (thread_ && thread_->joinable())
        thread_->join();
}
