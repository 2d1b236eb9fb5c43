#include "drivers/wt/tmctl/TmctlAbi.h"
#include "drivers/wt/tmctl/TmctlAddress.h"
#include "drivers/wt/tmctl/TmctlSerialNumber.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

using tmctl::TmctlAddress;

struct AddressCase {
    int wire;
    std::string text;
    int code;
    std::string expected; // the parsed address in a short form
};

std::string Describe(const TmctlAddress& a)
{
    switch (a.kind) {
    case TmctlAddress::Kind::Tcp:
        return "tcp " + std::to_string(a.ip >> 24) + "." + std::to_string(a.ip & 0xFF) + ":" + std::to_string(a.port)
            + (a.hasAccount ? " [" + a.user + "|" + a.password + "]" : "");
    case TmctlAddress::Kind::Serial:
        return "serial " + a.device + " " + std::to_string(a.baudRate) + " " + std::to_string(a.format) + " "
            + std::to_string(a.handshake);
    case TmctlAddress::Kind::Usb:
        return "usb " + a.usbSerial;
    }
    return "";
}

TEST(TmctlAddress, ParsesEveryWireAndRefusesTheRest)
{
    setenv("ZMO_TMCTL_PORT", "12345", 1);
    setenv("ZMO_COM3", "/dev/pts/77", 1);
    unsetenv("ZMO_COM4");
    std::string encoded;
    ASSERT_TRUE(tmctl::EncodeSerialNumber("91K000001", encoded));
    const AddressCase cases[] = {
        { tmctl::WireEthernet, "127.0.0.1", tmctl::Ok, "tcp 127.1:12345" },
        { tmctl::WireEthernet, "127.0.0.1:2001", tmctl::Ok, "tcp 127.1:2001" },
        { tmctl::WireEthernetAccount, "127.0.0.1,u,p,w", tmctl::Ok, "tcp 127.1:12345 [u|p,w]" },
        { tmctl::WireEthernetAccount, "127.0.0.1,,", tmctl::Ok, "tcp 127.1:12345 [|]" },
        { tmctl::WireSerial, "3,3,1,2", tmctl::Ok, "serial /dev/pts/77 9600 1 2" },
        { tmctl::WireSerial, "4,0,2,1", tmctl::Ok, "serial /dev/ttyS3 1200 2 1" },
        { tmctl::WireSerial, "256,6,0,0", tmctl::Ok, "serial /dev/ttyS255 57600 0 0" },
        { tmctl::WireUsbRaw, "91K000001", tmctl::Ok, "usb 91K000001" },
        { tmctl::WireUsbEncoded, encoded, tmctl::Ok, "usb 91K000001" },
        { tmctl::WireGpib, "1", tmctl::Unsupported, "" },
        { tmctl::WireEthernet, "localhost", tmctl::BadArgument, "" },
        { tmctl::WireEthernet, "127.0.0.1:0", tmctl::BadArgument, "" },
        { tmctl::WireEthernet, "127.0.0.1:65536", tmctl::BadArgument, "" },
        { tmctl::WireEthernet, "127.0.0.1\n*RST", tmctl::BadArgument, "" },
        { tmctl::WireEthernetAccount, "127.0.0.1,u", tmctl::BadArgument, "" },
        { tmctl::WireSerial, "0,3,1,2", tmctl::BadArgument, "" },
        { tmctl::WireSerial, "257,3,1,2", tmctl::BadArgument, "" },
        { tmctl::WireSerial, "3,7,1,2", tmctl::BadArgument, "" },
        { tmctl::WireSerial, "3,3,3,2", tmctl::BadArgument, "" },
        { tmctl::WireSerial, "3,3,1,3", tmctl::BadArgument, "" },
        { tmctl::WireSerial, "3,3,1", tmctl::BadArgument, "" },
        { tmctl::WireSerial, "3,-1,1,2", tmctl::BadArgument, "" },
        { tmctl::WireUsbRaw, "", tmctl::BadArgument, "" },
        { tmctl::WireUsbEncoded, "91K000001", tmctl::BadArgument, "" },
        { 5, "127.0.0.1", tmctl::BadArgument, "" },
        { 0, "", tmctl::BadArgument, "" },
    };
    for (const AddressCase& c : cases) {
        TmctlAddress address;
        EXPECT_EQ(c.code, tmctl::ParseTmctlAddress(c.wire, c.text, address)) << c.wire << " " << c.text;
        if (c.code == tmctl::Ok) {
            EXPECT_EQ(c.expected, Describe(address)) << c.text;
        }
    }
    unsetenv("ZMO_TMCTL_PORT");
    unsetenv("ZMO_COM3");
    TmctlAddress address;
    ASSERT_EQ(tmctl::Ok, tmctl::ParseTmctlAddress(tmctl::WireEthernet, "10.0.0.2", address));
    EXPECT_EQ(tmctl::DefaultTcpPort, address.port);
}

TEST(TmctlSerialNumber, DecodesOnlyWhatEncodingGives)
{
    for (const std::string serial : { "91K000001", "a", "C2QA12345" }) {
        std::string encoded;
        std::string decoded;
        ASSERT_TRUE(tmctl::EncodeSerialNumber(serial, encoded));
        ASSERT_TRUE(tmctl::DecodeSerialNumber(encoded, decoded));
        EXPECT_EQ(serial, decoded);
    }
    std::string decoded;
    std::string encoded;
    EXPECT_FALSE(tmctl::EncodeSerialNumber("", encoded));
    for (const std::string bad : { "", "Z", "Z4", "Z4g", "X41", "Z00", "Z41 " })
        EXPECT_FALSE(tmctl::DecodeSerialNumber(bad, decoded)) << bad;
}

} // namespace
