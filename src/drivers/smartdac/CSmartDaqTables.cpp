// The driver's range tables and its channel records built from the module
// list and from the math and communication tables.

#include "drivers/smartdac/CSmartDaq.h"

#include "core/OperationLog.h"
#include "drivers/smartdac/SmartDacModels.h"

#include <algorithm>
#include <cmath>

// decimals is input as well as output: for MATH and COM the caller's value is kept and used for
// the scaling, for other modes the table's value replaces it. An unknown mode or range returns
// false with both limits at 0, while Skip succeeds with the same zero limits.
bool CSmartDaq::GetRangeLimits(
    const std::string& mode, const std::string& range, double& lower, double& upper, int& decimals)
{
    lower = upper = 0.0;
    if (mode == "Skip") {
        decimals = 0;
        return true;
    }
    const bool ownDecimals = mode == "MATH" || mode == "COM";
    const auto kind = m_context->RangeDefinitions.find(mode);
    const RangeDefinition* row = nullptr;
    if (kind != m_context->RangeDefinitions.end()) {
        const auto found = kind->second.find(range);
        if (found != kind->second.end())
            row = &found->second;
    }
    if (row == nullptr) {
        if (!ownDecimals)
            decimals = 0;
        return false;
    }
    // Table decimals count only from -1 to 5; anything else is taken as 0.
    if (!ownDecimals)
        decimals = row->Decimals < -1 || row->Decimals > 5 ? 0 : row->Decimals;
    // The table holds limits without their decimal point: 20000 with 3 decimals becomes 20000 *
    // 0.001 = 20, and with -1 a limit is multiplied by 10.
    const double factor = std::pow(10.0, -decimals);
    upper = row->Upper * factor;
    lower = row->Lower * factor;
    return true;
}

int CSmartDaq::GetRangeList(const std::string& mode, std::vector<std::string>& names)
{
    return GetRangeList(0, mode, names);
}

int CSmartDaq::GetRangeList(int moduleType, const std::string& mode, std::vector<std::string>& names)
{
    SmartDacModels::RangeNames(moduleType, mode, names);
    return static_cast<int>(names.size());
}

std::string CSmartDaq::GetRangeUnit(const std::string& mode, const std::string& range)
{
    return SmartDacModels::UnitText(mode, range);
}

// The reverse of the table's name-to-command direction, found by a linear search. Text that
// matches no row comes back unchanged, so a caller who must know whether a name was found has to
// compare.
std::string CSmartDaq::FindRangeName(const std::string& mode, const std::string& commandText)
{
    const auto kind = m_context->RangeDefinitions.find(mode);
    if (kind == m_context->RangeDefinitions.end())
        return commandText;
    for (const auto& [name, row] : kind->second) {
        if (row.CommandText == commandText)
            return name;
    }
    return commandText;
}

void CSmartDaq::GetAllowedKinds(int moduleType, int channelNumber, std::vector<std::string>& kinds, bool clear)
{
    if (clear)
        kinds.clear();
    SmartDacModels::AllowedKinds(moduleType, channelNumber, kinds);
}

namespace {

// Overwrites the measuring settings with the module's default, with scaling off, the scale span
// equal to the range span and the device alarms cleared. The scale fields copy the range fields,
// so those must be set first. Channel number, module type and Kind are not touched.
void ApplyDefault(CSmartDaqRangeInfo& record, const SmartDacModels::ChannelDefault& fallback, int moduleType)
{
    record.Mode = fallback.Mode;
    record.Range = fallback.Range;
    record.RangeMax = fallback.Upper;
    record.RangeMin = fallback.Lower;
    record.RangeFlp = fallback.Decimals;
    record.Scale = 0;
    record.ScaleMin = record.RangeMin;
    record.ScaleMax = record.RangeMax;
    record.ScalePoint = record.RangeFlp;
    record.Unit = fallback.Unit;
    std::fill_n(record.AlarmType, CSmartDaqRangeInfo::kDeviceAlarmLevels, 0);
    if (moduleType == 10)
        record.AOType = fallback.AOType;
}

} // namespace

void CSmartDaq::BuildRangeTables()
{
    // Covers the main unit and every expansion unit, counts analogue outputs as channels and
    // leaves each record's Kind as it is.
    NumberModuleChannels(SmartDacModels::kExpansionUnits, true, false);
}

