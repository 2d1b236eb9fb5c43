// Stands in for a WT power meter on 127.0.0.1, serving until it is stopped.
// Usage: WtSim [port [model field [options [log file [item reported over range]]]]]

#include "sim/wt/WtSimulator.h"

#include <cstdio>
#include <cstdlib>
#include <thread>

int main(int argc, char** argv)
{
    zmosim::WtSimConfig config;
    if (argc > 2)
        config.modelField = argv[2];
    if (argc > 3)
        config.options = argv[3];
    zmosim::WtSimulator simulator(config);
    if (argc > 4 && !simulator.LogToFile(argv[4])) {
        std::fprintf(stderr, "WtSim: cannot write %s\n", argv[4]);
        return 1;
    }
    if (argc > 5)
        simulator.Meter().SetItemPattern(std::atoi(argv[5]), zmosim::WtSimMeter::OverRangePattern);
    if (!simulator.StartTcp(argc > 1 ? std::atoi(argv[1]) : 0)) {
        std::fprintf(stderr, "WtSim: cannot listen\n");
        return 1;
    }
    std::printf("WtSim: 127.0.0.1:%d\n", simulator.Port());
    std::fflush(stdout);
    for (;;)
        std::this_thread::sleep_for(std::chrono::hours(1));
}
