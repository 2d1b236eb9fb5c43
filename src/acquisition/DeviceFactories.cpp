#include "acquisition/DeviceFactories.h"

#include "app/OperationLog.h"

#include <map>
#include <mutex>

namespace {

struct FactoryTable {
    std::mutex lock;
    std::map<int, DeviceFactory> factories;
};

FactoryTable& Table()
{
    static FactoryTable table;
    return table;
}

} // namespace

void InstallDeviceFactory(int kind, DeviceFactory factory)
{
    FactoryTable& table = Table();
    std::lock_guard<std::mutex> guard(table.lock);
    if (factory)
        table.factories[kind] = factory;
    else
        table.factories.erase(kind);
}

DeviceFactory FindDeviceFactory(int kind)
{
    FactoryTable& table = Table();
    std::lock_guard<std::mutex> guard(table.lock);
    const auto found = table.factories.find(kind);
    return found != table.factories.end() ? found->second : nullptr;
}

CV4Logger* CreateDeviceDriver(int kind)
{
    const DeviceFactory factory = FindDeviceFactory(kind);
    if (!factory) {
        WriteLog("no driver for device kind %d\n", kind);
        return nullptr;
    }
    CV4Logger* driver = factory();
    if (!driver)
        WriteLog("driver of device kind %d could not be created\n", kind);
    return driver;
}
