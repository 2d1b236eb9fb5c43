#include "acquisition/record/CAcquisitionClock.h"
#include "drivers/smartdac/SmartDacUnitFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace zmotest {
namespace {

// The driver with its line time-outs and sent commands noted in one list.
class NotingSmartDaq : public CSmartDaq {
public:
    void SetTimeout(int seconds) override
    {
        events.push_back("timeout " + std::to_string(seconds));
        CSmartDaq::SetTimeout(seconds);
    }
    int Send(const std::string& text) override
    {
        events.push_back(text.substr(0, text.find('\r')));
        return CSmartDaq::Send(text);
    }

    std::vector<std::string> events;
};

// Time moves only by the waits the driver makes on it.
class SteppedClock : public CAcquisitionClock {
public:
    SteppedClock() { Install(this); }
    ~SteppedClock() override { Install(nullptr); }
    INT64 NowMilliseconds() override { return now; }
    DWORD TickMilliseconds() override { return static_cast<DWORD>(now); }
    void Sleep(DWORD milliseconds) override
    {
        waits.push_back(milliseconds);
        now += milliseconds;
    }

    INT64 now = 0;
    std::vector<DWORD> waits;
};

class UnitOperations : public testing::Test {
protected:
    void StartUnit(zmosim::SmartDacSimConfig config = StandardUnit())
    {
        simulator = std::make_unique<zmosim::SmartDacSimulator>(std::move(config));
        ASSERT_TRUE(simulator->StartTcp());
        driver.SetIPAddress("127.0.0.1");
        driver.SetPort(simulator->Port());
        driver.SetUserName("admin");
        driver.SetUserId("id7");
        driver.SetPassword("secret");
    }
    void TearDown() override
    {
        driver.Close();
        if (simulator)
            simulator->Stop();
    }
    // The events from the first of the command on.
    std::vector<std::string> EventsFrom(const std::string& command)
    {
        const auto first = std::find(driver.events.begin(), driver.events.end(), command);
        return std::vector<std::string>(first, driver.events.end());
    }

