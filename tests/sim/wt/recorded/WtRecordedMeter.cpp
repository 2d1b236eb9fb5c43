#include "sim/wt/recorded/WtRecordedMeter.h"

#include "acquisition/engine/CAllLogger.h"
#include "core/IniFile.h"
#include "drivers/wt/CWtSeries.h"
#include "model/CConditionInfo.h"
#include "model/CConditionInfoAll.h"
#include "sim/wt/WtSimMeter.h"

#include <cstdlib>
#include <limits>

namespace zmosim {

const std::vector<WtRecordedItem>& WtRecordedItems()
{
    static const std::vector<WtRecordedItem> items = {
        { "URMS", "1", "", "", false }, { "IRMS", "1", "", "", false }, { "P", "1", "", "", false },
        { "URMS", "2", "", "", false }, { "IRMS", "2", "", "", false }, { "P", "2", "", "", false },
        { "URMS", "3", "", "", false }, { "IRMS", "3", "", "", false }, { "P", "3", "", "", false },
        { "P", "SIGMA", "", "", false },
        { "UK", "1", "1", "", false }, { "UK", "1", "3", "", false }, { "UK", "1", "5", "", false },
        { "IK", "1", "1", "", false }, { "IK", "1", "3", "", false }, { "IK", "1", "5", "", false },
        { "P", "1", "", "k", false },
        { "IRMS", "3", "", "", true },
    };
    return items;
}

int WtOverRangeItem()
{
    const std::vector<WtRecordedItem>& items = WtRecordedItems();
    for (std::size_t n = 0; n < items.size(); ++n) {
        if (items[n].overRange)
            return static_cast<int>(n) + 1;
    }
    return 0;
}

std::string WtItemCommand(int channel)
{
    const WtRecordedItem& item = WtRecordedItems()[static_cast<std::size_t>(channel)];
    std::string command
        = ":NUM:ITEM" + std::to_string(channel + 1) + " " + item.function + "," + item.element;
    if (*item.order != '\0')
        command += std::string(",") + item.order;
    return command;
}

float WtRecordedValue(int channel, float sent)
{
    const WtRecordedItem& item = WtRecordedItems()[static_cast<std::size_t>(channel)];
    if (item.overRange)
        return std::numeric_limits<float>::infinity();
    return *item.prefix == 'k' ? sent * 0.001f : sent;
}

float WtSentValue(int channel, long update)
{
    const WtRecordedItem& item = WtRecordedItems()[static_cast<std::size_t>(channel)];
    return WtSimMeter::ValueOf(item.function, std::atoi(item.element), std::atoi(item.order), update);
}

bool WriteWtRecordedCondition(
    const std::string& folder, const std::string& name, const std::string& address, std::string& failure)
{
    const std::vector<WtRecordedItem>& items = WtRecordedItems();
    const int channels = static_cast<int>(items.size());
    auto* driver = new CWtSeries;
    driver->Context().CommType = WtSeriesContext::kEthernet;
    driver->SetIPAddress(address);
    driver->SetInterval(kWtRecordedIntervalMs);
    driver->SetEquipment("WT1800");
    driver->SetNumOfElement(3);
    driver->SetWiring("P3W4", false);
    driver->GetHarmInfo().Enable = true;
    driver->SetNumOfItem(channels);
    for (int n = 0; n < channels; ++n) {
        auto* record = static_cast<CWtSeriesRangeInfo*>(driver->GetRangeInfo(n));
        record->Function = items[n].function;
        record->Element = items[n].element;
        record->Order = items[n].order;
        record->UnitPrefix = items[n].prefix;
    }
    CAllLogger devices;
    devices.AddLogger(driver);
    CConditionInfoAll condition;
    condition.SetFolder(folder);
    condition.EnsureCondition();
    CConditionInfo& header = *condition.GetCondition();
    header.Interval = kWtRecordedIntervalMs;
    header.SaveInterval = kWtRecordedIntervalMs;
    header.RecorderType = { 12 };
    header.RecorderChannelMax = { channels };
    header.RecorderMax = 1;
    header.SendRangeInfo = 1;
    condition.SetChannelCounts(channels, 0);
    devices.FillConditionChannels(condition, false);
    if (!condition.Save(name, nullptr) || !devices.SaveLoggerFiles(folder, name)) {
        failure = "the condition could not be written to " + folder;
        return false;
    }
    IniFile settings;
    settings.SetInt("Environment", "AutoStart", 1);
    settings.SetString("SamplingInfo", "ActiveTitle", name);
    if (!settings.SaveAndClear(folder + "/ZmoMeasure.ini", TRUE)) {
        failure = "the program's settings could not be written to " + folder;
        return false;
    }
    return true;
}

} // namespace zmosim
