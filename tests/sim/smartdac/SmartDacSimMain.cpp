// Stands in for a SMARTDAC+ unit on 127.0.0.1: a GX20 with an analogue
// input module in slot 0, serving until it is stopped.
// Usage: SmartDacSim [port]

#include "sim/smartdac/SmartDacSimulator.h"

#include <cstdio>
#include <cstdlib>
#include <thread>

int main(int argc, char** argv)
{
    zmosim::SmartDacSimConfig config;
    config.Fit(0, "GX90XA-10-U2", 4);
    zmosim::SmartDacSimulator simulator(config);
    if (!simulator.StartTcp(argc > 1 ? std::atoi(argv[1]) : 0)) {
        std::fprintf(stderr, "SmartDacSim: cannot listen\n");
        return 1;
    }
    std::printf("SmartDacSim: 127.0.0.1:%d\n", simulator.Port());
    std::fflush(stdout);
    for (;;)
        std::this_thread::sleep_for(std::chrono::hours(1));
}
