#include "Mx100UnitFixture.h"

#include "core/OperationLog.h"
#include "drivers/mx100/Mx100Models.h"
#include "support/LogText.h"
#include "support/TestEnvironment.h"
#include "support/TestFiles.h"
#include "win/io/FileSystem.h"

#include <gtest/gtest.h>

#include <array>

namespace {

using namespace mx100test;
using namespace Mx100Models;

using Slots = std::array<int, 6>;

Slots TypesOf(const CMx100& driver)
{
    return driver.Context().ModuleType;
}

TEST(Mx100Layout, AWideModuleFillsTheSlotsItCoversAsFarAsTheLast)
{
    CMx100 driver;
    driver.SetModuleType(0, kUniversalM10);
    driver.SetModuleType(4, kVtd);
    EXPECT_EQ((Slots { kUniversalM10, 0, 0, 0, kVtd, kVtd }), TypesOf(driver));
    EXPECT_FALSE(driver.CanSelectModuleSlot(5));
    EXPECT_TRUE(driver.CanSelectModuleSlot(4));
    EXPECT_TRUE(driver.CanSelectModuleSlot(1));

    driver.SetModuleType(1, kCanTriple);
    EXPECT_EQ((Slots { kUniversalM10, kCanTriple, kCanContinued, kCanContinued, kVtd, kVtd }), TypesOf(driver));
    EXPECT_FALSE(driver.CanSelectModuleSlot(2));
    EXPECT_FALSE(driver.CanSelectModuleSlot(3));
    driver.SetModuleType(1, kNone);
    EXPECT_EQ((Slots { kUniversalM10, 0, 0, 0, kVtd, kVtd }), TypesOf(driver));

    driver.SetModuleType(2, kCanDouble);
    EXPECT_EQ((Slots { kUniversalM10, 0, kCanDouble, kCanContinued, kVtd, kVtd }), TypesOf(driver));
    driver.SetModuleType(2, kPulse);
    EXPECT_EQ((Slots { kUniversalM10, 0, kPulse, 0, kVtd, kVtd }), TypesOf(driver));
    EXPECT_EQ(40, driver.GetChannelMax()) << "ten channels in each input slot, the VTD module's two included";
}

TEST(Mx100Layout, RecordsFollowTheSlotsAndTakeAModeTheirModuleMeasures)
{
    struct Case {
        int module;
        const char* mode;
        const char* range;
        const char* newMode;
        const char* newRange;
        int rangeMax;
        int decimals;
    };
    const Case cases[] = {
        { kUniversalM10, "DI", "LEVEL", "ADI", "LEVEL", 1, 0 },
        { kVtd, "DI", "LEVEL", "ADI", "LEVEL", 1, 0 },
        { kUniversalH04, "DI", "LEVEL", "A4DI", "LEVEL", 1, 0 },
        { kFourWireRtd, "DI", "LEVEL", "DI", "LEVEL", 1, 0 },
        { kUniversalM10, "RTD2", "Pt100", "VOLT", "20mV", 20000, 3 },
        { kUniversalH04, "RTD2", "Pt100", "RTD2", "Pt100", 1, 0 },
        { kFourWireRtd, "TC", "Type-K", "VOLT", "20mV", 20000, 3 },
        { kDigital5V, "VOLT", "2V", "DI", "CONTACT", 1, 0 },
        { kDigital24V, "DI", "LEVEL", "DI24", "LEVEL", 1, 0 },
        { kStrainB35, "VOLT", "2V", "STRAIN", "2000uSTR", 2000, 0 },
        { kPulse, "TC", "Type-K", "PULSE", "LEVEL", 30000, 0 },
        { kCanContinued, "VOLT", "2V", "COM", "CAN", 30000, 0 },
        { kPulse, "SKIP", "", "SKIP", "", 1, 0 },
        { kCan, "SKIP", "", "SKIP", "", 1, 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.mode) + " on " + std::to_string(c.module));
        Mx100TestDriver driver;
        driver.SetModuleType(0, kUniversalM10);
        CMx100RangeInfo& record = driver.Record(10);
        record.Mode = c.mode;
        record.Range = c.range;
        record.RangeMax = 1;
        record.RangeFlp = 0;
        driver.SetModuleType(2, c.module);
        EXPECT_EQ(c.newMode, record.Mode);
        EXPECT_EQ(c.newRange, record.Range);
        EXPECT_EQ(c.rangeMax, record.RangeMax);
        EXPECT_EQ(c.decimals, record.RangeFlp);
        EXPECT_EQ(21, record.LoggerChannel);
        EXPECT_EQ(c.module, record.ModuleType);
    }
}

