/*
 * Checks how the MW100 driver learns which modules sit in a unit's slots and what follows from
 * their codes, and how it indexes the computation channels that are switched on. The first three
 * tests call the parser and the driver directly, with no unit behind them. The last three give a
 * simulated unit its models, let the driver ask for them with CF 0, and compare the module codes
 * and the lines sent. The models have to be in place before that question goes out.
 */
#include "drivers/mw100/Mw100Protocol.h"
#include "drivers/mw100/Mw100UnitFixture.h"

#include <future>

namespace zmotest {
namespace {

using namespace Mw100Models;

TEST(Mw100ModuleLines, SlotAndModelOfEachLine)
{
    struct Case {
        const char* line;
        bool taken;
        int slot;
        int code;
    };
    // A slot digit from 0 to 5 is enough for a line to be taken, as "4" shows. An unknown model is
    // taken too, with code 0, and so is the MX125 line with its second blank after the colon.
    const Case cases[] = {
        { "0 : MX110-UNV-M10 S/N1234", true, 0, kUniversalM10 },
        { "5 : MX118-CAN-M30", true, 5, kCanTriple },
        { "2 : MX118-CAN S/N1", true, 2, kCanContinued },
        { "3 :  MX125-MKC-M10", true, 3, 0 },
        { "1 : MX999-ABC-M10 S/N9", true, 1, 0 },
        { "6 : MX110-UNV-M10", false, 0, 0 },
        { "x : MX110-UNV-M10", false, 0, 0 },
        { "", false, 0, 0 },
        { "4", true, 4, 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // -1 is none of the expected values, so an output the parser leaves unwritten shows up.
        int slot = -1;
        int code = -1;
        ASSERT_EQ(c.taken, Mw100Protocol::ParseModuleLine(c.line, slot, code));
        if (c.taken) {
            EXPECT_EQ(c.slot, slot);
            EXPECT_EQ(c.code, code);
        }
    }
}

TEST(Mw100ModuleKinds, KindsCountsAndSlotStarts)
{
    CMw100 driver;
    std::vector<std::string> kinds;
    driver.GetInputKinds(0x12345, kinds);
    EXPECT_EQ((std::vector<std::string> { "SKIP" }), kinds);
    // The same vector is passed again: six entries and not seven show that a call replaces what it
    // held.
    driver.GetInputKinds(kVoltRtd, kinds);
    EXPECT_EQ((std::vector<std::string> { "SKIP", "VOLT", "RTD", "OHM", "DI", "SKIP" }), kinds);
    EXPECT_EQ(6, driver.GetModuleChannelCount(kVoltRtd));
    EXPECT_EQ(0, driver.GetModuleChannelCount(kDoModule));
    EXPECT_FALSE(driver.HasInputChannels(kAoModule));
    // An unidentified code counts as having inputs, although SKIP is its only kind.
    EXPECT_TRUE(driver.HasInputChannels(0x12345));
    EXPECT_TRUE(driver.IsDigitalInputModule(kDigitalLevel));
    EXPECT_FALSE(driver.IsDigitalInputModule(kPulse));

    // The module in slot 1 also covers slots 2 and 3, and the one in slot 4 covers slot 5, so
    // those three are no starts. Slot 0, left alone, is one.
    driver.SetModuleType(1, kVtd);
    driver.SetModuleType(4, kCanDouble);
    const bool starts[] = { true, true, false, false, true, false };
    for (int slot = 0; slot < kSlots; ++slot)
        EXPECT_EQ(starts[slot], driver.IsModuleSlotStart(slot)) << slot;
}

TEST(Mw100CalcIndex, PlainAndModbusChannelsTakeTheirPositions)
{
    CMw100 driver;
    CMw100MathSettings math;
    for (int i = 0; i < 70; ++i)
        math.Channels[static_cast<std::size_t>(i)].Mode = 1;
    driver.SetMathSettings(math);
    EXPECT_EQ(0, driver.GetCalcChannelMax()) << "computation off";
    driver.SetCalcEnable(1);
    // Of the 70 channels that are on, 60 count as plain ones; the index still lists all 70, 0 to
    // 69, and then holds -1.
    EXPECT_EQ(60, driver.GetCalcChannelMax());
    EXPECT_EQ(60, driver.Context().LastCalcChannel);
    EXPECT_EQ(69, driver.Context().CalcChannelNo[69]);
    EXPECT_EQ(-1, driver.Context().CalcChannelNo[70]);
    driver.SetCalcEnable(0);
    EXPECT_EQ(0, driver.GetCalcChannelMax());
    EXPECT_EQ(69, driver.Context().CalcChannelNo[69]) << "kept";

    CMw100 client;
    client.Context().ModbusSettings.ModbusClientMode = 1;
    CMw100MathSettings some;
    // The index packs these as 0, 1, 60, 61, so the Modbus part begins at index 2. The last
    // channels are counted from 1 instead: 2 and 62.
    for (int i : { 0, 1, 60, 61 })
        some.Channels[static_cast<std::size_t>(i)].Mode = 1;
    // Enabling comes before the settings here, the reverse of the driver above; either order fills
    // the index.
    client.SetCalcEnable(1);
    client.SetMathSettings(some);
    EXPECT_EQ(2, client.GetCalcChannelMax());
    EXPECT_EQ(2, client.GetExtraChannelMax());
    EXPECT_EQ(2, client.Context().FirstModbusCalcIndex);
    EXPECT_EQ(62, client.Context().LastModbusCalcChannel);
    EXPECT_EQ(2, client.Context().LastCalcChannel);
    EXPECT_EQ((std::vector<int> { 0, 1, 60, 61, -1 }),
        std::vector<int>(client.Context().CalcChannelNo.begin(), client.Context().CalcChannelNo.begin() + 5));
}

using Modules = Mw100UnitTest;

TEST_F(Modules, TheUnitsModulesFillTheSlots)
{
    Unit().Models = { "MX110-UNV-M10", "", "MX115-D05-H10", "MX999-XYZ", "MX110-VTD-L30", "" };
    OpenUnit();
    // Puts a stale module in a slot the unit reports as empty; the read has to set it back to 0.
    driver.SetModuleType(1, kPulse);
    ASSERT_TRUE(driver.ReadUnitConfiguration());
    EXPECT_EQ((std::array<int, 6> { kUniversalM10, 0, kDigital, 0, kVtd, 0 }),
        (std::array<int, 6> { driver.GetModuleType(0), driver.GetModuleType(1), driver.GetModuleType(2),
            driver.GetModuleType(3), driver.GetModuleType(4), driver.GetModuleType(5) }));
    // The blanks after the code are dropped from the error text.
    simulator.ReplyNext("CF 0", "E1 404  \r\n");
    EXPECT_FALSE(driver.ReadUnitConfiguration());
    EXPECT_EQ("E1 404", driver.GetErrorText());
}

// The unit answers "RS 0" only once it has rebuilt its modules; the driver
// waits for that under the long time-out and identifies them afterwards.
TEST_F(Modules, RebuildingWaitsForTheUnitUnderTheLongTimeOutThenIdentifies)
{
    Unit().Models = { "MX110-UNV-H04", "", "", "", "", "" };
    simulator.HoldNext("RS 0");
    // The call blocks while the reply is held, so it runs on its own thread and this one can read
    // the time-out meanwhile.
    std::future<bool> rebuilt = std::async(std::launch::async, [&] { return driver.ReconfigureUnit(CMw100::kRebuildModules); });
    ASSERT_TRUE(simulator.WaitForLine("RS 0"));
    EXPECT_EQ(60, driver.Context().Socket.GetTimeout());
    simulator.Release();
    ASSERT_TRUE(rebuilt.get()) << driver.GetErrorText();
    EXPECT_EQ((Lines { "RS 0", "CF 0" }), SentWhileOpen());
    EXPECT_EQ(kUniversalH04, driver.GetModuleType(0));
    EXPECT_EQ(10, driver.Context().Socket.GetTimeout());
}

TEST_F(Modules, ReconfigurationByMode)
{
    Unit().Models = { "MX110-UNV-H04", "", "", "", "", "" };
    // Without OpenUnit, the call makes its own connection and has closed it again on return.
    ASSERT_TRUE(driver.ReconfigureUnit(CMw100::kRebuildModules)) << driver.GetErrorText();
    EXPECT_EQ(kUniversalH04, driver.GetModuleType(0));
    EXPECT_EQ((Lines { "RS 0", "CF 0" }), SentWhileOpen());
    EXPECT_FALSE(driver.IsConnected());
    EXPECT_EQ(10, driver.Context().Socket.GetTimeout());

    Mark();
    // A refused RC 1 ends the call: no CF 0 follows, and the time-out is 10 afterwards.
    simulator.ReplyNext("RC 1", "E1 202\r\n");
    EXPECT_FALSE(driver.ReconfigureUnit(CMw100::kInitializeUnit));
    EXPECT_EQ(-1, driver.CheckConfiguration());
    EXPECT_EQ("RC202 設定モード中は実行できません。", driver.GetErrorText());
    EXPECT_EQ((Lines { "RC 1" }), SentWhileOpen());
    EXPECT_EQ(10, driver.Context().Socket.GetTimeout());

    Mark();
    ASSERT_TRUE(driver.ReconfigureUnit(CMw100::kIdentifyModules));
    EXPECT_EQ((Lines { "CF 0" }), SentWhileOpen());
}

} // namespace
} // namespace zmotest
