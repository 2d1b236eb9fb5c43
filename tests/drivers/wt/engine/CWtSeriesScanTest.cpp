#include "drivers/wt/WtUnitFixture.h"

#include "acquisition/record/LOGGER_SAMPLE.h"
#include "support/SteppedClock.h"

#include <gtest/gtest.h>

#include <cmath>
#include <future>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;
using Integrator = zmosim::WtSimMeter::Integrator;
constexpr float kInfinity = std::numeric_limits<float>::infinity();

class WtScan : public wttest::WtUnitTest {
protected:
    void SetUp() override
    {
        WtUnitTest::SetUp();
        OpenUnit();
        sample = std::make_unique<LOGGER_SAMPLE>();
        sample->Clear();
    }
    CWtSeriesRangeInfo& Channel(int n) { return *static_cast<CWtSeriesRangeInfo*>(driver->GetRangeInfo(n)); }
    void Items(int count, std::initializer_list<std::pair<const char*, const char*>> items)
    {
        driver->SetNumOfItem(count);
        int n = 0;
        for (const auto& [function, element] : items) {
            Channel(n).Function = function;
            Channel(n++).Element = element;
        }
    }
    // Prepared for reading with the condition's settings left alone.
    void Prepare(const char* model)
    {
        driver->SetEquipment(model);
        ASSERT_TRUE(driver->PrepareMeasurement()) << driver->GetErrorText();
        driver->SendInit(0);
        SentSinceMark();
    }
    float Value(int n)
    {
        float value = 0;
        sample->ReadValue(n * 4, value);
        return value;
    }
    std::vector<float> MeterValues()
    {
        std::lock_guard<std::mutex> meter(simulator.MeterLock());
        return simulator.Meter().LastValues();
    }
    void SetIntegrator(Integrator state)
    {
        std::lock_guard<std::mutex> meter(simulator.MeterLock());
        simulator.Meter().SetIntegratorState(state);
    }
    Integrator MeterIntegrator()
    {
        std::lock_guard<std::mutex> meter(simulator.MeterLock());
        return simulator.Meter().IntegratorState();
    }

    std::unique_ptr<LOGGER_SAMPLE> sample;
};

struct ReadModeCase {
    const char* model;
    std::initializer_list<const char*> meterItems;
    std::pair<const char*, const char*> first;
    std::pair<const char*, const char*> second;
    Lines reads;
};

TEST_F(WtScan, EveryReadModeReadsTheMetersValuesAndScalesAPrefixedChannel)
{
    const ReadModeCase cases[] = {
        { "WT500", { ":NUM:NUM 2", ":NUM:ITEM1 URMS,1", ":NUM:ITEM2 P,1" }, { "URMS", "1" }, { "P", "1" },
            { ":NUM:VAL?" } },
        { "WT110", { ":MEAS:ITEM:V:ELEM1 ON", ":MEAS:ITEM:W:ELEM1 ON" }, { "V", "1" }, { "W", "1" },
            { ":MEAS:NORM:VAL?" } },
        { "WT210", { ":MEAS:ITEM:V:ELEM1 ON", ":MEAS:ITEM:W:ELEM1 ON" }, { "V", "1" }, { "W", "1" }, { ":MEAS:BIN?" } },
        { "WT1600", { ":NUM:NUM 2", ":NUM:ITEM1 URMS,1", ":NUM:ITEM2 P,1" }, { "URMS", "1" }, { "P", "1" },
            { ":STAT:COND?", ":NUM:VAL?" } },
    };
    for (const ReadModeCase& c : cases) {
        SCOPED_TRACE(c.model);
        Preset(c.meterItems);
        Items(2, { c.first, c.second });
        Channel(0).UnitPrefix = "k";
        Prepare(c.model);
        ASSERT_EQ(1, driver->ReadSample(*sample)) << driver->GetErrorText();
        const std::vector<float> meter = MeterValues();
        ASSERT_EQ(2u, meter.size());
        EXPECT_FLOAT_EQ(meter[0] * 0.001f, Value(0));
        EXPECT_FLOAT_EQ(meter[1], Value(1));
        EXPECT_EQ(c.reads, SentSinceMark());
    }
}

TEST_F(WtScan, ItemsTheBlockLacksAreInvalid)
{
    Preset({ ":NUM:NUM 3", ":NUM:ITEM1 URMS,1", ":NUM:ITEM2 IRMS,1", ":NUM:ITEM3 P,1" });
    driver->SetNumOfItem(5);
    Prepare("WT500");
    ASSERT_EQ(1, driver->ReadSample(*sample));
    const std::vector<float> meter = MeterValues();
    ASSERT_EQ(3u, meter.size()) << "a block of 12 bytes";
    for (int n = 0; n < 3; ++n)
        EXPECT_EQ(meter[static_cast<std::size_t>(n)], Value(n));
    EXPECT_EQ(kInfinity, Value(3));
    EXPECT_EQ(kInfinity, Value(4));
}

