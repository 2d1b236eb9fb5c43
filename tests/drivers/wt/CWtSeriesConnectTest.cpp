/*
 * Opens and closes the driver against a simulated meter and checks the library calls, the commands
 * the meter received and the state left after a failure. Opening gets an id from TmcInitialize,
 * applies the line settings and the remote switch, then sends *CLS and *IDN?; the unit counts as
 * connected once the identity is answered. TmctlDeviceId carries the id between calls and can be
 * non-zero while IsConnected is false. Faults are injected before Open to stop it at a chosen
 * step, and CallCount shows whether the id was finished.
 */
#include "WtUnitFixture.h"

#include "drivers/wt/tmctl/TmctlAbi.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace {

using wttest::WtUnitTest;
using WtSeriesConnectLines = std::vector<std::string>;

TEST(WtSeries, ANewDriverIsAClosedWt500OfKind12)
{
    CWtSeries driver;
    EXPECT_EQ(12, driver.GetLoggerType());
    EXPECT_EQ("WT500", driver.GetModelName());
    // Enabled and connected are separate states: a new driver is enabled, yet nothing is open.
    EXPECT_TRUE(driver.IsEnabled());
    EXPECT_FALSE(driver.IsConnected());
    EXPECT_EQ(0, driver.GetChannelMax());
    EXPECT_EQ(0, driver.GetPort());
    EXPECT_EQ(0, driver.CheckConfiguration());
    EXPECT_EQ("", driver.GetSubnetMask());
    EXPECT_EQ("USB()", driver.GetConnectionText());
    EXPECT_EQ(1000, driver.GetMinimumInterval());
    driver.SetModuleIntervals(250);
    EXPECT_EQ(250, driver.GetMinimumInterval());
    EXPECT_EQ(4, driver.GetChannelKind(7));
    // Returns false on an enabled unit that is closed and true once the unit is disabled, much as
    // Open returns true for a disabled unit.
    EXPECT_FALSE(driver.ShowSegment(0, 1));
    driver.SetEnabled(false);
    EXPECT_TRUE(driver.ShowSegment(0, 1));
    const WtSeriesContext& c = driver.Context();
    EXPECT_EQ(1, c.GpibAddress);
    EXPECT_EQ(1, c.ComPort);
    EXPECT_EQ(200, c.TmctlTimeout);
    EXPECT_EQ(0, c.TmctlDeviceId);
}

TEST(WtSeries, ConnectionTextFollowsTheInterface)
{
    CWtSeries driver;
    // All four addresses are filled in first, so a text built from the wrong interface's field
    // would show.
    driver.Context().UsbSerial = "91K000001";
    driver.Context().GpibAddress = 4;
    driver.Context().ComPort = 3;
    driver.SetIPAddress("192.168.0.9");
    // The number is the CommType. Code 5 belongs to no interface and gives an empty text.
    const std::pair<int, const char*> cases[] = {
        { 0, "USB(91K000001)" }, { 1, "192.168.0.9" }, { 2, "GPIB(4)" }, { 3, "RS232(3)" }, { 5, "" },
    };
    for (const auto& [commType, text] : cases) {
        driver.Context().CommType = commType;
        EXPECT_EQ(text, driver.GetConnectionText()) << commType;
    }
}

