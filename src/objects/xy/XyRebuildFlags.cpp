#include "objects/xy/XyRebuildFlags.h"

#include "core/OperationLog.h"
#include "win/kernel/MessageQueue.h"

#include <system_error>

namespace {

// How long a send of another thread may wait while the user-interface thread waits for the worker: the
// worker's own changes end the wait at once.
constexpr std::chrono::milliseconds kSendsAnsweredWithin { 1 };

} // namespace

XyRebuildFlags::~XyRebuildFlags()
{
    StopAndWait();
}

void XyRebuildFlags::Start(std::function<void()> work)
{
    StopAndWait();
    Started.store(0);
    m_ended.store(false);
    try {
        m_worker = std::thread([this, work = std::move(work)] {
            work();
            m_ended.store(true);
            Changed();
        });
    } catch (const std::system_error& error) {
        m_ended.store(true);
        WriteLog("相関グラフの再描画スレッドを開始できません（%s）\n", error.what());
        return;
    }
    AwaitWorker([this] { return Started.load() == 1 || m_ended.load(); });
    Started.store(0);
    Started.notify_all();
}

void XyRebuildFlags::Begin(DWORD tick)
{
    StartTick.store(tick);
    Running.store(1);
    Started.store(1);
    Changed();
    Started.wait(1);
}

void XyRebuildFlags::End()
{
    Running.store(0);
    Changed();
}

void XyRebuildFlags::StopAndWait()
{
    const bool joinable = m_worker.joinable();
    if (Running.load() == 0 && !joinable)
        return;
    Abort.store(1);
    Abort.notify_all();
    AwaitWorker([this] { return Running.load() == 0; });
    if (joinable) {
        AwaitWorker([this] { return m_ended.load(); });
        m_worker.join();
    }
    Abort.store(0);
}

void XyRebuildFlags::Changed()
{
    // Taken once, so that a waiter between its test and its sleep cannot miss the change.
    m_changeLock.lock();
    m_changeLock.unlock();
    m_changed.notify_all();
}

void XyRebuildFlags::AwaitWorker(const std::function<bool()>& done)
{
    const bool serve = win::IsUiThread();
    while (!done()) {
        if (serve)
            win::ProcessSentMessages();
        std::unique_lock<std::mutex> lock(m_changeLock);
        m_changed.wait_for(lock, kSendsAnsweredWithin, done);
    }
}
