// The channel records: kinds and labels, copies into a record, inserting and
// removing a channel, and the recorder's internal switches.

#include "drivers/dx_plc/CDXSeries.h"

#include "acquisition/engine/DeviceKind.h"
#include "core/TextUtility.h"
#include "drivers/common/ChannelKinds.h"
#include "drivers/dx_plc/DXSeriesContext.h"
#include "drivers/dx_plc/DXSeriesModels.h"

#include <algorithm>

namespace {

constexpr int kSwitchesPerGroup = 6;
constexpr int kLargeSwitchGroups = 3;
constexpr int kListSwitches = 0x1;

} // namespace

int CDXSeries::GetChannelKind(int channel)
{
    return ChannelKindOfRecord(Record(channel), channel >= ChannelMax);
}

int CDXSeries::GetChannelNumber(int channel)
{
    const CDXSeriesRangeInfo* record = Record(channel);
    return record != nullptr ? record->LoggerChannel : 0;
}

std::string CDXSeries::GetChannelLabel(int channel)
{
    if (channel < ChannelMax)
        return FormatText("%02d", GetChannelNumber(channel));
    const int math = channel - ChannelMax;
    const int number = math < DXSeriesContext::kRecords ? m_context->CalcChannelNo[static_cast<std::size_t>(math)] : -1;
    return number < 0 ? std::string("--") : FormatText("%02d", number + 1);
}

void CDXSeries::SetRangeInfo(int channel, const CRangeInfo& record)
{
    if (CDXSeriesRangeInfo* own = Record(channel))
        own->CopyFrom(record);
}

void CDXSeries::AssignRangeInfo(int channel, const CRangeInfo& record)
{
    CDXSeriesRangeInfo* own = Record(channel);
    if (own == nullptr)
        return;
    const int number = own->LoggerChannel;
    const int module = own->ModuleType;
    const auto* dx = dynamic_cast<const CDXSeriesRangeInfo*>(&record);
    if (record.LoggerType == DeviceKind::Dx && dx != nullptr)
        own->Assign(*dx);
    else
        own->CRangeInfo::CopyFrom(record);
    own->LoggerChannel = number;
    own->ModuleType = module;
}

void CDXSeries::InsertChannel(int index)
{
    auto& records = m_context->RangeInfo;
    for (int i = DXSeriesContext::kMovableRecords - 2; i >= index && i >= 0; --i)
        records[static_cast<std::size_t>(i + 1)].Assign(records[static_cast<std::size_t>(i)]);
    ApplyModel();
}

void CDXSeries::RemoveChannel(int index)
{
    auto& records = m_context->RangeInfo;
    for (int i = std::max(index, 0); i < DXSeriesContext::kMovableRecords - 1; ++i)
        records[static_cast<std::size_t>(i)].Assign(records[static_cast<std::size_t>(i + 1)]);
    ApplyModel();
}

int CDXSeries::GetDoChannelList(std::vector<std::string>& names, int filter)
{
    names.clear();
    if ((filter & kListSwitches) == 0)
        return 0;
    for (int n = 1; n <= kSwitchesPerGroup; ++n)
        names.push_back(FormatText("I%02d", n));
    if (DXSeriesModels::IsLargeModel(m_context->TargetLogger)) {
        for (int group = 1; group <= kLargeSwitchGroups; ++group) {
            for (int n = 1; n <= kSwitchesPerGroup; ++n)
                names.push_back(FormatText("I%d%d", group, n));
        }
    }
    return static_cast<int>(names.size());
}
