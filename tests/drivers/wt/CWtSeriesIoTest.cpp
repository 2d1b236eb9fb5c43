/*
 * Covers the driver's lowest layer: sending commands, receiving text and binary blocks, reading
 * the meter's error queue and reporting failures. The tests make the simulator or the tmctl
 * library calls misbehave, then check the return value, CheckConfiguration(), the error text and
 * the log. A failed library call returns -1, while an error reported by the meter returns its own
 * number. In both cases CheckConfiguration() gives -8 afterwards.
 */
#include "WtUnitFixture.h"

#include "drivers/wt/tmctl/TmctlAbi.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

namespace {

using wttest::WtUnitTest;

TEST_F(WtUnitTest, ADetachedUnitSucceedsWithoutTrafficAndAClosedOneFails)
{
    char buffer[16];
    // The fill pattern shows later that the successful calls on the detached unit wrote nothing
    // into the buffer.
    std::memset(buffer, '~', sizeof buffer);
    // OpenUnit() has not been called, so these calls fail as closed; the -1 results leave
    // CheckConfiguration() at 0.
    EXPECT_EQ(-1, driver->Send("*RST"));
    EXPECT_EQ(-1, driver->Receive(buffer, sizeof buffer));
    EXPECT_EQ(-1, driver->ReceiveBlock(buffer, sizeof buffer));
    driver->SetEnabled(false);
    EXPECT_EQ(0, driver->Send("*RST"));
    EXPECT_EQ(0, driver->Receive(buffer, sizeof buffer));
    EXPECT_EQ(0, driver->ReceiveBlock(buffer, sizeof buffer));
    EXPECT_EQ(std::string(16, '~'), std::string(buffer, sizeof buffer));
    for (const char* call : { "TmcSend", "TmcReceive", "TmcReceiveBlockHeader" })
        EXPECT_EQ(0, CallCount(call)) << call;
    EXPECT_EQ(0, driver->CheckConfiguration());
}

TEST_F(WtUnitTest, AReplyThatFillsTheBufferFails)
{
    OpenUnit();
    // The reply is exactly as long as the buffer. A full buffer counts as too small, since the
    // driver could not tell it from a reply that was cut off.
    simulator.ReplyBytesNext("*IDN?", 64);
    char reply[64];
    EXPECT_EQ(-1, driver->Query("*IDN?", reply, sizeof reply));
    EXPECT_EQ(-8, driver->CheckConfiguration());
    EXPECT_EQ("TmcReceive 十分なバッファがありません。", driver->GetErrorText());
    EXPECT_NE(std::string::npos, Log().find("  TmcReceive 十分なバッファがありません。\r\n"));

    char identity[256];
    ASSERT_EQ(0, driver->Query("*IDN?", identity, sizeof identity));
    EXPECT_EQ(simulator.Meter().Config().maker + ",760203,91K000001,F1.00", identity) << "the terminator dropped";
}

TEST_F(WtUnitTest, ABlockBecomesHostFloatsWithTheInvalidCodeAsInfinity)
{
    OpenUnit();
    {
        std::lock_guard<std::mutex> meter(simulator.MeterLock());
        // The first pattern is the code that the driver turns into positive infinity; the second
        // is the IEEE 754 single for 1.0.
        simulator.Meter().SetItemPattern(1, 0x7E951BEE);
        simulator.Meter().SetItemPattern(2, 0x3F800000);
    }
    ASSERT_EQ(0, driver->Send(":NUM:NUM 2"));
    // Passing true skips the error queue check, so the block is the next reply to be read.
    ASSERT_EQ(0, driver->Send(":NUM:VAL?", true));
    float values[4] = {};
    // Two items of four bytes give 8, although the buffer has room for 16.
    ASSERT_EQ(8, driver->ReceiveBlock(reinterpret_cast<char*>(values), sizeof values));
    EXPECT_TRUE(std::isinf(values[0]) && values[0] > 0);
    EXPECT_EQ(1.0f, values[1]);
}

TEST_F(WtUnitTest, ABlockCutShortFailsInItsDataCall)
{
    // Keeps the wait for the missing bytes short.
    Context().TmctlTimeout = 20;
    OpenUnit();
    simulator.ShortBlockNext(":NUM:VAL?");
    ASSERT_EQ(0, driver->Send(":NUM:VAL?", true));
    char block[256];
    EXPECT_EQ(-1, driver->ReceiveBlock(block, sizeof block));
    EXPECT_EQ(-8, driver->CheckConfiguration());
    // rfind with position 0 is a prefix test. The text names the data call, so the block header
    // had been read before the failure.
    EXPECT_EQ(0u, driver->GetErrorText().rfind("TmcReceiveBlockData ", 0)) << driver->GetErrorText();
}

TEST_F(WtUnitTest, CheckedCommandsReadTheErrorQueueAndKeepAnEarlierFailureWhenThereIsNone)
{
    OpenUnit();
    // The fault hits one send; the checked command further down goes through.
    InjectFault("TmcSend", 1, tmctl::SendError);
    EXPECT_EQ(-1, driver->Send("*RST"));
    EXPECT_EQ(-8, driver->CheckConfiguration());
    EXPECT_EQ("TmcSend 送信エラーです。", driver->GetErrorText());
    // The log adds the command in brackets, which the error text leaves out.
    EXPECT_NE(std::string::npos, Log().find("TmcSend 送信エラーです。[*RST]\r\n"));

    EXPECT_EQ(0, driver->Send(":INPUT:MODE RMS"));
    EXPECT_EQ("TmcSend 送信エラーです。", driver->GetErrorText()) << "0,\"No error\" changes nothing";

    simulator.ErrorNext(":INPUT:MODE", 221, "Settings conflict");
    // The meter's error number is the return value. The context keeps number and text apart, the
    // text with its quotes.
    EXPECT_EQ(221, driver->Send(":INPUT:MODE DC"));
    EXPECT_EQ(-8, driver->CheckConfiguration());
    EXPECT_EQ("221,\"Settings conflict\"", driver->GetErrorText());
    EXPECT_EQ(221, Context().LastMeterErrorNo);
    EXPECT_EQ("\"Settings conflict\"", Context().LastMeterErrorText);
    EXPECT_EQ(0, driver->Send(":INPUT:MODE DC", true)) << "unchecked";
}

TEST_F(WtUnitTest, AnErrorQueueThatCannotBeReadFailsInItsReceive)
{
    OpenUnit();
    InjectFault("TmcReceive", 1, tmctl::ReceiveError);
    // A queue that cannot be read gives -1, which keeps it distinct from an error number found in
    // the queue.
    EXPECT_EQ(-1, driver->ReadErrorQueue());
    EXPECT_EQ(-8, driver->CheckConfiguration());
    EXPECT_EQ("TmcReceive 受信エラーです。", driver->GetErrorText());
}

TEST_F(WtUnitTest, EchoesCommandsUnderTheTraceSwitchButNotTheScanReads)
{
    OpenUnit();
    host.trace = true;
    // Three unchecked queries go out, but the two that fetch measured data, :NUM:VAL? and
    // :MEAS:BIN?, are kept out of the echo.
    ASSERT_EQ(0, driver->Send(":MEAS:NORM:VAL?", true));
    ASSERT_EQ(0, driver->Send(":NUM:VAL?", true));
    ASSERT_EQ(0, driver->Send(":MEAS:BIN?", true));
    EXPECT_EQ(":MEAS:NORM:VAL?\n", host.Printed());
}

TEST_F(WtUnitTest, ReadsTheConditionRegisterAndLogsAFailedRead)
{
    simulator.Meter().Config().condition = 4097;
    Context().TmctlTimeout = 20;
    OpenUnit();
    int condition = 0;
    ASSERT_EQ(0, driver->ReadCondition(condition));
    EXPECT_EQ(4097, condition);

    // The meter gives no answer this time, so the receive runs into the short timeout set above.
    simulator.StallNext(":STAT:COND?");
    EXPECT_EQ(-1, driver->ReadCondition(condition));
    EXPECT_NE(std::string::npos, Log().find("TmcReceive 受信エラーです。[:STAT:COND?]\r\n"));
}

} // namespace