TEST_F(WtUnitTest, OpensOnEthernetClearsTheStatusAsksTheIdentityAndCloses)
{
    // Has to be on before opening, since the lines looked for below are printed during Open.
    host.trace = true;
    OpenUnit();
    EXPECT_TRUE(driver->IsConnected());
    EXPECT_NE(0, Context().TmctlDeviceId);
    EXPECT_EQ((WtSeriesConnectLines { "*CLS", "*IDN?" }), simulator.Received());
    EXPECT_NE(std::string::npos, host.Printed().find("Dev[00]:-- TmcInitialize. CommType=1, Wire=8, strAddr="
                                                     + simulator.Address() + "\n"));
    for (const char* call : { "TmcInitialize", "TmcSetTerm", "TmcSetTimeout", "TmcSetRen" })
        EXPECT_EQ(1, CallCount(call)) << call;
    EXPECT_EQ(0, CallCount("TmcFinish"));

    driver->Close();
    EXPECT_FALSE(driver->IsConnected());
    EXPECT_EQ(0, Context().TmctlDeviceId);
    // One call came from Open and the second from Close, so the remote switch is set on the way in
    // and again on the way out.
    EXPECT_EQ(2, CallCount("TmcSetRen"));
    EXPECT_EQ(1, CallCount("TmcFinish"));
    // The id is already 0, so a second Close must not finish it again.
    driver->Close();
    EXPECT_EQ(1, CallCount("TmcFinish")) << "a closed unit closes nothing";
    EXPECT_NE(std::string::npos, host.Printed().find("Dev[00]:WT Close.\n"));
}

TEST_F(WtUnitTest, LogsInWithTheAccountOnAWt1600AndNeverShowsThePassword)
{
    // The simulator must expect the same password, or the login would not be accepted.
    simulator.Meter().Config().password = "Qz7#pw";
    Context().Equipment = "WT1600";
    Context().EtherUserName = "u";
    Context().EtherPassword = "Qz7#pw";
    host.trace = true;
    OpenUnit();
    const std::vector<zmosim::WtSimAccount> accounts = simulator.Accounts();
    ASSERT_EQ(1u, accounts.size());
    EXPECT_EQ("u", accounts[0].user);
    EXPECT_EQ("Qz7#pw", accounts[0].password);
    EXPECT_TRUE(accounts[0].accepted);
    const std::string printed = host.Printed();
    // On this model the user and password are appended to the address, and the trace prints an
    // asterisk in place of the password.
    EXPECT_NE(std::string::npos, printed.find("Wire=4, strAddr=" + simulator.Address() + ",u,*"));
    // Two outputs are searched, the host's trace and the library call log, because the password
    // could appear in either.
    EXPECT_EQ(std::string::npos, printed.find("Qz7#pw"));
    EXPECT_EQ(std::string::npos, Log().find("Qz7#pw"));
}

TEST_F(WtUnitTest, PrintsNoTraceWithoutTheSwitch)
{
    OpenUnit();
    driver->Close();
    EXPECT_EQ("", host.Printed());
}

TEST_F(WtUnitTest, RefusesWhatItCannotOpenWithoutCallingTheLibrary)
{
    driver->SetEnabled(false);
    // Open reports success for a disabled unit without doing anything, so a true result alone does
    // not mean a connection. IsConnected tells the two apart.
    EXPECT_TRUE(driver->Open()) << "a detached unit";
    EXPECT_FALSE(driver->IsConnected());
    driver->Close();
    EXPECT_EQ(0, CallCount("TmcInitialize"));
    EXPECT_EQ(0, CallCount("TmcSetRen"));

    driver->SetEnabled(true);
    // An unknown interface is refused before the library is called, so there is no id to finish
    // afterwards.
    Context().CommType = 5;
    EXPECT_FALSE(driver->Open());
    EXPECT_EQ(-1, driver->CheckConfiguration());
    EXPECT_EQ("I/F is unknown.", driver->GetErrorText());
    EXPECT_EQ(0, CallCount("TmcInitialize"));
    EXPECT_EQ(0, CallCount("TmcFinish"));

    Context().CommType = WtSeriesContext::kEthernet;
    OpenUnit();
    // A second Open fails with -3 and leaves the running connection alone: there is still one
    // TmcInitialize and the unit stays connected.
    EXPECT_FALSE(driver->Open()) << "twice";
    EXPECT_EQ(-3, driver->CheckConfiguration());
    EXPECT_EQ(1, CallCount("TmcInitialize"));
    EXPECT_TRUE(driver->IsConnected());
}

