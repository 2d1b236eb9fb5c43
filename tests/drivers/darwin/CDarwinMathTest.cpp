#include "DarwinTestDriver.h"
#include "ReceivedLines.h"

#include "core/TextUtility.h"
#include "drivers/common/CalcChannelTable.h"
#include "sim/darwin/DarwinSimulator.h"
#include "support/SteppedClock.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

using zmotest::DarwinTestDriver;
using zmotest::Since;
using zmotest::CountBeginning;

TEST(CDarwinMathChannels, FollowTheRecordsThatAreOn)
{
    CDarwin driver;
    CalcChannelTable table;
    table.Records[2].Mode = 1;
    table.Records[7].Mode = 1;
    driver.SetCalcTable(table);
    EXPECT_EQ(driver.GetCalcChannelMax(), 0) << "math channels off";
    driver.SetCalcEnable(1);
    EXPECT_EQ(driver.GetCalcChannelMax(), 2);
    EXPECT_EQ(driver.Context().CalcChannelNo[0], 2);
    EXPECT_EQ(driver.Context().CalcChannelNo[1], 7);
    EXPECT_EQ(driver.Context().LastMathChannel, 8);

    table.Records[7].Mode = 0;
    driver.SetCalcTable(table);
    EXPECT_EQ(driver.GetCalcChannelMax(), 1);
    EXPECT_EQ(driver.Context().CalcChannelNo[1], 7) << "entries past the channels in use are kept";
    EXPECT_EQ(driver.Context().LastMathChannel, 3);
    driver.SetCalcTable(CalcChannelTable());
    EXPECT_EQ(driver.Context().LastMathChannel, 3) << "kept when no record is on";
    driver.SetCalcEnable(0);
    EXPECT_EQ(driver.GetCalcChannelMax(), 0);

    CalcChannelTable copy;
    driver.GetCalcTable(copy);
    EXPECT_EQ(copy.Records, CalcChannelTable().Records);
}

class CDarwinMathTransfer : public ::testing::Test {
protected:
    CDarwinMathTransfer()
    {
        simulator.StartTcp();
        driver.reset(DarwinTestDriver::OnTcp(simulator.Port()));
        for (int channel = 1; channel <= 10; ++channel)
            simulator.Unit().channels.push_back({ 'N', FormatText("%03d", channel), "mV", 2 });
        driver->SetModuleType(0, 1);
        driver->SetCalcEnable(1);
    }

    zmotest::SteppedClock clock { 1000 };
    zmotest::DarwinTestHost host;
    zmosim::DarwinSimulator simulator;
    std::unique_ptr<DarwinTestDriver> driver;
};

TEST_F(CDarwinMathTransfer, AnUnconnectedUnitIsOpenedForTheTransferAndClosedAfter)
{
    ASSERT_TRUE(driver->SendMathSettings()) << driver->GetErrorText();
    EXPECT_FALSE(driver->IsConnected());
    std::vector<std::string> sent = simulator.Received();
    EXPECT_EQ(CountBeginning(sent, "SOA"), 30);
    EXPECT_EQ(std::count(sent.begin(), sent.end(), "SOA30,OFF"), 1);
    EXPECT_EQ(CountBeginning(sent, "SKK"), 0);
    EXPECT_EQ(CountBeginning(sent, "EX1"), 1);
    EXPECT_TRUE(simulator.WaitForLine("UD0"));

    driver->SetUnitType(1);
    ASSERT_TRUE(driver->Open());
    const std::size_t mark = simulator.Received().size();
    ASSERT_TRUE(driver->SendMathSettings());
    ASSERT_TRUE(driver->SendMathSettings());
    sent = Since(simulator.Received(), mark);
    EXPECT_EQ(CountBeginning(sent, "SOA"), 120);
    EXPECT_EQ(CountBeginning(sent, "EX1"), 1) << "once per connection";
    EXPECT_TRUE(driver->IsConnected());
    driver->Close();
}

TEST_F(CDarwinMathTransfer, TheTableComesBackAsItWasSent)
{
    CalcChannelTable table;
    table.Constants[0] = "2";
    table.Constants[9] = "-0.5";
    table.Records[2] = { 1, "K01*2", 2, 0.29, 99.25, "℃" };
    table.Records[29] = { 1, "001-K10", 1, -10.0, 10.0, "" };
    driver->SetCalcTable(table);
    ASSERT_TRUE(driver->SendMathSettings());
    const std::vector<std::string> sent = simulator.Received();
    for (const char* line : { "SKK01,2", "SKK10,-0.5", "SOA03,ON,K01*2,29,9925,2", "SNA03,\xE1" "C",
             "SOA30,ON,001-K10,-100,100,1" })
        EXPECT_EQ(std::count(sent.begin(), sent.end(), line), 1) << line;

    driver->SetCalcTable(CalcChannelTable());
    ASSERT_TRUE(driver->ReceiveMathSettings(60)) << driver->GetErrorText();
    EXPECT_FALSE(driver->IsConnected());
    CalcChannelTable read;
    driver->GetCalcTable(read);
    EXPECT_EQ(read.Constants, table.Constants);
    EXPECT_EQ(read.Records, table.Records);
    EXPECT_NE(std::find(simulator.Received().begin(), simulator.Received().end(), "LFA01,A30"),
        simulator.Received().end());

    driver->SetCalcTable(CalcChannelTable());
    ASSERT_TRUE(driver->ReceiveMathSettings(2));
    driver->GetCalcTable(read);
    EXPECT_EQ(read.Records[2].Mode, 0) << "only the records asked for";
    EXPECT_EQ(read.Records[2].Formula, "");
    EXPECT_EQ(read.Constants[9], "-0.5");
}

TEST_F(CDarwinMathTransfer, FailuresEndTheTransferAndCloseALineOpenedForIt)
{
    CalcChannelTable table;
    table.Records[4].Mode = 1;
    driver->SetCalcTable(table);
    simulator.ReplyNext("SOA05", "E1\r\n");
    EXPECT_FALSE(driver->SendMathSettings());
    EXPECT_FALSE(driver->IsConnected());
    EXPECT_TRUE(simulator.WaitForLine("UD0")) << "the line opened for it is closed";

    struct Case {
        const char* constant;
        const char* formula;
        const char* unit;
        const char* message;
    };
    for (const Case& c : { Case { "1,5", "", "", "CH1 送信できない文字があります。" },
             Case { "", "001;AR0", "", "CH5 送信できない文字があります。" },
             Case { "", "001", "V\r\nAR0", "CH5 送信できない文字があります。" } }) {
        table.Constants[0] = c.constant;
        table.Records[4].Formula = c.formula;
        table.Records[4].Unit = c.unit;
        driver->SetCalcTable(table);
        const std::size_t mark = simulator.Received().size();
        EXPECT_FALSE(driver->SendMathSettings()) << c.message;
        EXPECT_EQ(driver->GetErrorText(), c.message);
        const std::vector<std::string> sent = Since(simulator.Received(), mark);
        EXPECT_EQ(CountBeginning(sent, "SKK"), 0);
        EXPECT_EQ(CountBeginning(sent, "SOA05"), 0);
    }

    ASSERT_TRUE(driver->Open());
    simulator.ReplyNext("TS1", "E1\r\n");
    EXPECT_FALSE(driver->ReceiveMathSettings(60));
    EXPECT_EQ(driver->GetErrorText(), "TS1");
    EXPECT_TRUE(driver->IsConnected()) << "a line it did not open stays open";
    driver->SetCalcEnable(0);
    EXPECT_TRUE(driver->SendMathSettings()) << "math channels off: nothing to send";
    driver->Close();
}

} // namespace
