#include "acquisition/engine/CFairLock.h"

#include <gtest/gtest.h>

#include <mutex>
#include <thread>
#include <vector>

namespace {

void WaitForWaiters(CFairLock& lock, int count)
{
    while (lock.Waiting() < count)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

// A thread that leaves the lock and asks again at once queues behind the
// threads already waiting: every unit sharing the lock gets its turn.
TEST(CFairLock, WaitersAreServedInTheOrderTheyCame)
{
    CFairLock lock;
    std::mutex orderLock;
    std::vector<int> order;
    auto take = [&](int who) {
        lock.lock();
        {
            std::lock_guard<std::mutex> guard(orderLock);
            order.push_back(who);
        }
        lock.unlock();
    };
    lock.lock();
    std::thread first(take, 1);
    WaitForWaiters(lock, 1);
    std::thread second(take, 2);
    WaitForWaiters(lock, 2);
    lock.unlock();
    take(0);
    first.join();
    second.join();
    EXPECT_EQ((std::vector<int> { 1, 2, 0 }), order);
    EXPECT_EQ(0, lock.Waiting());
}

TEST(CFairLock, TheHolderMayEnterAgainAndOthersWaitTillItLeavesAsOften)
{
    CFairLock lock;
    lock.lock();
    EXPECT_TRUE(lock.try_lock());
    lock.lock();
    bool taken = true;
    auto tryOther = [&] {
        std::thread other([&] {
            taken = lock.try_lock();
            if (taken)
                lock.unlock();
        });
        other.join();
    };
    tryOther();
    EXPECT_FALSE(taken);
    lock.unlock();
    lock.unlock();
    tryOther();
    EXPECT_FALSE(taken) << "still held once";
    lock.unlock();
    tryOther();
    EXPECT_TRUE(taken);
}

} // namespace