TEST_F(WtUnitTest, AGpibUnitFailsInTheLibraryAndGivesTheIdBack)
{
    Context().CommType = WtSeriesContext::kGpib;
    // The library itself refuses here, and the number in the text is its error code. TmcFinish
    // follows even though no id was obtained.
    EXPECT_FALSE(driver->Open());
    EXPECT_EQ(-1, driver->CheckConfiguration());
    EXPECT_EQ("TmcInitialize に失敗しました。(16384)", driver->GetErrorText());
    EXPECT_EQ(1, CallCount("TmcFinish")) << "even with id 0";
    EXPECT_EQ(0, Context().TmctlDeviceId);
}

TEST_F(WtUnitTest, FailedSettingCallsAfterInitializeCloseTheId)
{
    const std::pair<const char*, const char*> cases[] = {
        { "TmcSetTerm", "TmcSetTerm システムエラーです。" },
        { "TmcSetTimeout", "TmcSetTimeout システムエラーです。" },
    };
    int finished = 0;
    for (const auto& [call, text] : cases) {
        // The fault is armed before Open. By then an id exists, so each round must add one
        // TmcFinish and reset the stored id to 0.
        InjectFault(call, 1, tmctl::SystemError);
        EXPECT_FALSE(driver->Open()) << call;
        EXPECT_EQ(-1, driver->CheckConfiguration());
        EXPECT_EQ(text, driver->GetErrorText());
        EXPECT_EQ(0, Context().TmctlDeviceId);
        EXPECT_EQ(++finished, CallCount("TmcFinish"));
    }
}

TEST_F(WtUnitTest, AMeterThatDoesNotAnswerTheIdentityIsClosedAgain)
{
    // Shortens the wait for the answer that never comes; a new driver starts with 200.
    Context().TmctlTimeout = 20;
    // Only the identity query stalls, so the failure comes after the line was set up and must undo
    // it: the id is finished and the receive error is reported.
    simulator.StallNext("*IDN?");
    EXPECT_FALSE(driver->Open());
    EXPECT_FALSE(driver->IsConnected());
    EXPECT_EQ(0, Context().TmctlDeviceId);
    EXPECT_EQ(1, CallCount("TmcFinish"));
    EXPECT_EQ(-8, driver->CheckConfiguration());
    EXPECT_EQ("TmcReceive 受信エラーです。", driver->GetErrorText());
}

TEST_F(WtUnitTest, AFailedRemoteSwitchLeavesItHalfOpenUntilTheNextOpenOrTheEnd)
{
    host.trace = true;
    InjectFault("TmcSetRen", 1, tmctl::SystemError);
    EXPECT_FALSE(driver->Open());
    EXPECT_FALSE(driver->IsConnected());
    // Unlike the other failures, this one keeps the id: it is neither connected nor finished, and
    // no command has reached the meter.
    EXPECT_NE(0, Context().TmctlDeviceId);
    EXPECT_EQ(-8, driver->CheckConfiguration());
    EXPECT_EQ("TmcSetRen システムエラーです。", driver->GetErrorText());
    EXPECT_EQ(0, CallCount("TmcFinish"));
    EXPECT_TRUE(simulator.Received().empty());

    // The next Open finishes the leftover id before asking for a new one, hence one TmcFinish
    // against two TmcInitialize.
    OpenUnit();
    EXPECT_EQ(1, CallCount("TmcFinish"));
    EXPECT_EQ(2, CallCount("TmcInitialize"));
    EXPECT_NE(std::string::npos, host.Printed().find("Dev[00]:-- Close(before open).\n"));
    driver->Close();

    InjectFault("TmcSetRen", 1, tmctl::SystemError);
    EXPECT_FALSE(driver->Open());
    // Taken before the driver is destroyed, to show that the destructor finishes the id without
    // sending the meter a command. The third TmcFinish is its own; the second came from the Close
    // above.
    const int sends = CallCount("TmcSend");
    driver.reset();
    EXPECT_EQ(3, CallCount("TmcFinish")) << "the destructor finishes the half-open id";
    EXPECT_EQ(sends, CallCount("TmcSend"));
}

