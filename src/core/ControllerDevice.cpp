/*
 * Pads the device number to five digits: "D100" gives "D00100" and "X1f" gives "X0001F".
 */
#include "core/ControllerDevice.h"

#include "core/TextUtility.h"

#include <cstdlib>
#include <cstring>

std::string ControllerDeviceText(const std::string& device)
{
    const char letter = device.empty() ? ' ' : device.front();
    // strchr also finds the terminating zero, hence the second test.
    const bool hex = std::strchr("BWXY", letter) != nullptr && letter != '\0';
    const long number = device.empty() ? 0 : std::strtol(device.c_str() + 1, nullptr, hex ? 16 : 10);
    return FormatText(hex ? "%c%05lX" : "%c%05ld", letter, number);
}
