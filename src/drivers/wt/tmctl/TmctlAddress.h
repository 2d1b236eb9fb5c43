#pragma once
// What an address text of a wire type names: a TCP peer (with an account on
// wire 4), a serial line with its settings, or a USB meter by its serial.

#include <cstdint>
#include <string>

namespace tmctl {

struct TmctlAddress {
    enum class Kind { Tcp, Serial, Usb } kind = Kind::Tcp;
    std::uint32_t ip = 0; // host byte order
    int port = 0;
    bool hasAccount = false;
    std::string user;
    std::string password;
    std::string device; // serial line
    int baudRate = 0;
    int format = 0;    // 0 8N1, 1 7E1, 2 7O1
    int handshake = 0; // 0 none, 1 XON/XOFF, 2 RTS/CTS
    std::string usbSerial; // raw
};

// The TCP port when an address names none: ZMO_TMCTL_PORT, else this one.
constexpr int DefaultTcpPort = 10001;

// Ok, BadArgument for a malformed text or unknown wire, Unsupported for GPIB.
int ParseTmctlAddress(int wire, const std::string& text, TmctlAddress& address);

} // namespace tmctl
