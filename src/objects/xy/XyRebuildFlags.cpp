#include "objects/xy/XyRebuildFlags.h"

#include <thread>

namespace {

constexpr std::chrono::milliseconds kPollInterval(5);

} // namespace

void XyRebuildFlags::StopAndWait()
{
    if (Running.load() == 0)
        return;
    Abort.store(1);
    Abort.notify_all();
    while (Running.load() != 0)
        std::this_thread::sleep_for(kPollInterval);
    Abort.store(0);
}