    SmartDacTestHost host;
    std::unique_ptr<zmosim::SmartDacSimulator> simulator;
    NotingSmartDaq driver;
};

TEST_F(UnitOperations, ReadingTheConfigurationRebuildsTheChannels)
{
    StartUnit();
    driver.SetModuleType(4, 5);
    ASSERT_EQ(16, driver.GetChannelMax());
    ASSERT_TRUE(driver.InitializeUnit(CSmartDaq::kReadConfiguration)) << driver.GetErrorText();
    EXPECT_FALSE(driver.IsConnected());
    EXPECT_EQ(1, driver.GetModuleType(0));
    EXPECT_EQ(5, driver.GetModuleType(1));
    EXPECT_EQ(0, driver.GetModuleType(4));
    EXPECT_EQ(26, driver.GetChannelMax());
    EXPECT_EQ(101, driver.GetChannelNumber(10));
    const auto received = simulator->Received();
    EXPECT_EQ(2, std::count(received.begin(), received.end(), "FSysConf"));
}

TEST_F(UnitOperations, ReconfiguringRunsUnderTheLongTimeoutAndReadsTheNewModules)
{
    auto config = StandardUnit();
    config.FittedModules = { "GX90XA-10-U2", "GX90XA-10-U2", "GX90YD-06-11" };
    StartUnit(config);
    ASSERT_TRUE(driver.InitializeUnit(CSmartDaq::kReconfigureModules)) << driver.GetErrorText();
    EXPECT_EQ((std::vector<std::string> { "FSysConf,1", "timeout 10", "FSysConf" }), EventsFrom("FSysConf,1"));
    const auto before = std::find(driver.events.begin(), driver.events.end(), "FSysConf,1");
    ASSERT_NE(driver.events.begin(), before);
    EXPECT_EQ("timeout 300", *(before - 1));
    EXPECT_EQ(1, driver.GetModuleType(1));
    EXPECT_EQ(6, driver.GetModuleType(2));
    EXPECT_EQ(26, driver.GetChannelMax());
    ASSERT_TRUE(driver.Open()) << driver.GetErrorText();
    CSmartDaqChannelInfo list;
    ASSERT_EQ(0, driver.ReadChannelList(list));
    ASSERT_EQ(26u, list.MeasureChannels.size()) << "the unit lists the channels of the modules it found";
    EXPECT_EQ(std::string("0201"), list.MeasureChannels[20].Number);
}

TEST_F(UnitOperations, ClearingTheMemorySendsTheInitialisation)
{
    StartUnit();
    ASSERT_TRUE(driver.InitializeUnit(CSmartDaq::kClearMemory)) << driver.GetErrorText();
    EXPECT_EQ((std::vector<std::string> { "OInit,MEMORY", "timeout 10" }), EventsFrom("OInit,MEMORY"));
    std::lock_guard<std::mutex> guard(simulator->UnitLock());
    EXPECT_EQ(1, simulator->Unit().MemoryClears());
    EXPECT_EQ(26, driver.GetChannelMax());
}

TEST_F(UnitOperations, RefusedCommandClosesTheLineWithoutRebuilding)
{
    struct Case {
        int operation;
        const char* command;
    };
    for (const Case& c :
        { Case { CSmartDaq::kClearMemory, "OInit,MEMORY" }, Case { CSmartDaq::kReconfigureModules, "FSysConf,1" } }) {
        SCOPED_TRACE(c.command);
        StartUnit();
        simulator->ReplyNext(c.command, "E1,211:0\r\n");
        EXPECT_FALSE(driver.InitializeUnit(c.operation));
        EXPECT_FALSE(driver.IsConnected());
        EXPECT_EQ(1, driver.GetModuleType(0)) << "read while connecting";
        EXPECT_EQ(0, driver.GetChannelMax()) << "not rebuilt";
        EXPECT_EQ("timeout 10", driver.events.back());
        simulator->Stop();
    }
}

TEST_F(UnitOperations, UnitThatCannotBeReachedFailsEveryOperation)
{
    StartUnit();
    simulator->Stop();
    EXPECT_FALSE(driver.InitializeUnit(CSmartDaq::kReadConfiguration));
    EXPECT_EQ(-1, driver.ExecuteInitialBalance(101, 102, false));
}

TEST_F(UnitOperations, InitialBalanceWaitsTenSecondsAndReportsTheChannelsResult)
{
    struct Case {
        const char* failing;
        bool initialiseOnly;
        const char* command;
        int result;
    };
    const Case cases[] = {
        { "", false, "BL101, 110, EXEC", 0 },
        { "0105", true, "BL101, 110, INIT", -4 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        SteppedClock clock;
        auto config = StandardUnit();
        if (*c.failing != '\0')
            config.BalanceFailures = { c.failing };
        StartUnit(config);
        EXPECT_EQ(c.result, driver.ExecuteInitialBalance(101, 110, c.initialiseOnly));
        EXPECT_EQ(std::vector<DWORD> { 10000 }, clock.waits);
        EXPECT_FALSE(driver.IsConnected());
        const auto received = simulator->Received();
        EXPECT_NE(received.end(), std::find(received.begin(), received.end(), c.command));
        simulator->Stop();
    }
}

TEST_F(UnitOperations, InitialBalanceRefusedOrCutOff)
{
    struct Case {
        bool refused;
        int result;
    };
    for (const Case& c : { Case { true, -3 }, Case { false, -2 } }) {
        SCOPED_TRACE(c.result);
        SteppedClock clock;
        StartUnit();
        if (c.refused)
            simulator->ReplyNext("BL", "E1,1:0\r\n");
        else
            simulator->CloseAfterBytes("BL", 8);
        EXPECT_EQ(c.result, driver.ExecuteInitialBalance(101, 110, false));
        EXPECT_FALSE(driver.IsConnected());
        simulator->Stop();
    }
}

} // namespace
} // namespace zmotest
