#include "objects/xy/XyRebuildFlags.h"

#include "core/OperationLog.h"
#include "win/kernel/MessageQueue.h"

#include <system_error>

namespace {

constexpr DWORD kNoTimeLimit = 0xFFFFFFFF;

// Waits for the worker; on the user-interface thread the sends of other threads are answered meanwhile.
void AwaitWorker(const std::function<bool()>& done)
{
    win::WaitServingSentMessages(done, kNoTimeLimit);
}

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
    Started.wait(1);
}

void XyRebuildFlags::End()
{
    Running.store(0);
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
