// Stands in for an MW100 unit on 127.0.0.1, serving until it is stopped.
// Usage: Mw100Sim [port]

#include "sim/mw100/Mw100Simulator.h"

#include <cstdio>
#include <cstdlib>
#include <thread>

int main(int argc, char** argv)
{
    zmosim::Mw100Simulator simulator;
    const int port = argc > 1 ? std::atoi(argv[1]) : zmosim::Mw100Simulator::kDefaultPort;
    if (!simulator.StartTcp(port)) {
        std::fprintf(stderr, "Mw100Sim: cannot listen\n");
        return 1;
    }
    std::printf("Mw100Sim: 127.0.0.1:%d\n", simulator.Port());
    std::fflush(stdout);
    for (;;)
        std::this_thread::sleep_for(std::chrono::hours(1));
}
