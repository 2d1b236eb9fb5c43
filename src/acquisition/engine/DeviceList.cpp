#include "acquisition/engine/DeviceList.h"

namespace {

CAllLogger* g_deviceList = nullptr;

} // namespace

CAllLogger* GetDeviceList()
{
    return g_deviceList;
}

void SetDeviceList(CAllLogger* list)
{
    g_deviceList = list;
}