TEST(Mx100Layout, ChannelNumbersCountTheSlotsAndOutputsOfNewModulesAreManual)
{
    Mx100TestDriver driver;
    Mx100Context& c = driver.Context();
    c.DoInfo[30].Type = 0;
    c.DoInfo[31].Type = 0x42;
    c.AoPwmInfo[40].Init(0);
    c.AoPwmInfo[50].Init(0);
    c.AoPwmInfo[58].Init(0);
    driver.SetModuleType(1, kUniversalH04);
    driver.SetModuleType(2, kFourWireRtd);
    driver.SetModuleType(3, kDoModule);
    driver.SetModuleType(4, kAoModule);
    driver.SetModuleType(5, kPwmModule);

    EXPECT_EQ(10, driver.GetChannelMax());
    EXPECT_EQ(5, driver.ModuleCount());
    EXPECT_EQ(11, driver.GetChannelNumber(0));
    EXPECT_EQ("14", driver.GetChannelLabel(3));
    EXPECT_EQ("21", driver.GetChannelLabel(4));
    EXPECT_EQ(26, driver.GetChannelNumber(9));
    EXPECT_EQ(1, driver.GetSlotOfChannel(3));
    EXPECT_EQ(2, driver.GetSlotOfChannel(4));
    EXPECT_EQ(5, driver.GetSlotOfChannel(10)) << "past the last channel";
    EXPECT_EQ(0x41, c.DoInfo[30].Type);
    EXPECT_EQ(0x42, c.DoInfo[31].Type) << "a typed output keeps its type";
    EXPECT_EQ(0x21, c.AoPwmInfo[40].Type);
    EXPECT_EQ(0x61, c.AoPwmInfo[50].Type);
    EXPECT_EQ(0, c.AoPwmInfo[58].Type) << "a PWM module has eight channels";
}

TEST(Mx100Layout, ChannelKindsFollowTheModeAndRange)
{
    Mx100TestDriver driver;
    CMx100RangeInfo& r = driver.Record(0);
    struct Case {
        const char* mode;
        const char* range;
        int scale;
        int kind;
    };
    for (const Case& c : { Case { "SKIP", "", 0, -1 }, Case { "A4DI", "LEVEL", 0, 6 }, Case { "DI24", "LEVEL", 0, 6 },
             Case { "VOLT", "HQ 6V", 0, 1 }, Case { "VOLT", "HQ 6V", 1, 0 }, Case { "VOLT", "6V", 0, 0 },
             Case { "TC", "Type-K", 0, 0 } }) {
        r.Mode = c.mode;
        r.Range = c.range;
        r.Scale = c.scale;
        EXPECT_EQ(c.kind, driver.GetChannelKind(0)) << c.mode << " " << c.range << " " << c.scale;
    }
}

