/*
 * Puts a termios in raw mode, then sets frame format, handshake and speed, in that order, because
 * cfmakeraw resets character size and parity.
 */
#include "drivers/wt/tmctl/TmctlSerialLine.h"

namespace tmctl {

namespace {

speed_t SpeedOf(int baudRate)
{
    switch (baudRate) {
    case 1200:
        return B1200;
    case 2400:
        return B2400;
    case 4800:
        return B4800;
    case 19200:
        return B19200;
    case 38400:
        return B38400;
    case 57600:
        return B57600;
    // 9600 shares this branch with every rate not listed.
    default:
        return B9600;
    }
}

void SetFormat(termios& line, int format)
{
    // Clearing comes first: cfmakeraw leaves CS8, and CS7 ORed onto it would still read as CS8.
    line.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB | PARODD | CSTOPB);
    if (format == 0) {
        line.c_cflag |= CS8;
        return;
    }
    line.c_cflag |= CS7 | PARENB;
    if (format == 2)
        line.c_cflag |= PARODD;
}

void SetHandshake(termios& line, int handshake)
{
    line.c_cflag &= ~static_cast<tcflag_t>(CRTSCTS);
    line.c_iflag &= ~static_cast<tcflag_t>(IXON | IXOFF | IXANY);
    if (handshake == 1)
        line.c_iflag |= IXON | IXOFF;
    else if (handshake == 2)
        line.c_cflag |= CRTSCTS;
}

} // namespace

void ApplySerialSettings(termios& line, int baudRate, int format, int handshake)
{
    cfmakeraw(&line);
    // CLOCAL ignores the modem control lines; without CREAD no input arrives.
    line.c_cflag |= CLOCAL | CREAD;
    SetFormat(line, format);
    SetHandshake(line, handshake);
    cfsetispeed(&line, SpeedOf(baudRate));
    cfsetospeed(&line, SpeedOf(baudRate));
}

} // namespace tmctl
