// The scan read of 255 items through the driver, libtmctl.so and the simulated
// meter, against the same exchange made with plain socket calls; then eight
// units at 100 ms on meters answering after 10 ms, beside one alone: the
// longest wait for the instrument library's lock and the cycles missed.

#include "WtBenchLines.h"

#include "acquisition/record/LOGGER_SAMPLE.h"
#include "drivers/wt/CWtSeries.h"
#include "sim/wt/WtSimulator.h"
#include "support/BenchmarkMain.h"
#include "support/InterleavedRatios.h"
#include "support/PairedTiming.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <thread>
#include <vector>

namespace {

// Measures what the driver and the instrument library add to a scan read, first alone and then
// with several units at once. ReportScanRead pairs CWtSeries::ReadSample with PlainScanRead on the
// same meter. ReportUnits calls RunUnits for one unit and for eight, each unit having its own
// meter and thread, and derives the lock wait from the two results. FillItems has to give a meter
// its items before OpenUnit prepares a driver on it.
constexpr int kItems = 255;
constexpr int kUnits = 8;
constexpr int kCycleMs = 100;
// Eight such answers one after another take 80 ms, which still fits in a 100 ms cycle.
constexpr int kLatencyMs = 10;
// At 100 ms a cycle, one RunUnits call reads for about three seconds.
constexpr int kCycles = 30;

void FillItems(zmosim::WtSimulator& meter)
{
    // Held across all the answers, because a client may already be connected to the meter.
    std::lock_guard<std::mutex> lock(meter.MeterLock());
    meter.Meter().Answer(":NUM:NUM " + std::to_string(kItems));
    // The last number cycles through 2, 3, 4, 1: item 1 gets 2, item 4 gets 1 and item 255 gets 4.
    for (int item = 1; item <= kItems; ++item)
        meter.Meter().Answer(":NUM:ITEM" + std::to_string(item) + " URMS," + std::to_string(item % 4 + 1));
}

// Returns a unit that is open and prepared, ready for ReadSample, or null if either step fails.
std::unique_ptr<CWtSeries> OpenUnit(zmosim::WtSimulator& meter)
{
    auto unit = std::make_unique<CWtSeries>();
    unit->Context().CommType = WtSeriesContext::kEthernet;
    unit->SetIPAddress(meter.Address());
    unit->SetEquipment("WT500");
    unit->SetNumOfItem(kItems);
    if (!unit->Open() || !unit->PrepareMeasurement())
        return nullptr;
    return unit;
}

// ":NUM:VAL?" and its block "#41020", the floats and LF, the floats turned to the host's order.
void PlainScanRead(win::Socket& socket, float* values)
{
    static const std::string line = ":NUM:VAL?\n";
    std::size_t sent = 0;
    while (sent < line.size()) {
        const long result = socket.Send(line.data() + sent, line.size() - sent);
        if (result > 0)
            sent += static_cast<std::size_t>(result);
        else
            socket.WaitWritable(2000);
    }
    // Six header characters, 255 * 4 = 1020 data bytes and the line feed make 1027. The length is
    // counted because a float's bytes may themselves contain a line feed value.
    constexpr std::size_t kReply = 6 + kItems * 4 + 1;
    unsigned char reply[kReply];
    std::size_t received = 0;
    while (received < kReply) {
        socket.WaitReadable(2000);
        const long result = socket.Receive(reinterpret_cast<char*>(reply) + received, kReply - received);
        if (result <= 0)
            return;
        received += static_cast<std::size_t>(result);
    }
    for (int i = 0; i < kItems; ++i) {
        const unsigned char* at = reply + 6 + i * 4;
        // The first byte is the highest: 42 C8 00 00 in hex becomes 0x42C80000, which is 100.0 as
        // a float. Copying the bits with memcpy avoids reading an integer through a float pointer.
        const std::uint32_t bits = std::uint32_t(at[0]) << 24 | std::uint32_t(at[1]) << 16 | std::uint32_t(at[2]) << 8 | at[3];
        std::memcpy(&values[i], &bits, sizeof bits);
    }
}

bool ReportScanRead()
{
    zmosim::WtSimulator meter;
    win::Socket plain;
    if (!meter.StartTcp() || !wtbench::ConnectPlain(plain, meter.Port()))
        return false;
    FillItems(meter);
    std::unique_ptr<CWtSeries> unit = OpenUnit(meter);
    if (!unit)
        return false;
    auto sample = std::make_unique<LOGGER_SAMPLE>();
    float values[kItems];
    std::vector<zmobench::InterleavedPair> pairs { { "ReadSample of 255 items",
        [&] { unit->ReadSample(*sample); }, [&] { PlainScanRead(plain, values); }, 0 } };
    zmobench::ReportInterleavedRatios("the scan read through the driver against plain socket calls", pairs);
    unit->Close();
    meter.Stop();
    return true;
}

struct CycleFigures {
    // The longest single read over all units and cycles.
    double longestReadMs = 0;
    double medianReadMs = 0;
    // Reads of all units together that ended after their own cycle was over.
    int missed = 0;
};

// Each unit on its own thread reads once a cycle at fixed deadlines; a read
// that ends past its cycle misses the next.
CycleFigures RunUnits(int count)
{
    std::vector<std::unique_ptr<zmosim::WtSimulator>> meters;
    std::vector<std::unique_ptr<CWtSeries>> units;
    for (int n = 0; n < count; ++n) {
        meters.push_back(std::make_unique<zmosim::WtSimulator>());
        // A setup failure returns figures that are all zero.
        if (!meters.back()->StartTcp())
            return {};
        FillItems(*meters.back());
        meters.back()->SetLatency(kLatencyMs);
        units.push_back(OpenUnit(*meters.back()));
        if (!units.back())
            return {};
    }
    // Each thread appends only to its own inner vector, so no lock is needed; the outer vector
    // must not change size while they run.
    std::vector<std::vector<double>> reads(static_cast<std::size_t>(count));
    std::atomic<int> missed { 0 };
    // The common start lies 50 ms ahead to give the threads time to come up before cycle 0.
    const auto start = std::chrono::steady_clock::now() + std::chrono::milliseconds(50);
    std::vector<std::thread> threads;
    for (int n = 0; n < count; ++n) {
        // The index is captured by value because the loop goes on changing it while the threads
        // run.
        threads.emplace_back([&, n] {
            auto sample = std::make_unique<LOGGER_SAMPLE>();
            for (int cycle = 0; cycle < kCycles; ++cycle) {
                // Deadlines count from the common start, so delays do not add up: cycle 7 is due
                // at 700 ms whatever came before.
                const auto deadline = start + std::chrono::milliseconds(cycle * kCycleMs);
                std::this_thread::sleep_until(deadline);
                const auto begun = std::chrono::steady_clock::now();
                units[static_cast<std::size_t>(n)]->ReadSample(*sample);
                const auto ended = std::chrono::steady_clock::now();
                reads[static_cast<std::size_t>(n)].push_back(std::chrono::duration<double, std::milli>(ended - begun).count());
                // A cycle 7 read ending at 805 ms is past 800 ms and counts. The next read is not
                // dropped: its sleep returns at once if the deadline has passed.
                if (ended > deadline + std::chrono::milliseconds(kCycleMs))
                    ++missed;
            }
        });
    }
    // The results may be read only after every thread has been joined.
    for (std::thread& thread : threads)
        thread.join();
    std::vector<double> all;
    for (const std::vector<double>& unitReads : reads)
        all.insert(all.end(), unitReads.begin(), unitReads.end());
    for (auto& unit : units)
        unit->Close();
    for (auto& meter : meters)
        meter->Stop();
    // The maximum needs at least one read, which holds for a count of one or more.
    return { *std::max_element(all.begin(), all.end()), zmobench::Median(all), missed.load() };
}

bool ReportUnits()
{
    const std::string load = zmobench::LoadAverage();
    const CycleFigures alone = RunUnits(1);
    const CycleFigures eight = RunUnits(kUnits);
    std::printf("units at %d ms, meters answering after %d ms, %d cycles; load average before %s, after %s\n",
        kCycleMs, kLatencyMs, kCycles, load.c_str(), zmobench::LoadAverage().c_str());
    std::printf("one unit    read median %.2f ms, longest %.2f ms, cycles missed %d\n", alone.medianReadMs,
        alone.longestReadMs, alone.missed);
    // The lock wait is derived, not measured: a longest read of 95 ms against a lone median of 12
    // ms would print 83 ms.
    std::printf("eight units read median %.2f ms, longest %.2f ms (longest lock wait %.2f ms), cycles missed %d\n",
        eight.medianReadMs, eight.longestReadMs, eight.longestReadMs - alone.medianReadMs, eight.missed);
    std::fflush(stdout);
    return true;
}

bool Report()
{
    if (!wtbench::PlaceLibraries()) {
        std::fprintf(stderr, "%s\n", GetTmctlLoadErrorText().c_str());
        return false;
    }
    // The units are run only if the scan read report succeeded.
    return ReportScanRead() && ReportUnits();
}

} // namespace

int main(int argc, char** argv)
{
    return zmobench::RunInBenchmarkFolder(argc, argv, Report);
}
