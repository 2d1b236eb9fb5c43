#include "acquisition/engine/DeviceLocks.h"
#include "acquisition/transports/GpibLibrary.h"
#include "support/TestFiles.h"

#include "sim/gpib/GpibSimQueuedInstrument.h"
#include "sim/gpib/GpibStandIn.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

namespace {

bool OtherThreadTakesBusLock()
{
    bool taken = false;
    std::thread([&] {
        taken = GpibBusLock.try_lock();
        if (taken)
            GpibBusLock.unlock();
    }).join();
    return taken;
}

TEST(GpibBusGuard, HoldsTheBusOnlyOnceAcquiredAndNestsOnOneThread)
{
    {
        GpibBusGuard idle;
        EXPECT_FALSE(idle.IsHolding());
        EXPECT_TRUE(OtherThreadTakesBusLock()) << "a guard never acquired takes no lock";
    }
    {
        GpibBusGuard outer;
        outer.Acquire();
        outer.Acquire();
        {
            GpibBusGuard inner;
            inner.Acquire();
            EXPECT_FALSE(OtherThreadTakesBusLock());
        }
        EXPECT_FALSE(OtherThreadTakesBusLock()) << "the outer guard still holds";
    }
    EXPECT_TRUE(OtherThreadTakesBusLock()) << "the lock is free once the outer guard is gone";
}

// Answers every command it listens to with a line and a tail, read in two parts.
class AnsweringInstrument : public GpibSimQueuedInstrument {
public:
    void Listen(const unsigned char* bytes, long count, bool eoi) override
    {
        GpibSimQueuedInstrument::Listen(bytes, count, eoi);
        Queue("12\r\nAB");
    }
};

class GpibBusExchanges : public ::testing::Test {
protected:
    GpibBusExchanges()
        : standIn(zmotest::BuildFile(GPIB_STAND_IN), zmotest::TestFolder())
    {
        GpibLibrary::Reset();
        standIn.Attach(0, 1, &first);
        standIn.Attach(0, 2, &second);
    }
    ~GpibBusExchanges() override { GpibLibrary::Reset(); }

    static bool Exchange(int address)
    {
        char reply[16] = {};
        const bool sent = !GpibLibrary::Send(0, address, "TS0\r\n", 5, GPIB_DABEND).Failed();
        const GpibResult line = GpibLibrary::Receive(0, address, reply, sizeof reply, GPIB_STOP_ON_LF);
        const GpibResult tail = GpibLibrary::RcvRespMsg(0, reply + line.cnt, 8, GPIB_STOPEND);
        return sent && line.cnt == 4 && tail.cnt == 2 && std::string(reply, 6) == "12\r\nAB";
    }

    GpibStandIn standIn;
    AnsweringInstrument first;
    AnsweringInstrument second;
};

TEST_F(GpibBusExchanges, GuardedExchangesOfTwoThreadsNeverSplit)
{
    constexpr int kExchanges = 1000;
    auto run = [](int address, int& good) {
        for (int index = 0; index < kExchanges; ++index) {
            GpibBusGuard guard;
            guard.Acquire();
            good += Exchange(address) ? 1 : 0;
        }
    };
    int goodFirst = 0;
    int goodSecond = 0;
    std::thread one(run, 1, std::ref(goodFirst));
    std::thread two(run, 2, std::ref(goodSecond));
    one.join();
    two.join();
    EXPECT_EQ(goodFirst, kExchanges);
    EXPECT_EQ(goodSecond, kExchanges);
    EXPECT_EQ(standIn.Violations(0), 0);
}

TEST_F(GpibBusExchanges, ReadOfAnotherThreadRightAfterASendIsSeen)
{
    std::mutex lock;
    std::condition_variable changed;
    bool sent = false;
    bool read = false;
    first.Queue("XYZ");
    std::thread sender([&] {
        GpibLibrary::Send(0, 1, "TS0\r\n", 5, GPIB_DABEND);
        std::unique_lock<std::mutex> hold(lock);
        sent = true;
        changed.notify_all();
        changed.wait(hold, [&] { return read; });
    });
    std::thread reader([&] {
        std::unique_lock<std::mutex> hold(lock);
        changed.wait(hold, [&] { return sent; });
        char reply[8];
        GpibLibrary::Receive(0, 1, reply, sizeof reply, GPIB_STOPEND);
        read = true;
        changed.notify_all();
    });
    sender.join();
    reader.join();
    EXPECT_EQ(standIn.Violations(0), 1);
}

} // namespace
