#include "BarTestApp.h"

#include "acquisition/files/CZmDataFile.h"
#include "acquisition/record/CGetBuffer.h"
#include "app/shared/CLastValueServices.h"
#include "model/ScanChannels.h"

#include <memory>

namespace metertest {

namespace {

constexpr int kGrowth = 100;
constexpr int kRecordedStart = 1600000000;

} // namespace

BarTestApp::BarTestApp(int channels)
    : MeterTestApp(NumberedTags(channels))
{
    live.Init(kGrowth, channels, 0, condition.GetChannelList(), scan.GetScanRecordSize());
}

void BarTestApp::AppendLive(int seconds, const std::vector<double>& values)
{
    for (std::size_t i = 0; i < values.size(); ++i)
        scan.SetChannelValue(static_cast<int>(i), values[i]);
    scan.SetTime(seconds, 0);
    live.AppendRecord(scan);
}

void BarTestApp::AppendLiveRaw(int seconds, WORD raw)
{
    scan.SetChannelRaw16(0, raw);
    scan.SetTime(seconds, 0);
    live.AppendRecord(scan);
}

bool BarTestApp::LoadPreviousValues(const std::string& path, const std::vector<double>& firstChannel, int channels)
{
    CConditionInfoAll recorded;
    recorded.CopyFrom(condition);
    if (channels > 0)
        recorded.SetChannelCounts(channels, 0);
    CZmDataFile file;
    if (!file.Open(path, CZmDataFile::kModeCreate, recorded.GetCondition(), &recorded.GetChannelList()))
        return false;
    auto record = std::make_unique<CGetBuffer>(ScanChannelsOf(recorded));
    for (std::size_t i = 0; i < firstChannel.size(); ++i) {
        record->SetTime(kRecordedStart + static_cast<int>(i), 0);
        record->SetChannelValue(0, firstChannel[i]);
        if (file.AppendRecord(*record, 0) <= 0)
            return false;
    }
    if (!file.Close())
        return false;
    return CLastValueServices().LoadLastValueFile(path, lastCondition, last, &live) != FALSE;
}

} // namespace metertest
