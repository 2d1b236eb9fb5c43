/*
 * Checks the driver variant with logger type 17, mainly where its records and sample layout depend
 * on the width of a value. The first tests work on settings held in memory or in a file and need
 * no connection. The last one starts a simulated unit with a fixed clock, reads one sample over
 * TCP and checks the byte offsets of a mix of two-byte and four-byte values.
 */
#include "drivers/smartdac/CSmartDaqOld.h"
#include "support/AdvancingClock.h"
#include "drivers/smartdac/SmartDacModels.h"
#include "drivers/smartdac/SmartDacUnitFixture.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

namespace zmotest {
namespace {

TEST(SmartDaqOld, IsKind17OfTheSameModel)
{
    const std::unique_ptr<CV4Logger> driver(CreateSmartDaqOldDriver());
    // The factory returns the base type, so the cast is what shows which class was created.
    ASSERT_NE(nullptr, dynamic_cast<CSmartDaqOld*>(driver.get()));
    EXPECT_EQ(17, driver->GetLoggerType());
    EXPECT_EQ("SMARTDAC+", driver->GetModelName());
}

TEST(SmartDaqOld, SavingStampsEveryRecordAndLoadingWidensTheCalculatedOnes)
{
    CSmartDaqOld driver;
    driver.SetModuleType(0, 1);
    const std::string path = TestFolder() + "/old_01.lif";
    ASSERT_TRUE(driver.SaveSettingsToFile(path));
    // Saving changes the records of the saving driver itself, including those beyond the ten
    // channels in use.
    for (const CSmartDaqRangeInfo& record : driver.Context().RangeInfo)
        ASSERT_EQ(17, record.LoggerType);

    CSmartDaqOld loaded;
    ASSERT_TRUE(loaded.LoadSettingsFromFile(path));
    // Module type 1 gives ten channels. Record 9 is therefore the last measured one and keeps Kind
    // 0, while record 10 is the first behind them and gets Kind 1 on loading.
    ASSERT_EQ(10, loaded.GetChannelMax());
    EXPECT_EQ(0, loaded.Context().RangeInfo[9].Kind);
    EXPECT_EQ(1, loaded.Context().RangeInfo[10].Kind);
    EXPECT_EQ(17, loaded.Context().RangeInfo[0].LoggerType);
}

TEST(SmartDaqOld, ChannelKindsWithSixteenBitMeasuringValues)
{
    CSmartDaqOld driver;
    // The modules give 10, 10 and 6 records, so they start at 0, 10 and 20 and the first computed
    // channel is record 26.
    driver.SetModuleType(0, 9);
    driver.SetModuleType(1, 1);
    driver.SetModuleType(2, 6);
    EXPECT_EQ(2, driver.GetChannelKind(0)) << "Pulse";
    auto& volt = driver.Context().RangeInfo[10];
    volt.Scale = 2;
    EXPECT_EQ(0, driver.GetChannelKind(10));
    // The kind follows the Scale of the record at the time of the call: 2 keeps the plain kind 0,
    // and 4 changes it to 4.
    volt.Scale = 4;
    EXPECT_EQ(4, driver.GetChannelKind(10));
    EXPECT_EQ(0, driver.GetChannelKind(20)) << "a digital output is a 16-bit measuring value";
    driver.Context().RangeInfo[11].Mode = "DI";
    EXPECT_EQ(6, driver.GetChannelKind(11));
    MathChannelTable math;
    math.Entries[0].Mode = 1;
    driver.SetMathTable(math);
    driver.SetCalcEnable(1);
    EXPECT_EQ(2, driver.GetChannelKind(26));
}

TEST(SmartDaqOld, ModulesOfTheSixthUnitAndAnalogueOutputsAddNoChannels)
{
    CSmartDaqOld driver;
    // Neither module counts: one sits in unit 6 and the other is an analogue output. The maximum
    // stays 0 although both positions are set.
    driver.SetModuleType(SmartDacModels::ModulePosition(6, 0), 1);
    driver.SetModuleType(0, 10);
    EXPECT_EQ(0, driver.GetChannelMax());
    driver.SetModuleType(SmartDacModels::ModulePosition(5, 5), 9);
    ASSERT_EQ(10, driver.GetChannelMax());
    // The channel number is built from unit 5, module 5 and channel 01. The record index is still
    // 0, because the modules before it add no records.
    EXPECT_EQ(5501, driver.Context().RangeInfo[0].LoggerChannel);
    EXPECT_EQ(1, driver.Context().RangeInfo[0].Kind);
    EXPECT_EQ("Pulse", driver.Context().RangeInfo[0].Mode);
}

TEST(SmartDaqOld, FifoRecordsPackTwoAndFourByteSlots)
{
    SmartDacTestHost host;
    AdvancingClock clock;
    auto config = StandardUnit();
    config.Channels.resize(2);
    config.Channels.push_back({ 'N', "A001", "", 1, 0x02, 0 });
    // This status makes the second channel deliver the marker 0x8001 instead of its measured
    // value.
    config.Channels[1].EntryStatus = 3;
    config.OptionLines = { "/MT" };
    config.IntervalMs = 100;
    // The clock stands 500 ms after the epoch. At an interval of 100 ms the newest record is
    // number 5, the value used for newest below.
    config.Clock = [] { return 1775000000500LL; };
    config.EpochMs = 1775000000000LL;
    zmosim::SmartDacSimulator simulator(config);
    ASSERT_TRUE(simulator.StartTcp());
    CSmartDaqOld driver;
    driver.SetIPAddress("127.0.0.1");
    driver.SetPort(simulator.Port());
    driver.SetCalcEnable(1);
    MathChannelTable math;
    math.Entries[0].Mode = 1;
    driver.SetMathTable(math);
    ASSERT_TRUE(driver.Open());
    driver.SetModuleType(0, 1);
    driver.Context().RangeInfo[2].Mode = "Skip";
    LOGGER_SAMPLE sample;
    sample.Clear();
    ASSERT_EQ(3, driver.ReadSample(sample));
    std::int16_t first = 0, second = 0;
    std::int32_t third = 0;
    // The offsets are in bytes: two measured values of two bytes each fill 0 to 3, so the
    // four-byte math value starts at 4.
    sample.ReadValue(0, first);
    sample.ReadValue(2, second);
    sample.ReadValue(4, third);
    const long long newest = 5;
    // The cast is needed because 0x8001 as an int is 32769, whereas the 16-bit value read from the
    // sample is negative.
    EXPECT_EQ(static_cast<std::int16_t>(0x8001), second);
    EXPECT_EQ(zmosim::SmartDacSimUnit::ValueOf(newest, 2), third);
    EXPECT_EQ(static_cast<std::int16_t>(zmosim::SmartDacSimUnit::ValueOf(newest, 0)), first);
    driver.Close();
    simulator.Stop();
}

} // namespace
} // namespace zmotest
