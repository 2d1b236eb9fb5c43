// The driver object: construction, line settings, the model and the channel
// record accessors.

#include "drivers/dx_plc/CDXSeries.h"

#include "acquisition/engine/DeviceFactories.h"
#include "acquisition/engine/DeviceKind.h"
#include "core/OperationLog.h"
#include "core/TextUtility.h"
#include "drivers/common/CommSettings.h"
#include "drivers/common/RecordRead.h"
#include "drivers/dx_plc/DXSeriesContext.h"

namespace {

constexpr int kDefaultChannels = 2;

bool IsLevel(int level)
{
    return level >= 0 && level < CRangeInfo::kAlarmLevels;
}

// The level's value, or the fallback for a channel or level outside the records.
template <class Value, class Get>
Value ReadLevel(const CDXSeriesRangeInfo* record, int level, Value fallback, Get get)
{
    return record != nullptr && IsLevel(level) ? get(*record) : fallback;
}

template <class Set> void WriteLevel(CDXSeriesRangeInfo* record, int level, Set set)
{
    if (record != nullptr && IsLevel(level))
        set(*record);
}

} // namespace

CV4Logger* CreateDxDriver()
{
    return NewDeviceDriver<CDXSeries>();
}

CDXSeries::CDXSeries()
    : m_context(std::make_unique<DXSeriesContext>())
{
    ModelName = "DX";
    LoggerType = DeviceKind::Dx;
    ChannelMax = kDefaultChannels;
    ModuleMax = 0;
    CalcChannelMax = 0;
    Port = DXSeriesContext::RecorderPort();
    Enable = 1;
    FifoMode = 1;
    Interval = 1000;
}

CDXSeries::~CDXSeries() = default;

CDXSeriesRangeInfo* CDXSeries::Record(int channel)
{
    if (channel < 0 || channel >= DXSeriesContext::kRecords)
        return nullptr;
    return &m_context->RangeInfo[static_cast<std::size_t>(channel)];
}

void CDXSeries::SetCommSettings(const CCommSettings& settings)
{
    IPAddress = settings.Address;
    Port = settings.Port;
    const auto* line = dynamic_cast<const CommSettings*>(&settings);
    if (line == nullptr)
        return;
    DXSeriesContext& c = *m_context;
    CopySerialLineFields(*line, c);
}

void CDXSeries::GetCommSettings(CCommSettings& settings)
{
    settings.Address = IPAddress;
    settings.Port = Port;
    auto* line = dynamic_cast<CommSettings*>(&settings);
    if (line == nullptr)
        return;
    const DXSeriesContext& c = *m_context;
    CopySerialLineFields(c, *line);
}

WORD CDXSeries::GetUnitStatus()
{
    return m_context->UnitStatus;
}

int CDXSeries::GetTargetLogger()
{
    return m_context->TargetLogger;
}

void CDXSeries::SetTargetLogger(int model)
{
    if (model < 0 || model >= DXSeriesModels::kModelCount) {
        WriteLog("DX の機種番号 %d は範囲外のため無視しました\n", model);
        return;
    }
    m_context->TargetLogger = model;
    ApplyModel();
}

void CDXSeries::ApplyModel()
{
    DXSeriesContext& c = *m_context;
    ChannelMax = c.ChannelsByModel[static_cast<std::size_t>(c.TargetLogger)];
    NumberChannels();
}

int CDXSeries::GetModelChannels()
{
    return m_context->ChannelsByModel[static_cast<std::size_t>(m_context->TargetLogger)];
}

int CDXSeries::GetModelMathChannels()
{
    return m_context->MathByModel[static_cast<std::size_t>(m_context->TargetLogger)];
}

void CDXSeries::SetUserName(const std::string& name)
{
    m_context->UserName = name;
}

std::string CDXSeries::GetUserName()
{
    return m_context->UserName;
}

void CDXSeries::SetUserID(const std::string& id)
{
    m_context->UserID = id;
}

std::string CDXSeries::GetUserID()
{
    return m_context->UserID;
}

void CDXSeries::SetPassword(const std::string& password)
{
    DXSeriesContext& c = *m_context;
    if (c.PasswordUnreadable && password.empty())
        return;
    c.Password = password;
    c.PasswordUnreadable = false;
    c.UnreadablePasswordText.clear();
}

bool CDXSeries::IsPasswordUnreadable() const
{
    return m_context->PasswordUnreadable;
}

std::string CDXSeries::GetPassword()
{
    return m_context->Password;
}

std::string CDXSeries::GetChannelMode(int channel)
{
    if (channel >= ChannelMax)
        return "MATH";
    return ReadRecord(Record(channel), std::string(), [](const CDXSeriesRangeInfo& r) { return r.Mode; });
}

std::string CDXSeries::GetChannelRange(int channel)
{
    if (channel >= ChannelMax)
        return "----";
    return ReadRecord(Record(channel), std::string(), [](const CDXSeriesRangeInfo& r) { return r.Range; });
}

double CDXSeries::GetChannelRangeMax(int channel)
{
    return ReadRecord(Record(channel), 0.0, [](const CDXSeriesRangeInfo& r) { return r.GetRangeMax(); });
}

