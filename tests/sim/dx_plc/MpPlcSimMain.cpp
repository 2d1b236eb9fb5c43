// Stands in for an MP-series controller on 127.0.0.1: MW29000 rising by 1
// and MW29600 counting up on every read, serving until it is stopped.
// Usage: MpPlcSim [port]

#include "sim/dx_plc/MpPlcSimulator.h"

#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <thread>

int main(int argc, char** argv)
{
    zmosim::MpPlcSimulator simulator;
    {
        std::lock_guard<std::mutex> guard(simulator.UnitLock());
        simulator.Controller().StepOnRead(29000, 1);
        simulator.Controller().StepOnRead(29600, 1);
    }
    if (!simulator.StartTcp(argc > 1 ? std::atoi(argv[1]) : 0)) {
        std::fprintf(stderr, "MpPlcSim: cannot listen\n");
        return 1;
    }
    std::printf("MpPlcSim: 127.0.0.1:%d\n", simulator.Port());
    std::fflush(stdout);
    for (;;)
        std::this_thread::sleep_for(std::chrono::hours(1));
}
