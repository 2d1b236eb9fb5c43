// Stands in for a DARWIN unit on 127.0.0.1: a single unit with a universal
// input module in slot 0, on the port given and on a second port that
// refuses setting commands, serving until it is stopped. Without ports it
// listens on the unit's own, 34150 and 34151, which the unit dialog offers.
// Usage: DarwinSim [port [setting-refused port]]

#include "sim/darwin/DarwinSimulator.h"

#include <cstdio>
#include <cstdlib>
#include <thread>

int main(int argc, char** argv)
{
    zmosim::DarwinSimulator simulator;
    simulator.Unit().FitStandAlone();
    constexpr int kUnitPort = 34150;
    constexpr int kUnitSettingRefusedPort = 34151;
    const int port = argc > 1 ? std::atoi(argv[1]) : kUnitPort;
    const int refusingPort = argc > 2 ? std::atoi(argv[2]) : (argc > 1 ? 0 : kUnitSettingRefusedPort);
    if (!simulator.StartTcp(port) || !simulator.StartCommandPort(refusingPort)) {
        std::fprintf(stderr, "DarwinSim: cannot listen\n");
        return 1;
    }
    std::printf("DarwinSim: 127.0.0.1:%d, setting-refused port %d\n", simulator.Port(), simulator.CommandPort().Port());
    std::fflush(stdout);
    for (;;)
        std::this_thread::sleep_for(std::chrono::hours(1));
}
