/*
 * Checks win::CNamedMutex between two processes: ownership left by a killed holder, timed waits,
 * and repeated taking by one owner. Pipes order the steps, so the parent starts waiting only after
 * the child has signalled that it holds the mutex.
 */
#include "support/ChildProcess.h"

#include "win/ipc/NamedMutex.h"
#include "win/kernel/TickCount.h"

#include <gtest/gtest.h>

using win::CNamedMutex;
using zmotest::ChildProcess;
using zmotest::Pipe;
using zmotest::UniqueName;

TEST(NamedMutexTest, HolderKilledWhileHoldingDoesNotBlockAndTheMutexRecovers)
{
    const std::string name = UniqueName("ZM4.1_TestMutex");
    CNamedMutex mutex;
    ASSERT_TRUE(mutex.Create(name));
    EXPECT_FALSE(mutex.AlreadyExisted());

    Pipe holding;
    ChildProcess child([&] {
        CNamedMutex own;
        if (!own.Open(name) || own.Wait() != WAIT_OBJECT_0)
            return 1;
        holding.Signal();
        // Keeps the mutex held until Kill ends the process, so Release is never reached.
        pause();
        return 0;
    });
    ASSERT_TRUE(holding.AwaitSignal());
    EXPECT_EQ(WAIT_TIMEOUT, mutex.Wait(30));
    child.Kill();
    child.Wait();

    // An abandoned wait still gives ownership, hence the Release after it. The next wait reports a
    // plain WAIT_OBJECT_0: the abandoned state is told once.
    EXPECT_EQ(WAIT_ABANDONED, mutex.Wait(2000));
    EXPECT_TRUE(mutex.Release());
    EXPECT_EQ(WAIT_OBJECT_0, mutex.Wait(0));
    EXPECT_TRUE(mutex.Release());
}

TEST(NamedMutexTest, TimedWaitWaitsItsTimeWhileAnotherProcessHolds)
{
    const std::string name = UniqueName("Timed");
    CNamedMutex mutex;
    ASSERT_TRUE(mutex.Create(name));
    Pipe holding;
    Pipe release;
    ChildProcess child([&] {
        CNamedMutex own;
        if (!own.Create(name) || !own.AlreadyExisted() || own.Wait() != WAIT_OBJECT_0)
            return 1;
        holding.Signal();
        release.AwaitSignal();
        return own.Release() ? 0 : 2;
    });
    ASSERT_TRUE(holding.AwaitSignal());
    const auto before = win::GetTickCount64();
    EXPECT_EQ(WAIT_TIMEOUT, mutex.Wait(100));
    // One millisecond less than the wait, as both tick readings are whole milliseconds.
    EXPECT_GE(win::GetTickCount64() - before, 99u);
    release.Signal();
    EXPECT_EQ(WAIT_OBJECT_0, mutex.Wait(5000));
    EXPECT_EQ(0, child.Wait());
    EXPECT_TRUE(mutex.Release());
}

TEST(NamedMutexTest, OwnerTakesItAgainAndOnlyTheOwnerReleases)
{
    CNamedMutex mutex;
    CNamedMutex missing;
    EXPECT_FALSE(missing.Open(UniqueName("NoSuchMutex")));
    EXPECT_EQ(WAIT_FAILED, missing.Wait(0));

    // Creating with TRUE counts as the first taking and the wait as the second, so two releases
    // succeed and the third fails.
    ASSERT_TRUE(mutex.Create(UniqueName("Recursive"), TRUE));
    EXPECT_EQ(WAIT_OBJECT_0, mutex.Wait(0));
    EXPECT_TRUE(mutex.Release());
    EXPECT_TRUE(mutex.Release());
    EXPECT_FALSE(mutex.Release()) << "not held any more";
}
