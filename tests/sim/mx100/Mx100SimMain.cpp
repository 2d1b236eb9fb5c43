// Stands in for an MX100 unit on 127.0.0.1, serving the stand-in unit
// library until it is stopped.
// Usage: Mx100Sim [port]

#include "sim/mx100/Mx100Simulator.h"

#include <cstdio>
#include <cstdlib>
#include <thread>

int main(int argc, char** argv)
{
    zmosim::Mx100Simulator simulator;
    const int port = argc > 1 ? std::atoi(argv[1]) : zmosim::Mx100Simulator::kDefaultPort;
    if (!simulator.Start(port)) {
        std::fprintf(stderr, "Mx100Sim: cannot listen\n");
        return 1;
    }
    std::printf("Mx100Sim: 127.0.0.1:%d\n", simulator.Port());
    std::fflush(stdout);
    for (;;)
        std::this_thread::sleep_for(std::chrono::hours(1));
}
