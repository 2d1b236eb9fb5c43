#pragma once
// The encoded form of a USB serial number that wire 7 takes: "Z" and two
// upper-case hexadecimal digits per byte of the serial.

#include <string>

namespace tmctl {

// False when the serial is empty.
bool EncodeSerialNumber(const std::string& serial, std::string& encoded);
// False for any text that encoding cannot have given.
bool DecodeSerialNumber(const std::string& encoded, std::string& serial);

} // namespace tmctl
