#include "support/SampleDataFile.h"

#include "acquisition/files/CZmDataFile.h"
#include "acquisition/record/CGetBuffer.h"
#include "model/CDispChannelInfo.h"
#include "model/ScanChannels.h"
#include "support/FuzzEnvironment.h"

#include <memory>
#include <vector>

namespace zmofuzz {
namespace {

constexpr int kStart = 1714532400;

std::unique_ptr<CDispChannelInfo> Channel(const std::string& title, int dataType, int decimals)
{
    auto channel = std::make_unique<CDispChannelInfo>();
    channel->Title = title;
    channel->DataType = dataType;
    channel->SetDecimals(decimals);
    return channel;
}

} // namespace

std::string WriteSampleDataFile(const std::string& name, int records, bool settingsBehind)
{
    CConditionInfo condition;
    condition.Title = "炉内温度";
    condition.Comment = "第2系統";
    condition.ChannelMax = 2;
    condition.CalcChannelMax = 1;
    condition.Interval = 1000;
    DispChannelList channels;
    channels.push_back(Channel("温度", 32, 1));
    channels.push_back(Channel("接点", 8, 0));
    channels.push_back(Channel("平均", 4, 2));
    const std::vector<std::string> formulas { "CH3=CH1*2" };
    const std::string path = WorkFolder() + "/" + name;
    CZmDataFile file;
    file.Open(path, CZmDataFile::kModeCreate, &condition, &channels, &formulas);
    CGetBuffer scan(ScanChannelsOf(channels));
    for (int i = 0; i < records; ++i) {
        scan.SetTime(kStart + i, 250 * i);
        scan.SetChannelValue(0, 20.5 + i);
        scan.SetChannelValue(1, i % 2);
        scan.SetChannelValue(2, 41.0 + i);
        file.AppendRecord(scan, 0);
    }
    if (settingsBehind) {
        CDispChannelInfo renamed;
        file.CopyChannelTo(0, renamed);
        renamed.Title = "温度(改)";
        file.SetChannel(0, renamed);
    }
    file.Close();
    return path;
}

} // namespace zmofuzz
