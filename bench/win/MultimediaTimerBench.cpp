// Lateness of the acquisition tick's one-shot timer chain against its 10 ms
// scan clock: the first event after 10 ms, each later one re-armed after 1 ms,
// a tick acting once its interval boundary passed.

#include "win/kernel/TickCount.h"
#include "win/system/MultimediaTimer.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <vector>

namespace {

struct ScanChain {
    INT64 start = 0;
    INT64 interval = 10 * 1000000LL;
    std::size_t wanted = 0;
    std::vector<INT64> lateness;
    std::mutex lock;
    std::condition_variable done;
    bool finished = false;

    static void Tick(UINT, UINT, std::uintptr_t user, std::uintptr_t, std::uintptr_t)
    {
        auto* chain = reinterpret_cast<ScanChain*>(user);
        const INT64 now = win::MonotonicNanoseconds();
        std::lock_guard<std::mutex> guard(chain->lock);
        const INT64 boundary = chain->start + chain->interval * static_cast<INT64>(chain->lateness.size() + 1);
        if (now >= boundary)
            chain->lateness.push_back(now - boundary);
        if (chain->lateness.size() >= chain->wanted) {
            chain->finished = true;
            chain->done.notify_all();
            return;
        }
        win::timeSetEvent(1, 1, Tick, user, TIME_ONESHOT);
    }
};

void BM_OneShotChainLateness(benchmark::State& state)
{
    for (auto _ : state) {
        ScanChain chain;
        chain.wanted = 1000; // 10 s of scans
        chain.start = win::MonotonicNanoseconds();
        win::timeSetEvent(10, 1, ScanChain::Tick, reinterpret_cast<std::uintptr_t>(&chain), TIME_ONESHOT);
        std::unique_lock<std::mutex> lock(chain.lock);
        chain.done.wait(lock, [&] { return chain.finished; });
        std::vector<INT64> sorted = chain.lateness;
        std::sort(sorted.begin(), sorted.end());
        state.counters["median_us"] = static_cast<double>(sorted[sorted.size() / 2]) / 1000.0;
        state.counters["p99_us"] = static_cast<double>(sorted[sorted.size() * 99 / 100]) / 1000.0;
        state.counters["max_us"] = static_cast<double>(sorted.back()) / 1000.0;
    }
}

// How late a single one-shot event runs after its own deadline.
struct WakeUp {
    INT64 deadline = 0;
    INT64 lateness = 0;
    std::mutex lock;
    std::condition_variable done;
    bool fired = false;

    static void Fire(UINT, UINT, std::uintptr_t user, std::uintptr_t, std::uintptr_t)
    {
        auto* wake = reinterpret_cast<WakeUp*>(user);
        const INT64 now = win::MonotonicNanoseconds();
        std::lock_guard<std::mutex> guard(wake->lock);
        wake->lateness = now - wake->deadline;
        wake->fired = true;
        wake->done.notify_all();
    }
};

void BM_OneShotWakeLateness(benchmark::State& state)
{
    std::vector<INT64> lateness;
    for (auto _ : state) {
        WakeUp wake;
        wake.deadline = win::MonotonicNanoseconds() + 10 * 1000000LL;
        win::timeSetEvent(10, 1, WakeUp::Fire, reinterpret_cast<std::uintptr_t>(&wake), TIME_ONESHOT);
        std::unique_lock<std::mutex> lock(wake.lock);
        wake.done.wait(lock, [&] { return wake.fired; });
        lateness.push_back(wake.lateness);
    }
    std::sort(lateness.begin(), lateness.end());
    state.counters["median_us"] = static_cast<double>(lateness[lateness.size() / 2]) / 1000.0;
    state.counters["p99_us"] = static_cast<double>(lateness[lateness.size() * 99 / 100]) / 1000.0;
}

} // namespace

BENCHMARK(BM_OneShotWakeLateness)->Iterations(300)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OneShotChainLateness)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