TEST_F(WtScan, TheTextReadTakesTheTimeItemAsHoursMinutesAndSeconds)
{
    Items(3, { { "V", "1" }, { "TIME", "" }, { "W", "1" } });
    Prepare("WT110");
    simulator.ReplyNext(":MEAS:NORM:VAL?", "100.0,1,2,3,50.0\n");
    ASSERT_EQ(1, driver->ReadSample(*sample));
    EXPECT_EQ(100.0f, Value(0));
    EXPECT_EQ(3723.0f, Value(1));
    EXPECT_EQ(50.0f, Value(2));
    simulator.ReplyNext(":MEAS:NORM:VAL?", "100.0,1\n");
    ASSERT_EQ(1, driver->ReadSample(*sample));
    EXPECT_EQ(100.0f, Value(0));
    EXPECT_EQ(kInfinity, Value(1)) << "a time cut short";
    EXPECT_EQ(kInfinity, Value(2));
}

TEST_F(WtScan, AWt1600StillUpdatingGivesNoScanAfterTheConditionAlone)
{
    zmotest::SteppedClock clock(1775000000);
    simulator.Meter().Config().condition = 1;
    Preset({ ":NUM:NUM 1", ":NUM:ITEM1 URMS,1" });
    Items(1, { { "URMS", "1" } });
    Prepare("WT1600");
    ASSERT_EQ(1, driver->ReadSample(*sample)) << "the update of the first period is done";
    const float first = Value(0);
    EXPECT_EQ(zmosim::WtSimMeter::ValueOf("URMS", 1, 0, 0), first);
    SentSinceMark();
    for (const DWORD step : { 91u, 8u }) {
        clock.Sleep(step);
        EXPECT_EQ(0, driver->ReadSample(*sample)) << "the next update is under way";
        EXPECT_EQ(Lines { ":STAT:COND?" }, SentSinceMark());
    }
    clock.Sleep(1);
    ASSERT_EQ(1, driver->ReadSample(*sample));
    EXPECT_EQ(zmosim::WtSimMeter::ValueOf("URMS", 1, 0, 1), Value(0)) << "the next period's update";
    EXPECT_EQ(MeterValues(), std::vector<float> { Value(0) });
}

TEST_F(WtScan, TheMeterUpdatesAtItsRateWhateverTheReads)
{
    zmotest::SteppedClock clock(1775000000);
    Preset({ ":NUM:NUM 1", ":NUM:ITEM1 URMS,1", ":RATE 500MS" });
    Items(1, { { "URMS", "1" } });
    Prepare("WT500");
    const auto read = [&] {
        EXPECT_EQ(1, driver->ReadSample(*sample));
        return Value(0);
    };
    const float first = read();
    clock.Sleep(499);
    EXPECT_EQ(first, read()) << "one update for every read of a period";
    clock.Sleep(1);
    EXPECT_EQ(zmosim::WtSimMeter::ValueOf("URMS", 1, 0, 1), read());
    clock.Sleep(1000);
    EXPECT_EQ(zmosim::WtSimMeter::ValueOf("URMS", 1, 0, 3), read()) << "updates made without reads count";
}

TEST_F(WtScan, FiveFailedNumericReadsFailTheScanWithTheirLogLine)
{
    Items(1, { { "URMS", "1" } });
    Prepare("WT500");
    for (int attempt = 0; attempt < 5; ++attempt)
        simulator.ReplyNext(":NUM:VAL?", "junk\n");
    EXPECT_EQ(-1, driver->ReadSample(*sample));
    EXPECT_EQ(Lines(5, ":NUM:VAL?"), SentSinceMark());
    const std::string log = Log();
    const std::size_t line = log.find(":NUM:VAL? Receive error");
    ASSERT_NE(std::string::npos, line);
    EXPECT_EQ(std::string::npos, log.find(":NUM:VAL? Receive error", line + 1))
        << "the operation log writes a repeated line once";
    simulator.ReplyNext(":NUM:VAL?", "junk\n");
    EXPECT_EQ(1, driver->ReadSample(*sample)) << "the second attempt reads";
}

