// The module layout of the six slots, the wide modules that span several of
// them, and the channel records that follow from the layout.

#include "drivers/mx100/CMx100.h"

#include "core/OperationLog.h"

#include <algorithm>

namespace {

using namespace Mx100Models;

struct ChannelDefault {
    const char* Mode;
    const char* Range;
    int Upper;
    int Lower;
    int Decimals;
};

constexpr ChannelDefault kVoltDefault { "VOLT", "20mV", 20000, -20000, 3 };

bool IsOneOf(const std::string& mode, std::initializer_list<const char*> modes)
{
    return std::any_of(modes.begin(), modes.end(), [&](const char* m) { return mode == m; });
}

void Apply(CMx100RangeInfo& record, const ChannelDefault& fallback)
{
    record.Mode = fallback.Mode;
    record.Range = fallback.Range;
    record.RangeMax = fallback.Upper;
    record.RangeMin = fallback.Lower;
    record.RangeFlp = fallback.Decimals;
}

// The mode a record takes on the module, null when it may keep its own.
const ChannelDefault* FallbackFor(int code, const std::string& mode)
{
    static const ChannelDefault digital { "DI", "CONTACT", 1, 0, 0 };
    static const ChannelDefault digital24 { "DI24", "LEVEL", 1, 0, 0 };
    static const ChannelDefault strain { "STRAIN", "2000uSTR", 2000, 0, 0 };
    static const ChannelDefault pulse { "PULSE", "LEVEL", 30000, 0, 0 };
    static const ChannelDefault can { "COM", "CAN", 30000, -30000, 0 };
    if (code == kDigital5V)
        return mode != "DI" ? &digital : nullptr;
    if (code == kDigital24V)
        return mode != "DI24" ? &digital24 : nullptr;
    if (IsStrainModule(code))
        return mode != "STRAIN" ? &strain : nullptr;
    if (code == kPulse)
        return mode != "PULSE" ? &pulse : nullptr;
    if (IsCanModule(code))
        return mode != "COM" ? &can : nullptr;
    if (code == kUniversalH04)
        return IsOneOf(mode, { "VOLT", "TC", "RTD1", "RTD2", "DI", "A4DI", "RRJC(TC)" }) ? nullptr : &kVoltDefault;
    if (code == kFourWireRtd)
        return IsOneOf(mode, { "VOLT", "RTD1", "RTD0.25", "DI" }) ? nullptr : &kVoltDefault;
    if (code == kUniversalM10 || code == kVtd)
        return IsOneOf(mode, { "VOLT", "TC", "RTD1", "DI", "ADI", "RRJC(TC)" }) ? nullptr : &kVoltDefault;
    return nullptr;
}

} // namespace

bool CMx100::IsInputModule(int code)
{
    return Mx100Models::IsInputModule(code);
}

int CMx100::GetModuleChannelCount(int code)
{
    return ModuleChannelCount(code);
}

void CMx100::GetInputKinds(int code, std::vector<std::string>& kinds)
{
    const std::vector<std::string> modes = InputModes(code);
    kinds.insert(kinds.end(), modes.begin(), modes.end());
}

int CMx100::GetModuleType(int slot)
{
    return IsSlot(slot) ? m_context->ModuleType[static_cast<std::size_t>(slot)] : 0;
}

void CMx100::SetModuleType(int slot, int code)
{
    if (!IsSlot(slot))
        return;
    ReleaseSlots(slot);
    m_context->ModuleType[static_cast<std::size_t>(slot)] = code;
    OccupySlots(slot, code);
    NormalizeIntervals();
    RebuildChannelTable();
}

// The slots a wide module in the slot covered become empty.
void CMx100::ReleaseSlots(int slot)
{
    auto& types = m_context->ModuleType;
    const int code = types[static_cast<std::size_t>(slot)];
    if (code != kVtd && code != kCanDouble && code != kCanTriple)
        return;
    const int last = std::min(slot + ModuleSlots(code) - 1, kSlots - 1);
    for (int next = slot + 1; next <= last; ++next)
        types[static_cast<std::size_t>(next)] = kNone;
}

void CMx100::OccupySlots(int slot, int code)
{
    if (code != kVtd && code != kCanDouble && code != kCanTriple)
        return;
    const int follower = code == kVtd ? kVtd : kCanContinued;
    const int last = std::min(slot + ModuleSlots(code) - 1, kSlots - 1);
    for (int next = slot + 1; next <= last; ++next)
        m_context->ModuleType[static_cast<std::size_t>(next)] = follower;
}

bool CMx100::CanSelectModuleSlot(int slot) const
{
    int start = -1;
    int width = 0;
    for (int i = 0; i < kSlots; ++i) {
        const int code = m_context->ModuleType[static_cast<std::size_t>(i)];
        if (start < 0 && (code == kVtd || code == kCanDouble || code == kCanTriple)) {
            start = i;
            width = ModuleSlots(code);
        }
        if (i == slot && start >= 0 && i - start > 0 && i - start < width)
            return false;
        if (start >= 0 && i - start + 1 >= width)
            start = -1;
    }
    return true;
}

