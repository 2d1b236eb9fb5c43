// Stands in for a DARWIN unit on 127.0.0.1: a single unit with a universal
// input module in slot 0, on the port given and on a second port that
// refuses setting commands, serving until it is stopped.
// Usage: DarwinSim [port]

#include "sim/darwin/DarwinSimulator.h"

#include <cstdio>
#include <cstdlib>
#include <thread>

int main(int argc, char** argv)
{
    zmosim::DarwinSimulator simulator;
    simulator.Unit().SetModule(0, 1, 0x10);
    for (int channel = 1; channel <= 10; ++channel)
        simulator.Unit().channels.push_back({ 'N', (channel < 10 ? "00" : "0") + std::to_string(channel), "mV", 2 });
    if (!simulator.StartTcp(argc > 1 ? std::atoi(argv[1]) : 0) || !simulator.StartCommandPort()) {
        std::fprintf(stderr, "DarwinSim: cannot listen\n");
        return 1;
    }
    std::printf("DarwinSim: 127.0.0.1:%d, setting-refused port %d\n", simulator.Port(), simulator.CommandPort().Port());
    std::fflush(stdout);
    for (;;)
        std::this_thread::sleep_for(std::chrono::hours(1));
}
