// Stands in for an MW100 unit on 127.0.0.1, serving until it is stopped: a
// unit a user can record as it stands, with three four-channel universal
// input modules in slots 0 to 2 on the first FIFO (1 s).
// Usage: Mw100Sim [port]

#include "sim/mw100/Mw100Simulator.h"

#include <cstdio>
#include <cstdlib>
#include <thread>

int main(int argc, char** argv)
{
    constexpr int kModules = 3;
    constexpr int kModuleChannels = 4;
    zmosim::Mw100Simulator simulator;
    zmosim::Mw100SimUnit& unit = simulator.Unit();
    for (int slot = 0; slot < kModules; ++slot) {
        unit.Models[static_cast<std::size_t>(slot)] = "MX110-UNV-H04";
        unit.InputChannels[static_cast<std::size_t>(slot)] = kModuleChannels;
        for (int k = 0; k < kModuleChannels; ++k)
            unit.Decimals[static_cast<std::size_t>(slot * 10 + k)] = 1;
    }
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
