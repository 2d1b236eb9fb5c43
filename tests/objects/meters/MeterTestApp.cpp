#include "MeterTestApp.h"

#include "acquisition/record/ScanValues.h"
#include "core/DrawUtility.h"
#include "model/CDispChannelInfo.h"
#include "model/ScanChannels.h"
#include "win/painting/Image.h"

namespace metertest {

namespace {

constexpr int kDecimals = 2;
constexpr int kAlarmKindUpper = 1;

} // namespace

MeterTestApp::MeterTestApp(const std::vector<std::string>& tags, bool doubleValues)
    : alarms(*this)
{
    condition.SetChannelCounts(static_cast<int>(tags.size()), 0);
    for (std::size_t i = 0; i < tags.size(); ++i) {
        CDispChannelInfo& channel = *condition.GetChannel(static_cast<int>(i));
        const std::string number = std::to_string(i + 1);
        channel.TagNo = tags[i];
        channel.ChannelNoName = "CH" + number;
        channel.Title = "Name" + number;
        channel.DispUnit = "U" + number;
        channel.SequenceChannelNo = static_cast<int>(i);
        channel.DataType = doubleValues ? kScanDouble : kScanInt16;
        condition.SetDecimals(static_cast<int>(i), kDecimals);
    }
    condition.RebuildNameMap();
    scan.BuildLayout(ScanChannelsOf(condition));
    AlarmLevelServices().SetCurrentCondition(&condition);
    AlarmLevelServices().SetDisplayScan(&scan);
}

void MeterTestApp::SetUpperAlarm(int channel, double limit, COLORREF colour)
{
    CDispChannelInfo& info = *condition.GetChannel(channel);
    info.AlarmKind[0] = kAlarmKindUpper;
    info.AlarmValue[0] = limit;
    info.AlarmColor[0] = colour;
}

void MeterTestApp::SetValue(int channel, double value)
{
    scan.SetChannelValue(channel, value);
    alarms.Evaluate(scan);
}

void MeterTestApp::SetRaw(int channel, WORD raw)
{
    scan.SetChannelRaw16(channel, raw);
    alarms.Evaluate(scan);
}

std::vector<std::string> NumberedTags(int count)
{
    std::vector<std::string> tags;
    for (int i = 1; i <= count; ++i)
        tags.push_back("T" + std::to_string(i));
    return tags;
}

std::string FixedPitchFontText(LONG height)
{
    return zmotest::FontKeyText(DefaultFixedPitchFont(height));
}

LOGFONT BoldFixedPitchFont(LONG height)
{
    return DefaultFixedPitchFont(height, FW_BOLD);
}

int CountInRow(const win::Image& image, int y, COLORREF colour)
{
    int count = 0;
    for (int x = 0; x < image.Width(); ++x)
        count += image.GetPixel(x, y) == colour ? 1 : 0;
    return count;
}

int CountInColumn(const win::Image& image, int x, COLORREF colour)
{
    int count = 0;
    for (int y = 0; y < image.Height(); ++y)
        count += image.GetPixel(x, y) == colour ? 1 : 0;
    return count;
}

} // namespace metertest
