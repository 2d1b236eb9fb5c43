// The measurement program as the host of the word-writing and set-point panels.
#include "app/services/CVexa95App.h"

#include "acquisition/engine/CAllLogger.h"
#include "acquisition/engine/CSamplingThread.h"
#include "acquisition/engine/CSetPointController.h"
#include "acquisition/engine/CV4Logger.h"
#include "acquisition/engine/DeviceKind.h"

bool CVexa95App::QueueDeviceCommand(int device, const std::string& text)
{
    if (m_engine == nullptr)
        return false;
    m_engine->QueueCommand(device, text);
    return true;
}

CV4Logger* CVexa95App::FindSetPointController()
{
    const CAllLogger* devices = GetDeviceList();
    if (devices == nullptr)
        return nullptr;
    for (int index = 0; index < devices->GetCount(); ++index) {
        if (devices->GetLoggerKind(index) == DeviceKind::Ut)
            return devices->GetLogger(index);
    }
    return nullptr;
}

// A controller whose driver keeps no table has an empty one.
bool CVexa95App::GetSetPointTable(std::vector<SetPointEntry>& table)
{
    CV4Logger* driver = FindSetPointController();
    if (driver == nullptr)
        return false;
    table.clear();
    if (const auto* controller = dynamic_cast<const CSetPointController*>(driver)) {
        for (int i = 0; i < controller->GetSetPointCount(); ++i)
            table.push_back(SetPointEntry { controller->GetSetPointName(i), controller->GetSetPointSetting(i) });
    }
    return true;
}

bool CVexa95App::SendSetPointCommands(const std::vector<std::string>& commands)
{
    CV4Logger* driver = FindSetPointController();
    if (driver == nullptr)
        return false;
    driver->QueueCommandList(commands);
    driver->ExecuteCommands();
    return true;
}
