// Stands in for a MELSEC controller on 127.0.0.1 speaking 3E binary frames:
// D0 rising by 1 and M0 toggling on every read, serving until it is stopped.
// Usage: MelsecSim [port]

#include "sim/dx_plc/MelsecSimulator.h"

#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <thread>

int main(int argc, char** argv)
{
    zmosim::MelsecSimulator simulator;
    {
        std::lock_guard<std::mutex> guard(simulator.UnitLock());
        simulator.Controller().StepOnRead('D', 0, 1);
        simulator.Controller().StepOnRead('M', 0, 1);
    }
    if (!simulator.StartTcp(argc > 1 ? std::atoi(argv[1]) : 0)) {
        std::fprintf(stderr, "MelsecSim: cannot listen\n");
        return 1;
    }
    std::printf("MelsecSim: 127.0.0.1:%d\n", simulator.Port());
    std::fflush(stdout);
    for (;;)
        std::this_thread::sleep_for(std::chrono::hours(1));
}
