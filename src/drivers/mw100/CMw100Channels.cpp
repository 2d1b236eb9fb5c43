// The channel records as the rest of the program changes them: whole
// copies, settings taken from another channel, insertion and removal among
// the input channels, the display decimals and the alarm bounds by kind.

#include "drivers/mw100/CMw100.h"

#include "acquisition/engine/DeviceKind.h"
#include "drivers/common/AlarmValueBounds.h"

#include <algorithm>

namespace {

constexpr int kInputRecords = Mw100Models::kInputChannels;

} // namespace

void CMw100::SetRangeInfo(int channel, const CRangeInfo& record)
{
    if (channel >= 0 && channel < Mw100Context::kRecords)
        Record(channel).CopyFrom(record);
}

// The target keeps which unit channel and module it is; another family's
// record leaves the MW100 fields as they were.
void CMw100::AssignRangeInfo(int channel, const CRangeInfo& record)
{
    if (channel < 0 || channel >= Mw100Context::kRecords)
        return;
    CMw100RangeInfo& target = Record(channel);
    const int loggerChannel = target.LoggerChannel;
    const int moduleType = target.ModuleType;
    const auto* own = dynamic_cast<const CMw100RangeInfo*>(&record);
    if (own != nullptr && record.LoggerType == DeviceKind::Mw100)
        target.Assign(*own);
    else
        target.CRangeInfo::CopyFrom(record);
    target.LoggerChannel = loggerChannel;
    target.ModuleType = moduleType;
}

void CMw100::InsertChannel(int index)
{
    for (int i = kInputRecords - 2; i >= std::max(index, 0); --i)
        Record(i + 1).Assign(Record(i));
    RebuildChannels();
}

void CMw100::RemoveChannel(int index)
{
    for (int i = std::max(index, 0); i < kInputRecords - 1; ++i)
        Record(i).Assign(Record(i + 1));
    RebuildChannels();
}

CRangeInfo* CMw100::CreateRangeInfo()
{
    return new CMw100RangeInfo();
}

void CMw100::DeleteRangeInfo(CRangeInfo* record)
{
    delete record;
}

void CMw100::SetChannelDecimals(int count, const int* decimals)
{
    const int n = std::min(count, Mw100Context::kDisplayDecimals);
    for (int i = 0; i < n && decimals != nullptr; ++i)
        m_context->DisplayDecimals[static_cast<std::size_t>(i)] = static_cast<BYTE>(decimals[i] & 0xFF);
}

double CMw100::GetDisplayMin(int kind, const CRangeInfo& record)
{
    return AlarmValueBounds::Bound(*this, kind, record, false, true);
}

double CMw100::GetDisplayMax(int kind, const CRangeInfo& record)
{
    return AlarmValueBounds::Bound(*this, kind, record, true, true);
}
