#include "drivers/wt/tmctl/TmctlSerialLine.h"

#include <gtest/gtest.h>

namespace {

// A pseudo-terminal keeps the speed and the handshake but always reads 8N1, so
// the format is checked on the settings themselves.
TEST(TmctlSerialLine, SetsSpeedFormatAndHandshake)
{
    struct Case {
        int baudRate;
        int format;
        int handshake;
        speed_t speed;
        tcflag_t size;
        bool parity;
        bool odd;
        bool rtsCts;
        bool xonXoff;
    };
    const Case cases[] = {
        { 9600, 1, 2, B9600, CS7, true, false, true, false },
        { 1200, 0, 0, B1200, CS8, false, false, false, false },
        { 57600, 2, 1, B57600, CS7, true, true, false, true },
        { 4800, 0, 2, B4800, CS8, false, false, true, false },
    };
    for (const Case& c : cases) {
        termios line {};
        line.c_cflag = PARENB | PARODD | CSTOPB | CRTSCTS | CS5;
        line.c_iflag = IXON | IXOFF | ICRNL;
        line.c_lflag = ICANON | ECHO;
        tmctl::ApplySerialSettings(line, c.baudRate, c.format, c.handshake);
        EXPECT_EQ(c.speed, cfgetospeed(&line)) << c.baudRate;
        EXPECT_EQ(c.speed, cfgetispeed(&line)) << c.baudRate;
        EXPECT_EQ(c.size, line.c_cflag & CSIZE) << c.baudRate;
        EXPECT_EQ(c.parity, (line.c_cflag & PARENB) != 0) << c.baudRate;
        EXPECT_EQ(c.odd, (line.c_cflag & PARODD) != 0) << c.baudRate;
        EXPECT_EQ(0u, line.c_cflag & CSTOPB) << c.baudRate;
        EXPECT_EQ(c.rtsCts, (line.c_cflag & CRTSCTS) != 0) << c.baudRate;
        EXPECT_EQ(c.xonXoff, (line.c_iflag & IXON) != 0 && (line.c_iflag & IXOFF) != 0) << c.baudRate;
        EXPECT_EQ(0u, line.c_iflag & ICRNL) << c.baudRate;
        EXPECT_EQ(0u, line.c_lflag & (ICANON | ECHO)) << c.baudRate;
        EXPECT_NE(0u, line.c_cflag & CREAD) << c.baudRate;
    }
}

} // namespace
