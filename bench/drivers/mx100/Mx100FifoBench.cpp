// The MX100 FIFO path at a 10 ms scan interval with 60 channels: one reader
// pass through the stand-in library and the simulated unit on loopback with
// one to three FIFOs, against the same records answered by an in-process
// fake of the library's FIFO entry points, in the same run; the library
// round trips a pass takes; the memory one record spread over 1, 100 and
// 6,000 scans holds, against as many full scans.

#include "drivers/mx100/CMx100.h"
#include "drivers/mx100/DaqmxApi.h"
#include "drivers/mx100/Mx100Api.h"
#include "drivers/mx100/Mx100Models.h"
#include "sim/mx100/Mx100Simulator.h"
#include "support/BenchmarkMain.h"
#include "support/HandClock.h"
#include "support/InterleavedRatios.h"

#include <malloc.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace {

using zmobench::HandClock;

// Splits the cost of an MX100 reader pass into the driver's own share and the library with its
// round trips. The driver calls the library through process-wide function pointers;
// FifoEntryPoints saves these and swaps in FakeFifos, which answers without any traffic.
// LoopbackUnit always opens through the bound library, and the swap comes afterwards. Code that
// installs the fake has to put the bound functions back before units close, and every unit has to
// be closed before the library is unloaded.
constexpr int kIntervalMs = 10;
constexpr int kSlots = 6;
constexpr int kChannelsPerSlot = 10;

// The FIFO entry points answered in process: every FIFO gains one record a
// pass, channel c of record d holding the simulated unit's value.
struct FakeFifos {
    // The number of the newest record, -1 while there is none. All this state is static because
    // the entry points are plain functions that get no object, so every faked unit shares it.
    static inline long long Newest = -1;
    // Counts the channels already handed out from the current record.
    static inline int Position = 0;
    static inline int Positions = 0;
    static inline long long Number = 0;
    static inline std::vector<int> Channels;

    // Unit and FIFO are ignored, so all FIFOs give the same answer. Newest = -1 gives oldest 0 and
    // newest -1, an empty range; once more than kDepth records exist, oldest moves up with newest.
    static int Numbers(int, int, long long* oldest, long long* newest)
    {
        *newest = Newest;
        *oldest = std::max(0LL, Newest - zmosim::Mx100SimFifos::kDepth + 1);
        return daqmx::kOk;
    }
    // Chooses the record and goes back to its first channel. The end of the requested range is
    // ignored and Number does not advance by itself, so one call serves one record. That fits
    // callers that raise Newest by one per pass.
    static int Talk(int, int, long long first, long long)
    {
        Number = first;
        Position = 0;
        return daqmx::kOk;
    }
    static int Time(int, void* cursor, void* time, int*, int* end)
    {
        daqmx::WriteInt32(cursor, 0, 0);
        daqmx::WriteInt32(cursor, 4, 0);
        // Record 0 lies 10 ms after the base and gives milliseconds 10; record 99 lies 1000 ms
        // after it, which carries into the seconds and leaves milliseconds 0.
        const long long ms = 1775000000000LL + (Number + 1) * kIntervalMs;
        daqmx::WriteInt32(time, daqmx::data::kTimeSeconds, static_cast<std::int32_t>(ms / 1000));
        daqmx::WriteInt16(time, daqmx::data::kTimeMilliseconds, static_cast<std::int16_t>(ms % 1000));
        *end = 0;
        return daqmx::kOk;
    }
    static int Channel(int, void*, void* channel, void* data, int* end)
    {
        // Channels is filled in ReportRatios. In a run without that report it is empty, and every
        // position takes the value of channel 1.
        const int unitChannel = Position < static_cast<int>(Channels.size()) ? Channels[Position] : 1;
        daqmx::WriteInt16(data, daqmx::data::kValue, zmosim::Mx100SimFifos::Value(unitChannel, Number));
        // All alarm levels are written as zero, so nothing left in the caller's buffers can pass
        // for an alarm. After this the position moves on, and with Positions = 60 the sixtieth
        // call reports the last channel.
        for (std::size_t l = 0; l < daqmx::kAlarmLevels; ++l) {
            daqmx::WriteInt32(channel, daqmx::data::kChannelAlarmTypes + daqmx::data::kChannelAlarmStride * l, 0);
            daqmx::WriteInt32(data, daqmx::data::kAlarmOn + 4 * l, 0);
        }
        *end = ++Position >= Positions ? daqmx::data::kLastChannel : 0;
        return daqmx::kOk;
    }
};

// Keeps the four pointers together, so that a fake and a bound function are never mixed within one
// pass.
struct FifoEntryPoints {
    decltype(daqmx::getFIFODataNoMX) numbers;
    decltype(daqmx::talkFIFODataMX) talk;
    decltype(daqmx::getTimeDataMX) time;
    decltype(daqmx::getChDataMX) channel;

