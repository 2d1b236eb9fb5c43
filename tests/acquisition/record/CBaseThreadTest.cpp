#include "acquisition/record/CBaseThread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace {

// Counts its steps and tells the test of every step and hook.
class CountingThread : public CBaseThread {
public:
    ~CountingThread() override { Stop(-1); }

    void DoWork() override
    {
        Record("work;", [this] { ++steps; });
    }
    void OnStart() override
    {
        Record("start;", [] {});
    }
    void OnEnd() override
    {
        Record("end;", [this] { ended = true; });
    }

    template <typename Condition> bool WaitFor(Condition condition)
    {
        std::unique_lock lock(mutex);
        return changed.wait_for(lock, std::chrono::seconds(5), condition);
    }

    std::mutex mutex;
    std::condition_variable changed;
    std::string events;
    int steps = 0;
    bool ended = false;

private:
    template <typename Change> void Record(const char* event, Change change)
    {
        {
            std::lock_guard lock(mutex);
            events += event;
            change();
        }
        changed.notify_all();
    }
};

double SecondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

TEST(CBaseThread, RunsStepsUntilStoppedAndCanStartAgain)
{
    CountingThread worker;
    worker.SetSleepMs(1);
    EXPECT_FALSE(worker.IsRunning());
    EXPECT_EQ(worker.GetThread(), nullptr);
    ASSERT_TRUE(worker.Start(FALSE));
    EXPECT_TRUE(worker.IsRunning());
    EXPECT_FALSE(worker.IsRunOnce());
    EXPECT_NE(worker.GetThread(), nullptr);
    EXPECT_FALSE(worker.Start(FALSE));
    ASSERT_TRUE(worker.WaitFor([&] { return worker.steps >= 3; }));

    EXPECT_TRUE(worker.Stop(5));
    EXPECT_FALSE(worker.IsRunning());
    EXPECT_TRUE(worker.ended);
    EXPECT_EQ(worker.events.substr(0, 11), "start;work;");
    EXPECT_EQ(worker.events.substr(worker.events.size() - 4), "end;");

    EXPECT_FALSE(worker.Stop(5));
    EXPECT_FALSE(worker.RequestStop());

    const int before = worker.steps;
    ASSERT_TRUE(worker.Start(FALSE));
    EXPECT_TRUE(worker.WaitFor([&] { return worker.steps > before; }));
    EXPECT_TRUE(worker.Stop(-1));
}

TEST(CBaseThread, RunOnceDoesOneStepAndEnds)
{
    CountingThread worker;
    ASSERT_TRUE(worker.Start(TRUE));
    EXPECT_TRUE(worker.IsRunOnce());
    ASSERT_TRUE(worker.WaitFor([&] { return worker.ended; }));
    worker.Stop(-1);
    EXPECT_EQ(worker.events, "start;work;end;");
    EXPECT_EQ(worker.steps, 1);
    // The running flag clears right after the end hook.
    for (int i = 0; i < 500 && worker.IsRunning(); ++i)
        std::this_thread::yield();
    EXPECT_FALSE(worker.IsRunning());
}

TEST(CBaseThread, StopTakesEffectAfterThePause)
{
    CountingThread worker;
    worker.SetSleepMs(300);
    ASSERT_TRUE(worker.Start(FALSE));
    ASSERT_TRUE(worker.WaitFor([&] { return worker.steps == 1; }));

    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(worker.Stop(0));
    EXPECT_LT(SecondsSince(start), 0.2);
    EXPECT_TRUE(worker.IsRunning());

    EXPECT_TRUE(worker.Stop(5));
    EXPECT_EQ(worker.steps, 1);
}

// A long step that watches the stop flag itself.
class PatientThread : public CBaseThread {
public:
    ~PatientThread() override { Stop(-1); }
    void DoWork() override
    {
        inStep = true;
        while (!*GetStopFlag())
            std::this_thread::yield();
        ++steps;
    }
    void OnEnd() override { ended = true; }
    std::atomic<bool> inStep { false };
    std::atomic<int> steps { 0 };
    std::atomic<bool> ended { false };
};

TEST(CBaseThread, LongStepSeesARequestToStop)
{
    PatientThread worker;
    worker.SetSleepMs(0);
    ASSERT_TRUE(worker.Start(FALSE));
    while (!worker.inStep)
        std::this_thread::yield();
    EXPECT_TRUE(worker.RequestStop());
    // The request alone ends the step and the thread; the thread may be gone
    // before anyone could call Stop.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!worker.ended && std::chrono::steady_clock::now() < deadline)
        std::this_thread::yield();
    EXPECT_TRUE(worker.ended);
    EXPECT_EQ(worker.steps, 1);
}

TEST(CBaseThread, DestroyingARunningWorkerWaitsForItsEnd)
{
    // A worker thread left unjoined would end the program here.
    auto worker = std::make_unique<CBaseThread>();
    worker->SetSleepMs(20);
    ASSERT_TRUE(worker->Start(FALSE));
    worker.reset();

    CountingThread counting;
    ASSERT_TRUE(counting.Start(FALSE));
    EXPECT_TRUE(counting.WaitFor([&] { return counting.steps >= 1; }));
}

} // namespace
