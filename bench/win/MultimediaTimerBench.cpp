// Lateness of the multimedia timer as the acquisition tick uses it: a chain of
// one-shot events, each armed at the next interval boundary of the monotonic
// clock once the previous one ran, and a single event armed 10 ms ahead. A
// chain whose event runs before its boundary fails the run.

#include "win/kernel/TickCount.h"
#include "win/system/MultimediaTimer.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <vector>

namespace {

constexpr INT64 kNanosecondsPerMillisecond = 1000000;
constexpr INT64 kChainMs = 10000;

void ReportLateness(benchmark::State& state, std::vector<INT64> lateness)
{
    if (lateness.empty())
        return;
    std::sort(lateness.begin(), lateness.end());
    state.counters["median_us"] = static_cast<double>(lateness[lateness.size() / 2]) / 1000.0;
    state.counters["p99_us"] = static_cast<double>(lateness[lateness.size() * 99 / 100]) / 1000.0;
    state.counters["max_us"] = static_cast<double>(lateness.back()) / 1000.0;
}

struct BoundaryChain {
    INT64 origin = 0;
    INT64 interval = 0;
    std::size_t wanted = 0;
    // Callback time minus its boundary, one entry per boundary in order.
    std::vector<INT64> lateness;
    std::mutex lock;
    std::condition_variable done;
    bool finished = false;

    INT64 Boundary(std::size_t index) const { return origin + interval * static_cast<INT64>(index + 1); }

    bool Arm(std::size_t index)
    {
        return win::timeSetEventAt(Boundary(index), Tick, reinterpret_cast<std::uintptr_t>(this)) != 0;
    }

    static void Tick(UINT, UINT, std::uintptr_t user, std::uintptr_t, std::uintptr_t)
    {
        auto* chain = reinterpret_cast<BoundaryChain*>(user);
        const INT64 now = win::MonotonicNanoseconds();
        std::lock_guard<std::mutex> guard(chain->lock);
        chain->lateness.push_back(now - chain->Boundary(chain->lateness.size()));
        if (chain->lateness.size() < chain->wanted && chain->Arm(chain->lateness.size()))
            return;
        chain->finished = true;
        chain->done.notify_all();
    }
};

// 10 s of boundaries at the interval given in milliseconds.
void BM_BoundaryChainLateness(benchmark::State& state)
{
    for (auto _ : state) {
        BoundaryChain chain;
        chain.interval = state.range(0) * kNanosecondsPerMillisecond;
        chain.wanted = static_cast<std::size_t>(kChainMs / state.range(0));
        chain.origin = win::MonotonicNanoseconds();
        std::unique_lock<std::mutex> lock(chain.lock);
        if (!chain.Arm(0)) {
            state.SkipWithError("the timer could not be armed");
            return;
        }
        chain.done.wait(lock, [&] { return chain.finished; });
        if (chain.lateness.size() != chain.wanted) {
            state.SkipWithError("the chain could not arm every boundary");
            return;
        }
        if (*std::min_element(chain.lateness.begin(), chain.lateness.end()) < 0) {
            state.SkipWithError("an event ran before its boundary");
            return;
        }
        // An event that ran after the following boundary leaves the tick two
        // boundaries to take at once.
        const auto missed = std::count_if(
            chain.lateness.begin(), chain.lateness.end(), [&](INT64 late) { return late >= chain.interval; });
        state.counters["boundaries"] = static_cast<double>(chain.wanted);
        state.counters["missed_boundaries"] = static_cast<double>(missed);
        ReportLateness(state, chain.lateness);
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
        wake.deadline = win::MonotonicNanoseconds() + 10 * kNanosecondsPerMillisecond;
        std::unique_lock<std::mutex> lock(wake.lock);
        if (win::timeSetEventAt(wake.deadline, WakeUp::Fire, reinterpret_cast<std::uintptr_t>(&wake)) == 0) {
            state.SkipWithError("the timer could not be armed");
            return;
        }
        wake.done.wait(lock, [&] { return wake.fired; });
        lateness.push_back(wake.lateness);
    }
    ReportLateness(state, lateness);
}

} // namespace

BENCHMARK(BM_OneShotWakeLateness)->Iterations(300)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BoundaryChainLateness)->Arg(1)->Arg(10)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_MAIN();
