#include "acquisition/transports/ComPort.h"

#include "support/LogText.h"
#include "win/io/PseudoTerminal.h"
#include "win/io/SerialPort.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

namespace {

constexpr int PortNumber = 5;

double SecondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The instrument's end of COM5: a pseudo-terminal named by ZMO_COM5.
class ComPortTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(instrument.Open());
        setenv("ZMO_COM5", instrument.LineName().c_str(), 1);
        SetComTimeout(1);
    }
    void TearDown() override { CloseComPort(port); }

    void OpenPort()
    {
        port = OpenComPort(PortNumber, 9600, 8, 0, 0);
        ASSERT_NE(port, nullptr);
    }

    win::PseudoTerminal instrument;
    ComPortHandle port = nullptr;
};

TEST_F(ComPortTest, OpensTheMappedDeviceWithItsLineSettings)
{
    port = OpenComPort(PortNumber, 19200, 8, 2, 1);
    ASSERT_NE(port, nullptr);
    win::SerialPort::LineSettings line;
    ASSERT_TRUE(instrument.GetLineSettings(line));
    EXPECT_EQ(line.baudRate, 19200);
    EXPECT_EQ(line.stopBits, win::SerialPort::StopBits::Two);
    CloseComPort(port);

    ComPortSettings settings;
    settings.port = PortNumber;
    settings.baudRateIndex = 7;
    settings.stopBitsIndex = 0;
    settings.parityIndex = 2;
    port = OpenComPortBySettings(settings);
    ASSERT_NE(port, nullptr);
    ASSERT_TRUE(instrument.GetLineSettings(line));
    EXPECT_EQ(line.baudRate, 115200);
    EXPECT_EQ(line.stopBits, win::SerialPort::StopBits::One);
}

TEST_F(ComPortTest, SettingsTheLineCannotTakeAreRefusedAndLogged)
{
    EXPECT_EQ(OpenComPort(PortNumber, 9600, 8, 1, 0), nullptr); // 1.5 stop bits
    EXPECT_NE(zmotest::LogText().find("1.5 ストップビット"), std::string::npos) << zmotest::LogText();
    EXPECT_EQ(OpenComPort(PortNumber, 9600, 8, 3, 0), nullptr);
    EXPECT_EQ(OpenComPort(PortNumber, 9600, 8, 0, 5), nullptr);
    EXPECT_EQ(OpenComPort(PortNumber, 12345, 8, 0, 0), nullptr);

    const ComPortSettings refused[] = {
        { PortNumber, 8, 0, 0, 0 },
        { PortNumber, -1, 0, 0, 0 },
        { PortNumber, 3, 2, 0, 0 },
        { PortNumber, 3, 0, 1, 0 },
        { PortNumber, 3, 0, 0, 3 },
    };
    for (const ComPortSettings& settings : refused)
        EXPECT_EQ(OpenComPortBySettings(settings), nullptr) << settings.baudRateIndex;
    // The line itself is still free.
    OpenPort();
}

TEST_F(ComPortTest, PortHeldByAnotherOpenCannotBeOpened)
{
    OpenPort();
    EXPECT_EQ(OpenComPort(PortNumber, 9600, 8, 0, 0), nullptr);
    EXPECT_NE(zmotest::LogText().find("COM5"), std::string::npos);
}

TEST_F(ComPortTest, OpenDiscardsWhatWaitedOnTheLine)
{
    ASSERT_TRUE(instrument.Write("stale"));
    OpenPort();
    EXPECT_EQ(ReadComByte(port, 0), -1);
    ASSERT_TRUE(instrument.Write("A"));
    EXPECT_EQ(ReadComByte(port, 1), 'A');
}

