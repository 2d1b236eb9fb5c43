#include "acquisition/record/CAcquisitionClock.h"

#include "win/kernel/TickCount.h"

#include <atomic>
#include <thread>

namespace {

CAcquisitionClock systemClock;
std::atomic<CAcquisitionClock*> installedClock { nullptr };

} // namespace

INT64 CAcquisitionClock::NowMilliseconds()
{
    const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    return std::chrono::duration_cast<std::chrono::milliseconds>(sinceEpoch).count();
}

DWORD CAcquisitionClock::TickMilliseconds()
{
    return win::timeGetTime();
}

void CAcquisitionClock::Sleep(DWORD milliseconds)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

CAcquisitionClock& CAcquisitionClock::Current()
{
    CAcquisitionClock* clock = installedClock.load();
    return clock ? *clock : systemClock;
}

void CAcquisitionClock::Install(CAcquisitionClock* clock)
{
    installedClock = clock;
}
