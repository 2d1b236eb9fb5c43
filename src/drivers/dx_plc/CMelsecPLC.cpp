#include "drivers/dx_plc/CMelsecPLC.h"

#include "acquisition/engine/DeviceFactories.h"
#include "acquisition/engine/DeviceKind.h"
#include "drivers/common/RecordRead.h"
#include "drivers/dx_plc/MelsecContext.h"
#include "drivers/dx_plc/MelsecRowCheck.h"

#include <algorithm>

namespace {

bool IsLevel(int level)
{
    return level >= 0 && level < CRangeInfo::kAlarmLevels;
}

// The level's value, or the fallback for a channel or level outside the records.
template <class Value, class Get>
Value ReadLevel(const CMelsecRangeInfo* record, int level, Value fallback, Get get)
{
    return record != nullptr && IsLevel(level) ? get(*record) : fallback;
}

} // namespace

CV4Logger* CreateMelsecDriver()
{
    return NewDeviceDriver<CMelsecPLC>();
}

CMelsecPLC::CMelsecPLC()
    : m_context(std::make_unique<MelsecContext>())
{
    LoggerType = DeviceKind::Melsec;
    ModelName = "Melsec";
    ModuleMax = 0;
    ChannelMax = 0;
    ErrorCode = 0;
    IPAddress = "192.168.3.39";
}

CMelsecPLC::~CMelsecPLC() = default;

void CMelsecPLC::CopyFrom(const CV4Logger& other)
{
    CV4Logger::CopyFrom(other);
    if (const auto* melsec = dynamic_cast<const CMelsecPLC*>(&other))
        CopySettings(*melsec);
}

void CMelsecPLC::CopySettings(const CMelsecPLC& other)
{
    MelsecContext& c = *m_context;
    const MelsecContext& o = *other.m_context;
    for (int i = 0; i < MelsecContext::kRecords; ++i)
        c.Records[i].Assign(o.Records[i]);
    c.PortNo = o.PortNo;
    c.RegStartAddr1 = o.RegStartAddr1;
    c.RegEndAddr1 = o.RegEndAddr1;
    c.RegStartAddr2 = o.RegStartAddr2;
    c.RegEndAddr2 = o.RegEndAddr2;
    c.RegNum1 = o.RegNum1;
    c.RegNum2 = o.RegNum2;
    c.Interval = o.Interval;
    c.DataCodeType = o.DataCodeType;
    std::copy(std::begin(o.Blocks), std::end(o.Blocks), std::begin(c.Blocks));
}

int CMelsecPLC::SendInit(int)
{
    return 0;
}

void CMelsecPLC::SetModuleIntervals(int interval)
{
    m_context->Interval = interval;
}

int CMelsecPLC::GetMinimumInterval()
{
    return m_context->Interval;
}

int CMelsecPLC::GetChannelKind(int channel)
{
    const CMelsecRangeInfo* r = Record(channel);
    if (r == nullptr)
        return 0;
    if (r->InputDataType == CMelsecRangeInfo::kUInt16 && r->ScaleMin < 0)
        return CMelsecRangeInfo::kInt16;
    if (r->InputDataType == CMelsecRangeInfo::kUInt32 && r->ScaleMin < 0)
        return CMelsecRangeInfo::kInt32;
    return r->InputDataType;
}

int CMelsecPLC::CheckChannels(int* decimals)
{
    for (int i = 0; i < ChannelMax; ++i) {
        decimals[i] = m_context->Records[i].GetScaleDecimals();
        ChannelFlags[i] = static_cast<signed char>(decimals[i]);
    }
    return ChannelMax;
}

CMelsecRangeInfo* CMelsecPLC::Record(int channel)
{
    if (channel < 0 || channel >= MelsecContext::kRecords)
        return nullptr;
    return &m_context->Records[channel];
}

double CMelsecPLC::GetChannelRangeMax(int channel)
{
    return ReadRecord(Record(channel), 0.0, [](const CMelsecRangeInfo& r) { return r.GetRangeMax(); });
}

double CMelsecPLC::GetChannelRangeMin(int channel)
{
    return ReadRecord(Record(channel), 0.0, [](const CMelsecRangeInfo& r) { return r.GetRangeMin(); });
}

int CMelsecPLC::GetChannelRangeDecimals(int channel)
{
    return ReadRecord(Record(channel), 0, [](const CMelsecRangeInfo& r) { return r.GetScaleDecimals(); });
}

int CMelsecPLC::GetChannelDisplayDecimals(int channel)
{
    return ReadRecord(Record(channel), 0, [](const CMelsecRangeInfo& r) { return r.ScalePoint; });
}

bool CMelsecPLC::IsChannelScaled(int channel)
{
    return ReadRecord(Record(channel), false, [](const CMelsecRangeInfo& r) { return r.Scale != 0; });
}

double CMelsecPLC::GetChannelScaleMax(int channel)
{
    return ReadRecord(Record(channel), 0.0, [](const CMelsecRangeInfo& r) { return r.GetScaleMax(); });
}

double CMelsecPLC::GetChannelScaleMin(int channel)
{
    return ReadRecord(Record(channel), 0.0, [](const CMelsecRangeInfo& r) { return r.GetScaleMin(); });
}

int CMelsecPLC::GetChannelScaleDecimals(int channel)
{
    return ReadRecord(Record(channel), 0, [](const CMelsecRangeInfo& r) { return r.GetScaleDecimals(); });
}

int CMelsecPLC::GetChannelScaleDisplayDecimals(int channel)
{
    return ReadRecord(Record(channel), 0, [](const CMelsecRangeInfo& r) { return r.ScalePoint; });
}

std::string CMelsecPLC::GetChannelUnit(int channel)
{
    return ReadRecord(Record(channel), std::string(), [](const CMelsecRangeInfo& r) { return r.Unit; });
}

