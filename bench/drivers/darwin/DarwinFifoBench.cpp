// The DARWIN FIFO path after the bytes arrive: one block of 300 input
// channels, with and without 60 math channels, decoded, spread into r scans
// of the program and handed over by PopSample, against a plain loop copying
// as many whole scan records; and the wait for the GPIB bus per FetchFifo
// when a second unit on the board fetches at the same time.

#include "acquisition/transports/GpibLibrary.h"
#include "core/TextUtility.h"
#include "drivers/common/CommSettings.h"
#include "drivers/darwin/CDarwin.h"
#include "drivers/darwin/DarwinContext.h"
#include "drivers/darwin/DarwinScanBlocks.h"
#include "sim/darwin/DarwinSimGpibInstrument.h"
#include "sim/gpib/GpibStandIn.h"
#include "support/BenchmarkMain.h"
#include "support/InterleavedRatios.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <thread>
#include <vector>

namespace {

std::atomic<long> g_allocations { 0 };

constexpr int kInputs = 300;
constexpr int kMaths = 60;

// Both of FifoPath's blocks use the same head, so they differ in their channel data alone.
std::vector<unsigned char> Header()
{
    return { 0, 0, 0, 0, 30, 15, 12, 1, 2, 24, 5, 0 };
}

// Inputs take four bytes each, low byte of the value first, and math channels six, placed after
// all inputs: 1200 bytes without math, 1560 with. Serial 1, channel 299 gives 306, stored as 50,
// 1, 0, 0. The remainder by 20000 keeps the high byte below 128, so no value reads as negative.
std::vector<unsigned char> Data(int serial, bool withMath)
{
    std::vector<unsigned char> data;
    for (int channel = 0; channel < kInputs; ++channel) {
        const int value = (serial * 7 + channel) % 20000;
        data.insert(data.end(), { static_cast<unsigned char>(value & 0xFF), static_cast<unsigned char>(value >> 8), 0, 0 });
    }
    for (int math = 0; withMath && math < kMaths; ++math)
        data.insert(data.end(), { static_cast<unsigned char>(serial), 0, 1, 0, 0, 0 });
    return data;
}

// Has to describe what Data produces for the same withMath: 300 inputs, then math records 0 to 59
// or none.
DarwinProtocol::ScanLayout Layout(bool withMath)
{
    DarwinProtocol::ScanLayout layout;
    layout.InputChannels = kInputs;
    for (int math = 0; withMath && math < kMaths; ++math)
        layout.MathRecords.push_back(math);
    return layout;
}

// What ReadFifoBlock does with a block's bytes, then PopSample for each scan.
class FifoPath {
public:
    FifoPath(int ratio, bool withMath)
        : m_ratio(ratio)
        , m_layout(Layout(withMath))
        , m_header(Header())
        , m_data { Data(1, withMath), Data(2, withMath) }
    {
        m_sample->Clear();
    }
    // Returns the number of scans popped. The driver is drained each time, so scans do not pile up
    // from one call to the next.
    int Run()
    {
        DarwinContext& c = m_driver.Context();
        CompactScan scan;
        // Two blocks take turns, so a block never follows an identical one.
        const std::vector<unsigned char>& data = m_data[m_serial++ % 2];
        DarwinProtocol::DecodeFifoScan(m_header.data(), data.data(), data.size(), m_layout, scan);
        // The scan is moved from here and must not be used afterwards. The results land in the
        // context of the same driver that PopSample reads below. The third argument is 1000, 250
        // or 10 for the ratios 1, 4 and 100, all of which divide 1000 exactly.
        DarwinProtocol::SpreadScan(std::move(scan), m_ratio, 1000 / m_ratio, c.LastScan, c.FifoScans);
        int popped = 0;
        for (;;) {
            m_sample->Clear();
            if (m_driver.PopSample(*m_sample) != 1)
                break;
            benchmark::DoNotOptimize(m_sample->values[0]);
            ++popped;
        }
        return popped;
    }
    // Decodes into a scan of its own, so the driver's queue and last scan stay untouched.
    std::size_t CompactBytes()
    {
        CompactScan scan;
        DarwinProtocol::DecodeFifoScan(m_header.data(), m_data[0].data(), m_data[0].size(), m_layout, scan);
        return scan.Values.size() + scan.Alarms.size();
    }

private:
    int m_ratio;
    DarwinProtocol::ScanLayout m_layout;
    std::vector<unsigned char> m_header;
    std::vector<unsigned char> m_data[2];
    int m_serial = 0;
    CDarwin m_driver;
    // One record is reused for all pops, so the benchmark adds no allocation of its own per scan.
    std::unique_ptr<LOGGER_SAMPLE> m_sample = std::make_unique<LOGGER_SAMPLE>();
};

void FifoBlockAndPopSample(benchmark::State& state)
{
    const int ratio = static_cast<int>(state.range(0));
    const bool withMath = state.range(1) != 0;
    FifoPath path(ratio, withMath);
    // An untimed run first, so that allocations made only for the first block stay out of the
    // count.
    path.Run();
    long scans = 0;
    const long before = g_allocations.load();
    for (auto _ : state)
        scans += path.Run();
    const long allocations = g_allocations.load() - before;
    // Items are scans here and in PlainRecordCopies, so the two rates can be compared directly.
    state.SetItemsProcessed(scans);
    state.counters["allocations_per_scan"] = scans > 0 ? static_cast<double>(allocations) / scans : 0.0;
    state.counters["compact_bytes_per_scan"] = static_cast<double>(path.CompactBytes());
    state.counters["record_bytes_per_scan"] = static_cast<double>(sizeof(LOGGER_SAMPLE));
}
BENCHMARK(FifoBlockAndPopSample)->ArgsProduct({ { 1, 4, 100 }, { 0, 1 } })->ArgNames({ "r", "math" });

void PlainRecordCopies(benchmark::State& state)
{
    const int ratio = static_cast<int>(state.range(0));
    auto from = std::make_unique<LOGGER_SAMPLE>();
    auto to = std::make_unique<LOGGER_SAMPLE>();
    from->Clear();
    for (auto _ : state) {
        for (int scan = 0; scan < ratio; ++scan) {
            std::memcpy(to.get(), from.get(), sizeof(LOGGER_SAMPLE));
            // Makes each copy count as used; otherwise the compiler could fold the repeated copies
            // into one.
            benchmark::DoNotOptimize(to->values[0]);
        }
    }
    state.SetItemsProcessed(state.iterations() * ratio);
}
BENCHMARK(PlainRecordCopies)->Arg(1)->Arg(4)->Arg(100)->ArgName("r");

// Two units on one stand-in board, each scanning so fast that a block always waits.
class BusPair {
    static constexpr long long kStartMs = 1706757330000LL;

public:
    // The environment variable is read here, so it has to be set before a BusPair is built.
    BusPair()
        : m_standIn(GPIB_STAND_IN, std::getenv("ZMO_PROGRAM_FOLDER"))
    {
        GpibLibrary::Reset();
        for (int unit = 0; unit < 2; ++unit) {
            m_instruments[unit].unit.SetModule(0, 1, 0x10);
            for (int channel = 1; channel <= 10; ++channel)
                m_instruments[unit].unit.channels.push_back({ 'N', FormatText("%03d", channel), "mV", 2 });
            // Each reading of a unit's clock moves it on by 1000: kStartMs, kStartMs + 1000 and so
            // on. The lambda keeps this, and Attach below gets the instrument's address, so a
            // BusPair must stay where it was built.
            m_instruments[unit].unit.clock = [this, unit] { return kStartMs + (m_fetches[unit]++) * 1000LL; };
            // The units sit at addresses 1 and 2 of board 0, which must match the GpibAddress set
            // below.
            m_standIn.Attach(0, unit + 1, &m_instruments[unit]);
            m_units[unit] = std::make_unique<CDarwin>();
            CommSettings settings;
            settings.CommType = 2;
            settings.GpibAddress = unit + 1;
            m_units[unit]->SetCommSettings(settings);
            m_units[unit]->SetModuleType(0, 1);
            m_units[unit]->Open();
            m_units[unit]->StartFifo();
        }
    }
    ~BusPair()
    {
        for (auto& unit : m_units)
            unit->Close();
        GpibLibrary::Reset();
    }
    void Fetch(int unit, int times)
    {
        for (int n = 0; n < times; ++n)
            m_units[unit]->FetchFifo();
    }

private:
    GpibStandIn m_standIn;
    zmosim::DarwinSimGpibInstrument m_instruments[2];
    // Counts clock readings per unit. It is atomic because the two units are fetched from
    // different threads.
    std::atomic<long long> m_fetches[2] {};
    std::unique_ptr<CDarwin> m_units[2];
};

bool ReportBusWait()
{
    constexpr int kFetches = 200;
    BusPair pair;
    std::vector<zmobench::InterleavedPair> pairs { { "200 FetchFifo beside a second unit fetching",
        [&] {
            // The join is part of the measured work, so this side covers 200 fetches of each unit.
            // If the fetches took strict turns on the bus, it would take about twice as long as
            // unit 0 alone.
            std::thread second([&] { pair.Fetch(1, kFetches); });
            pair.Fetch(0, kFetches);
            second.join();
        },
        [&] { pair.Fetch(0, kFetches); }, 1 } };
    zmobench::ReportInterleavedRatios("two GPIB units against one", pairs);
    return true;
}

} // namespace

// Every allocation counts, so the benchmark can say how many a scan takes.
// The compiler takes the replaced pair for a mismatch.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size)
{
    // Atomic, because ReportBusWait allocates from two threads at once.
    ++g_allocations;
    // malloc(0) may return null, which would look like exhausted memory here, so a request for
    // zero bytes asks for one.
    if (void* memory = std::malloc(size > 0 ? size : 1))
        return memory;
    throw std::bad_alloc();
}

void operator delete(void* memory) noexcept
{
    std::free(memory);
}

// Compilers may call the sized form instead of the plain one, so both must give the memory back to
// malloc.
void operator delete(void* memory, std::size_t) noexcept
{
    std::free(memory);
}

int main(int argc, char** argv)
{
    return zmobench::RunInBenchmarkFolder(argc, argv, ReportBusWait);
}
