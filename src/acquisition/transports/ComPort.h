#pragma once
// The serial-line transport of the instrument drivers: plain functions over a
// port handle that the caller keeps. Ports are opened by number as "\\.\COM<n>"
// (mapped to a device of the system by the layer), reads wait byte by byte with
// time limits, and one port time-out in seconds is shared by all ports.

#include "win/kernel/WinTypes.h"

namespace win {
class SerialPort;
}

using ComPortHandle = win::SerialPort*;

// The stored line settings of a driver: indexes into the tables of OpenComPortBySettings.
struct ComPortSettings {
    std::int32_t port = 1; // COM number
    std::int32_t baudRateIndex = 3; // 1200, 2400, 4800, 9600, 19200, 38400, 57600, 115200
    BYTE dataBitsIndex = 0; // 0 = 8 bits, 1 = 7 bits
    BYTE stopBitsIndex = 0; // 0 = one, 1 = one and a half, 2 = two
    BYTE parityIndex = 0; // 0 = none, 1 = even, 2 = odd
};

// Stop bits: 0 one, 1 one and a half, 2 two. Parity: 0 none, 1 odd, 2 even, 3 mark, 4 space.
// Null when the port cannot be opened (tried twice) or set; the reason is logged.
ComPortHandle OpenComPort(int port, int baudRate, int dataBits, int stopBits, int parity);
ComPortHandle OpenComPortBySettings(const ComPortSettings& settings);
void CloseComPort(ComPortHandle handle);

void SetComTimeout(int seconds);

// The byte (0 to 255), or -1 when none came within the seconds or the read failed.
int ReadComByte(ComPortHandle handle, int seconds);
int WriteComByte(ComPortHandle handle, BYTE byte);
// All count bytes within the port time-out, else -1.
int ReadComBytes(ComPortHandle handle, char* buffer, int count);
// At most maximum bytes; the buffer holds maximum + 1. With terminator LF the line
// ends at CR LF or LF, neither stored; with another terminator it is stored and the
// line ends there; with 0 the maximum is read. LF and CR lines end with a zero byte.
// -1 when the port time-out's count of one-second waits passed without a byte.
int ReadComLine(ComPortHandle handle, char* buffer, int maximum, char terminator);
// count 0 or less: the text up to its zero byte. Mode 2 adds CR LF.
int WriteComText(ComPortHandle handle, const char* text, int count, int mode);
// Reads count bytes and keeps the fifth and sixth of every six. 0, or -1 on time-out.
int ReadComDataPairs(ComPortHandle handle, char* buffer, int count);
// The digit after "E" of a status reply ("E0" CR LF gives 0), or -1.
int ReadComStatusDigit(ComPortHandle handle);