    // Takes whatever is installed at the moment, so it must be called after the library is loaded
    // and while no fake is in place.
    static FifoEntryPoints Bound()
    {
        return { daqmx::getFIFODataNoMX, daqmx::talkFIFODataMX, daqmx::getTimeDataMX, daqmx::getChDataMX };
    }
    static FifoEntryPoints Fake()
    {
        return { FakeFifos::Numbers, FakeFifos::Talk, FakeFifos::Time, FakeFifos::Channel };
    }
    // Acts on every driver in the process until the next Install.
    void Install() const
    {
        daqmx::getFIFODataNoMX = numbers;
        daqmx::talkFIFODataMX = talk;
        daqmx::getTimeDataMX = time;
        daqmx::getChDataMX = channel;
    }
};

// A driver on the simulated unit: six ten-channel modules shared out over
// the FIFOs, each FIFO at its period.
struct LoopbackUnit {
    LoopbackUnit(zmosim::Mx100Simulator& simulator, int fifos, int periodMs)
    {
        {
            // The extra block ends the lock before the driver opens, so it is not held while the
            // simulator has to answer.
            std::lock_guard<std::mutex> guard(simulator.UnitLock());
            zmosim::Mx100SimUnit& unit = simulator.Unit();
            unit.FifoCount = fifos;
            for (int f = 0; f < fifos; ++f)
                unit.FifoPeriods[static_cast<std::size_t>(f)] = periodMs;
            for (int s = 0; s < kSlots; ++s) {
                // Deals the slots out in turn. With three FIFOs, FIFO 0 gets slots 0 and 3, FIFO 1
                // gets 1 and 4, FIFO 2 gets 2 and 5, which makes 20 channels each. fifos must be
                // at least 1.
                unit.SlotFifo[static_cast<std::size_t>(s)] = s % fifos;
                unit.SetSlot(s, Mx100Models::kUniversalM10, kChannelsPerSlot, periodMs);
            }
        }
        driver.SetIPAddress("127.0.0.1");
        driver.SetInterval(kIntervalMs);
        for (int s = 0; s < kSlots; ++s)
            driver.SetModuleType(s, Mx100Models::kUniversalM10);
        // Each step runs only if the one before it succeeded. A failure leaves ready false, which
        // callers check before using the unit.
        ready = driver.Open() && driver.PrepareMeasurement() && driver.StartFifo() == 0;
        if (!ready)
            std::fprintf(stderr, "MX100 unit: %s\n", driver.GetErrorText().c_str());
    }
    ~LoopbackUnit() { driver.Close(); }
    // Moving the clock is left to the caller. The result is what FetchFifo returned; with zero or
    // less, nothing is popped.
    int Pass(LOGGER_SAMPLE& sample)
    {
        const int queued = driver.FetchFifo();
        for (int k = 0; k < queued; ++k)
            driver.PopSample(sample);
        return queued;
    }
    CMx100 driver;
    bool ready = false;
};

void ReportRoundTrips(zmosim::Mx100Simulator& simulator, HandClock& clock, LoopbackUnit& unit, int fifos,
    LOGGER_SAMPLE& sample)
{
    constexpr int kPasses = 100;
    // Drops the requests made while opening, so the log holds those of the 100 passes alone.
    simulator.ClearLog();
    int scans = 0;
    for (int k = 0; k < kPasses; ++k) {
        clock.Step(kIntervalMs);
        scans += unit.Pass(sample);
    }
    std::printf("FIFOs %d: %.1f library round trips a reader pass, %.2f scans a pass\n", fifos,
        static_cast<double>(simulator.Requests().size()) / kPasses, static_cast<double>(scans) / kPasses);
}

// The stand-in unit libraries in the program folder, where the binding looks for them.
bool PlaceLibraries()
{
    const std::filesystem::path folder = std::getenv("ZMO_PROGRAM_FOLDER");
    for (const char* name : { "libDAQMX.so", "libDAQMXInitComm.so" }) {
        // Creating a link fails where the name already exists, so one left by an earlier call is
        // removed first.
        std::filesystem::remove(folder / name);
        std::filesystem::create_symlink(std::filesystem::path(ZMO_MX100_BUILD_FOLDER) / name, folder / name);
    }
    // Loading comes after the links, since the binding looks in this folder. On failure, callers
    // take the reason from Mx100ApiError.
    return LoadMx100Api();
}

std::size_t HeapInUse()
{
    // Counts what malloc has handed out in the whole process, so a difference taken around a
    // single call is what tells something.
    return mallinfo2().uordblks;
}

// One record after the start spread over ratio scans, fetched from the fake.
void ReportSpreadMemory(zmosim::Mx100Simulator& simulator)
{
    const FifoEntryPoints bound = FifoEntryPoints::Bound();
    for (const int ratio : { 1, 100, 6000 }) {
        // The ratio becomes the FIFO period: 100 gives 1000 ms, and one record then covers 100
        // scans of 10 ms.
        LoopbackUnit unit(simulator, 1, ratio * kIntervalMs);
        if (!unit.ready)
            return;
        // Swapped in after the unit has started, so opening still went to the simulator. Newest =
        // 0 then offers exactly one record.
        FifoEntryPoints::Fake().Install();
        FakeFifos::Newest = 0;
        const std::size_t before = HeapInUse();
        const int queued = unit.driver.FetchFifo();
        const std::size_t held = HeapInUse() - before;
        // Put back before the unit closes at the end of this turn of the loop.
        bound.Install();
        const double full = static_cast<double>(queued) * sizeof(LOGGER_SAMPLE);
        std::printf("ratio %-5d %5d scans held %10.1f KiB, full scans %10.1f KiB, ratio %.4f\n", ratio, queued,
            held / 1024.0, full / 1024.0, held / full);
    }
}