// Gives the modules' channels consecutive records from index 0, in unit, slot and channel order;
// lastUnit is included. ChannelMax ends as their count, and NextChannelRecord places the math and
// communication channels from there.
void CSmartDaq::NumberModuleChannels(int lastUnit, bool analogueOutputs, bool stampKinds)
{
    ChannelMax = 0;
    bool full = false;
    for (int unit = 0; unit <= lastUnit && !full; ++unit) {
        const int slots = unit == 0 ? SmartDacModels::kMainUnitSlots : SmartDacModels::kExpansionSlots;
        for (int slot = 0; slot < slots && !full; ++slot) {
            const int code = m_context->ModuleType[SmartDacModels::ModulePosition(unit, slot)];
            const int channels = code == 10 && !analogueOutputs ? 0 : SmartDacModels::ModuleChannels(code);
            if (channels == 0)
                continue;
            // Only ever raised here, so the module with the longest minimum decides, and an
            // interval that is already longer stays.
            Interval = std::max(Interval, SmartDacModels::MinimumInterval(code));
            std::vector<std::string> kinds;
            for (int n = 1; n <= channels; ++n) {
                if (ChannelMax >= SmartDacContext::kRecords) {
                    WriteLog("SMARTDAC+ のチャネルが %d を超えたため、以降のモジュールを番号付けしません\n",
                        SmartDacContext::kRecords);
                    // The break leaves only the channel loop; the flag ends the slot and unit
                    // loops too.
                    full = true;
                    break;
                }
                // Unit, slot and channel share one number: unit 1, slot 2, channel 3 gives 1203,
                // and the main unit's first channel is 1.
                const int number = unit * 1000 + slot * 100 + n;
                // The channels of a module share one list of kinds, looked up at the first
                // channel. Module type 7 is the exception: its list is replaced at channel 9, so
                // channels 1 to 8 and those from 9 on are checked separately.
                if (n == 1 || (code == 7 && n == 9))
                    GetAllowedKinds(code, code == 7 ? n : 0, kinds, true);
                CSmartDaqRangeInfo& record = m_context->RangeInfo[ChannelMax];
                record.LoggerChannel = number;
                record.ModuleType = code;
                if (stampKinds)
                    record.Kind = code == 9 ? 1 : 0;
                // Settings survive a renumbering while the module still allows their mode.
                // Otherwise the default is applied, and as the result of DefaultFor is
                // dereferenced directly, every module type with channels needs a default entry.
                if (std::find(kinds.begin(), kinds.end(), record.Mode) == kinds.end())
                    ApplyDefault(record, *SmartDacModels::DefaultFor(code, number), code);
                ++ChannelMax;
            }
        }
    }
}

void CSmartDaq::GetMathTable(MathChannelTable& table)
{
    table = m_context->MathTable;
}

void CSmartDaq::SetMathTable(const MathChannelTable& table)
{
    m_context->MathTable = table;
    // The channel records, decimals and entry numbers are derived from the table, so they must be
    // rebuilt whenever it changes.
    RebuildCalcChannels();
}

void CSmartDaq::GetComTable(ComChannelTable& table)
{
    table = m_context->ComTable;
}

void CSmartDaq::SetComTable(const ComChannelTable& table)
{
    m_context->ComTable = table;
    RebuildComChannels();
}

// The record for the channel after the first offset records; -1 once the
// records are used up (logged).
int CSmartDaq::NextChannelRecord(int offset)
{
    const int index = ChannelMax + offset;
    if (index < SmartDacContext::kRecords)
        return index;
    WriteLog("SMARTDAC+ のチャネルが %d を超えたため、演算・通信チャネルの一部を割り当てません\n",
        SmartDacContext::kRecords);
    return -1;
}

// Packs the math entries that are switched on into the records after the module channels, without
// gaps. Needs ChannelMax to be final; CalcChannelMax ends as the number of channels placed.
void CSmartDaq::RebuildCalcChannels()
{
    CalcChannelMax = 0;
    if (CalcEnable != 0) {
        const MathChannelTable& table = m_context->MathTable;
        // Clamped because ChNum comes with the table and bounds the access to Entries.
        const int entries = std::clamp(table.ChNum, 0, MathChannelTable::kEntries);
        for (int j = 0; j < entries; ++j) {
            if (table.Entries[j].Mode == 0)
                continue;
            const int index = NextChannelRecord(CalcChannelMax);
            // Leaves the loop rather than the method, so the communication channels are still
            // rebuilt below.
            if (index < 0)
                break;
            // LoggerChannel counts from 1, CalcChannelNo from 0. With 20 module channels and only
            // entries 0 and 4 on, records 20 and 21 get logger channels 1 and 5 and entry numbers
            // 0 and 4.
            m_context->RangeInfo[index].LoggerChannel = j + 1;
            m_context->CalcDecimals[CalcChannelMax] = static_cast<BYTE>(table.Entries[j].Flp);
            m_context->CalcChannelNo[CalcChannelMax] = j;
            ++CalcChannelMax;
        }
    }
    // The communication channels stand after the math channels.
    RebuildComChannels();
}

