#pragma once
// One row of the program's device-type table: the device kind, its
// display name and the factory of its driver (null while the family's driver
// is not part of the program).

#include <cstdint>

class CV4Logger;

using DeviceDriverFactory = CV4Logger* (*)();

struct DEVICE_TYPE_INFO {
    std::int32_t Kind;
    char Name[256];
    DeviceDriverFactory Factory;
};
