// Stands in for a DX recorder on 127.0.0.1: no log-in, two math channels on,
// serving until it is stopped.
// Usage: DxSim [port]

#include "sim/dx_plc/DxSimulator.h"

#include <cstdio>
#include <cstdlib>
#include <thread>

int main(int argc, char** argv)
{
    zmosim::DxSimulator simulator;
    simulator.Recorder().mathLines = { "SO 31,ON,01+02,0,1000,1,V", "SO 32,ON,01-02,-1000,1000,1,V", "SO 33,OFF" };
    if (!simulator.StartTcp(argc > 1 ? std::atoi(argv[1]) : 0)) {
        std::fprintf(stderr, "DxSim: cannot listen\n");
        return 1;
    }
    std::printf("DxSim: 127.0.0.1:%d\n", simulator.Port());
    std::fflush(stdout);
    for (;;)
        std::this_thread::sleep_for(std::chrono::hours(1));
}
