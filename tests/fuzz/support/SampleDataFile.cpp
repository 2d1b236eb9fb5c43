#include "support/SampleDataFile.h"

#include "acquisition/files/CZmDataFile.h"
#include "acquisition/record/CGetBuffer.h"
#include "model/CDispChannelInfo.h"
#include "model/CHisMsgDat.h"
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

struct SampleShape {
    int records = 0;
    bool settingsBehind = false;
    bool history = false;
    int intervalMs = 1000;
};

void AddMessage(CConditionInfo& condition, INT64 timeMs, const std::string& text)
{
    CHisMsgDat message;
    message.TimeMil = timeMs;
    message.Message = text;
    condition.HisMsg.AddCopy(message);
}

std::string WriteSample(const std::string& name, const SampleShape& shape)
{
    CConditionInfo condition;
    condition.Title = "炉内温度";
    condition.Comment = "第2系統";
    condition.ChannelMax = 2;
    condition.CalcChannelMax = 1;
    condition.Interval = shape.intervalMs;
    if (shape.history) {
        AddMessage(condition, kStart * 1000LL + shape.intervalMs, "昇温開始");
        AddMessage(condition, kStart * 1000LL + 2LL * shape.intervalMs, "弁\"A\",開");
    }
    DispChannelList channels;
    channels.push_back(Channel("温度", 32, 1));
    channels.push_back(Channel("接点", 8, 0));
    channels.push_back(Channel("平均", 4, 2));
    const std::vector<std::string> formulas { "CH3=CH1*2" };
    const std::string path = WorkFolder() + "/" + name;
    CZmDataFile file;
    file.Open(path, CZmDataFile::kModeCreate, &condition, &channels, &formulas);
    CGetBuffer scan(ScanChannelsOf(channels));
    for (int i = 0; i < shape.records; ++i) {
        const INT64 timeMs = kStart * 1000LL + INT64(i) * shape.intervalMs;
        scan.SetTime(static_cast<int>(timeMs / 1000), static_cast<int>(timeMs % 1000));
        scan.SetChannelValue(0, 20.5 + i);
        scan.SetChannelValue(1, i % 2);
        scan.SetChannelValue(2, 41.0 + i);
        file.AppendRecord(scan, 0);
    }
    if (shape.settingsBehind) {
        CDispChannelInfo renamed;
        file.CopyChannelTo(0, renamed);
        renamed.Title = "温度(改)";
        file.SetChannel(0, renamed);
    }
    file.Close();
    return path;
}

} // namespace

std::string WriteSampleDataFile(const std::string& name, int records, bool settingsBehind)
{
    SampleShape shape;
    shape.records = records;
    shape.settingsBehind = settingsBehind;
    return WriteSample(name, shape);
}

std::string WriteSampleDataFileWithHistory(const std::string& name, int records, int intervalMs)
{
    SampleShape shape;
    shape.records = records;
    shape.history = true;
    shape.intervalMs = intervalMs;
    return WriteSample(name, shape);
}

} // namespace zmofuzz
