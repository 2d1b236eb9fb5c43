#include "TestDriver.h"

#include "acquisition/engine/DeviceFactories.h"
#include "acquisition/engine/DeviceLocks.h"
#include "acquisition/engine/GpibStatusText.h"

#include <gtest/gtest.h>

#include <memory>
#include <thread>

namespace {

using zmotest::TestDriver;

class BigDriver : public TestDriver {
public:
    BigDriver() { throw std::bad_alloc(); }
};

CV4Logger* CreateTestDriver()
{
    return NewDeviceDriver<TestDriver>();
}

TEST(DeviceFactories, KindsWithoutAFactoryCreateNothing)
{
    for (int kind : { 6, 9, 10, 11, 12, 13, 16, 17, 18, 0, -1 })
        EXPECT_EQ(CreateDeviceDriver(kind), nullptr) << kind;
}

TEST(DeviceFactories, InstalledFactoryCreatesDriversOfItsKindOnly)
{
    InstallDeviceFactory(TestDriver::kKind, CreateTestDriver);
    EXPECT_EQ(FindDeviceFactory(TestDriver::kKind), &CreateTestDriver);
    std::unique_ptr<CV4Logger> driver(CreateDeviceDriver(TestDriver::kKind));
    ASSERT_NE(driver, nullptr);
    EXPECT_EQ(driver->GetLoggerType(), TestDriver::kKind);
    EXPECT_EQ(CreateDeviceDriver(17), nullptr);

    InstallDeviceFactory(TestDriver::kKind, nullptr);
    EXPECT_EQ(CreateDeviceDriver(TestDriver::kKind), nullptr);
}

TEST(DeviceFactories, FactoryWhoseAllocationFailsGivesNone)
{
    EXPECT_EQ(NewDeviceDriver<BigDriver>(), nullptr);
    InstallDeviceFactory(12, [] { return NewDeviceDriver<BigDriver>(); });
    EXPECT_EQ(CreateDeviceDriver(12), nullptr);
    InstallDeviceFactory(12, nullptr);
}

TEST(DeviceLocks, BusLockIsReentrantAndExcludesOtherThreads)
{
    EnterLock(&GpibBusLock);
    EnterLock(&GpibBusLock);
    bool otherGotIt = true;
    std::thread([&] {
        otherGotIt = GpibBusLock.try_lock();
        if (otherGotIt)
            GpibBusLock.unlock();
    }).join();
    EXPECT_FALSE(otherGotIt);
    LeaveLock(&GpibBusLock);
    LeaveLock(&GpibBusLock);
    std::thread([&] {
        otherGotIt = GpibBusLock.try_lock();
        if (otherGotIt)
            GpibBusLock.unlock();
    }).join();
    EXPECT_TRUE(otherGotIt);
}

TEST(GpibStatusText, StatusNamesTheSetBitsFromHighestToLowest)
{
    EXPECT_EQ(FormatGpibStatus(0x8100), "ibsta = &H8100  < ERR CMPL >\n");
    EXPECT_EQ(FormatGpibStatus(0), "ibsta = &H0  < >\n");
    EXPECT_EQ(FormatGpibStatus(0xF9FF),
        "ibsta = &Hf9ff  < ERR TIMO END SRQI RQS CMPL LOK REM CIC ATN TACS LACS DTAS DCAS >\n");
    EXPECT_EQ(FormatGpibStatus(0x0600), "ibsta = &H600  < >\n"); // bits without a name
}

TEST(GpibStatusText, ErrorNamesKnownNumbersOnly)
{
    EXPECT_EQ(FormatGpibError(0), "iberr = 0 EDVR <DOS Error>\n");
    EXPECT_EQ(FormatGpibError(2), "iberr = 2 ENOL <No Listener>\n");
    EXPECT_EQ(FormatGpibError(20), "iberr = 20 ETAB <Table Overflow>\n");
    EXPECT_EQ(FormatGpibError(8), "iberr = 8\n");
    EXPECT_EQ(FormatGpibError(-1), "iberr = -1\n");

    testing::internal::CaptureStdout();
    PrintGpibStatus(0x8100);
    PrintGpibError(8);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "ibsta = &H8100  < ERR CMPL >\niberr = 8\n");
}

} // namespace
