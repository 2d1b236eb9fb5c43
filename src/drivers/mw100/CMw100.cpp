// The driver object: construction, the range table's operations, the module
// layout and the channel record accessors.

#include "drivers/mw100/CMw100.h"

#include "acquisition/engine/DeviceFactories.h"
#include "acquisition/engine/DeviceKind.h"
#include "core/OperationLog.h"
#include "core/TextUtility.h"
#include "drivers/common/ChannelKinds.h"
#include "drivers/mw100/Mw100Protocol.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kLowestDecimals = -1;
constexpr int kHighestDecimals = 5;

bool EndsWith(const std::string& text, const std::string& tail)
{
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

double Scaled(int value, int decimals)
{
    return value * std::pow(10.0, -decimals);
}

} // namespace

CV4Logger* CreateMw100Driver()
{
    return NewDeviceDriver<CMw100>();
}

CMw100::CMw100()
    : m_context(std::make_unique<Mw100Context>())
{
    LoggerType = DeviceKind::Mw100;
    ErrorCode = 0;
    ErrorMessage.clear();
    ModelName = "MW100";
    ChannelMax = 0;
    ModuleMax = 0;
    CalcChannelMax = 0;
    Port = Mw100Context::kDefaultPort;
    Enable = 1;
    FifoMode = 1;
}

CMw100::~CMw100() = default;

int CMw100::GetChannelKind(int channel)
{
    const CMw100RangeInfo& r = Record(channel);
    if (r.Mode == "VOLT" && Mw100Protocol::BeginsWith(r.Range, "HQ") && r.Scale == 0)
        return 1;
    return ChannelKindOfRecord(&r, channel >= ChannelMax);
}

std::string CMw100::GetChannelMode(int channel)
{
    return channel < ChannelMax ? Record(channel).Mode : "MATH";
}

std::string CMw100::GetChannelRange(int channel)
{
    return channel < ChannelMax ? Record(channel).Range : "----";
}

double CMw100::GetChannelRangeMax(int channel)
{
    return Record(channel).GetRangeMax();
}

double CMw100::GetChannelRangeMin(int channel)
{
    return Record(channel).GetRangeMin();
}

int CMw100::GetChannelRangeDecimals(int channel)
{
    return Record(channel).RangeFlp;
}

bool CMw100::IsChannelScaled(int channel)
{
    return Record(channel).Scale != 0;
}

double CMw100::GetChannelScaleMax(int channel)
{
    return Record(channel).GetScaleMax();
}

double CMw100::GetChannelScaleMin(int channel)
{
    return Record(channel).GetScaleMin();
}

int CMw100::GetChannelScaleDecimals(int channel)
{
    return Record(channel).ScalePoint;
}

std::string CMw100::GetChannelUnit(int channel)
{
    return Record(channel).Unit;
}

int CMw100::GetExtraChannelMax()
{
    return ExtraChannelMax;
}

int CMw100::GetChannelNumber(int channel)
{
    return Record(channel).LoggerChannel;
}

std::string CMw100::GetChannelLabel(int channel)
{
    if (channel < ChannelMax)
        return FormatText("%02d", Record(channel).LoggerChannel);
    const int number = m_context->CalcChannelNo[static_cast<std::size_t>(channel - ChannelMax)];
    return number < 0 ? "A--" : FormatText("A%02d", number + 1);
}

int CMw100::GetModuleType(int module)
{
    return module >= 0 && module < Mw100Context::kModuleEntries ? m_context->ModuleType[module] : 0;
}

CRangeInfo* CMw100::GetRangeInfo(int channel)
{
    return channel >= 0 && channel < Mw100Context::kRecords ? &Record(channel) : nullptr;
}

const RangeDefinition* CMw100::FindRange(const std::string& mode, const std::string& range) const
{
    const auto kind = m_context->RangeTable.find(mode);
    if (kind == m_context->RangeTable.end())
        return nullptr;
    const auto entry = kind->second.find(range);
    return entry == kind->second.end() ? nullptr : &entry->second;
}

bool CMw100::GetRangeLimits(
    const std::string& mode, const std::string& range, double& lower, double& upper, int& decimals)
{
    if (mode == "SKIP") {
        decimals = 0;
        lower = 0.0;
        upper = 0.0;
        return true;
    }
    const RangeDefinition* entry = FindRange(mode, range);
    if (entry == nullptr)
        return false;
    if (mode != "MATH")
        decimals = entry->Decimals < kLowestDecimals || entry->Decimals > kHighestDecimals ? 0 : entry->Decimals;
    upper = Scaled(entry->Upper, decimals);
    lower = Scaled(entry->Lower, decimals);
    return true;
}

int CMw100::GetRangeList(const std::string& mode, std::vector<std::string>& names)
{
    return GetRangeList(0, mode, names);
}