void CSmartDaq::RebuildComChannels()
{
    ComChannelMax = 0;
    if (ComEnable == 0)
        return;
    const ComChannelTable& table = m_context->ComTable;
    const int entries = std::clamp(table.ChNum, 0, ComChannelTable::kEntries);
    for (int j = 0; j < entries; ++j) {
        if (table.Entries[j].Mode == 0)
            continue;
        // CalcChannelMax must be final by now: with 20 module and 2 math channels the first
        // communication channel takes record 22.
        const int index = NextChannelRecord(CalcChannelMax + ComChannelMax);
        if (index < 0)
            break;
        m_context->RangeInfo[index].LoggerChannel = j + 1;
        m_context->ComDecimals[ComChannelMax] = static_cast<BYTE>(table.Entries[j].Flp);
        m_context->ComChannelNo[ComChannelMax] = j;
        ++ComChannelMax;
    }
}

void CSmartDaq::SetCalcEnable(int enable)
{
    CalcEnable = enable;
    if (enable != 0) {
        RebuildCalcChannels();
        return;
    }
    CalcChannelMax = 0;
    // Without math channels the communication channels move down to the records right after the
    // modules.
    RebuildComChannels();
}

void CSmartDaq::SetComEnable(int enable)
{
    ComEnable = enable;
    if (enable != 0)
        RebuildComChannels();
    else
        ComChannelMax = 0;
}

// Sets how many math and communication entries the unit offers, then reads which of them are in
// use. Returns the number in use, or -1 when not connected or when the list cannot be read.
int CSmartDaq::SetChannelCapacities()
{
    if (Connected == 0)
        return -1;
    SmartDacContext& c = *m_context;
    c.MathTable.ChNum
        = SmartDacModels::MathCapacity(c.DevCod.Model(), c.DevCod.Suffix(), c.DevOpt.Has(CSmartDaqDevOpt::MT));
    c.ComTable.ChNum
        = SmartDacModels::ComCapacity(c.DevCod.Model(), c.DevCod.Suffix(), c.DevOpt.Has(CSmartDaqDevOpt::MC));
    // Cleared before the read, so a failure leaves no entries of an earlier unit. The numbers are
    // filled with -1 because 0 is a valid entry.
    std::fill(std::begin(c.CalcDecimals), std::end(c.CalcDecimals), 0);
    std::fill(std::begin(c.ComDecimals), std::end(c.ComDecimals), 0);
    std::fill(std::begin(c.CalcChannelNo), std::end(c.CalcChannelNo), -1);
    std::fill(std::begin(c.ComChannelNo), std::end(c.ComChannelNo), -1);
    c.CalcChannelCount = 0;
    c.ComChannelCount = 0;
    CSmartDaqChannelInfo list;
    // The list's error is set; a unit whose channels are unknown cannot be measured.
    if (ReadChannelList(list) != 0)
        return -1;
    for (const CSmartDaqChInfo& channel : list.MathChannels) {
        // The count is tested before each write to stay within the arrays; channels beyond that
        // are skipped.
        if (!channel.IsStatusN() || c.CalcChannelCount >= SmartDacContext::kMathChannels)
            continue;
        c.CalcDecimals[c.CalcChannelCount] = static_cast<BYTE>(channel.Value);
        // The unit counts channels from 1, the tables from 0: channel 5 is stored as 4.
        c.CalcChannelNo[c.CalcChannelCount++] = channel.GetNumber() - 1;
    }
    for (const CSmartDaqChInfo& channel : list.ComChannels) {
        if (!channel.IsStatusN() || c.ComChannelCount >= SmartDacContext::kComChannels)
            continue;
        c.ComDecimals[c.ComChannelCount] = static_cast<BYTE>(channel.Value);
        c.ComChannelNo[c.ComChannelCount++] = channel.GetNumber() - 1;
    }
    return c.CalcChannelCount + c.ComChannelCount;
}
