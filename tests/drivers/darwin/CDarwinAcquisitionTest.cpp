/*
 * Drives CDarwin against a simulated unit and compares the command lines the unit received, the
 * driver's return codes and its context with fixed expectations. One parameterised suite runs the
 * same exchanges over every medium, a TCP fixture adds refused commands and the unit's second
 * port, and the remaining tests use a bare driver or the GPIB bus log. The tests share one
 * pattern: prepare unit and driver, note how many lines have arrived, call the driver, then
 * compare the lines behind that mark. The unit's time stands still until a test moves unitMs, so
 * scan counts and values are predictable.
 */
#include "DarwinMedia.h"
#include "DarwinTestDriver.h"
#include "ReceivedLines.h"

#include "acquisition/engine/CV4Logger.h"
#include "core/TextUtility.h"
#include "drivers/darwin/DarwinUnitSettings.h"
#include "support/SteppedClock.h"
#include "win/testing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

using zmotest::DarwinTestDriver;
using zmotest::Since;
using zmotest::Kind;
using zmosim::DarwinSimUnit;

// Two universal input modules: channels 001-020 of two decimals.
void FitTwoModules(DarwinSimUnit& unit, DarwinTestDriver& driver)
{
    // Both sides have to be fitted alike: the unit gets modules and a channel list, the driver
    // gets module types. The channel check compares the two, so a module added on one side alone
    // changes its result.
    unit.SetModule(0, 1, 0x10);
    unit.SetModule(1, 1, 0x10);
    // Ten inputs to a module, so two modules need twenty entries. The index in the list is the
    // channel number less one, which the tests rely on when they change a channel's status.
    for (int channel = 1; channel <= 20; ++channel)
        unit.channels.push_back({ 'N', FormatText("%03d", channel), "mV", 2 });
    driver.SetModuleType(0, 1);
    driver.SetModuleType(1, 1);
}