TEST_F(WtScan, AReadModeOutsideTheFourReadsNothing)
{
    Items(1, { { "URMS", "1" } });
    Prepare("WT500");
    driver->Context().ReadMode = 4;
    EXPECT_EQ(0, driver->ReadSample(*sample));
    EXPECT_TRUE(SentSinceMark().empty());
}

TEST_F(WtScan, QueuedCommandsRunFiveACycleWithTheIntegratorsOwn)
{
    driver->SetEquipment("WT500");
    SentSinceMark();
    for (const char* command : { "integstart", ":NUM:NUM 4", ":NUM:NUM 5", ":NUM:NUM 6", "IntegStop", ":NUM:NUM 7" })
        driver->QueueCommand(command);
    driver->ExecuteCommands();
    EXPECT_EQ((Lines { "*CLS", ":INTEG:STAT?", ":INTEG:STAR", ":NUM:NUM 4", ":NUM:NUM 5", ":NUM:NUM 6", "*CLS",
                  ":COMM:HEAD 0", ":INTEG:STAT?", ":INTEG:STOP" }),
        SentSinceMark());
    EXPECT_EQ(1, driver->GetPendingCommandCount());
    EXPECT_EQ(Integrator::Stopped, MeterIntegrator());
    driver->ExecuteCommands();
    EXPECT_EQ(Lines { ":NUM:NUM 7" }, SentSinceMark());
    EXPECT_EQ(0, driver->GetPendingCommandCount());
    driver->QueueCommand("INTEGRESET");
    driver->ExecuteCommands();
    EXPECT_EQ(Integrator::Reset, MeterIntegrator());
}

TEST_F(WtScan, ADetachedOrClosedUnitDropsItsCommandsUnsent)
{
    driver->SetEquipment("WT500");
    for (const bool detached : { true, false }) {
        SCOPED_TRACE(detached ? "detached" : "closed");
        if (detached)
            driver->SetEnabled(false);
        else
            driver->Close();
        SentSinceMark();
        driver->QueueCommand(":NUM:NUM 4");
        driver->QueueCommand("IntegStart");
        driver->ExecuteCommands();
        EXPECT_EQ(0, driver->GetPendingCommandCount());
        EXPECT_TRUE(SentSinceMark().empty());
        driver->SetEnabled(true);
    }
}

TEST_F(WtScan, AQueuedTextWithALineBreakIsRefusedWholeNeverSplit)
{
    driver->SetEquipment("WT500");
    SentSinceMark();
    driver->QueueCommand(":NUM:NUM 4\n:INP:WIR P3W4");
    driver->ExecuteCommands();
    EXPECT_TRUE(SentSinceMark().empty());
    EXPECT_NE(std::string::npos, Log().find("TmcSend "));
    EXPECT_EQ(0, driver->GetPendingCommandCount());
}

TEST_F(WtScan, AQueueingCallerDoesNotWaitForTheMetersExchanges)
{
    driver->SetEquipment("WT500");
    driver->Context().TmctlTimeout = 20;
    simulator.StallNext(":NUM:NUM 4");
    driver->QueueCommand(":NUM:NUM 4");
    auto running = std::async(std::launch::async, [&] { driver->ExecuteCommands(); });
    ASSERT_TRUE(simulator.WaitForLine(":NUM:NUM 4"));
    auto queueing = std::async(std::launch::async, [&] { driver->QueueCommand(":NUM:NUM 5"); });
    EXPECT_EQ(std::future_status::ready, queueing.wait_for(std::chrono::seconds(10)));
    running.get();
    queueing.get();
    EXPECT_EQ(1, driver->GetPendingCommandCount());
}

struct BusyCase {
    const char* model;
    Integrator state;
    bool busy;
};

TEST_F(WtScan, TheIntegratorIsBusyUnlessReset)
{
    const BusyCase cases[] = {
        { "WT500", Integrator::Started, true },
        { "WT500", Integrator::Reset, false },
        { "WT1800", Integrator::Stopped, true },
        { "WT210", Integrator::Started, true },
        { "WT210", Integrator::Stopped, false },
        { "WT130", Integrator::Started, true },
    };
    Preset({ ":SAMP:RATE 0.25", ":CONF:VOLT:AUTO ON" });
    for (const BusyCase& c : cases) {
        SCOPED_TRACE(c.model);
        driver->SetEquipment(c.model);
        SetIntegrator(c.state);
        bool busy = !c.busy;
        ASSERT_TRUE(driver->GetIntegratorBusy(busy)) << driver->GetErrorText();
        EXPECT_EQ(c.busy, busy);
    }
    driver->SetEnabled(false);
    bool busy = false;
    EXPECT_FALSE(driver->GetIntegratorBusy(busy));
    EXPECT_EQ("一時的に切り離すを OFF にしてください。", driver->GetErrorText());
}

