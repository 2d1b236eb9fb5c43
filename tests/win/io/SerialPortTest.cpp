/*
 * Runs SerialPort on the line of a pseudo-terminal, so settings and data can be checked from the
 * far end without a serial device. The fixture opens the far end first, because only then is there
 * a line name for the port to open. A test then acts on one side and looks at the other, while the
 * tests of name mapping and of a missing device need no line.
 */
#include "win/io/SerialPort.h"
#include "win/io/PseudoTerminal.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <string>

namespace {

using win::SerialPort;

class SerialPortTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(farEnd.Open());
        ASSERT_TRUE(port.Open(farEnd.LineName())) << port.ErrorText();
    }

    // Members are destroyed in reverse order, so the port goes before the terminal it is connected
    // to.
    win::PseudoTerminal farEnd;
    SerialPort port;
};

TEST(SerialPortName, ComPortsMapToTheEnvironmentOrTheSystemDevices)
{
    // A value set outside the test would otherwise decide the first result. Without one, COM
    // numbers count from 1 and the ttyS devices from 0, so COM12 becomes /dev/ttyS11.
    unsetenv("ZMO_COM3");
    EXPECT_EQ(win::MapSerialDeviceName("\\\\.\\COM3"), "/dev/ttyS2");
    EXPECT_EQ(win::MapSerialDeviceName("COM12"), "/dev/ttyS11");
    setenv("ZMO_COM3", "/dev/ttyUSB4", 1);
    EXPECT_EQ(win::MapSerialDeviceName("\\\\.\\COM3"), "/dev/ttyUSB4");
    // An empty variable counts as if it were not set.
    setenv("ZMO_COM3", "", 1);
    EXPECT_EQ(win::MapSerialDeviceName("\\\\.\\COM3"), "/dev/ttyS2");
    // Names that are no valid COM port come back unchanged. That covers a device path, COM0, which
    // lies below the first port, and COM2x with a character after its number.
    EXPECT_EQ(win::MapSerialDeviceName("/dev/ttyACM0"), "/dev/ttyACM0");
    EXPECT_EQ(win::MapSerialDeviceName("\\\\.\\COM0"), "\\\\.\\COM0");
    EXPECT_EQ(win::MapSerialDeviceName("\\\\.\\COM2x"), "\\\\.\\COM2x");
}

TEST_F(SerialPortTest, LineSettingsReachTheLine)
{
    using S = SerialPort::StopBits;
    using P = SerialPort::Parity;
    const SerialPort::LineSettings cases[] = {
        { 9600, 8, S::One, P::None },
        { 19200, 7, S::Two, P::Even },
        { 115200, 8, S::One, P::Odd },
        { 1200, 7, S::One, P::Mark },
        { 38400, 8, S::Two, P::Space },
    };
    // A pseudo-terminal keeps rate and stop bits; its driver itself fixes 8 bits without parity.
    for (const SerialPort::LineSettings& wanted : cases) {
        ASSERT_TRUE(port.SetLineSettings(wanted)) << port.ErrorText();
        SerialPort::LineSettings seen;
        ASSERT_TRUE(farEnd.GetLineSettings(seen));
        EXPECT_EQ(seen.baudRate, wanted.baudRate);
        EXPECT_EQ(seen.stopBits, wanted.stopBits) << wanted.baudRate;
    }
}

TEST_F(SerialPortTest, SettingsTheLineCannotTakeAreRefused)
{
    // Each row has a single value the line cannot take: one and a half stop bits, a rate of 12345,
    // then 9 data bits.
    const SerialPort::LineSettings refused[] = {
        { 9600, 8, SerialPort::StopBits::OneAndHalf, SerialPort::Parity::None },
        { 12345, 8, SerialPort::StopBits::One, SerialPort::Parity::None },
        { 9600, 9, SerialPort::StopBits::One, SerialPort::Parity::None },
    };
    for (const SerialPort::LineSettings& settings : refused) {
        EXPECT_FALSE(port.SetLineSettings(settings)) << settings.baudRate;
        EXPECT_EQ(port.Error(), EINVAL);
        EXPECT_FALSE(port.ErrorText().empty());
    }
}

TEST_F(SerialPortTest, AnOpenLineIsNotOpenedTwice)
{
    SerialPort second;
    EXPECT_FALSE(second.Open(farEnd.LineName()));
    EXPECT_EQ(second.Error(), EBUSY);
    // Closing the first port has to release its claim on the line, and the refused object can then
    // open it.
    port.Close();
    EXPECT_TRUE(second.Open(farEnd.LineName()));
}

TEST_F(SerialPortTest, ReadsWritesAndPurges)
{
    ASSERT_TRUE(port.SetLineSettings({}));
    char buffer[16] = {};
    // An empty line makes Read return 0 at once instead of blocking.
    EXPECT_EQ(port.Read(buffer, sizeof buffer), 0);
    EXPECT_FALSE(port.WaitReadable(20));

    ASSERT_TRUE(farEnd.Write("E0\r\n"));
    ASSERT_TRUE(port.WaitReadable(2000));
    EXPECT_EQ(port.Read(buffer, sizeof buffer), 4);
    // CR and LF must arrive as sent. A terminal in its default mode would turn the CR into another
    // LF.
    EXPECT_EQ(std::string(buffer, 4), "E0\r\n");

    EXPECT_EQ(port.Write("RD\r\n", 4), 4);
    EXPECT_EQ(farEnd.Read(4, 2000), "RD\r\n");

    ASSERT_TRUE(farEnd.Write("stale"));
    // The bytes must have arrived before the purge, or they could come in after it and be found by
    // the read below.
    ASSERT_TRUE(port.WaitReadable(2000));
    ASSERT_TRUE(port.Purge(true, true));
    EXPECT_EQ(port.Read(buffer, sizeof buffer), 0);

    // A pseudo-terminal has no DTR line to look at, so only the return value is checked.
    EXPECT_TRUE(port.SetDtr(true));
    EXPECT_TRUE(port.SetDtr(false));
}

TEST(SerialPortOpen, MissingDeviceFails)
{
    SerialPort port;
    EXPECT_FALSE(port.Open("/dev/zmo-no-such-line"));
    EXPECT_EQ(port.Error(), ENOENT);
    EXPECT_FALSE(port.IsOpen());
}

} // namespace