bool Holds(const std::vector<std::string>& lines, const std::string& line)
{
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// A line the unit answered last, once the unit has taken it.
bool WaitUntilLast(zmotest::Medium& medium, const std::string& line)
{
    // Gives up after 5000 tries with a millisecond between them, at least five seconds. The list
    // is fetched anew on each try because it grows while the test waits.
    for (int attempt = 0; attempt < 5000; ++attempt) {
        const std::vector<std::string> received = medium.Received();
        if (!received.empty() && received.back() == line)
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
}

// Runs its tests once for each medium that AllMedia lists, so expectations here must hold whatever
// line carries the commands.
class CDarwinAcquisition : public ::testing::TestWithParam<Kind> {
protected:
    void SetUp() override
    {
        // The medium has to exist before its lock can be taken. The lock then covers the change of
        // clock and channel list, as in the other places of this suite that alter the unit.
        medium = zmotest::MakeMedium(GetParam());
        std::lock_guard<std::mutex> unit(medium->UnitLock());
        // The unit's clock reads a member of this fixture, so the medium must be gone before
        // unitMs is. TearDown drops it early, and the order of the members would do the same.
        Unit().clock = [this] { return unitMs.load(); };
        FitTwoModules(Unit(), Driver());
    }
    void TearDown() override { medium.reset(); }

    DarwinTestDriver& Driver() { return medium->Driver(); }
    DarwinSimUnit& Unit() { return medium->Unit(); }

    zmotest::SteppedClock clock { 1000 };
    // The unit's time in milliseconds, apart from the stepped clock above. It is atomic because
    // the unit may read it while the test's thread advances it.
    std::atomic<long long> unitMs { MakeTime64(2024, 2, 1, 12, 15, 30) * 1000 };
    std::unique_ptr<zmotest::Medium> medium;
};

// Follows one acquisition from start to end: open, start the FIFO, fetch, take a scan, stop and
// close, with the lines and codes expected at each stage.
TEST_P(CDarwinAcquisition, OpenStartsTheUnitAndTheFifoDeliversItsScans)
{
    ASSERT_TRUE(Driver().Open()) << Driver().GetErrorText();
    EXPECT_TRUE(Holds(medium->Received(), "CF1"));
    EXPECT_EQ(medium->Received().back(), "BO1");
    EXPECT_EQ(Driver().Context().BasicInterval, 500);
    // A second Open on a connected driver fails with -3 but leaves the line usable, as the
    // successful FIFO start below shows.
    EXPECT_FALSE(Driver().Open());
    EXPECT_EQ(Driver().LastError(), -3);

    ASSERT_EQ(Driver().StartFifo(), 0);
    // The start command names the first and last channel to deliver, here 001 to 020 for the two
    // modules.
    EXPECT_TRUE(Holds(medium->Received(), "_F0,001,020,1,0,2"));
    EXPECT_EQ(Driver().FetchFifo(), 0);
    // Two seconds of unit time make two scans available. FetchFifo returns how many scans wait in
    // the driver, so it gives 0 before the step, then 1, then 2 as the second block is taken.
    unitMs += 2000;
    EXPECT_EQ(Driver().FetchFifo(), 1) << "one block per fetch";
    EXPECT_EQ(Driver().FetchFifo(), 2);
    auto scan = std::make_unique<LOGGER_SAMPLE>();
    scan->Clear();
    ASSERT_EQ(Driver().PopSample(*scan), 1);
    // Seconds and milliseconds are joined in 64 bits, since a present-day time in milliseconds
    // does not fit in 32. The first scan belongs to 12:15:31, one second after the start.
    const INT64 firstMs = static_cast<INT64>(scan->time) * 1000 + scan->milliseconds;
    EXPECT_EQ(firstMs, MakeTime64(2024, 2, 1, 12, 15, 31) * 1000);
    for (int channel = 0; channel < 20; ++channel) {
        std::int16_t value = 0;
        // Inputs lie packed as two-byte values, so channel index 19 is read at byte 38. The
        // simulator computes the expected value from the scan's second and the channel number,
        // which ties value and time stamp together.
        scan->ReadValue(channel * 2, value);
        EXPECT_EQ(value, DarwinSimUnit::ValueOf(firstMs / 1000, channel + 1)) << channel;
    }

    const std::size_t mark = medium->Received().size();
    Driver().StopFifo();
    Driver().Close();
    // Both waits come before the comparison so that it does not depend on how quickly the unit
    // takes the last two lines.
    ASSERT_TRUE(medium->WaitForLine("_F1"));
    ASSERT_TRUE(WaitUntilLast(*medium, "UD0"));
    EXPECT_EQ(Since(medium->Received(), mark), (std::vector<std::string> { "_F1", "UD0" }));
    EXPECT_FALSE(Driver().IsConnected());
}

// With a last math channel set, the range of the FIFO command ends at that channel, A03, in place
// of the last input 020.
TEST_P(CDarwinAcquisition, TheFifoNamesTheLastMathChannelAndPolledModeSendsNothing)
{
    ASSERT_TRUE(Driver().Open());
    Driver().Context().LastMathChannel = 3;
    ASSERT_EQ(Driver().StartFifo(), 0);
    EXPECT_TRUE(Holds(medium->Received(), "_F0,001,A03,1,0,2"));

    const std::size_t mark = medium->Received().size();
    // PolledSwitch lies outside the fixture and would carry over into later tests, so it is put
    // back right after the call. The check between is an EXPECT, which lets the reset run even
    // when it fails.
    PolledSwitch = 1;
    EXPECT_EQ(Driver().StartFifo(), 0);
    PolledSwitch = 0;
    EXPECT_TRUE(Since(medium->Received(), mark).empty());
    Driver().Close();
}

// Compares the driver's configured channels with the unit's measured ones three times: too few
// measured, an exact match, and one too many. A mismatch gives -8 and a closed line, a match gives
// the count.
TEST_P(CDarwinAcquisition, TheChannelCheckCountsWhatTheUnitMeasures)
{
    for (int channel : { 3, 7 })
        Driver().Context().RangeInfo[static_cast<std::size_t>(channel)].Mode = "SKIP";
    {
        std::lock_guard<std::mutex> unit(medium->UnitLock());
        // Status 'S' takes a channel out of the measurement. The ten of the second module and the
        // two set below leave 20 - 12 = 8 measured inputs.
        for (std::size_t channel = 10; channel < 20; ++channel)
            Unit().channels[channel].status = 'S';
        Unit().channels[3].status = 'S';
        Unit().channels[7].status = 'S';
    }
    // The array is filled with -1 so that entries the check did not write can be told from real
    // decimals.
    std::vector<int> decimals(40, -1);
    EXPECT_EQ(Driver().ConnectAndConfigure(false, decimals.data()), -8) << "20 configured, 8 measured";

    // Without the second module the driver has ten channels, and the two marked SKIP bring it to
    // the eight the unit measures.
    Driver().SetModuleType(1, 0);
    EXPECT_EQ(Driver().GetChannelMax(), 10);
    // The marks are set again after the module change, so the match below does not depend on what
    // that change does to the range records.
    Driver().Context().RangeInfo[3].Mode = "SKIP";
    Driver().Context().RangeInfo[7].Mode = "SKIP";
    ASSERT_EQ(Driver().ConnectAndConfigure(false, decimals.data()), 8) << Driver().GetErrorText();
    EXPECT_EQ(decimals[0], 2);
    EXPECT_EQ(decimals[8], -1) << "nothing past the measured channels";
    Driver().Close();

    {
        std::lock_guard<std::mutex> unit(medium->UnitLock());
        // One more input now measures, nine against eight configured, so an excess is refused just
        // like a shortage.
        Unit().channels[7].status = 'N';
    }
    EXPECT_EQ(Driver().ConnectAndConfigure(false, decimals.data()), -8);
    EXPECT_EQ(Driver().GetErrorText(), "設定と実際のチャネル数が違います。レンジ情報を送信か受信して下さい。");
    EXPECT_FALSE(Driver().IsConnected());
}

// Reads the current values directly, without a FIFO, and checks how inputs and math results are
// laid out in the sample.
TEST_P(CDarwinAcquisition, PolledReadsGiveTheUnitsCurrentValues)
{
    {
        std::lock_guard<std::mutex> unit(medium->UnitLock());
        // Input 003 is taken out so that 19 inputs remain and the values behind it have to move
        // up.
        Unit().channels[2].status = 'S';
        Unit().channels.push_back({ 'N', "A02", "V", 1 });
    }
    Driver().SetCalcEnable(1);
    ASSERT_TRUE(Driver().Open());
    Driver().SetCalcChannelMax(1);
    // CalcChannelNo counts from zero while LastMathChannel counts from one, so 1 and 2 both mean
    // A02.
    Driver().Context().CalcChannelNo[0] = 1;
    Driver().Context().LastMathChannel = 2;
    auto scan = std::make_unique<LOGGER_SAMPLE>();
    scan->Clear();
    ASSERT_EQ(Driver().ReadSample(*scan), 20) << "19 inputs with data and one math channel";
    EXPECT_EQ(scan->count16, 19);
    EXPECT_EQ(scan->count32, 1);
    // The unit's scan number is its time divided by the basic interval of 500 ms. The clock is not
    // moved here, so the number still holds for the values already read.
    const long long unitScan = unitMs / 500;
    std::int16_t fourth = 0;
    // Byte 4 is the third two-byte slot. It holds channel 004, because the missing 003 leaves no
    // gap.
    scan->ReadValue(4, fourth);
    EXPECT_EQ(fourth, DarwinSimUnit::ValueOf(unitScan, 4));
    std::int32_t math = 0;
    // The 32-bit math values follow directly behind the 16-bit inputs: 19 inputs of two bytes put
    // the first one at byte 38.
    scan->ReadValue(38, math);
    EXPECT_EQ(math, DarwinSimUnit::MathValueOf(unitScan, 2));
    // Inputs and math channels are asked for by separate commands. The math request runs from A01
    // up to the last math channel, although A02 alone is wanted.
    EXPECT_TRUE(Holds(medium->Received(), "FM1,001,020"));
    EXPECT_TRUE(Holds(medium->Received(), "FM3,A01,A02"));
    Driver().Close();
}

INSTANTIATE_TEST_SUITE_P(Media, CDarwinAcquisition, zmotest::AllMedia(), zmotest::MediumName);

// Over TCP, where refusals and the unit's second port can be shown.
class CDarwinTcpUnit : public ::testing::Test {
protected:
    // The simulator must be listening before the driver is made, because the driver is given the
    // port that the simulator reports. The unit's clock is set before either port starts.
    CDarwinTcpUnit()
    {
        simulator.Unit().clock = [this] { return unitMs.load(); };
        simulator.StartTcp();
        simulator.StartCommandPort();
        driver.reset(DarwinTestDriver::OnTcp(simulator.Port()));
        FitTwoModules(simulator.Unit(), *driver);
    }
    // Has to be called before Open: it changes the port and the mode that the connection is made
    // with.
    void OnCommandPort()
    {
        driver->SetPort(simulator.CommandPort().Port());
        driver->Context().PortCmdMode = 1;
    }

    zmotest::SteppedClock clock { 1000 };
    std::atomic<long long> unitMs { MakeTime64(2024, 2, 1, 12, 15, 30) * 1000 };
    zmotest::DarwinTestHost host;
    zmosim::DarwinSimulator simulator;
    // Declared last and therefore destroyed first, while the simulator and the host it may still
    // use exist. The simulator in turn goes before unitMs, which its clock reads.
    std::unique_ptr<DarwinTestDriver> driver;
};

TEST_F(CDarwinTcpUnit, ARefusedStartLeavesItsCommandAndTheLineClosed)
{
    // The prepared reply stands in for the unit's normal answer to BO1. Open then fails with -8,
    // keeps the refused command as the error text and closes the line.
    simulator.ReplyNext("BO1", "E1\r\n");
    EXPECT_FALSE(driver->Open());
    EXPECT_EQ(driver->LastError(), -8);
    EXPECT_EQ(driver->GetErrorText(), "BO1");
    EXPECT_FALSE(driver->IsConnected());

    // The port is noted before the simulator stops, so the second driver addresses a place where
    // nothing answers. That failure has its own code, -4, and a message in place of a command.
    const int port = simulator.Port();
    simulator.Stop();
    std::unique_ptr<DarwinTestDriver> absent(DarwinTestDriver::OnTcp(port));
    EXPECT_FALSE(absent->Open());
    EXPECT_EQ(absent->LastError(), -4);
    EXPECT_EQ(absent->GetErrorText(), "接続に失敗しました。");
}

// On the command port the driver opens with two requests, reads scans by polling, and reports
// success for operations it does not send.
TEST_F(CDarwinTcpUnit, TheSettingRefusedPortIsReadByPollingAndRefusesNothingItIsAsked)
{
    simulator.Unit().channels.push_back({ 'N', "A01", "V", 1 });
    simulator.Unit().channels.push_back({ 'N', "A03", "V", 3 });
    OnCommandPort();
    driver->SetCalcEnable(1);
    // The records count from zero, so 0 and 2 switch on A01 and A03, the two math channels the
    // unit lists.
    driver->Context().CalcTable.Records[0].Mode = 1;
    driver->Context().CalcTable.Records[2].Mode = 1;
    ASSERT_TRUE(driver->Open()) << driver->GetErrorText();
    const std::vector<std::string> opened = simulator.CommandPort().Received();
    EXPECT_EQ(opened, (std::vector<std::string> { "ELA01,A30", "EB1" }));
    // The map is dense while the channel numbers are not: its second entry holds 2, the zero-based
    // number of A03, and the last math channel is 3 counted from one. Math range records start at
    // index 20, behind the inputs.
    EXPECT_EQ(driver->Context().MathChannelCount, 2);
    EXPECT_EQ(driver->Context().CalcChannelNo[1], 2);
    EXPECT_EQ(driver->Context().LastMathChannel, 3);
    EXPECT_EQ(driver->Context().RangeInfo[20].Mode, "MATH");

    // These four operations put no line on the port. The three that return a result report
    // success, and two message boxes say that the port does not allow the operation.
    EXPECT_EQ(driver->StartFifo(), 0);
    EXPECT_TRUE(driver->RunSystemCommand(2));
    EXPECT_TRUE(driver->ReadUnitConfiguration());
    driver->SetClock(0, 0);
    EXPECT_EQ(simulator.CommandPort().Received(), opened) << "nothing sent";
    ASSERT_EQ(win::testing::MessageBoxes().size(), 2u);
    EXPECT_EQ(win::testing::MessageBoxes()[0].text, "ポート34151では操作できません");

    driver->SetCalcChannelMax(2);
    // The first fetch queues a scan at once. The second finds no new one because the unit's time
    // has not moved, and the step of 1000 ms brings the count to 2.
    EXPECT_EQ(driver->FetchFifo(), 1);
    EXPECT_EQ(driver->FetchFifo(), 1) << "the next scan waits for the unit's interval";
    unitMs += 1000;
    EXPECT_EQ(driver->FetchFifo(), 2);
    // Here one request covers inputs and math channels together, from 001 to A03, unlike the
    // separate ones of the other port.
    EXPECT_EQ(simulator.CommandPort().Received().back(), "EF1,001,A03");
    driver->Close();

    // The unit type sets how far the math list is requested: up to A30 with type 0, up to A60 with
    // type 1.
    driver->SetUnitType(1);
    ASSERT_TRUE(driver->Open());
    EXPECT_TRUE(Holds(simulator.CommandPort().Received(), "ELA01,A60"));
    driver->Close();
}

// A system command on an unconnected driver opens a line, does its work and closes it again, after
// success as well as after a refusal.
TEST_F(CDarwinTcpUnit, SystemCommandsRunOnALineOfTheirOwn)
{
    // The driver is made to differ from the unit. Getting type 1 back afterwards shows that the
    // configuration was really taken from the unit.
    driver->SetModuleType(1, 0);
    EXPECT_TRUE(driver->RunSystemCommand(2));
    ASSERT_TRUE(simulator.WaitForLine("UD0"));
    const std::vector<std::string> received = simulator.Received();
    const auto rebuilt = std::find(received.begin(), received.end(), "RS0");
    ASSERT_NE(rebuilt, received.end());
    // The search starts at RS0, so a CF1 sent before the rebuild would not satisfy it.
    EXPECT_NE(std::find(rebuilt, received.end(), "CF1"), received.end()) << "the configuration is read after";
    EXPECT_EQ(received.back(), "UD0");
    EXPECT_EQ(driver->GetModuleType(1), 1);
    EXPECT_FALSE(driver->IsConnected());

    simulator.ReplyNext("RC0", "E1\r\n");
    EXPECT_FALSE(driver->RunSystemCommand(1));
    EXPECT_FALSE(driver->IsConnected());
}

// Builds the settings from two sources: the system report supplies the values, the channel list
// tells which channel an entry belongs to.
TEST_F(CDarwinTcpUnit, CommandAndAlarmSettingsComeFromTheChannelListAndTheSystemReport)
{
    simulator.Unit().channels = { { 'N', "001", "mV", 2 }, { 'N', "101", "mV", 2 } };
    simulator.Unit().settings = { "XA5,6,0.5,ON", "XB002,DOWN", "XB101,UP", "VSI,01-30" };
    DarwinUnitSettings settings;
    // A value left over from before must not survive: the unit reports nothing for channel 001, so
    // the entry has to come back as 0.
    settings.Burnout[0] = 9;
    ASSERT_TRUE(driver->ReadCommandAlarmSettings(settings)) << driver->GetErrorText();
    // VSI,01-30 gives code 1 and value 30. XA5,6,0.5,ON gives the interval 5, the hysteresis 0.5
    // and the hold flag 1.
    EXPECT_EQ(settings.DoCode, 1);
    EXPECT_EQ(settings.DoValue, 30);
    EXPECT_EQ(settings.RateUpInterval, 5);
    EXPECT_DOUBLE_EQ(settings.Hysteresis, 0.5);
    EXPECT_EQ(settings.AlarmHold, 1);
    EXPECT_EQ(settings.Burnout[0], 0);
    // DOWN becomes 2 and UP would become 1. Entries are placed by channel number rather than by
    // position in the list, so 002 lands at index 1.
    EXPECT_EQ(settings.Burnout[1], 2) << "the driver's channel 002, though the unit lists 101 second";
    EXPECT_EQ(std::count(std::begin(settings.Burnout), std::end(settings.Burnout), 1), 0)
        << "101 is none of the driver's channels";
    EXPECT_FALSE(driver->IsConnected());
}

// The driver remembers the state sent for each relay and stays silent when nothing changes. A
// reset makes it forget, so the next request is sent again.
TEST_F(CDarwinTcpUnit, RelayOutputsAreSentOncePerStateAndResetByModule)
{
    ASSERT_TRUE(driver->Open());
    driver->SetUnitType(1);
    // The types are written into the context after Open, giving relay modules in slot 0, addressed
    // as I01, and slot 12, addressed as 101.
    driver->Context().ModuleType[0] = 8;
    driver->Context().ModuleType[12] = 7;
    std::size_t mark = simulator.Received().size();
    // The same request is made twice and one line is expected: the second round finds I05 already
    // on. The trailing blank in the name does no harm.
    for (int round = 0; round < 2; ++round) {
        ASSERT_TRUE(driver->SetDoValue("I05 ", true));
        ASSERT_TRUE(driver->ExecuteDoOutput());
    }
    EXPECT_EQ(Since(simulator.Received(), mark), (std::vector<std::string> { "VDI01,ON,0010" }));
    EXPECT_EQ(driver->GetRelayState("I05"), 1);

    mark = simulator.Received().size();
    // An empty name resets every relay module, one line for each. The request for 105 that follows
    // still sends its OFF, although its module was just set to 0000.
    driver->SetDoValue("", false);
    driver->ExecuteDoOutput();
    driver->SetDoValue("105", false);
    driver->ExecuteDoOutput();
    EXPECT_EQ(Since(simulator.Received(), mark),
        (std::vector<std::string> { "VDI01,SET,0000", "VD101,SET,0000", "VD101,OFF,0010" }));
    EXPECT_FALSE(driver->SetDoValue("0123456789", true)) << "longer than the request holds";

    // With type 0, slot 2 is addressed as 021, and the module still entered in slot 12 gets no
    // line. The acknowledgement AR0 goes out before the relays are reset.
    driver->SetUnitType(0);
    driver->Context().ModuleType[0] = 0;
    driver->Context().ModuleType[2] = 8;
    mark = simulator.Received().size();
    EXPECT_TRUE(driver->AlarmAck());
    EXPECT_EQ(Since(simulator.Received(), mark), (std::vector<std::string> { "AR0", "VD021,SET,0000" }));
    EXPECT_EQ(driver->GetRelayState("I05"), -1) << "undetermined after a reset";
    driver->Close();
}

// A change to one level marks the whole channel: all four levels go out, and the second call sends
// nothing because the marks are cleared.
TEST_F(CDarwinTcpUnit, AlarmSettingsOfChangedChannelsGoOutOnceEachLevelOnALine)
{
    driver->SetCalcChannelMax(1);
    driver->Context().CalcChannelNo[0] = 2;
    ASSERT_TRUE(driver->Open());
    driver->SetCalcChannelMax(1);
    driver->Context().CalcChannelNo[0] = 2;
    // The relay number loses its leading zero on the way, "0101" becoming 101. Levels without a
    // relay send OFF in that place.
    driver->Context().RangeInfo[1].AlarmRelayNo[0] = "0101";
    driver->SetChannelAlarm(1, 0, 1, 1.5, 0.1);
    driver->SetChannelAlarm(1, 1, 2, -1.0, 0.0);
    // Index 20 is the first math channel behind the twenty inputs. Its map entry 2 makes it A03 on
    // the line, and alarm kind 5 is sent as RH.
    driver->SetChannelAlarm(20, 0, 5, 2.0, 0.0);
    std::size_t mark = simulator.Received().size();
    driver->SendAlarmSettings();
    driver->SendAlarmSettings();
    // Limits go out as whole numbers: 1.5 becomes 15000 and -1.0 becomes -10000. Levels that were
    // not set are sent as OFF, 1, 1.
    EXPECT_EQ(Since(simulator.Received(), mark),
        (std::vector<std::string> { "SA002, 1, H, 15000, 101", "SA002, 2, L, -10000, OFF", "SA002, 3, OFF, 1, 1",
            "SA002, 4, OFF, 1, 1", "SAA03, 1, RH, 20000, OFF", "SAA03, 2, OFF, 1, 1", "SAA03, 3, OFF, 1, 1",
            "SAA03, 4, OFF, 1, 1" }));

    mark = simulator.Received().size();
    driver->SetClock(static_cast<int>(MakeTime64(2024, 2, 1, 12, 15, 30)), 0);
    EXPECT_EQ(Since(simulator.Received(), mark), (std::vector<std::string> { "SD24/02/01,12:15:30" }));
    driver->Close();
}

// Without a connection the list is run at once on a line of its own. With one it is queued, and
// ExecuteCommands sends it over the open line.
TEST_F(CDarwinTcpUnit, QueuedCommandsGoThroughTheReaderOrALineOfTheirOwn)
{
    driver->QueueCommandList({ "AR0", "XX1", "AR0" });
    // FailedCommand counts from one, so 2 is XX1.
    EXPECT_EQ(driver->Context().FailedCommand, 2);
    EXPECT_FALSE(driver->IsConnected());
    const std::vector<std::string> received = simulator.Received();
    EXPECT_EQ(std::count(received.begin(), received.end(), "AR0"), 1) << "a refusal ends the list";

    ASSERT_TRUE(driver->Open());
    driver->QueueCommandList({ "AR0", "SD24/01/01,00:00:00\r\nRC0", "XX1", "LD0" });
    EXPECT_EQ(driver->GetPendingCommandCount(), 4);
    const std::size_t mark = simulator.Received().size();
    driver->ExecuteCommands();
    // In the queue a refusal does not end the list: LD0 still follows XX1. The text with the line
    // break is left out but keeps its place in the count, so the failed command is number 3.
    EXPECT_EQ(Since(simulator.Received(), mark), (std::vector<std::string> { "AR0", "XX1", "LD0" }))
        << "a text holding a line break is no command";
    EXPECT_EQ(driver->Context().FailedCommand, 3);
    driver->Close();
}

// One line of the unit's channel list as the setting-refused port gives it:
// status, end mark, number, six columns of unit and the decimals at column 12.
std::string ListedLine(char status, bool last, const std::string& number, int decimals)
{
    // The number must have three characters for the columns to fit: 1 + 1 + 3 + 6 + 1 places the
    // decimals digit at column 12, counted from zero. Status N, last, "010" and 1 give "NE010mV
    // 1".
    return FormatText("%c%c%s%-6s %d\r\n", status, last ? 'E' : ' ', number.c_str(), "mV", decimals);
}

// Checks how the channel list is turned into a count and a packed array of decimals, first for
// inputs alone and then with math channels.
TEST_F(CDarwinTcpUnit, OnTheCommandPortEveryListedLineCountsAndAShortLineHasNoDecimals)
{
    driver->SetModuleType(1, 0);
    driver->Context().RangeInfo[3].Mode = "SKIP";
    driver->Context().RangeInfo[7].Mode = "SKIP";
    OnCommandPort();
    ASSERT_TRUE(driver->Open());
    std::string lines;
    for (int l = 0; l < 10; ++l)
        lines += l == 2 ? std::string("N 003\r\n") : ListedLine('N', l == 9, FormatText("%03d", l + 1), l % 3 + 1);
    // The reply is chosen by the beginning of the command, so "EL" answers EL001,010. It is
    // prepared after Open, which leaves it for the channel check.
    simulator.CommandPort().ReplyNext("EL", lines);
    const std::size_t mark = simulator.CommandPort().Received().size();
    std::vector<int> decimals(16, -1);
    EXPECT_EQ(driver->CheckChannels(decimals.data()), 8);
    EXPECT_EQ(Since(simulator.CommandPort().Received(), mark), (std::vector<std::string> { "EL001,010" }));
    // The lines carry 1, 2, none, 1, 2, 3, 1, 2, 3, 1. The short third line gives 0, the skipped
    // indexes 3 and 7 drop out, and the rest closes up to eight entries.
    EXPECT_EQ(decimals, (std::vector<int> { 1, 2, 0, 2, 3, 1, 3, 1, -1, -1, -1, -1, -1, -1, -1, -1 }));

    // Three math lines in use where one math channel is configured: counted,
    // but the decimals stop at the caller's ten inputs and one math channel.
    driver->SetCalcEnable(1);
    for (int record = 0; record < 3; ++record)
        driver->Context().CalcTable.Records[static_cast<std::size_t>(record)].Mode = 1;
    driver->SetCalcChannelMax(1);
    driver->Context().MathChannelCount = 3;
    driver->Context().LastMathChannel = 3;
    // Ten inputs and three math lines, all with 4 decimals. Less the two skipped inputs that makes
    // eleven measured channels.
    lines.clear();
    for (int l = 0; l < 13; ++l)
        lines += ListedLine('N', l == 12, l < 10 ? FormatText("%03d", l + 1) : FormatText("A%02d", l - 9), 4);
    simulator.CommandPort().ReplyNext("EL", lines);
    std::fill(decimals.begin(), decimals.end(), -1);
    EXPECT_EQ(driver->CheckChannels(decimals.data()), -2) << "11 measured, 9 configured";
    EXPECT_EQ(simulator.CommandPort().Received().back(), "EL001,A03");
    EXPECT_EQ(std::count(decimals.begin(), decimals.end(), 4), 11);
    EXPECT_EQ(decimals[11], -1);
    driver->Close();
}

// The unit lists seventy math channels, more than the map takes, so this shows where reading stops
// and how a switched-off channel is passed over.
TEST_F(CDarwinTcpUnit, OnTheCommandPortTheMathMapStopsAtSixtyEntries)
{
    OnCommandPort();
    driver->SetCalcEnable(1);
    for (CalcChannelRecord& record : driver->Context().CalcTable.Records)
        record.Mode = 1;
    // A02 is switched off, so from the second map entry on, the position and the channel number
    // differ by one.
    driver->Context().CalcTable.Records[1].Mode = 0;
    std::string lines = " 1A01\r\n";
    for (int j = 1; j < 70; ++j)
        lines += ListedLine(' ', j == 69, FormatText("A%02d", j + 1), j % 5);
    // Has to be prepared before Open, because Open is what requests the math list.
    simulator.CommandPort().ReplyNext("ELA", lines);
    ASSERT_TRUE(driver->Open()) << driver->GetErrorText();
    EXPECT_EQ(driver->Context().MathChannelCount, 59) << "the 60 entries less the one switched off";
    EXPECT_EQ(driver->Context().LastMathChannel, 60);
    EXPECT_EQ(driver->ChannelFlag(0), 0) << "a short line";
    EXPECT_EQ(driver->Context().CalcChannelNo[1], 2);
    // The second map entry is A03, listed with j = 2, so its flag is 2 % 5 = 2. The decimals move
    // together with the channel number.
    EXPECT_EQ(driver->ChannelFlag(1), 2);
    EXPECT_EQ(driver->Context().CalcChannelNo[58], 59);
    EXPECT_EQ(driver->Context().RangeInfo[20 + 58].Mode, "MATH");
    EXPECT_NE(driver->Context().RangeInfo[20 + 59].Mode, "MATH");
    driver->Close();
}

// With no module fitted there is no range to name. The start counts as done and nothing reaches
// the unit.
TEST_F(CDarwinTcpUnit, AUnitWithNoChannelStartsNoFifo)
{
    driver->SetModuleType(0, 0);
    driver->SetModuleType(1, 0);
    ASSERT_TRUE(driver->Open());
    const std::size_t mark = simulator.Received().size();
    EXPECT_EQ(driver->StartFifo(), 0);
    EXPECT_TRUE(Since(simulator.Received(), mark).empty());
    driver->Close();
}

// The polled reply goes through a buffer of 2048 bytes. This test lies exactly on its edge: the
// last size that fits and the first that does not.
TEST_F(CDarwinTcpUnit, PolledMathRecordsMustFitBehindTheInputsInTheBuffer)
{
    driver->SetUnitType(1);
    // Slots 6 to 35 are thirty modules of ten inputs, 300 in all. The two modules fitted by the
    // fixture add nothing to that count with this unit type.
    for (int slot = 6; slot < 36; ++slot)
        driver->SetModuleType(slot, 1);
    ASSERT_EQ(driver->GetChannelMax(), 300);
    for (int channel = 21; channel <= 300; ++channel)
        simulator.Unit().channels.push_back({ 'N', FormatText("%03d", channel), "mV", 2 });
    for (int math = 1; math <= 32; ++math)
        simulator.Unit().channels.push_back({ 'N', FormatText("A%02d", math), "V", 1 });
    ASSERT_TRUE(driver->Open());
    auto scan = std::make_unique<LOGGER_SAMPLE>();
    // 300 six-byte inputs leave 248 of the 2048 bytes: 31 math records.
    for (const auto& [maths, expected] : { std::pair { 31, 331 }, std::pair { 32, -1 } }) {
        // A math record takes eight bytes: 31 of them fill the 248 bytes exactly, 32 would need
        // 256. The math request is sent in both cases, so the refusal comes after it.
        driver->SetCalcChannelMax(maths);
        for (int k = 0; k < maths; ++k)
            driver->Context().CalcChannelNo[k] = k;
        driver->Context().LastMathChannel = maths;
        scan->Clear();
        EXPECT_EQ(driver->ReadMeasuredValues(*scan), expected) << maths;
        EXPECT_EQ(simulator.Received().back(), FormatText("FM3,A01,A%02d", maths));
    }
    driver->Close();
}

// Disabling remembers whether it closed a live line. Enabling clears the error in that case alone,
// so an error from an earlier failure stays visible.
TEST_F(CDarwinTcpUnit, DisablingClosesTheLineAndEnablingClearsTheErrorForTheRecovery)
{
    ASSERT_TRUE(driver->Open());
    driver->SetLastError(-8, "BO1");
    const std::size_t mark = simulator.Received().size();
    driver->SetEnabled(false);
    EXPECT_FALSE(driver->IsConnected());
    EXPECT_EQ(driver->Context().ClosedByDisable, 1);
    EXPECT_EQ(driver->FetchFifo(), 1) << "a disabled unit yields its scan of no values";
    // Unlike Close, which sends UD0, disabling drops the line without a command.
    EXPECT_TRUE(Since(simulator.Received(), mark).empty()) << "closed without a word";

    driver->SetEnabled(true);
    EXPECT_EQ(driver->Context().ClosedByDisable, 0);
    EXPECT_EQ(driver->LastError(), 0);
    EXPECT_EQ(driver->GetErrorText(), "");
    EXPECT_EQ(driver->FetchFifo(), -1) << "the base's recovery connects it again";

    // The line is already closed at this point, so disabling has nothing to close, ClosedByDisable
    // stays 0 and the -4 is kept.
    driver->SetLastError(-4, "kept");
    driver->SetEnabled(false);
    driver->SetEnabled(true);
    EXPECT_EQ(driver->LastError(), -4) << "a unit that was not connected keeps its error";
    EXPECT_EQ(driver->Context().ClosedByDisable, 0);
}

// Writes the alarm lines to standard output in place of the unit. Printing and sending share the
// same change marks, so lines that were printed are not sent later.
TEST_F(CDarwinTcpUnit, ChangedAlarmsArePrintedOnceAndNotSent)
{
    driver->SetChannelAlarm(1, 0, 1, 1.5, 0.1);
    // Index 4 is channel 005. As it is skipped, all four of its levels are printed as OFF, even
    // the one set below.
    driver->Context().RangeInfo[4].Mode = "SKIP";
    driver->SetChannelAlarm(4, 2, 2, 1.0, 0.0);
    ASSERT_TRUE(driver->Open());
    const std::size_t mark = simulator.Received().size();
    ::testing::internal::CaptureStdout();
    driver->SendChangedAlarms();
    driver->SendChangedAlarms();
    EXPECT_EQ(::testing::internal::GetCapturedStdout(),
        "SA002, 1, H, 15000, OFF\r\nSA002, 2, OFF, 1, 1\r\nSA002, 3, OFF, 1, 1\r\nSA002, 4, OFF, 1, 1\r\n"
        "SA005, 1, OFF, 1, 1\r\nSA005, 2, OFF, 1, 1\r\nSA005, 3, OFF, 1, 1\r\nSA005, 4, OFF, 1, 1\r\n");
    driver->SendAlarmSettings();
    EXPECT_TRUE(Since(simulator.Received(), mark).empty()) << "the marks went with the printed lines";
    driver->Close();
}

// Works on a driver without a connection, as the limits, kinds and relay names come from its
// tables alone.
TEST(CDarwinAlarmTables, BoundsKindsAndModes)
{
    CDarwin driver;
    CDarwinRangeInfo record;
    record.RangeFlp = 3;
    record.RangeMin = -100000;
    record.RangeMax = 100000;
    // For kinds 5 and 6 the upper bound here is 30000 steps of the last decimal: 30.0 with three
    // decimals, 3000.0 once scaling sets one decimal. The lower bound of 0.001 is a single step.
    EXPECT_DOUBLE_EQ(driver.GetDisplayMax(5, record), 30.0);
    EXPECT_DOUBLE_EQ(driver.GetDisplayMin(5, record), 0.001);
    record.Scale = 1;
    record.ScalePoint = 1;
    EXPECT_DOUBLE_EQ(driver.GetDisplayMax(6, record), 3000.0);

    CRangeInfo* reference = driver.GetRangeInfo(0);
    reference->Mode = "TC";
    reference->Range = "Type-K";
    // DeltaChannel counts from one and points at record 0. The difference kinds 3 and 4 take their
    // bounds from the range of that reference channel, equal on both sides of zero.
    record.DeltaChannel = 1;
    EXPECT_DOUBLE_EQ(driver.GetDisplayMax(3, record), 1570.0);
    EXPECT_DOUBLE_EQ(driver.GetDisplayMin(4, record), -1570.0);

    std::vector<int> kinds;
    // The list is emptied before it is filled, since the second call gives seven entries and not
    // twelve. Kinds 3 and 4 need DeltaFlag; the DeltaChannel set above is not enough.
    driver.GetValueTypes(kinds, &record);
    EXPECT_EQ(kinds, (std::vector<int> { 0, 1, 2, 5, 6 }));
    record.DeltaFlag = 1;
    driver.GetValueTypes(kinds, &record);
    EXPECT_EQ(kinds, (std::vector<int> { 0, 1, 2, 3, 4, 5, 6 }));
    EXPECT_EQ(driver.GetAlarmKindText(5), "rH");
    EXPECT_EQ(driver.GetAlarmKindText(7), "");

    driver.SetModuleType(0, 7);
    driver.SetModuleType(1, 8);
    std::vector<std::string> names { "kept" };
    // Here the names are added behind those already present: "kept", two from the type 7 module
    // and ten from the type 8 module make the 13 returned.
    EXPECT_EQ(driver.GetDoChannelList(names, 0), 13);
    EXPECT_EQ(names[1], "001");
    EXPECT_EQ(names[2], "002");
    EXPECT_EQ(names[3], "011");
    EXPECT_EQ(names[12], "020");
}

} // namespace

namespace {

// The bus time-out codes the log shows, in order.
std::vector<std::string> TimeoutsIn(const std::string& log)
{
    // The searched text is ten characters long, so the code starts at at + 10 and runs to the line
    // end: "ibtmo 0 - 11" gives "11". In a last line without a line end, substr cuts at the end of
    // the log.
    std::vector<std::string> codes;
    for (std::size_t at = log.find("ibtmo 0 - "); at != std::string::npos; at = log.find("ibtmo 0 - ", at + 1))
        codes.push_back(log.substr(at + 10, log.find('\n', at) - at - 10));
    return codes;
}

// A polled read sets a bus time-out for the exchange and puts the other one back. The same pair of
// codes must appear when the read fails.
TEST(CDarwinGpibPolled, TheShortBusTimeOutCoversTheExchangeAndIsSetBackOnEveryExit)
{
    zmotest::SteppedClock clock { 1000 };
    zmotest::GpibMedium medium;
    FitTwoModules(medium.Unit(), medium.Driver());
    ASSERT_TRUE(medium.Driver().Open());
    auto scan = std::make_unique<LOGGER_SAMPLE>();
    std::size_t mark = medium.BusLog().size();
    EXPECT_EQ(medium.Driver().ReadMeasuredValues(*scan), 20);
    EXPECT_EQ(TimeoutsIn(medium.BusLog().substr(mark)), (std::vector<std::string> { "10", "11" }));

    // Raises the unit to 360 inputs. At six bytes each that is 2160 bytes, more than the buffer
    // takes, so the read leaves by its error path.
    for (int channel = 21; channel <= 360; ++channel)
        medium.Unit().channels.push_back({ 'N', FormatText("%03d", channel), "mV", 2 });
    mark = medium.BusLog().size();
    EXPECT_EQ(medium.Driver().ReadMeasuredValues(*scan), -1) << "records past 2048 bytes";
    EXPECT_EQ(TimeoutsIn(medium.BusLog().substr(mark)), (std::vector<std::string> { "10", "11" }));
    medium.Driver().Close();
}

} // namespace

namespace {

// A disabled driver answers as if all went well, so callers need no special case. Open succeeds
// without a connection, and the scan it yields is filled with 32767.
TEST(CDarwinDisabled, ADisabledUnitYieldsOneScanOfNoValuesWithoutTraffic)
{
    CDarwin driver;
    driver.SetModuleType(0, 1);
    driver.SetCalcChannelMax(2);
    driver.SetEnabled(false);
    EXPECT_TRUE(driver.Open());
    EXPECT_FALSE(driver.IsConnected());
    EXPECT_EQ(driver.StartFifo(), 0);
    EXPECT_EQ(driver.FetchFifo(), 1);
    auto scan = std::make_unique<LOGGER_SAMPLE>();
    scan->Clear();
    // A marker just behind the expected data: ten inputs and two math channels take twelve
    // two-byte slots, bytes 0 to 23, so byte 24 must stay untouched.
    scan->WriteValue<std::int16_t>(24, 5);
    ASSERT_EQ(driver.PopSample(*scan), 1);
    for (int slot = 0; slot < 12; ++slot) {
        std::int16_t value = 0;
        scan->ReadValue(slot * 2, value);
        EXPECT_EQ(value, 32767) << slot;
    }
    std::int16_t past = 0;
    scan->ReadValue(24, past);
    EXPECT_EQ(past, 5) << "the rest of the record as it was";
    EXPECT_EQ(driver.ReadMeasuredValues(*scan), 1);
    EXPECT_TRUE(driver.SetDoValue("001", true));
    EXPECT_TRUE(driver.AlarmAck());
}

} // namespace