TEST(Mx100Layout, InsertingDoublesARecordAndDeletingClosesTheGap)
{
    Mx100TestDriver driver;
    driver.SetModuleType(0, kUniversalM10);
    for (int i = 0; i < 60; ++i)
        driver.Record(i).Filter = i;

    driver.InsertChannel(2);
    EXPECT_EQ(2, driver.Record(2).Filter);
    EXPECT_EQ(2, driver.Record(3).Filter);
    EXPECT_EQ(58, driver.Record(59).Filter) << "the last record's old contents drop off";
    EXPECT_EQ(3, driver.Record(2).LoggerChannel);
    EXPECT_EQ(4, driver.Record(3).LoggerChannel);

    driver.RemoveChannel(2);
    EXPECT_EQ(2, driver.Record(2).Filter);
    EXPECT_EQ(3, driver.Record(3).Filter);
    EXPECT_EQ(58, driver.Record(59).Filter) << "the last record keeps its contents";
    driver.InsertChannel(60);
    driver.RemoveChannel(-1);
    EXPECT_EQ(58, driver.Record(59).Filter);
}

TEST(Mx100Intervals, SlotsRiseToTheirModulesMinimumAndTheFifosTakeTheDistinctIntervals)
{
    CMx100 driver;
    driver.SetModuleType(0, kUniversalH04);
    driver.SetModuleType(2, kUniversalM10);
    driver.SetModuleType(3, kUniversalM10);
    driver.SetModuleType(4, kUniversalM10);
    for (auto [slot, interval] : { std::pair { 0, 5 }, { 1, 300 }, { 2, 100 }, { 3, 100 }, { 4, 1000 }, { 5, 7 } })
        driver.SetModuleIntervalOf(slot, interval);

    EXPECT_TRUE(driver.NormalizeIntervals());
    EXPECT_EQ((Slots { 10, 0, 100, 100, 1000, 0 }), driver.Context().ModuleInterval);
    EXPECT_EQ((std::array<int, 3> { 10, 100, 1000 }), driver.Context().SelInterval);

    CMx100 single;
    single.SetModuleType(1, kUniversalM10);
    single.SetModuleIntervalOf(1, 200);
    single.NormalizeIntervals();
    EXPECT_EQ((std::array<int, 3> { 200, 1000, 2000 }), single.Context().SelInterval);
}

TEST(Mx100Intervals, WideModulesShareTheirFirstSlotsIntervalAndSlowInputsNeedFifty)
{
    Mx100TestDriver driver;
    driver.SetModuleType(0, kVtd);
    driver.SetModuleType(3, kCanDouble);
    driver.SetModuleType(5, kUniversalH04);
    for (auto [slot, interval] : { std::pair { 0, 200 }, { 1, 2000 }, { 2, 5 }, { 3, 20 }, { 4, 50 }, { 5, 10 } })
        driver.SetModuleIntervalOf(slot, interval);
    driver.Record(52).Mode = "RTD2";
    driver.RebuildChannelTable();

    driver.NormalizeIntervals();
    EXPECT_EQ((Slots { 500, 500, 500, 20, 20, 50 }), driver.Context().ModuleInterval);
    EXPECT_EQ((std::array<int, 3> { 20, 50, 500 }), driver.Context().SelInterval);
}

TEST(Mx100Intervals, MoreThanThreeIntervalsKeepTheThreeShortest)
{
    CMx100 driver;
    for (int slot = 0; slot < 4; ++slot)
        driver.SetModuleType(slot, kDigital5V);
    for (auto [slot, interval] : { std::pair { 0, 400 }, { 1, 30 }, { 2, 200 }, { 3, 100 } })
        driver.SetModuleIntervalOf(slot, interval);
    driver.NormalizeIntervals();
    EXPECT_EQ((std::array<int, 3> { 30, 100, 200 }), driver.Context().SelInterval);
}

TEST(Mx100Intervals, OneIntervalForAllInputSlotsAndTheShortestOfThemAsWalked)
{
    CMx100 driver;
    driver.SetModuleType(0, kUniversalM10);
    driver.SetModuleType(1, kDoModule);
    driver.SetModuleType(2, kUniversalM10);
    driver.SetModuleType(3, kUniversalM10);
    driver.SetModuleIntervals(700);
    EXPECT_EQ((Slots { 700, 0, 700, 700, 0, 0 }), driver.Context().ModuleInterval);

    driver.SetModuleIntervalOf(0, 100);
    driver.SetModuleIntervalOf(2, 0);
    driver.SetModuleIntervalOf(3, 50);
    EXPECT_EQ(50, driver.GetMinimumInterval()) << "0 is met after 100, then 50 is taken";
    EXPECT_EQ(0, CMx100().GetMinimumInterval()) << "no input slot";
}