TEST_F(ComPortTest, LinesEndAsTheirTerminatorSays)
{
    OpenPort();
    struct Case {
        const char* bytes;
        int maximum;
        char terminator;
        int result;
        std::string stored; // with the zero byte when one is written
    };
    const Case cases[] = {
        { "12.5\r\n", 16, '\n', 4, std::string("12.5\0", 5) },
        { "OK\n", 16, '\n', 2, std::string("OK\0", 3) },
        { "\r\n", 16, '\n', 0, std::string("\0", 1) },
        { "AB\r", 16, '\r', 3, std::string("AB\r\0", 4) },
        { "AB\x03", 16, '\x03', 3, std::string("AB\x03\0", 4) },
        { "ABCD", 4, '\0', 4, "ABCD#" },
        { "ABCDEFGH", 4, '\n', 4, std::string("ABCD\0", 5) },
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(instrument.Write(c.bytes));
        char buffer[32];
        std::memset(buffer, '#', sizeof buffer);
        EXPECT_EQ(ReadComLine(port, buffer, c.maximum, c.terminator), c.result) << c.bytes;
        EXPECT_EQ(std::string(buffer, c.stored.size()), c.stored) << c.bytes;
        if (std::string(c.bytes) == "ABCDEFGH") {
            char rest[8];
            EXPECT_EQ(ReadComLine(port, rest, 4, '\0'), 4);
            EXPECT_EQ(std::string(rest, 4), "EFGH");
        }
        // The line end was consumed: the next byte is a new one.
        ASSERT_TRUE(instrument.Write("Z"));
        EXPECT_EQ(ReadComByte(port, 1), 'Z') << c.bytes;
    }
}

TEST_F(ComPortTest, SilentLineTimesOutAfterThePortTimeOut)
{
    OpenPort();
    char buffer[16];
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(ReadComLine(port, buffer, 15, '\n'), -1);
    const double waited = SecondsSince(start);
    EXPECT_GE(waited, 0.9);
    EXPECT_LT(waited, 3.0);

    ASSERT_TRUE(instrument.Write("12"));
    EXPECT_EQ(ReadComBytes(port, buffer, 4), -1);

    SetComTimeout(0); // the status reader gives up after more misses than this
    EXPECT_EQ(ReadComStatusDigit(port), -1);
}

TEST_F(ComPortTest, BytesArrivingInPiecesAreGathered)
{
    OpenPort();
    std::thread sender([this] {
        instrument.Write("12");
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        instrument.Write("34");
    });
    char buffer[4];
    EXPECT_EQ(ReadComBytes(port, buffer, 4), 4);
    sender.join();
    EXPECT_EQ(std::string(buffer, 4), "1234");
}

TEST_F(ComPortTest, WritesTextAndBytes)
{
    OpenPort();
    EXPECT_EQ(WriteComText(port, "RD", 0, 2), 4);
    EXPECT_EQ(WriteComText(port, "ABC", 2, 0), 2);
    EXPECT_EQ(WriteComText(port, "", 0, 2), 0);
    EXPECT_EQ(WriteComByte(port, 0x1B), 0);
    EXPECT_EQ(instrument.Read(7, 2000), "RD\r\nAB\x1B");
    EXPECT_EQ(WriteComText(nullptr, "RD", 0, 0), -1);
    EXPECT_EQ(WriteComByte(nullptr, 'x'), -1);
}

TEST_F(ComPortTest, StatusDigitAndDataPairsAreTakenFromTheReply)
{
    OpenPort();
    ASSERT_TRUE(instrument.Write("E1\r\n"));
    EXPECT_EQ(ReadComStatusDigit(port), 1);
    ASSERT_TRUE(instrument.Write("xyE0\r\n"));
    EXPECT_EQ(ReadComStatusDigit(port), 0);

    ASSERT_TRUE(instrument.Write("abcdefghijkl"));
    char pairs[8] = {};
    EXPECT_EQ(ReadComDataPairs(port, pairs, 12), 0);
    EXPECT_STREQ(pairs, "efkl");
    SetComTimeout(0);
    EXPECT_EQ(ReadComDataPairs(port, pairs, 6), -1);
}

// A unit that sends a byte now and then, or talks on without the reply's
// "E", is given up after the port time-out and the bytes' own time; at
// 115200 bit/s 200 bytes take 35 ms, while the trickle would take 10 s.
TEST_F(ComPortTest, ALineThatTricklesOrTalksOnIsGivenUpWithinItsTimeOut)
{
    port = OpenComPort(PortNumber, 115200, 8, 0, 0);
    ASSERT_NE(port, nullptr);
    std::atomic<bool> done { false };
    std::thread sender([&] {
        while (!done) {
            instrument.Write("x");
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
    });
    char buffer[256];
    EXPECT_EQ(ReadComLine(port, buffer, 200, '\n'), -1);
    EXPECT_EQ(ReadComStatusDigit(port), -1);
    done = true;
    sender.join();

    ASSERT_TRUE(instrument.Write(std::string(300, 'x') + "E0\r\n"));
    EXPECT_EQ(ReadComStatusDigit(port), -1) << "300 bytes of junk before the E";
}

} // namespace
