// The DX FIFO path: one recorder block of 48 measuring and 60 math channels
// decoded and spread into s scans (s = 1, 4, 20) held as the driver's queue
// holds them, against a plain loop that copies the same records into s scans.

#include "acquisition/record/CHeldSample.h"
#include "drivers/dx_plc/DXSeriesFifo.h"
#include "support/BenchmarkMain.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <memory>
#include <new>
#include <string>

namespace {

// Times a DX recorder block on its way from raw bytes to held scans, and counts the allocations
// this takes. DecodeAndExpand passes two alternating blocks through DecodeBlock and ExpandBlock
// into a queue of CHeldSample; PlainCopy fills the same kind of queue straight from the block's
// bytes. The replaced operator new feeds the counter below, which is read around the decoding and
// expanding alone.
std::atomic<long long> g_allocations { 0 };

constexpr int kMeasured = 48;
constexpr int kMath = 60;
constexpr int kRecords = kMeasured + kMath;

// A ten-byte head, then 48 records of six bytes and 60 math records of eight: 10 + 288 + 480 = 778
// bytes. Serial 1 gives record 50 the value 16 + 50 = 66, low byte first.
std::string BlockBytes(int serial)
{
    std::string bytes = { 26, 4, 1, 12, 0, static_cast<char>(serial % 60), 0, 0, 0, 0 };
    for (int n = 0; n < kRecords; ++n) {
        const bool math = n >= kMeasured;
        const unsigned value = static_cast<unsigned>(serial * 16 + n);
        bytes += { static_cast<char>(math ? 1 : 0), 0, 0, 0, static_cast<char>(value & 0xFF),
            static_cast<char>(value >> 8) };
        if (math)
            bytes += { 0, 0 };
    }
    return bytes;
}

void DecodeAndExpand(benchmark::State& state)
{
    const int ratio = static_cast<int>(state.range(0));
    const std::string first = BlockBytes(1);
    const std::string second = BlockBytes(2);
    // A ratio of 4 gives 400 and 100, one block period divided into four scan steps.
    const DXSeriesFifo::Spacing spacing { 100 * ratio, 100, kMath };
    // Lives across iterations, so each block is expanded with the history the blocks before it
    // left.
    auto history = std::make_unique<DXSeriesFifo::History>();
    std::deque<CHeldSample> queue;
    long long allocations = 0;
    long long scans = 0;
    int turn = 0;
    for (auto _ : state) {
        // turn is 1 on the first pass, so the order is first, second, first; neighbouring blocks
        // always differ.
        const std::string& bytes = (++turn & 1) != 0 ? first : second;
        DXSeriesFifo::Block block;
        const long long before = g_allocations;
        DXSeriesFifo::DecodeBlock(
            reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()), kRecords, block);
        // The held copy is made inside the callback, so allocations by the queue and by
        // CHeldSample are counted too.
        DXSeriesFifo::ExpandBlock(
            block, spacing, *history, [&](const LOGGER_SAMPLE& scan) { queue.emplace_back(scan, kRecords); });
        allocations += g_allocations - before;
        scans += static_cast<long long>(queue.size());
        // Emptied after its size was added, so the next iteration counts its own scans alone.
        queue.clear();
    }
    state.SetItemsProcessed(scans);
    state.counters["allocations_per_scan"] = scans > 0 ? static_cast<double>(allocations) / scans : 0.0;
}
BENCHMARK(DecodeAndExpand)->Arg(1)->Arg(4)->Arg(20);

// The same records copied, s times, into scans held the same way.
void PlainCopy(benchmark::State& state)
{
    const int ratio = static_cast<int>(state.range(0));
    const std::string bytes = BlockBytes(1);
    auto scan = std::make_unique<LOGGER_SAMPLE>();
    std::deque<CHeldSample> queue;
    long long scans = 0;
    for (auto _ : state) {
        for (int h = 0; h < ratio; ++h) {
            scan->Clear();
            // Skips the ten-byte head and copies the 768 bytes of records as they are. The values
            // mean nothing; the amount of data is what matters.
            std::memcpy(scan->values, bytes.data() + 10, bytes.size() - 10);
            queue.emplace_back(*scan, kRecords);
        }
        scans += static_cast<long long>(queue.size());
        queue.clear();
    }
    state.SetItemsProcessed(scans);
}
BENCHMARK(PlainCopy)->Arg(1)->Arg(4)->Arg(20);

} // namespace

void* operator new(std::size_t size)
{
    ++g_allocations;
    // malloc(0) may return null, which must not be taken for a failure, so one byte is requested
    // instead.
    if (void* memory = std::malloc(size == 0 ? 1 : size))
        return memory;
    throw std::bad_alloc();
}

// The replaced new takes its memory from malloc, so free gives it back.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* memory) noexcept
{
    std::free(memory);
}

// The compiler may choose this form when it knows the size; both forms have to free malloc's
// memory.
void operator delete(void* memory, std::size_t) noexcept
{
    std::free(memory);
}
#pragma GCC diagnostic pop

int main(int argc, char** argv)
{
    return zmobench::RunInBenchmarkFolder(argc, argv);
}
