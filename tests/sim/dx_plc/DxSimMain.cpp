// Stands in for a DX recorder on 127.0.0.1: no log-in, four measuring
// channels and two math channels on, a block recorded every second, serving
// until it is stopped.
// Usage: DxSim [port]

#include "sim/dx_plc/DxSimulator.h"

#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <thread>

int main(int argc, char** argv)
{
    zmosim::DxSimulator simulator;
    zmosim::DxSimRecorder& recorder = simulator.Recorder();
    recorder.mathLines = { "SO 31,ON,01+02,0,1000,1,V", "SO 32,ON,01-02,-1000,1000,1,V", "SO 33,OFF" };
    recorder.unit.modelName = "DX100";
    recorder.unit.channels = 4;
    recorder.unit.firstMathChannel = 31;
    for (int n = 0; n < 6; ++n) {
        zmosim::DxSimChannel channel;
        channel.math = n >= 4;
        channel.value = 100 * n;
        channel.step = n + 1;
        recorder.fifo.channels.push_back(channel);
    }
    if (!simulator.StartTcp(argc > 1 ? std::atoi(argv[1]) : 0)) {
        std::fprintf(stderr, "DxSim: cannot listen\n");
        return 1;
    }
    std::printf("DxSim: 127.0.0.1:%d\n", simulator.Port());
    std::fflush(stdout);
    for (;;) {
        std::this_thread::sleep_for(std::chrono::milliseconds(recorder.fifo.scanIntervalMs));
        std::lock_guard<std::mutex> guard(simulator.UnitLock());
        recorder.fifo.clockMs = std::chrono::duration_cast<std::chrono::milliseconds>(
            std::chrono::system_clock::now().time_since_epoch()).count();
        recorder.fifo.RecordScan();
    }
}