double CDXSeries::GetChannelRangeMin(int channel)
{
    return ReadRecord(Record(channel), 0.0, [](const CDXSeriesRangeInfo& r) { return r.GetRangeMin(); });
}

int CDXSeries::GetChannelRangeDecimals(int channel)
{
    return ReadRecord(Record(channel), 0, [](const CDXSeriesRangeInfo& r) { return r.RangeFlp; });
}

bool CDXSeries::IsChannelScaled(int channel)
{
    return ReadRecord(Record(channel), false, [](const CDXSeriesRangeInfo& r) { return r.Scale != 0; });
}

double CDXSeries::GetChannelScaleMax(int channel)
{
    return ReadRecord(Record(channel), 0.0, [](const CDXSeriesRangeInfo& r) { return r.GetScaleMax(); });
}

double CDXSeries::GetChannelScaleMin(int channel)
{
    return ReadRecord(Record(channel), 0.0, [](const CDXSeriesRangeInfo& r) { return r.GetScaleMin(); });
}

int CDXSeries::GetChannelScaleDecimals(int channel)
{
    return ReadRecord(Record(channel), 0, [](const CDXSeriesRangeInfo& r) { return r.ScalePoint; });
}

std::string CDXSeries::GetChannelUnit(int channel)
{
    return ReadRecord(Record(channel), std::string(), [](const CDXSeriesRangeInfo& r) { return r.Unit; });
}

void CDXSeries::SetChannelAlarmType(int channel, int level, int kind)
{
    WriteLevel(Record(channel), level, [&](CDXSeriesRangeInfo& r) { r.AlarmType[level] = kind; });
}

int CDXSeries::GetChannelAlarmType(int channel, int level)
{
    return ReadLevel(Record(channel), level, 0, [&](const CDXSeriesRangeInfo& r) { return r.AlarmType[level]; });
}

void CDXSeries::SetChannelAlarmValueRaw(int channel, int level, int value)
{
    WriteLevel(Record(channel), level, [&](CDXSeriesRangeInfo& r) { r.AlarmValue[level] = value; });
}

int CDXSeries::GetChannelAlarmValueRaw(int channel, int level)
{
    return ReadLevel(Record(channel), level, 0, [&](const CDXSeriesRangeInfo& r) { return r.AlarmValue[level]; });
}

void CDXSeries::SetChannelAlarmValue(int channel, int level, double value)
{
    WriteLevel(Record(channel), level, [&](CDXSeriesRangeInfo& r) { r.SetAlarmValue(level, value); });
}

double CDXSeries::GetChannelAlarmValue(int channel, int level)
{
    return ReadLevel(Record(channel), level, 0.0, [&](const CDXSeriesRangeInfo& r) { return r.GetAlarmValue(level); });
}

void CDXSeries::SetChannelAlarmHystRaw(int channel, int level, int value)
{
    WriteLevel(Record(channel), level, [&](CDXSeriesRangeInfo& r) { r.AlarmHist[level] = value; });
}

int CDXSeries::GetChannelAlarmHystRaw(int channel, int level)
{
    return ReadLevel(Record(channel), level, 0, [&](const CDXSeriesRangeInfo& r) { return r.AlarmHist[level]; });
}

void CDXSeries::SetChannelAlarmHysteresis(int channel, int level, double value)
{
    WriteLevel(Record(channel), level, [&](CDXSeriesRangeInfo& r) { r.SetAlarmHysteresis(level, value); });
}

double CDXSeries::GetChannelAlarmHysteresis(int channel, int level)
{
    return ReadLevel(
        Record(channel), level, 0.0, [&](const CDXSeriesRangeInfo& r) { return r.GetAlarmHysteresis(level); });
}

void CDXSeries::SetChannelAlarmRelay(int channel, int level, const std::string& relay)
{
    WriteLevel(Record(channel), level, [&](CDXSeriesRangeInfo& r) { r.AlarmRelayNo[level] = relay; });
}

std::string CDXSeries::GetChannelAlarmRelay(int channel, int level)
{
    return ReadLevel(
        Record(channel), level, std::string(), [&](const CDXSeriesRangeInfo& r) { return r.AlarmRelayNo[level]; });
}

void CDXSeries::SetChannelAlarmColor(int channel, int level, COLORREF color)
{
    WriteLevel(Record(channel), level, [&](CDXSeriesRangeInfo& r) { r.AlarmColor[level] = color; });
}

COLORREF CDXSeries::GetChannelAlarmColor(int channel, int level)
{
    return ReadLevel(Record(channel), level, CRangeInfo::kDefaultAlarmColor,
        [&](const CDXSeriesRangeInfo& r) { return r.AlarmColor[level]; });
}

CRangeInfo* CDXSeries::GetRangeInfo(int channel)
{
    return Record(channel);
}

CRangeInfo* CDXSeries::CreateRangeInfo()
{
    try {
        return new CDXSeriesRangeInfo();
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

void CDXSeries::DeleteRangeInfo(CRangeInfo* record)
{
    delete record;
}