TEST_F(WtScan, AWt200IntegratorStartsAndStopsThroughItsRefusals)
{
    driver->SetEquipment("WT230");
    Preset({ ":SAMP:RATE 0.25" });
    ASSERT_TRUE(driver->IntegratorStart());
    EXPECT_EQ(Integrator::Started, MeterIntegrator());
    ASSERT_TRUE(driver->IntegratorStart()) << "a second start is only logged";
    EXPECT_NE(std::string::npos, Log().find("積算実行中に実行できないｺﾏﾝﾄﾞを送信しました。"));
    ASSERT_TRUE(driver->IntegratorStop());
    EXPECT_EQ(Integrator::Stopped, MeterIntegrator());
    ASSERT_TRUE(driver->IntegratorReset()) << "stopped: nothing to reset by the rate test";
    SetIntegrator(Integrator::Started);
    ASSERT_TRUE(driver->IntegratorReset());
    EXPECT_EQ(Integrator::Reset, MeterIntegrator());
    EXPECT_NE(std::string::npos, host.Printed().find("CheckInteg::SAMP:RATE 0.25\n")) << "printed without trace";
}

TEST_F(WtScan, AnItemGoesAsItsFunctionElementAndOrderWhereTheFunctionTakesOne)
{
    struct {
        const char* model;
        const char* function;
        const char* element;
        const char* order;
        const char* sent;
    } cases[] = {
        { "WT500", "URMS", "1", "", ":NUM:ITEM4 URMS,1;" },
        { "WT1800", "URMS", "2", "3", ":NUM:ITEM4 URMS,2" },
        { "WT1800", "UK", "1", "5", ":NUM:ITEM4 UK,1,5" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sent);
        driver->SetEquipment(c.model);
        driver->GetHarmInfo().Enable = true;
        Channel(3).Function = c.function;
        Channel(3).Element = c.element;
        Channel(3).Order = c.order;
        SentSinceMark();
        ASSERT_TRUE(driver->SendRangeInfo(3)) << driver->GetErrorText();
        EXPECT_EQ(Lines { c.sent }, SentSinceMark());
    }
    Items(2, { { "URMS", "1" }, { "P", "2" } });
    driver->SetEquipment("WT500");
    SentSinceMark();
    ASSERT_TRUE(driver->SendRangeInfo(-1));
    EXPECT_EQ((Lines { ":NUM:ITEM1 URMS,1;", ":NUM:ITEM2 P,2;" }), SentSinceMark());
    EXPECT_FALSE(driver->SendRangeInfo(1000)) << "outside the records";
}

TEST_F(WtScan, AnItemReadBackTakesTheNewFunctionsRangeAndUnit)
{
    driver->SetEquipment("WT500");
    Items(2, { { "URMS", "1" }, { "P", "1" } });
    Channel(1).RangeMax = 123;
    Preset({ ":NUM:ITEM1 TIME,1", ":NUM:ITEM2 P,1" });
    ASSERT_TRUE(driver->ReceiveRangeInfo(-1)) << driver->GetErrorText();
    EXPECT_EQ("TIME", Channel(0).Function);
    EXPECT_EQ("sec", Channel(0).Unit);
    EXPECT_EQ(0, Channel(0).RangeFlp);
    EXPECT_EQ(86400, Channel(0).RangeMax);
    EXPECT_EQ(0.0, driver->GetChannelRangeMin(0));
    EXPECT_EQ(86400.0, driver->GetChannelRangeMax(0)) << "the accessors read the doubles";
    EXPECT_EQ("Time:" + driver->GetElementText("1"), Channel(0).Mode);
    EXPECT_EQ(123, Channel(1).RangeMax) << "an unchanged item keeps its range";

    driver->SetEquipment("WT1800");
    Preset({ ":NUM:ITEM2 P,SIGM" });
    ASSERT_TRUE(driver->ReceiveRangeInfo(1));
    EXPECT_EQ("SIGMA", Channel(1).Element);

    simulator.ReplyNext(":NUM:ITEM1?", "A,B,C,D\n");
    EXPECT_FALSE(driver->ReceiveRangeInfo(0));
    EXPECT_EQ("返答パラメータ数が不正です。Cmd::NUM:ITEM1?, Res:A,B,C,D", driver->GetErrorText());
    EXPECT_EQ("TIME", Channel(0).Function) << "a refused reply changes nothing";
}

} // namespace