class Mx100UnitLayout : public SimulatedUnit {
protected:
    // The unit's configuration read into the driver as Open reads it.
    void ReadConfiguration(Mx100TestDriver& driver)
    {
        const int handle = OpenUnit();
        ASSERT_EQ(daqmx::kOk, daqmx::getConfigDataMX(handle, driver.Context().ConfigData.data()));
        daqmx::closeMX(handle);
        driver.SetConnected(true);
    }
};

TEST_F(Mx100UnitLayout, AConfigurationWithContinuationSlotsLaysTheChannelsOut)
{
    {
        std::lock_guard<std::mutex> unit(m_sim.UnitLock());
        m_sim.Unit().SetSlot(0, kVtd, 10, 500);
        m_sim.Unit().SetSlot(1, daqmx::config::kContinuedSlot, 10, 700);
        m_sim.Unit().SetSlot(2, daqmx::config::kContinuedSlot, 10, 900);
        m_sim.Unit().SetSlot(3, kUniversalH04, 4, 50);
        m_sim.Unit().SetSlot(4, kDoModule, 0);
    }
    Mx100TestDriver driver;
    ReadConfiguration(driver);

    ASSERT_TRUE(driver.ReadModuleConfiguration());
    EXPECT_EQ((Slots { kVtd, kVtd, kVtd, kUniversalH04, kDoModule, 0 }), TypesOf(driver));
    EXPECT_EQ(34, driver.GetChannelMax());
    EXPECT_EQ(5, driver.ModuleCount());
    EXPECT_EQ(11, driver.Record(10).LoggerChannel);
    EXPECT_EQ(daqmx::config::kContinuedSlot, driver.Record(10).ModuleType) << "the code the unit reported";
    EXPECT_EQ(34, driver.Record(33).LoggerChannel);

    ASSERT_TRUE(driver.TakeModuleIntervalsFromUnit());
    EXPECT_EQ((Slots { 500, 500, 500, 50, 0, 0 }), driver.Context().ModuleInterval);
}

TEST_F(Mx100UnitLayout, AUnitReportingTooManyChannelsLaysOutNoMoreThanTheRecordsHold)
{
    const zmotest::OwnLogFile ownLog;
    {
        std::lock_guard<std::mutex> unit(m_sim.UnitLock());
        for (int slot = 0; slot < 6; ++slot)
            m_sim.Unit().SetSlot(slot, kUniversalM10, slot == 0 ? 12 : 10);
    }
    Mx100TestDriver driver;
    ReadConfiguration(driver);

    ASSERT_TRUE(driver.ReadModuleConfiguration());
    EXPECT_EQ(60, driver.GetChannelMax());
    EXPECT_EQ(10, driver.Record(9).LoggerChannel);
    EXPECT_EQ(11, driver.Record(10).LoggerChannel);
    EXPECT_NE(std::string::npos, ReadFileBytes(GetLogFilePath()).find("スロット0のチャネル数12のうち10だけを割り付けます"));
}

TEST(Mx100UnitLayoutState, ADisabledDriverAnswersTrueAndAClosedOneFalse)
{
    Mx100TestDriver driver;
    EXPECT_FALSE(driver.ReadModuleConfiguration());
    EXPECT_FALSE(driver.TakeModuleIntervalsFromUnit());
    driver.SetEnabled(false);
    EXPECT_TRUE(driver.ReadModuleConfiguration());
    EXPECT_TRUE(driver.TakeModuleIntervalsFromUnit());
}

} // namespace