int CMw100::GetRangeList(int moduleType, const std::string& mode, std::vector<std::string>& names)
{
    Mw100Models::RangeNames(moduleType, mode, names);
    return static_cast<int>(names.size());
}

std::string CMw100::GetRangeUnit(const std::string& mode, const std::string& range)
{
    if (mode == "VOLT")
        return EndsWith(range, "mV") ? "mV" : "V";
    if (mode == "TC" || mode == "RTD" || mode == "RRJC")
        return range == "KpvsAu7Fe" || range == "J263B" ? "K" : "℃";
    if (mode == "STR")
        return "μSTR";
    if (mode == "OHM")
        return "Ω";
    return std::string();
}

bool CMw100::IsScalableMode(const std::string& mode)
{
    static const char* const kInputKinds[] = { "VOLT", "TC", "RTD", "DI", "STR", "OHM", "PULSE", "RRJC", "COM" };
    return std::any_of(std::begin(kInputKinds), std::end(kInputKinds), [&mode](const char* k) { return mode == k; });
}

std::string CMw100::FindRangeName(const std::string& mode, const std::string& commandText) const
{
    const auto kind = m_context->RangeTable.find(mode);
    if (kind == m_context->RangeTable.end())
        return commandText;
    for (const auto& [name, entry] : kind->second)
        if (entry.CommandText == commandText)
            return name;
    return commandText;
}

void CMw100::SetModuleType(int module, int type)
{
    if (module < 0 || module >= Mw100Context::kModuleEntries) {
        WriteLog("MW100 のモジュール位置 %d は範囲外です\n", module);
        return;
    }
    ReleaseSlots(module);
    m_context->ModuleType[module] = type;
    OccupySlots(module, type);
    NormalizeIntervals();
    RebuildChannels();
}

void CMw100::ReleaseSlots(int slot)
{
    const int covered = Mw100Models::CoveredSlots(m_context->ModuleType[slot]);
    for (int next = slot + 1; next <= slot + covered && next < Mw100Models::kSlots; ++next)
        m_context->ModuleType[next] = 0;
}

void CMw100::OccupySlots(int slot, int code)
{
    const int neighbour = code == Mw100Models::kVtd ? code : Mw100Models::kCanContinued;
    const int covered = Mw100Models::CoveredSlots(code);
    for (int next = slot + 1; next <= slot + covered && next < Mw100Models::kSlots; ++next)
        m_context->ModuleType[next] = neighbour;
}

void CMw100::RebuildChannels()
{
    Mw100Context& c = *m_context;
    ChannelMax = 0;
    ModuleMax = 0;
    for (int slot = 0; slot < Mw100Models::kSlots; ++slot) {
        const int code = c.ModuleType[slot];
        const int channels = Mw100Models::SlotChannels(code);
        for (int j = 0; j < channels; ++j) {
            CMw100RangeInfo& r = Record(ChannelMax);
            if (!Mw100Models::KeepsMode(code, r.Mode)) {
                const Mw100Models::ChannelDefault& d = Mw100Models::DefaultFor(code);
                r.Mode = d.Mode;
                r.Range = d.Range;
                r.RangeMax = d.Upper;
                r.RangeMin = d.Lower;
                r.RangeFlp = d.Decimals;
            }
            r.LoggerChannel = slot * Mw100Models::kChannelsPerSlot + j + 1;
            r.ModuleType = code;
            ++ChannelMax;
        }
        RebuildOutputs(slot, code);
        if (code != 0)
            ++ModuleMax;
    }
    const int calcEnd = std::min(ChannelMax + CalcChannelMax, Mw100Context::kRecords);
    for (int k = ChannelMax; k < calcEnd; ++k)
        Record(k).Mode = "MATH";
}

void CMw100::RebuildOutputs(int slot, int code)
{
    Mw100Context& c = *m_context;
    const std::size_t first = static_cast<std::size_t>(slot * Mw100Models::kChannelsPerSlot);
    if (code == Mw100Models::kDoModule) {
        for (std::size_t k = first; k < first + Mw100Models::kChannelsPerSlot; ++k)
            if (c.DoInfo[k].Type == 0)
                c.DoInfo[k].Reset(CMw100DoInfo::kAlarm);
    } else if (code == Mw100Models::kAoModule || code == Mw100Models::kPwmModule) {
        for (std::size_t k = first; k < first + Mw100Models::kOutputsPerAoModule; ++k)
            if (c.AoPwmInfo[k].Type == 0)
                c.AoPwmInfo[k].Reset(CMw100AoPwmInfo::kUnused);
    }
}

std::string CMw100::ParseErrorReply(const std::string& reply)
{
    return Mw100Protocol::ParseErrorReply(reply);
}

std::string CMw100::ErrorText(int number)
{
    return Mw100Protocol::ErrorText(number);
}
