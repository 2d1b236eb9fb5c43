#pragma once
// The termios settings of a serial line as wire 2's address gives them.

#include <termios.h>

namespace tmctl {

// Raw bytes at the baud rate; format 0 8N1, 1 7E1, 2 7O1; handshake 0 none,
// 1 XON/XOFF, 2 RTS/CTS.
void ApplySerialSettings(termios& line, int baudRate, int format, int handshake);

} // namespace tmctl
