#include "drivers/wt/DeviceLockGuard.h"

#include <gtest/gtest.h>

#include <future>
#include <thread>

namespace {

// Whether another thread could take the lock just now.
bool FreeForOthers(DeviceLock& lock)
{
    return std::async(std::launch::async, [&] {
        if (!lock.try_lock())
            return false;
        lock.unlock();
        return true;
    }).get();
}

TEST(DeviceLockGuard, HoldsTheBusOnlyWhenGivenAndReleasesBothOnce)
{
    DeviceLock bus;
    DeviceLock library;
    {
        DeviceLockGuard ethernet(nullptr, library);
        EXPECT_TRUE(FreeForOthers(bus));
        EXPECT_FALSE(FreeForOthers(library));
    }
    EXPECT_TRUE(FreeForOthers(library));
    {
        DeviceLockGuard gpib(&bus, library);
        EXPECT_FALSE(FreeForOthers(bus));
        EXPECT_FALSE(FreeForOthers(library));
        DeviceLockGuard nested(&bus, library);
        nested.Unlock();
        nested.Unlock();
        EXPECT_FALSE(FreeForOthers(bus));
        gpib.Unlock();
        EXPECT_TRUE(FreeForOthers(bus));
        EXPECT_TRUE(FreeForOthers(library));
        gpib.Lock();
        gpib.Lock();
        EXPECT_FALSE(FreeForOthers(library));
    }
    EXPECT_TRUE(FreeForOthers(bus));
    EXPECT_TRUE(FreeForOthers(library));
}

TEST(DeviceLockGuard, AGpibUnitWaitsForTheBusWhileAnEthernetUnitGoesOn)
{
    DeviceLock bus;
    DeviceLock library;
    std::promise<void> held;
    std::promise<void> release;
    std::thread holder([&] {
        std::lock_guard<DeviceLock> guard(bus);
        held.set_value();
        release.get_future().wait();
    });
    held.get_future().wait();
    {
        DeviceLockGuard ethernet(nullptr, library);
        EXPECT_TRUE(ethernet.IsHeld());
    }
    auto gpib = std::async(std::launch::async, [&] { DeviceLockGuard guard(&bus, library); });
    EXPECT_EQ(std::future_status::timeout, gpib.wait_for(std::chrono::milliseconds(50)));
    EXPECT_TRUE(FreeForOthers(library));
    release.set_value();
    gpib.get();
    holder.join();
}

} // namespace
