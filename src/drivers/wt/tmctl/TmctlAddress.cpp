#include "drivers/wt/tmctl/TmctlAddress.h"

#include "drivers/wt/tmctl/TmctlAbi.h"
#include "drivers/wt/tmctl/TmctlSerialNumber.h"

#include <arpa/inet.h>
#include <cstdlib>
#include <vector>

namespace tmctl {

namespace {

constexpr int kBaudRates[] = { 1200, 2400, 4800, 9600, 19200, 38400, 57600 };

// A decimal number of at most nine digits, nothing else.
bool ParseNumber(const std::string& text, int& value)
{
    if (text.empty() || text.size() > 9)
        return false;
    value = 0;
    for (const char digit : text) {
        if (digit < '0' || digit > '9')
            return false;
        value = value * 10 + (digit - '0');
    }
    return true;
}

int DefaultPort()
{
    const char* named = std::getenv("ZMO_TMCTL_PORT");
    int port = 0;
    if (named && ParseNumber(named, port) && port > 0 && port < 65536)
        return port;
    return DefaultTcpPort;
}

// "a.b.c.d" or "a.b.c.d:port".
bool ParseHost(const std::string& text, TmctlAddress& address)
{
    const std::size_t colon = text.find(':');
    const std::string host = text.substr(0, colon);
    in_addr parsed {};
    if (inet_pton(AF_INET, host.c_str(), &parsed) != 1)
        return false;
    address.ip = ntohl(parsed.s_addr);
    if (colon == std::string::npos) {
        address.port = DefaultPort();
        return true;
    }
    return ParseNumber(text.substr(colon + 1), address.port) && address.port > 0 && address.port < 65536;
}

std::vector<std::string> Split(const std::string& text)
{
    std::vector<std::string> fields;
    std::size_t start = 0;
    for (std::size_t comma; (comma = text.find(',', start)) != std::string::npos; start = comma + 1)
        fields.push_back(text.substr(start, comma - start));
    fields.push_back(text.substr(start));
    return fields;
}

bool ParseAccount(const std::string& text, TmctlAddress& address)
{
    const std::size_t first = text.find(',');
    const std::size_t second = first == std::string::npos ? first : text.find(',', first + 1);
    if (second == std::string::npos || !ParseHost(text.substr(0, first), address))
        return false;
    address.hasAccount = true;
    address.user = text.substr(first + 1, second - first - 1);
    address.password = text.substr(second + 1);
    return true;
}

std::string SerialDevice(int port)
{
    const std::string variable = "ZMO_COM" + std::to_string(port);
    if (const char* named = std::getenv(variable.c_str()))
        return named;
    return "/dev/ttyS" + std::to_string(port - 1);
}

bool ParseSerial(const std::string& text, TmctlAddress& address)
{
    const std::vector<std::string> fields = Split(text);
    int port = 0;
    int baud = 0;
    if (fields.size() != 4 || !ParseNumber(fields[0], port) || !ParseNumber(fields[1], baud)
        || !ParseNumber(fields[2], address.format) || !ParseNumber(fields[3], address.handshake))
        return false;
    if (port < 1 || port > 256 || baud > 6 || address.format > 2 || address.handshake > 2)
        return false;
    address.kind = TmctlAddress::Kind::Serial;
    address.device = SerialDevice(port);
    address.baudRate = kBaudRates[baud];
    return true;
}

} // namespace

int ParseTmctlAddress(int wire, const std::string& text, TmctlAddress& address)
{
    address = TmctlAddress();
    if (text.find_first_of("\r\n") != std::string::npos)
        return BadArgument;
    bool parsed = false;
    switch (wire) {
    case WireGpib:
        return Unsupported;
    case WireEthernet:
        parsed = ParseHost(text, address);
        break;
    case WireEthernetAccount:
        parsed = ParseAccount(text, address);
        break;
    case WireSerial:
        parsed = ParseSerial(text, address);
        break;
    case WireUsbRaw:
        address.kind = TmctlAddress::Kind::Usb;
        address.usbSerial = text;
        parsed = !text.empty();
        break;
    case WireUsbEncoded:
        address.kind = TmctlAddress::Kind::Usb;
        parsed = DecodeSerialNumber(text, address.usbSerial);
        break;
    default:
        break;
    }
    return parsed ? Ok : BadArgument;
}

} // namespace tmctl