// Building one 60-channel scan from a fake record, the driver's own share of a pass.
void FakeReaderPassOf60Channels(benchmark::State& state)
{
    if (!PlaceLibraries()) {
        state.SkipWithError(Mx100ApiError.c_str());
        return;
    }
    HandClock clock;
    zmosim::Mx100Simulator simulator;
    simulator.Start();
    // The driver is told the address but no port, so the port goes through the environment, and it
    // must be there before a unit opens.
    setenv("ZMO_MX100_PORT", std::to_string(simulator.Port()).c_str(), 1);
    {
        // The inner block closes the unit before the library is unloaded below.
        LoopbackUnit unit(simulator, 1, kIntervalMs);
        const FifoEntryPoints bound = FifoEntryPoints::Bound();
        FifoEntryPoints::Fake().Install();
        FakeFifos::Positions = kSlots * kChannelsPerSlot;
        // The first iteration raises this to 0, so each pass finds one new record.
        FakeFifos::Newest = -1;
        auto sample = std::make_unique<LOGGER_SAMPLE>();
        for (auto _ : state) {
            ++FakeFifos::Newest;
            benchmark::DoNotOptimize(unit.Pass(*sample));
        }
        bound.Install();
    }
    UnloadMx100Api();
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(FakeReaderPassOf60Channels);

bool ReportRatios()
{
    if (!PlaceLibraries()) {
        std::fprintf(stderr, "%s\n", Mx100ApiError.c_str());
        return false;
    }
    HandClock clock;
    zmosim::Mx100Simulator simulator;
    if (!simulator.Start()) {
        std::fprintf(stderr, "Mx100Sim: cannot listen\n");
        return false;
    }
    setenv("ZMO_MX100_PORT", std::to_string(simulator.Port()).c_str(), 1);
    auto sample = std::make_unique<LOGGER_SAMPLE>();
    const FifoEntryPoints bound = FifoEntryPoints::Bound();
    const FifoEntryPoints fake = FifoEntryPoints::Fake();
    std::vector<zmobench::InterleavedPair> passes;
    std::vector<std::unique_ptr<LoopbackUnit>> units;
    for (int fifos = 1; fifos <= 3; ++fifos) {
        units.push_back(std::make_unique<LoopbackUnit>(simulator, fifos, kIntervalMs));
        LoopbackUnit* unit = units.back().get();
        if (!unit->ready)
            return false;
        // Runs before any fake is installed here, so the log shows what the library really sends.
        ReportRoundTrips(simulator, clock, *unit, fifos, *sample);
    }
        for (int c = 1; c <= kSlots * kChannelsPerSlot; ++c)
        FakeFifos::Channels.push_back(c);
    for (int fifos = 1; fifos <= 3; ++fifos) {
        LoopbackUnit* unit = units[static_cast<std::size_t>(fifos - 1)].get();
        // Owned by the lambda that uses it, so the unit lives until passes is cleared.
        auto faked = std::make_shared<LoopbackUnit>(simulator, fifos, kIntervalMs);
        if (!faked->ready)
            return false;
        // The faked units take turns on one static Newest, so each keeps its own record count and
        // sets it before its pass.
        auto newest = std::make_shared<long long>(-1);
        passes.push_back({ "reader pass, FIFOs " + std::to_string(fifos),
            [unit, &clock, &sample, bound] {
                // Both sides install their functions on every run, because the other side may have
                // run just before.
                bound.Install();
                clock.Step(kIntervalMs);
                unit->Pass(*sample);
            },
            [faked, newest, &sample, fake, fifos] {
                fake.Install();
                // 60, 30 or 20 channels per FIFO, so the end mark comes after the FIFO's own share
                // of the modules.
                FakeFifos::Positions = kSlots * kChannelsPerSlot / fifos;
                FakeFifos::Newest = ++*newest;
                faked->Pass(*sample);
            },
            50 });
    }
    zmobench::ReportInterleavedRatios("MX100 reader pass at 10 ms, 60 channels: loopback against in-process fake", passes);
    // The last pass may have left the fake installed. ReportSpreadMemory saves whatever is in
    // place as the bound set and opens new units with it.
    bound.Install();
    ReportSpreadMemory(simulator);
    // Clearing both vectors closes all drivers, the faked ones included, while the library is
    // still loaded.
    units.clear();
    passes.clear();
    UnloadMx100Api();
    return true;
}

} // namespace

// A benchmark filter on the command line leaves out the ratio report.
int main(int argc, char** argv)
{
    return zmobench::RunInBenchmarkFolder(argc, argv, zmobench::HasBenchmarkFilter(argc, argv) ? nullptr : ReportRatios);
}
