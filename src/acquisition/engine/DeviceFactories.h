#pragma once
// Driver creation by device kind, over the program's device-type table. A
// family installs its factory when its driver is part of the program; a kind
// without a factory creates nothing.

#include "acquisition/engine/DEVICE_TYPE_INFO.h"

#include <new>

using DeviceFactory = DeviceDriverFactory;

// A null factory removes the kind's factory.
void InstallDeviceFactory(int kind, DeviceFactory factory);
DeviceFactory FindDeviceFactory(int kind);

// A new driver of the kind, owned by the caller; null when the kind has no
// factory or the driver could not be made (logged).
CV4Logger* CreateDeviceDriver(int kind);

// The body of every family's factory: a new driver, or null when it cannot be
// allocated.
template <class Driver> CV4Logger* NewDeviceDriver()
{
    try {
        return new Driver();
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}
