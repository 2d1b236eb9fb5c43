// The per-channel accessors over the channel records, record creation and
// copying, and the check of a typed row of the channel list.

#include "drivers/mx100/CMx100.h"

#include "acquisition/engine/DeviceKind.h"
#include "drivers/mx100/Mx100RowCheck.h"

#include <algorithm>

namespace {

using Mx100Models::kChannels;

} // namespace

double CMx100::GetChannelRangeMax(int channel)
{
    return Record(channel).GetRangeMax();
}

double CMx100::GetChannelRangeMin(int channel)
{
    return Record(channel).GetRangeMin();
}

// A negative RangeFlp is raised to 0 here: -1 gives 0, where GetChannelDisplayDecimals gives -1.
int CMx100::GetChannelRangeDecimals(int channel)
{
    return std::max(0, Record(channel).RangeFlp);
}

int CMx100::GetChannelDisplayDecimals(int channel)
{
    return Record(channel).RangeFlp;
}

bool CMx100::IsChannelScaled(int channel)
{
    return Record(channel).Scale != 0;
}

double CMx100::GetChannelScaleMax(int channel)
{
    return Record(channel).GetScaleMax();
}

double CMx100::GetChannelScaleMin(int channel)
{
    return Record(channel).GetScaleMin();
}

int CMx100::GetChannelScaleDecimals(int channel)
{
    return std::max(0, Record(channel).ScalePoint);
}

int CMx100::GetChannelScaleDisplayDecimals(int channel)
{
    return Record(channel).ScalePoint;
}

std::string CMx100::GetChannelUnit(int channel)
{
    return Record(channel).Unit;
}

// Returns the driver's own record, not a copy. Changes through the pointer take effect at once,
// and it must not be given to DeleteRangeInfo.
CRangeInfo* CMx100::GetRangeInfo(int channel)
{
    return channel >= 0 && channel < kChannels ? &Record(channel) : nullptr;
}

void CMx100::SetRangeInfo(int channel, const CRangeInfo& record)
{
    if (channel >= 0 && channel < kChannels)
        Record(channel).CopyFrom(record);
}

// The record keeps its place in the layout: its channel number and module.
void CMx100::AssignRangeInfo(int channel, const CRangeInfo& record)
{
    if (channel < 0 || channel >= kChannels)
        return;
    CMx100RangeInfo& target = Record(channel);
    const int loggerChannel = target.LoggerChannel;
    const int moduleType = target.ModuleType;
    // The full copy needs a record that is an MX100 one both by its LoggerType and by its class.
    // From any other record only the part common to all loggers is taken.
    const auto* own = dynamic_cast<const CMx100RangeInfo*>(&record);
    if (record.LoggerType == DeviceKind::Mx100 && own != nullptr)
        target.Assign(*own);
    else
        target.CRangeInfo::CopyFrom(record);
    // Restored after the copy, which may have overwritten both. RequestBalance relies on
    // LoggerChannel to find the slot.
    target.LoggerChannel = loggerChannel;
    target.ModuleType = moduleType;
}

// The caller owns the new record and gives it back through DeleteRangeInfo.
CRangeInfo* CMx100::CreateRangeInfo()
{
    return new CMx100RangeInfo();
}

void CMx100::DeleteRangeInfo(CRangeInfo* record)
{
    delete record;
}

void CMx100::GetValueTypes(std::vector<int>& types, const CRangeInfo*)
{
    types = { 0, 1, 2 };
}

bool CMx100::CheckChannelSettings(CRangeInfo* record, int firstColumn, const std::vector<std::string>& fields,
    const std::vector<std::string>& relayChoices, const std::vector<int>& columnKeys)
{
    // A record of another class cannot be checked by the MX100 rules, so the base class handles
    // it.
    auto* own = dynamic_cast<CMx100RangeInfo*>(record);
    if (own == nullptr)
        return CV4Logger::CheckChannelSettings(record, firstColumn, fields, relayChoices, columnKeys);
    // The check works on a copy, so a refused row leaves the caller's record as it was and only
    // sets ErrorMessage. The copy is assigned back once the whole row has passed.
    CMx100RangeInfo row(*own);
    Mx100RowCheck check(*this, row, relayChoices);
    if (!check.Run(firstColumn, fields, columnKeys)) {
        ErrorMessage = check.Message();
        return false;
    }
    own->Assign(row);
    return true;
}