int CMx100::GetSlotOfChannel(int index) const
{
    int first = 0;
    for (int slot = 0; slot < kSlots; ++slot) {
        const int count = ModuleChannelCount(m_context->ModuleType[static_cast<std::size_t>(slot)]);
        if (index >= first && index < first + count)
            return slot;
        first += count;
    }
    return kSlots - 1;
}

void CMx100::RebuildChannelTable()
{
    ChannelMax = 0;
    ModuleMax = 0;
    for (int slot = 0; slot < kSlots; ++slot) {
        const int code = m_context->ModuleType[static_cast<std::size_t>(slot)];
        const int count = ModuleChannelCount(code);
        for (int k = 0; k < count && ChannelMax < kChannels; ++k) {
            CMx100RangeInfo& record = Record(ChannelMax++);
            FitRecordToModule(record, code);
            record.LoggerChannel = slot * kChannelsPerSlot + k + 1;
            record.ModuleType = code;
        }
        ResetOutputs(slot, code);
        if (code != kNone)
            ++ModuleMax;
    }
}

void CMx100::FitRecordToModule(CMx100RangeInfo& record, int code) const
{
    if (record.Mode == "SKIP")
        return;
    if (const ChannelDefault* fallback = FallbackFor(code, record.Mode))
        Apply(record, *fallback);
    if (record.Mode == "DI" && (code == kUniversalM10 || code == kVtd))
        record.Mode = "ADI";
    else if (record.Mode == "DI" && code == kUniversalH04)
        record.Mode = "A4DI";
}

// Output channels of a new module start as manual outputs.
void CMx100::ResetOutputs(int slot, int code)
{
    const std::size_t first = static_cast<std::size_t>(slot * kChannelsPerSlot);
    if (code == kDoModule) {
        for (std::size_t k = 0; k < kOutputsPerDoModule; ++k)
            if (m_context->DoInfo[first + k].Type == 0)
                m_context->DoInfo[first + k].Init(CMx100DoInfo::kManual);
        return;
    }
    if (code != kAoModule && code != kPwmModule)
        return;
    const int type = code == kAoModule ? CMx100AoPwmInfo::kAoManual : CMx100AoPwmInfo::kPwmManual;
    for (std::size_t k = 0; k < kOutputsPerAoPwmModule; ++k)
        if (m_context->AoPwmInfo[first + k].Type == CMx100AoPwmInfo::kNone)
            m_context->AoPwmInfo[first + k].Init(type);
}

bool CMx100::ReadUnitConfiguration()
{
    return ReadModuleConfiguration();
}

bool CMx100::ReadModuleConfiguration()
{
    if (!Enable)
        return true;
    if (!Connected)
        return false;
    ChannelMax = 0;
    ModuleMax = 0;
    const unsigned char* config = m_context->ConfigData.data();
    for (int slot = 0; slot < kSlots; ++slot) {
        const std::size_t entry = daqmx::config::ModuleEntry(slot);
        const int reported = daqmx::ReadInt32(config, entry + daqmx::config::kModuleType);
        auto& type = m_context->ModuleType[static_cast<std::size_t>(slot)];
        type = reported == daqmx::config::kContinuedSlot && slot > 0
            ? m_context->ModuleType[static_cast<std::size_t>(slot - 1)]
            : reported;
        if (reported != kNone)
            ++ModuleMax;
        if (!Mx100Models::IsInputModule(reported))
            continue;
        const int count = daqmx::ReadInt32(config, entry + daqmx::config::kModuleChannels);
        const int fitting = std::clamp(count, 0, std::min(kChannelsPerSlot, kChannels - ChannelMax));
        if (fitting != count)
            WriteLog("MX100 スロット%dのチャネル数%dのうち%dだけを割り付けます\n", slot, count, fitting);
        for (int k = 0; k < fitting; ++k) {
            CMx100RangeInfo& record = Record(ChannelMax++);
            record.LoggerChannel = slot * kChannelsPerSlot + k + 1;
            record.ModuleType = reported;
        }
    }
    return true;
}

void CMx100::InsertChannel(int index)
{
    if (index < 0 || index >= kChannels)
        return;
    for (int i = kChannels - 1; i > index; --i)
        Record(i).Assign(Record(i - 1));
    RebuildChannelTable();
}

void CMx100::RemoveChannel(int index)
{
    DeleteChannel(index);
}

void CMx100::DeleteChannel(int index)
{
    if (index < 0 || index >= kChannels)
        return;
    for (int i = index; i < kChannels - 1; ++i)
        Record(i).Assign(Record(i + 1));
    RebuildChannelTable();
}
