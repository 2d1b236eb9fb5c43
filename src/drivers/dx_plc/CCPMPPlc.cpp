#include "drivers/dx_plc/CCPMPPlc.h"

#include "acquisition/engine/DeviceFactories.h"
#include "acquisition/engine/DeviceKind.h"
#include "core/TextUtility.h"
#include "drivers/dx_plc/CPMPPlcContext.h"
#include "drivers/dx_plc/MelsecRowCheck.h"

#include <algorithm>
#include <cstdlib>

namespace {

constexpr int kWordChannelKind = 0;
constexpr int kBitChannelKind = 6;
constexpr int kAlarmKindColumns[] = { 12, 16 };
const char* const kAlarmKindNames[] = { "OFF", "HIGH", "LOW" };

// An empty alarm-kind cell keeps the channel's kind, as every other empty cell does.
std::vector<std::string> KeepEmptyAlarmKinds(const CRangeInfo& record, int firstColumn,
    const std::vector<std::string>& fields, const std::vector<int>& columnKeys)
{
    std::vector<std::string> texts = fields;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const long long column = static_cast<long long>(firstColumn) + static_cast<long long>(i);
        if (column < 0 || column >= static_cast<long long>(columnKeys.size()) || !texts[i].empty())
            continue;
        for (int level = 0; level < 2; ++level) {
            const int kind = record.AlarmType[level];
            if (columnKeys[static_cast<std::size_t>(column)] == kAlarmKindColumns[level] && kind >= 0 && kind < 3)
                texts[i] = kAlarmKindNames[kind];
        }
    }
    return texts;
}

} // namespace

CV4Logger* CreateMpPlcDriver()
{
    return NewDeviceDriver<CCPMPPlc>();
}

CCPMPPlc::CCPMPPlc()
    : m_context(std::make_unique<CPMPPlcContext>())
{
    LoggerType = DeviceKind::MpPlc;
    ModelName = "YASUKAWA PLC";
    ChannelMax = 0;
    ModuleMax = 0;
    ErrorCode = 0;
    FifoMode = 0;
    IPAddress = "192.168.1.10";
}

CCPMPPlc::~CCPMPPlc() = default;

void CCPMPPlc::CopyFrom(const CV4Logger& other)
{
    CV4Logger::CopyFrom(other);
    const auto* mp = dynamic_cast<const CCPMPPlc*>(&other);
    if (mp == nullptr)
        return;
    CPMPPlcContext& c = *m_context;
    const CPMPPlcContext& o = *mp->m_context;
    for (int i = 0; i < CPMPPlcContext::kRecords; ++i)
        c.Records[i].Assign(o.Records[i]);
    c.GetWordNum = o.GetWordNum;
    c.GetWordNum2 = o.GetWordNum2;
    c.PortNo = o.PortNo;
    c.StartRegName = o.StartRegName;
    c.StartRegName2 = o.StartRegName2;
    c.Interval = o.Interval;
    c.WordMax = o.WordMax;
}

void CCPMPPlc::RebuildChannels()
{
    CPMPPlcContext& c = *m_context;
    ChannelMax = std::clamp(c.GetWordNum + c.GetWordNum2, 0, CPMPPlcContext::kRecords);
    for (int i = 0; i < CPMPPlcContext::kRecords; ++i) {
        c.Records[i].LoggerChannel = i + 1;
        if (i >= c.GetWordNum)
            c.Records[i].SetBitDefaults();
    }
}

int CCPMPPlc::SendInit(int)
{
    RebuildChannels();
    std::fill(std::begin(m_context->Request), std::end(m_context->Request), BYTE(0));
    return 0;
}

int CCPMPPlc::GetMinimumInterval()
{
    return m_context->Interval;
}

int CCPMPPlc::GetChannelKind(int channel)
{
    return channel < m_context->GetWordNum ? kWordChannelKind : kBitChannelKind;
}

bool CCPMPPlc::PrepareMeasurement()
{
    RebuildChannels();
    return true;
}

int CCPMPPlc::CheckChannels(int* decimals)
{
    RecountChannels();
    return ControllerDriver::CheckChannels(decimals);
}

std::string CCPMPPlc::GetChannelMode(int)
{
    return "TC";
}

std::string CCPMPPlc::GetChannelRange(int)
{
    return "TYPE-K";
}

std::string CCPMPPlc::GetChannelLabel(int channel)
{
    const CPMPPlcContext& c = *m_context;
    if (channel < c.GetWordNum)
        return FormatText("MW%05d", channel + std::atoi(c.StartRegName.c_str()));
    const int bit = channel - c.GetWordNum;
    return FormatText(
        "MB%03d%02d%X", std::atoi(c.StartRegName2.c_str()) / 1000, bit / kBitsPerRegister, bit % kBitsPerRegister);
}

bool CCPMPPlc::CheckChannelSettings(CRangeInfo* record, int firstColumn, const std::vector<std::string>& fields,
    const std::vector<std::string>&, const std::vector<int>& columnKeys)
{
    return record != nullptr
        && MelsecRowCheck::Apply(*record, firstColumn, KeepEmptyAlarmKinds(*record, firstColumn, fields, columnKeys),
            columnKeys, ErrorMessage);
}

bool CCPMPPlc::RecountChannels()
{
    ChannelMax = std::clamp(m_context->GetWordNum + m_context->GetWordNum2, 0, CPMPPlcContext::kRecords);
    return true;
}
