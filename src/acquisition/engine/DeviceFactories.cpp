#include "acquisition/engine/DeviceFactories.h"

#include "acquisition/engine/CDeviceTypeTable.h"

void InstallDeviceFactory(int kind, DeviceFactory factory)
{
    DeviceTypeTable().SetFactory(kind, factory);
}

DeviceFactory FindDeviceFactory(int kind)
{
    const DEVICE_TYPE_INFO* row = DeviceTypeTable().Find(kind);
    return row != nullptr ? row->Factory : nullptr;
}

CV4Logger* CreateDeviceDriver(int kind)
{
    return DeviceTypeTable().CreateDriver(kind);
}
