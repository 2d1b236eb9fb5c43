/*
 * Opens and closes the driver against a simulated unit, over TCP and once over a pseudo terminal,
 * and checks the lines sent, the state left behind and the errors reported. A successful open
 * answers a login prompt if there is one, then sends _INF, _COD, _OPT, FSysConf and FChInfo in
 * that order. Faults are queued on the simulator for a coming command, so they are set after
 * StartUnit and before the call that meets them. After a failed open, GetErrorText holds the
 * message and CheckConfiguration gives a negative code.
 */
#include "acquisition/transports/ComPort.h"
#include "core/OperationLog.h"
#include "drivers/smartdac/CSmartDaq.h"
#include "drivers/common/CommSettings.h"
#include "drivers/smartdac/SmartDacUnitFixture.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace zmotest {
namespace {

using Connect = SmartDacUnitTest;

std::vector<std::string> Expected(std::initializer_list<const char*> lines)
{
    return std::vector<std::string>(lines.begin(), lines.end());
}

TEST_F(Connect, UnitGreetingE0ConnectsWithoutLoginAndClosesWithoutLogout)
{
    StartUnit();
    ASSERT_TRUE(driver.Open()) << driver.GetErrorText();
    EXPECT_TRUE(driver.IsConnected());
    EXPECT_FALSE(driver.IsLoggedIn());
    EXPECT_EQ("GX20", driver.GetProductInfo().Fields[0]);
    EXPECT_EQ("'GX20'", driver.GetBasicSpec().Model());
    EXPECT_EQ(1, driver.GetModuleType(0));
    EXPECT_EQ(5, driver.GetModuleType(1));
    driver.Close();
    EXPECT_FALSE(driver.IsConnected());
    // Waiting for the last query first keeps the comparison independent of how far the unit has
    // got. The exact list also proves that neither CLogin nor CLogout was sent.
    ASSERT_TRUE(simulator->WaitForLine("FChInfo"));
    EXPECT_EQ(Expected({ "_INF", "_COD", "_OPT", "FSysConf", "FChInfo" }), simulator->Received());
}

TEST_F(Connect, LoginPromptsAreAnsweredWithTheCredentialsInOrder)
{
    struct Case {
        int prompt;
        const char* login;
    };
    // Prompt 402 wants the user ID between name and password; prompt 401 takes name and password
    // only.
    for (const Case& c : { Case { 402, "CLogin,'admin','id7','secret'" }, Case { 401, "CLogin,'admin','secret'" } }) {
        SCOPED_TRACE(c.prompt);
        auto config = StandardUnit();
        config.LoginPrompt = c.prompt;
        StartUnit(config);
        ASSERT_TRUE(driver.Open()) << driver.GetErrorText();
        EXPECT_TRUE(driver.IsLoggedIn());
        driver.Close();
        ASSERT_TRUE(simulator->WaitForLine("CLogout"));
        const auto received = simulator->Received();
        // The login has to come before every query and the logout after them, hence first and last
        // line.
        EXPECT_EQ(c.login, received.front());
        EXPECT_EQ("CLogout", received.back());
        // The next pass starts a unit with another prompt, so this one is stopped first.
        simulator->Stop();
    }
}

TEST_F(Connect, RefusedLoginFailsWithItsCodeAndClosesTheLine)
{
    auto config = StandardUnit();
    // Unlike 401 and 402, this code is not a prompt to log in: the open ends and the code goes
    // into the error text.
    config.LoginPrompt = 403;
    StartUnit(config);
    EXPECT_FALSE(driver.Open());
    EXPECT_EQ("Open err. E1:403", driver.GetErrorText());
    EXPECT_FALSE(driver.IsConnected());
}

TEST_F(Connect, WrongCredentialsEndAfterThreePrompts)
{
    auto config = StandardUnit();
    config.LoginPrompt = 402;
    StartUnit(config);
    // Each refused login brings prompt 402 again. The driver answers three times and gives up at
    // the next prompt, so the three received lines are all logins and no query follows.
    driver.SetPassword("wrong");
    EXPECT_FALSE(driver.Open());
    EXPECT_EQ("Open err. E1:402", driver.GetErrorText());
    EXPECT_EQ(3u, simulator->Received().size()) << "three logins sent, the fourth prompt refused";
}

TEST_F(Connect, CredentialsThatWouldChangeTheLoginAreNeverSent)
{
    // The password stands between single quotes on one line, so a quote would end the field early
    // and a CR or LF would end the command. The open fails before a single line goes out.
    for (const char* password : { "a'b", "a\rb", "a\nb" }) {
        auto config = StandardUnit();
        config.LoginPrompt = 401;
        StartUnit(config);
        driver.SetPassword(password);
        EXPECT_FALSE(driver.Open());
        EXPECT_EQ(-8, driver.CheckConfiguration());
        EXPECT_TRUE(simulator->Received().empty());
        simulator->Stop();
    }
}

TEST_F(Connect, QueryRepliesOfTheWrongFormFailTheOpen)
{
    struct Case {
        const char* command;
        const char* reply;
        const char* message;
    };
    // A reply with the wrong number of fields gets a message about its form, while an error reply
    // is quoted. The blanks after "E1,101:3" do not appear in the message, and FSysConf reports
    // errors in a text of its own.
    const Case cases[] = {
        { "_COD", "EA\r\n'GX20','-2','-J','/UH'\r\nEN\r\n", "GX/GP/GM 機器の基本仕様の応答が判別できない書式です。" },
        { "_INF", "EA\r\nGX20,SMARTDAC+,R5\r\nEN\r\n", "GX/GP/GM 機器の製品名称の応答が判別できない書式です。" },
        { "_INF", "E1,101:3  \r\n", "E1,101:3.[_INF]" },
        { "FSysConf", "E1,1:0\r\n", "Cmd Error.(E1):FSysConf" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        StartUnit();
        simulator->ReplyNext(c.command, c.reply);
        EXPECT_FALSE(driver.Open());
        EXPECT_EQ(c.message, driver.GetErrorText());
        EXPECT_EQ(-8, driver.CheckConfiguration());
        EXPECT_FALSE(driver.IsConnected());
        // No position may keep a module type from a configuration that was not read to its end.
        for (int position = 0; position < SmartDacModels::kModulePositions; ++position)
            EXPECT_EQ(0, driver.GetModuleType(position));
        simulator->Stop();
    }
}

TEST_F(Connect, QueriesAnswerMinusTwoForAFieldCountAndMinusOneForAFailedCommand)
{
    StartUnit();
    ASSERT_TRUE(driver.Open());
    CSmartDaqDevCod spec;
    // Each ReplyNext replaces one answer only. The first query meets the reply with too few
    // fields, the second the refusal, and the third the unit's regular answer, which fills spec.
    simulator->ReplyNext("_COD", "EA\r\n'GX20','-2','-J','/UH'\r\nEN\r\n");
    EXPECT_EQ(-2, driver.QueryBasicSpec(spec));
    simulator->ReplyNext("_COD", "E1,1:0\r\n");
    EXPECT_EQ(-1, driver.QueryBasicSpec(spec));
    EXPECT_EQ(0, driver.QueryBasicSpec(spec));
    EXPECT_EQ("-2", spec.Suffix());
}

TEST_F(Connect, DisabledUnitSucceedsWithoutTrafficAndASecondOpenIsRefused)
{
    StartUnit();
    driver.SetEnabled(false);
    // Being disabled is not an error: the open reports success with no connection behind it, and a
    // query answers 1, apart from 0 for success and the negative failures.
    EXPECT_TRUE(driver.Open());
    EXPECT_FALSE(driver.IsConnected());
    CSmartDaqDevInf product;
    EXPECT_EQ(1, driver.QueryProductInfo(product));
    EXPECT_EQ(0, simulator->Connections());

    driver.SetEnabled(true);
    ASSERT_TRUE(driver.Open());
    // An open on a line that is already open is refused with -3 and does not count as a success.
    EXPECT_FALSE(driver.Open());
    EXPECT_EQ(-3, driver.CheckConfiguration());
}

TEST_F(Connect, OptionsSetTheirFlagsAndTheUxCharacters)
{
    auto config = StandardUnit();
    // "/UX12" carries two characters, "1" and "2", which GetUXCode() puts together again as
    // "/U120". "/XX" matches no option and must not stop the open.
    config.OptionLines = { "/MT", "/UX12", "/XX" };
    StartUnit(config);
    ASSERT_TRUE(driver.Open());
    const CSmartDaqDevOpt& options = driver.GetOptions();
    EXPECT_TRUE(options.Has(CSmartDaqDevOpt::MT));
    EXPECT_FALSE(options.Has(CSmartDaqDevOpt::MC));
    EXPECT_EQ("1", options.UX1);
    EXPECT_EQ("2", options.UX2);
    EXPECT_EQ("/U120", options.GetUXCode());
    EXPECT_FALSE(options.HasCR());
}

TEST_F(Connect, AcknowledgementsGiveTheUnitsCodes)
{
    StartUnit();
    ASSERT_TRUE(driver.Open());
    struct Case {
        const char* reply;
        bool accepted;
        int code;
        int detail;
    };
    // Both outputs start at -5, so a -5 in the table means that ReadAck left that output alone.
    // "E1,401" sets the code only, "E1,203:2" sets code and detail, a bare "E1" sets neither, and
    // a reply of unknown form sets the code to 0.
    const Case cases[] = { { "E1,401\r\n", false, 401, -5 }, { "E1,203:2\r\n", false, 203, 2 },
        { "E1\r\n", false, -5, -5 }, { "E0\r\n", true, -5, -5 }, { "XX\r\n", false, 0, -5 } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reply);
        // The empty head stands for the bare line end sent next, so no real command is needed to
        // provoke the reply.
        simulator->ReplyNext("", c.reply);
        ASSERT_GT(driver.Send("\r\n"), 0);
        int code = -5;
        int detail = -5;
        EXPECT_EQ(c.accepted, driver.ReadAck(&code, &detail));
        EXPECT_EQ(c.code, code);
        EXPECT_EQ(c.detail, detail);
    }
    // Refusals are also written to the operation log, with the unit's own text.
    const std::string log = ReadFileBytes(GetLogFilePath());
    EXPECT_NE(std::string::npos, log.find("E1,203:2"));
}

TEST_F(Connect, AStalledReplyEndsAtTheLineTimeOut)
{
    StartUnit();
    ASSERT_TRUE(driver.Open());
    // Shortened only after the open, so the queries before it run with the regular time-out.
    driver.SetTimeout(1);
    simulator->StallNext("OSetTime");
    ASSERT_GT(driver.Send("OSetTime,2026/04/01 09:00:00\r\n"), 0);
    // Starts at 0 so that the -1 of a time-out shows. The detail output may be null.
    int code = 0;
    EXPECT_FALSE(driver.ReadAck(&code, nullptr));
    EXPECT_EQ(-1, code);
    EXPECT_EQ(-8, driver.CheckConfiguration());
}

TEST_F(Connect, CapacitiesAndChannelListsFollowTheModelAndTheEnables)
{
    auto config = StandardUnit();
    config.OptionLines = { "/MT", "/MC" };
    // Channel lines of kind N and S. A002 and C005 are N; A003 is S and is not counted as an
    // active math channel.
    config.Channels.push_back({ 'N', "A002", "演算", 3 });
    config.Channels.push_back({ 'S', "A003", "", 1 });
    config.Channels.push_back({ 'N', "C005", "", 2 });
    StartUnit(config);
    driver.SetCalcEnable(1);
    ASSERT_TRUE(driver.Open());
    EXPECT_EQ(1, driver.GetCalcChannelCount());
    EXPECT_EQ(0, driver.GetComChannelCount()) << "communication lines dropped while off";
    EXPECT_EQ(200, driver.Context().MathTable.ChNum);
    EXPECT_EQ(500, driver.Context().ComTable.ChNum);
    // Channel numbers are kept from zero, so A002 is stored as 1. Its 3 decimals are taken from
    // the same channel line.
    EXPECT_EQ(1, driver.Context().CalcChannelNo[0]);
    EXPECT_EQ(3, driver.GetCalcDecimals()[0]);

    CSmartDaqChannelInfo list;
    // The enable works on the next read of the list: the C005 line dropped during the open is now
    // kept.
    driver.SetComEnable(1);
    ASSERT_EQ(0, driver.ReadChannelList(list));
    // 10 channels of the module at position 0 and 16 of the one at position 1. The math list holds
    // A002 and also A003, though only A002 was counted above.
    EXPECT_EQ(26u, list.MeasureChannels.size()) << "every channel of both modules";
    EXPECT_EQ(2u, list.MathChannels.size());
    EXPECT_EQ(std::string("演算"), list.MathChannels[0].Text);
    EXPECT_EQ(1, list.CountComOn());
    // An unknown reply head is reported with the same text as a refusal, but it has its own code,
    // -107.
    simulator->ReplyNext("FChInfo", "EX\r\n");
    EXPECT_EQ(-107, driver.ReadChannelList(list));
    EXPECT_EQ("Cmd Error.(E1):FChInfo\r\n", driver.GetErrorText());
}

// The channel list is the last step of the open: a unit that refuses it or
// drops the line inside it leaves the driver closed with the list's error.
TEST_F(Connect, AChannelListThatCannotBeReadFailsTheOpen)
{
    auto config = StandardUnit();
    config.OptionLines = { "/MT" };
    config.Channels.push_back({ 'N', "A002", "演算", 3 });
    struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas capture nothing; they get the
        // simulator of the current pass, which StartUnit has just created.
        void (*fault)(zmosim::SmartDacSimulator&);
        const char* message;
    };
    const Case cases[] = {
        { "refused", [](zmosim::SmartDacSimulator& unit) { unit.ReplyNext("FChInfo", "E1,1:0\r\n"); },
            "Cmd Error.(E1):FChInfo\r\n" },
        { "line closed in the list", [](zmosim::SmartDacSimulator& unit) { unit.CloseAfterBytes("FChInfo", 12); },
            "Cmd Error.(DWLineInput):FChInfo\r\n" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartUnit(config);
        driver.SetCalcEnable(1);
        c.fault(*simulator);
        EXPECT_FALSE(driver.Open());
        EXPECT_EQ(c.message, driver.GetErrorText());
        EXPECT_EQ(-8, driver.CheckConfiguration());
        EXPECT_FALSE(driver.IsConnected());
        // A complete list would count A002 here, so 0 shows that nothing of a refused or broken
        // list is kept.
        EXPECT_EQ(0, driver.GetCalcChannelCount());
        simulator->Stop();
    }
}

TEST_F(Connect, DisabledUnitKeepsItsConfigurationWithoutTraffic)
{
    StartUnit();
    // A marker that the simulated unit would not report. It survives only if the disabled driver
    // leaves its configuration untouched.
    driver.Context().ModuleType[3] = 9;
    driver.SetEnabled(false);
    EXPECT_TRUE(driver.ReadUnitConfiguration());
    EXPECT_EQ(9, driver.GetModuleType(3));
    EXPECT_EQ(0, simulator->Connections());
}

TEST_F(Connect, LineThatCannotBeOpenedFailsWithMinusFour)
{
    StartUnit();
    // The port is noted before the simulator goes, so the new driver calls a port on which nothing
    // listens any more.
    const int port = simulator->Port();
    simulator->Stop();
    simulator.reset();
    CSmartDaq unreachable;
    unreachable.SetIPAddress("127.0.0.1");
    unreachable.SetPort(port);
    EXPECT_FALSE(unreachable.Open());
    EXPECT_EQ(-4, unreachable.CheckConfiguration());
    EXPECT_EQ("接続に失敗しました。", unreachable.GetErrorText());
}

TEST_F(Connect, SimulationCountsAsConnectedAndSendsNothing)
{
    StartUnit();
    // The simulator keeps serving, so zero connections shows that the driver itself stays off the
    // line while it reports being connected.
    host.simulation = true;
    ASSERT_TRUE(driver.Open());
    EXPECT_TRUE(driver.IsConnected());
    driver.Close();
    EXPECT_FALSE(driver.IsConnected());
    EXPECT_EQ(0, simulator->Connections());
}

TEST_F(Connect, TraceShowsTheTrafficWithTheLoginPasswordMasked)
{
    auto config = StandardUnit();
    config.LoginPrompt = 401;
    StartUnit(config);
    // Has to be on before the open, because the login to be masked is sent there.
    host.trace = true;
    ASSERT_TRUE(driver.Open());
    const std::string printed = host.Printed();
    // The password is masked in the trace only; the open succeeds, so the unit got the real one.
    // Sent lines and replies both carry the address in front.
    EXPECT_NE(std::string::npos, printed.find("127.0.0.1:CLogin,'admin','****'\r\n"));
    EXPECT_EQ(std::string::npos, printed.find("secret"));
    EXPECT_NE(std::string::npos, printed.find("127.0.0.1:_INF\r\n"));
    EXPECT_NE(std::string::npos, printed.find("127.0.0.1:EA\n"));
    EXPECT_EQ("FChInfo\r\n", driver.GetLastCommand());
}

TEST_F(Connect, ConnectionTextNamesTheLine)
{
    CommSettings settings;
    settings.Address = "10.0.0.5";
    driver.SetCommSettings(settings);
    EXPECT_EQ("10.0.0.5", driver.GetConnectionText());
    settings.CommType = 1;
    // Port numbers count from zero in the settings and from one in the text, so 2 shows as
    // RS-232C(3).
    settings.Rs232cPotrNo = 2;
    driver.SetCommSettings(settings);
    EXPECT_EQ("RS-232C(3)", driver.GetConnectionText());
    CommSettings back;
    driver.GetCommSettings(back);
    EXPECT_EQ(2, back.Rs232cPotrNo);
    // The baud rate and data length were not set here, so these are the defaults of CommSettings.
    EXPECT_EQ(115200, back.Rs232cBaudRate);
    EXPECT_EQ(8, back.Rs232cDataLength);
    EXPECT_EQ(34434, CSmartDaq().GetPort());
}

TEST(SmartDacSerial, OpenSucceedsOverAPseudoTerminal)
{
    // There is no fixture here, so the test makes its own host. Declared first, it is destroyed
    // last and outlives the driver.
    SmartDacTestHost host;
    auto config = StandardUnit();
    config.LoginPrompt = 402;
    zmosim::SmartDacSimulator simulator(config);
    ASSERT_TRUE(simulator.StartSerial());
    // Names the device behind the fifth serial port; the zero-based port number 4 below selects
    // it.
    setenv("ZMO_COM5", simulator.LineName().c_str(), 1);
    CSmartDaq driver;
    CommSettings settings;
    settings.CommType = 1;
    settings.Rs232cPotrNo = 4;
    driver.SetCommSettings(settings);
    driver.SetUserName(config.UserName);
    driver.SetUserId(config.UserId);
    driver.SetPassword(config.Password);
    ASSERT_TRUE(driver.Open()) << driver.GetErrorText();
    EXPECT_TRUE(driver.IsLoggedIn());
    EXPECT_EQ(1, driver.GetModuleType(0));
    driver.Close();
    EXPECT_TRUE(simulator.WaitForLine("CLogout"));
    simulator.Stop();
    // The environment belongs to the whole process, so the name is taken back before other tests
    // run.
    unsetenv("ZMO_COM5");
}

} // namespace
} // namespace zmotest
