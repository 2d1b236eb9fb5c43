/*
 * Converts serials to and from their encoded text: "A1" is bytes 0x41 and 0x31, so it becomes
 * "Z4131".
 */
#include "drivers/wt/tmctl/TmctlSerialNumber.h"

namespace tmctl {

namespace {

constexpr char kDigits[] = "0123456789ABCDEF";

int DigitValue(char digit)
{
    if (digit >= '0' && digit <= '9')
        return digit - '0';
    if (digit >= 'A' && digit <= 'F')
        return digit - 'A' + 10;
    return -1;
}

} // namespace

bool EncodeSerialNumber(const std::string& serial, std::string& encoded)
{
    if (serial.empty())
        return false;
    encoded = "Z";
    for (const char byte : serial) {
        // A signed char above 0x7F would shift to a negative index.
        const auto value = static_cast<unsigned char>(byte);
        encoded += kDigits[value >> 4];
        encoded += kDigits[value & 0xF];
    }
    return true;
}

bool DecodeSerialNumber(const std::string& encoded, std::string& serial)
{
    // "Z" plus whole pairs always has an odd length, at least 3.
    if (encoded.size() < 3 || encoded[0] != 'Z' || encoded.size() % 2 == 0)
        return false;
    std::string decoded;
    for (std::size_t index = 1; index < encoded.size(); index += 2) {
        const int high = DigitValue(encoded[index]);
        const int low = DigitValue(encoded[index + 1]);
        // A 00 pair would end the text early for a C-string reader.
        if (high < 0 || low < 0 || (high == 0 && low == 0))
            return false;
        decoded += static_cast<char>(high * 16 + low);
    }
    // Assigned only after every pair passes, so failure leaves the caller's string alone.
    serial = decoded;
    return true;
}

} // namespace tmctl
