// The driver object: construction, the range table's queries and the
// channel numbering.

#include "drivers/mx100/CMx100.h"

#include "acquisition/engine/DeviceFactories.h"
#include "acquisition/engine/DeviceKind.h"
#include "core/TextUtility.h"

#include <algorithm>

namespace {

constexpr const char* kInputKinds[]
    = { "VOLT", "TC", "RRJC(TC)", "RTD1", "RTD2", "RTD0.25", "DI", "A4DI", "ADI", "DI24", "STRAIN", "PULSE", "COM" };

constexpr const char* kDigitalKinds[] = { "DI", "ADI", "A4DI", "DI24" };

} // namespace

CV4Logger* CreateMx100Driver()
{
    return NewDeviceDriver<CMx100>();
}

CMx100::CMx100()
    : m_context(std::make_unique<Mx100Context>())
{
    ModelName = "MX100";
    ErrorCode = 0;
    ErrorMessage.clear();
    LoggerType = DeviceKind::Mx100;
    ChannelMax = 0;
    ModuleMax = 0;
    FifoMode = 1;
}

CMx100::~CMx100() = default;

RangeDefinition CMx100::LookUpRange(const std::string& mode, const std::string& range) const
{
    const auto ranges = m_context->RangeTable.find(mode);
    if (ranges == m_context->RangeTable.end())
        return RangeDefinition();
    const auto found = ranges->second.find(range);
    return found == ranges->second.end() ? RangeDefinition() : found->second;
}

bool CMx100::IsInputKind(const std::string& text) const
{
    return std::find(std::begin(kInputKinds), std::end(kInputKinds), text) != std::end(kInputKinds);
}

bool CMx100::IsRangeName(const std::string& text) const
{
    return std::any_of(m_context->RangeTable.begin(), m_context->RangeTable.end(),
        [&](const auto& mode) { return mode.second.count(text) != 0; });
}

bool CMx100::IsScalableMode(const std::string& mode)
{
    return IsInputKind(mode);
}

bool CMx100::IsKnownMode(const std::string& mode)
{
    return IsRangeName(mode);
}

int CMx100::GetChannelKind(int channel)
{
    const CMx100RangeInfo& r = Record(channel);
    if (r.Mode == "SKIP")
        return -1;
    if (std::find(std::begin(kDigitalKinds), std::end(kDigitalKinds), r.Mode) != std::end(kDigitalKinds))
        return 6;
    if (r.Mode == "VOLT" && r.Range.compare(0, 2, "HQ") == 0 && r.Scale == 0)
        return 1;
    return 0;
}

int CMx100::GetChannelNumber(int channel)
{
    return Record(channel).LoggerChannel;
}

std::string CMx100::GetChannelLabel(int channel)
{
    return FormatText("%02d", Record(channel).LoggerChannel);
}
