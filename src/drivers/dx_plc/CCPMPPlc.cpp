#include "drivers/dx_plc/CCPMPPlc.h"

#include "acquisition/engine/DeviceFactories.h"
#include "acquisition/engine/DeviceKind.h"
#include "core/TextUtility.h"
#include "drivers/common/RecordRead.h"
#include "drivers/dx_plc/CPMPPlcContext.h"
#include "drivers/dx_plc/MelsecRowCheck.h"

#include <algorithm>
#include <cstdlib>

namespace {

constexpr int kWordChannelKind = 0;
constexpr int kBitChannelKind = 6;
constexpr int kAlarmKindColumns[] = { 12, 16 };
const char* const kAlarmKindNames[] = { "OFF", "HIGH", "LOW" };

int NonNegativeDecimals(const CPMPPlcRangeInfo& r)
{
    return std::max(r.ScalePoint, 0);
}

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
    for (int i = 0; i < ChannelMax; ++i) {
        decimals[i] = NonNegativeDecimals(m_context->Records[i]);
        ChannelFlags[i] = static_cast<signed char>(decimals[i]);
    }
    return ChannelMax;
}

CPMPPlcRangeInfo* CCPMPPlc::Record(int channel)
{
    if (channel < 0 || channel >= CPMPPlcContext::kRecords)
        return nullptr;
    return &m_context->Records[channel];
}

std::string CCPMPPlc::GetChannelMode(int)
{
    return "TC";
}

std::string CCPMPPlc::GetChannelRange(int)
{
    return "TYPE-K";
}

double CCPMPPlc::GetChannelRangeMax(int channel)
{
    return ReadRecord(Record(channel), 0.0, [](const CPMPPlcRangeInfo& r) { return r.GetRangeMax(); });
}

double CCPMPPlc::GetChannelRangeMin(int channel)
{
    return ReadRecord(Record(channel), 0.0, [](const CPMPPlcRangeInfo& r) { return r.GetRangeMin(); });
}

int CCPMPPlc::GetChannelRangeDecimals(int channel)
{
    return ReadRecord(Record(channel), 0, NonNegativeDecimals);
}

int CCPMPPlc::GetChannelDisplayDecimals(int channel)
{
    return ReadRecord(Record(channel), 0, [](const CPMPPlcRangeInfo& r) { return r.ScalePoint; });
}

bool CCPMPPlc::IsChannelScaled(int channel)
{
    return ReadRecord(Record(channel), false, [](const CPMPPlcRangeInfo& r) { return r.Scale != 0; });
}

double CCPMPPlc::GetChannelScaleMax(int channel)
{
    return ReadRecord(Record(channel), 0.0, [](const CPMPPlcRangeInfo& r) { return r.GetScaleMax(); });
}

double CCPMPPlc::GetChannelScaleMin(int channel)
{
    return ReadRecord(Record(channel), 0.0, [](const CPMPPlcRangeInfo& r) { return r.GetScaleMin(); });
}

int CCPMPPlc::GetChannelScaleDecimals(int channel)
{
    return ReadRecord(Record(channel), 0, NonNegativeDecimals);
}

int CCPMPPlc::GetChannelScaleDisplayDecimals(int channel)
{
    return ReadRecord(Record(channel), 0, [](const CPMPPlcRangeInfo& r) { return r.ScalePoint; });
}

std::string CCPMPPlc::GetChannelUnit(int channel)
{
    return ReadRecord(Record(channel), std::string(), [](const CPMPPlcRangeInfo& r) { return r.Unit; });
}

void CCPMPPlc::SetChannelAlarm(int channel, int level, int kind, double value, double hysteresis)
{
    CPMPPlcRangeInfo* r = Record(channel);
    if (r == nullptr || level < 0 || level >= CRangeInfo::kAlarmLevels)
        return;
    r->AlarmType[level] = kind;
    r->SetAlarmValue(level, value);
    r->SetAlarmHysteresis(level, hysteresis);
}

int CCPMPPlc::GetChannelNumber(int channel)
{
    return ReadRecord(Record(channel), 0, [](const CPMPPlcRangeInfo& r) { return r.LoggerChannel; });
}

std::string CCPMPPlc::GetChannelLabel(int channel)
{
    const CPMPPlcContext& c = *m_context;
    if (channel < c.GetWordNum)
        return FormatText("MW%05d", channel + std::atoi(c.StartRegName.c_str()));
    const int bit = channel - c.GetWordNum;
    return FormatText("MB%03d%02d%X", std::atoi(c.StartRegName2.c_str()) / 1000, bit / kBitsPerRegister,
        bit % kBitsPerRegister);
}

int CCPMPPlc::GetPort()
{
    return m_context->PortNo;
}

void CCPMPPlc::SetPort(int port)
{
    m_context->PortNo = port;
}

CRangeInfo* CCPMPPlc::GetRangeInfo(int channel)
{
    return Record(channel);
}

void CCPMPPlc::SetRangeInfo(int channel, const CRangeInfo& record)
{
    if (CPMPPlcRangeInfo* r = Record(channel))
        r->CopyFrom(record);
}

void CCPMPPlc::AssignRangeInfo(int channel, const CRangeInfo& record)
{
    CPMPPlcRangeInfo* r = Record(channel);
    if (r == nullptr)
        return;
    const int loggerChannel = r->LoggerChannel;
    const int moduleType = r->ModuleType;
    r->CopyFrom(record);
    r->LoggerChannel = loggerChannel;
    r->ModuleType = moduleType;
}

CRangeInfo* CCPMPPlc::CreateRangeInfo()
{
    return new CPMPPlcRangeInfo();
}

bool CCPMPPlc::CheckChannelSettings(CRangeInfo* record, int firstColumn, const std::vector<std::string>& fields,
    const std::vector<std::string>&, const std::vector<int>& columnKeys)
{
    if (record == nullptr)
        return false;
    CMelsecRangeInfo start;
    start.CopyFrom(*record);
    MelsecRowCheck check(start);
    if (!check.Run(firstColumn, KeepEmptyAlarmKinds(*record, firstColumn, fields, columnKeys), columnKeys)) {
        ErrorMessage = check.Message();
        return false;
    }
    record->CopyFrom(check.Record());
    return true;
}

bool CCPMPPlc::RecountChannels()
{
    ChannelMax = std::clamp(m_context->GetWordNum + m_context->GetWordNum2, 0, CPMPPlcContext::kRecords);
    return true;
}

int CCPMPPlc::GetAlarmLevelCount()
{
    return kAlarmLevels;
}