class WtLineUnit : public wttest::TmctlBoundTest {
protected:
    void SetUp() override
    {
        TmctlBoundTest::SetUp();
        ASSERT_TRUE(simulator.StartSerial());
    }
    void TearDown() override
    {
        // Close runs while the simulator and the library binding still exist, so it comes before
        // the base TearDown. The variable is process-wide and would otherwise reach later tests.
        driver.Close();
        unsetenv("ZMO_COM3");
        TmctlBoundTest::TearDown();
    }
    // A class folder with the simulator's node named usbtmc1.
    void FakeUsbTree()
    {
        // The serial file in the class folder identifies the unit, and the entry of the same name
        // under dev is a link to the simulator's line. Both variables must point at this tree
        // before Open.
        const std::string root = zmotest::TestFolder();
        std::filesystem::create_directories(root + "/class/usbtmc1/device");
        WriteFileBytes(root + "/class/usbtmc1/serial", "91K000001\n");
        std::filesystem::create_directories(root + "/dev");
        std::filesystem::create_symlink(simulator.LineName(), root + "/dev/usbtmc1");
        setenv("ZMO_TMCTL_SYSFS", (root + "/class").c_str(), 1);
        setenv("ZMO_TMCTL_DEVICES", (root + "/dev").c_str(), 1);
    }

    wttest::WtTestHost host;
    zmosim::WtSimulator simulator;
    CWtSeries driver;
};

TEST_F(WtLineUnit, OpensOverUsbByRawSerialOnAWt3000AndByEncodedSerialOtherwise)
{
    FakeUsbTree();
    host.trace = true;
    driver.Context().UsbSerial = "91K000001";
    // The model decides the form of the address: a WT3000 takes the raw serial on wire 3, while
    // the WT1800 below takes the encoded one on wire 7.
    driver.Context().Equipment = "WT3000";
    ASSERT_TRUE(driver.Open()) << driver.GetErrorText();
    EXPECT_NE(std::string::npos, host.Printed().find("CommType=0, Wire=3, strAddr=91K000001\n"));
    driver.Close();

    driver.Context().Equipment = "WT1800";
    const std::string encoded = driver.EncodeUsbSerial("91K000001");
    // Stops here on a failed encoding, because the trace search below would otherwise look for an
    // empty address.
    ASSERT_NE("", encoded);
    EXPECT_NE("91K000001", encoded);
    ASSERT_TRUE(driver.Open()) << driver.GetErrorText();
    EXPECT_NE(std::string::npos, host.Printed().find("CommType=0, Wire=7, strAddr=" + encoded + "\n"));
    driver.Close();
    EXPECT_EQ((WtSeriesConnectLines { "*CLS", "*IDN?", "*CLS", "*IDN?" }), simulator.Received());

    // A failed encoding does not end Open early: TmcInitialize is still tried with an empty
    // address, and Open then returns false.
    InjectFault("TmcEncodeSerialNumber", 1, tmctl::BadArgument);
    EXPECT_FALSE(driver.Open());
    EXPECT_NE(std::string::npos, host.Printed().find("CommType=0, Wire=7, strAddr=\n")) << "an empty address";
}

TEST_F(WtLineUnit, OpensOverRs232WithTheStoredCodes)
{
    // The digit in the variable name is the port number, so it has to agree with ComPort below.
    setenv("ZMO_COM3", simulator.LineName().c_str(), 1);
    host.trace = true;
    driver.Context().CommType = WtSeriesContext::kSerial;
    driver.Context().ComPort = 3;
    driver.Context().ComBaudRate = 3;
    driver.Context().ComFormat = 1;
    driver.Context().ComHandshake = 2;
    ASSERT_TRUE(driver.Open()) << driver.GetErrorText();
    // The address lists port, baud rate, format and handshake in that order. The first 3 is the
    // port and the second the baud code, passed on as stored.
    EXPECT_NE(std::string::npos, host.Printed().find("CommType=3, Wire=2, strAddr=3,3,1,2\n"));
    EXPECT_EQ((WtSeriesConnectLines { "*CLS", "*IDN?" }), simulator.Received());
    EXPECT_EQ("RS232(3)", driver.GetConnectionText());
}

} // namespace
