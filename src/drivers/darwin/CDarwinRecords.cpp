// The per-channel accessors of the channel records and the record
// operations of the channel dialogs: set, paste, insert and remove.

#include "drivers/darwin/CDarwin.h"

#include "drivers/darwin/DarwinContext.h"

#include <algorithm>

namespace {

constexpr int kAcModuleChannels = 6;

} // namespace

std::string CDarwin::GetChannelMode(int channel)
{
    const CRangeInfo* record = GetRangeInfo(channel);
    if (record == nullptr)
        return std::string();
    return channel < ChannelMax ? record->Mode : std::string("MATH");
}

std::string CDarwin::GetChannelRange(int channel)
{
    const CRangeInfo* record = GetRangeInfo(channel);
    if (record == nullptr)
        return std::string();
    return channel < ChannelMax ? record->Range : std::string("----");
}

double CDarwin::GetChannelRangeMax(int channel)
{
    const CRangeInfo* record = GetRangeInfo(channel);
    return record != nullptr ? record->GetRangeMax() : 0.0;
}

double CDarwin::GetChannelRangeMin(int channel)
{
    const CRangeInfo* record = GetRangeInfo(channel);
    return record != nullptr ? record->GetRangeMin() : 0.0;
}

int CDarwin::GetChannelRangeDecimals(int channel)
{
    const CRangeInfo* record = GetRangeInfo(channel);
    return record != nullptr ? record->RangeFlp : 0;
}

bool CDarwin::IsChannelScaled(int channel)
{
    const CRangeInfo* record = GetRangeInfo(channel);
    return record != nullptr && record->Scale != 0;
}

double CDarwin::GetChannelScaleMax(int channel)
{
    const CRangeInfo* record = GetRangeInfo(channel);
    return record != nullptr ? record->GetScaleMax() : 0.0;
}

double CDarwin::GetChannelScaleMin(int channel)
{
    const CRangeInfo* record = GetRangeInfo(channel);
    return record != nullptr ? record->GetScaleMin() : 0.0;
}

int CDarwin::GetChannelScaleDecimals(int channel)
{
    const CRangeInfo* record = GetRangeInfo(channel);
    return record != nullptr ? record->ScalePoint : 0;
}

std::string CDarwin::GetChannelUnit(int channel)
{
    const CRangeInfo* record = GetRangeInfo(channel);
    return record != nullptr ? record->Unit : std::string();
}

std::string CDarwin::GetChannelTitle(int channel)
{
    const CRangeInfo* record = GetRangeInfo(channel);
    return record != nullptr ? record->Title : std::string();
}

void CDarwin::SetChannelTitle(int channel, const std::string& title)
{
    if (CRangeInfo* record = GetRangeInfo(channel))
        record->Title = title;
}

std::string CDarwin::GetChannelTagNo(int channel)
{
    const CRangeInfo* record = GetRangeInfo(channel);
    return record != nullptr ? record->TagNo : std::string();
}

void CDarwin::SetChannelTagNo(int channel, const std::string& tagNo)
{
    if (CRangeInfo* record = GetRangeInfo(channel))
        record->TagNo = tagNo;
}

// The six channels of an AC module share the first one's wiring and range.
void CDarwin::SetRangeInfo(int channel, const CRangeInfo& record)
{
    if (channel < 0 || channel >= DarwinContext::kRecords)
        return;
    auto& records = m_context->RangeInfo;
    CDarwinRangeInfo& target = records[static_cast<std::size_t>(channel)];
    target.CopyFrom(record);
    if (target.Mode != "AC" || target.LoggerChannel % 10 != 1)
        return;
    const int inputs = std::clamp(ChannelMax, 0, DarwinContext::kRecords);
    for (int other = 0; other < inputs; ++other) {
        CDarwinRangeInfo& member = records[static_cast<std::size_t>(other)];
        const int offset = member.LoggerChannel - target.LoggerChannel;
        if (offset < 1 || offset >= kAcModuleChannels)
            continue;
        member.AcKessen = target.AcKessen;
        member.Range = target.Range;
    }
}

void CDarwin::AssignRangeInfo(int channel, const CRangeInfo& record)
{
    if (channel < 0 || channel >= DarwinContext::kRecords)
        return;
    CDarwinRangeInfo& target = m_context->RangeInfo[static_cast<std::size_t>(channel)];
    const int loggerChannel = target.LoggerChannel;
    const int moduleType = target.ModuleType;
    if (record.LoggerType == LoggerType)
        target.CopyFrom(record);
    else
        target.CRangeInfo::CopyFrom(record);
    target.LoggerChannel = loggerChannel;
    target.ModuleType = moduleType;
}

void CDarwin::InsertChannel(int index)
{
    auto& records = m_context->RangeInfo;
    if (index < 0 || index >= DarwinContext::kRecords)
        return;
    for (int i = DarwinContext::kRecords - 2; i >= index; --i)
        records[static_cast<std::size_t>(i) + 1].CopyFrom(records[static_cast<std::size_t>(i)]);
    BuildChannelList();
}

void CDarwin::RemoveChannel(int index)
{
    auto& records = m_context->RangeInfo;
    if (index < 0 || index >= DarwinContext::kRecords)
        return;
    for (int i = index; i < DarwinContext::kRecords - 1; ++i)
        records[static_cast<std::size_t>(i)].CopyFrom(records[static_cast<std::size_t>(i) + 1]);
    BuildChannelList();
}