int CMelsecPLC::GetChannelAlarmType(int channel, int level)
{
    return ReadLevel(Record(channel), level, 0, [&](const CMelsecRangeInfo& r) { return r.AlarmType[level]; });
}

int CMelsecPLC::GetChannelAlarmValueRaw(int channel, int level)
{
    return ReadLevel(Record(channel), level, 0, [&](const CMelsecRangeInfo& r) { return r.AlarmValue[level]; });
}

double CMelsecPLC::GetChannelAlarmValue(int channel, int level)
{
    return ReadLevel(Record(channel), level, 0.0, [&](const CMelsecRangeInfo& r) { return r.GetAlarmValue(level); });
}

double CMelsecPLC::GetChannelAlarmHysteresis(int channel, int level)
{
    return ReadLevel(Record(channel), level, 0.0, [&](const CMelsecRangeInfo& r) { return r.GetAlarmHysteresis(level); });
}

std::string CMelsecPLC::GetChannelAlarmRelay(int channel, int level)
{
    return ReadLevel(Record(channel), level, std::string(), [&](const CMelsecRangeInfo& r) { return r.AlarmRelayNo[level]; });
}

COLORREF CMelsecPLC::GetChannelAlarmColor(int channel, int level)
{
    return ReadLevel(Record(channel), level, COLORREF(0), [&](const CMelsecRangeInfo& r) { return r.AlarmColor[level]; });
}

void CMelsecPLC::SetChannelAlarm(int channel, int level, int kind, double value, double hysteresis)
{
    CMelsecRangeInfo* r = Record(channel);
    if (r == nullptr || !IsLevel(level))
        return;
    r->AlarmType[level] = kind;
    r->SetAlarmValue(level, value);
    r->SetAlarmHysteresis(level, hysteresis);
}

int CMelsecPLC::GetChannelNumber(int channel)
{
    return ReadRecord(Record(channel), 0, [](const CMelsecRangeInfo& r) { return r.LoggerChannel; });
}

std::string CMelsecPLC::GetChannelLabel(int channel)
{
    return ReadRecord(Record(channel), std::string(), [](const CMelsecRangeInfo& r) { return r.DeviceName; });
}

int CMelsecPLC::GetPort()
{
    return m_context->PortNo;
}

void CMelsecPLC::SetPort(int port)
{
    m_context->PortNo = port;
}

CRangeInfo* CMelsecPLC::GetRangeInfo(int channel)
{
    return Record(channel);
}

void CMelsecPLC::SetRangeInfo(int channel, const CRangeInfo& record)
{
    if (CMelsecRangeInfo* r = Record(channel))
        r->CopyFrom(record);
}

void CMelsecPLC::AssignRangeInfo(int channel, const CRangeInfo& record)
{
    CMelsecRangeInfo* r = Record(channel);
    if (r == nullptr)
        return;
    const int loggerChannel = r->LoggerChannel;
    const int moduleType = r->ModuleType;
    const std::string deviceName = r->DeviceName;
    r->CopyFrom(record);
    r->LoggerChannel = loggerChannel;
    r->ModuleType = moduleType;
    r->DeviceName = deviceName;
}

CRangeInfo* CMelsecPLC::CreateRangeInfo()
{
    return new CMelsecRangeInfo();
}

void CMelsecPLC::DeleteRangeInfo(CRangeInfo* record)
{
    delete record;
}

bool CMelsecPLC::RecountChannels()
{
    BuildRegisterBlocks();
    return true;
}

int CMelsecPLC::GetAlarmLevelCount()
{
    return kAlarmLevels;
}

void CMelsecPLC::SetChannelMax(int count)
{
    ChannelMax = std::clamp(count, 0, MelsecContext::kRecords);
}

int CMelsecPLC::GetInputDataType(int channel)
{
    return ReadRecord(Record(channel), 0, [](const CMelsecRangeInfo& r) { return r.InputDataType; });
}

void CMelsecPLC::SetRegisterBlock(int block, const std::string& start, const std::string& end)
{
    MelsecContext& c = *m_context;
    (block == 0 ? c.RegStartAddr1 : c.RegStartAddr2) = start;
    (block == 0 ? c.RegEndAddr1 : c.RegEndAddr2) = end;
}

std::string CMelsecPLC::GetRegisterStart(int block)
{
    return block == 0 ? m_context->RegStartAddr1 : m_context->RegStartAddr2;
}

std::string CMelsecPLC::GetRegisterEnd(int block)
{
    return block == 0 ? m_context->RegEndAddr1 : m_context->RegEndAddr2;
}

int CMelsecPLC::GetRegisterCount(int block)
{
    return block == 0 ? m_context->RegNum1 : m_context->RegNum2;
}

int CMelsecPLC::GetDataCodeType()
{
    return m_context->DataCodeType;
}

void CMelsecPLC::SetDataCodeType(int type)
{
    m_context->DataCodeType = type;
}

std::vector<std::string> CMelsecPLC::GetDoValues()
{
    std::vector<std::string> texts;
    for (const DoOutputRequest& request : m_context->DoRequests)
        texts.push_back(request.GetChannel());
    return texts;
}

bool CMelsecPLC::CheckChannelSettings(CRangeInfo* record, int firstColumn, const std::vector<std::string>& fields,
    const std::vector<std::string>&, const std::vector<int>& columnKeys)
{
    if (record == nullptr)
        return false;
    CMelsecRangeInfo start;
    start.CopyFrom(*record);
    MelsecRowCheck check(start);
    if (!check.Run(firstColumn, fields, columnKeys)) {
        ErrorMessage = check.Message();
        return false;
    }
    record->CopyFrom(check.Record());
    BuildRegisterBlocks();
    return true;
}
