// The per-channel accessors of the driver base over the WT channel records.
// A channel outside the records reads neutral values and takes nothing.

#include "drivers/wt/CWtSeries.h"

#include "core/TextUtility.h"

#include <algorithm>
#include <new>

namespace {

// The kinds GetValueTypes offers. GetDisplayMin and GetDisplayMax answer 1 and 2 from the function
// table and leave 0 to the base class.
constexpr int kValueTypes[] = { 0, 1, 2 };

} // namespace

// The bounds test uses kRecords, not ChannelMax, so a record above the channels in use can still
// be reached. The pointer leads into the context itself: what a setter writes through it is the
// stored setting, and a null result is what makes the accessors fall back or do nothing.
CWtSeriesRangeInfo* CWtSeries::Record(int channel)
{
    if (channel < 0 || channel >= WtSeriesContext::kRecords)
        return nullptr;
    return &m_context->RangeInfo[static_cast<std::size_t>(channel)];
}

// Returns -1 while the unit is disabled or not connected, and leaves the array untouched then.
// Otherwise it writes one entry per channel, so the caller's array needs room for ChannelMax
// integers.
int CWtSeries::CheckChannels(int* decimals)
{
    if (Enable == 0 || Connected == 0)
        return -1;
    for (int channel = 0; channel < ChannelMax; ++channel)
        decimals[channel] = m_context->RangeInfo[static_cast<std::size_t>(channel)].RangeFlp;
    return ChannelMax;
}

// Expression is evaluated only with a non-null r, so it may dereference r freely; Neutral is the
// answer for a channel Record refuses.
#define WT_CHANNEL_GETTER(Type, Name, Neutral, Expression)                                                             \
    Type CWtSeries::Name(int channel)                                                                                  \
    {                                                                                                                  \
        const CWtSeriesRangeInfo* r = Record(channel);                                                                 \
        return r != nullptr ? (Expression) : (Neutral);                                                                \
    }

WT_CHANNEL_GETTER(std::string, GetChannelMode, std::string(), r->Mode)
WT_CHANNEL_GETTER(std::string, GetChannelRange, std::string(), r->Range)
WT_CHANNEL_GETTER(double, GetChannelRangeMax, 0.0, r->GetRangeMax())
WT_CHANNEL_GETTER(double, GetChannelRangeMin, 0.0, r->GetRangeMin())
WT_CHANNEL_GETTER(int, GetChannelRangeDecimals, 0, r->RangeFlp)
WT_CHANNEL_GETTER(bool, IsChannelScaled, false, r->Scale != 0)
WT_CHANNEL_GETTER(double, GetChannelScaleMax, 0.0, r->GetScaleMax())
WT_CHANNEL_GETTER(double, GetChannelScaleMin, 0.0, r->GetScaleMin())
WT_CHANNEL_GETTER(int, GetChannelScaleDecimals, 0, r->ScalePoint)
WT_CHANNEL_GETTER(std::string, GetChannelUnit, std::string(), r->Unit)
WT_CHANNEL_GETTER(int, GetChannelNumber, 0, r->LoggerChannel)

// Levels 0 to 3 of a channel in the records.
#define WT_ALARM_ACCESSORS(Type, Name, Neutral, Read, Write)                                                           \
    Type CWtSeries::GetChannel##Name(int channel, int level)                                                           \
    {                                                                                                                  \
        const CWtSeriesRangeInfo* r = Record(channel);                                                                 \
        if (r == nullptr || level < 0 || level >= CWtSeriesRangeInfo::kWtAlarmLevels)                                  \
            return Neutral;                                                                                            \
        return Read;                                                                                                   \
    }                                                                                                                  \
    void CWtSeries::SetChannel##Name(int channel, int level, Type value)                                               \
    {                                                                                                                  \
        CWtSeriesRangeInfo* r = Record(channel);                                                                       \
        if (r != nullptr && level >= 0 && level < CWtSeriesRangeInfo::kWtAlarmLevels)                                  \
            Write;                                                                                                     \
    }

WT_ALARM_ACCESSORS(int, AlarmType, 0, r->AlarmType[level], r->AlarmType[level] = value)
WT_ALARM_ACCESSORS(int, AlarmValueRaw, 0, r->AlarmValue[level], r->AlarmValue[level] = value)
WT_ALARM_ACCESSORS(double, AlarmValue, 0.0, r->GetAlarmValue(level), r->SetAlarmValue(level, value))
WT_ALARM_ACCESSORS(int, AlarmHystRaw, 0, r->AlarmHist[level], r->AlarmHist[level] = value)
WT_ALARM_ACCESSORS(double, AlarmHysteresis, 0.0, r->GetAlarmHysteresis(level), r->SetAlarmHysteresis(level, value))
WT_ALARM_ACCESSORS(COLORREF, AlarmColor, 0, r->AlarmColor[level], r->AlarmColor[level] = value)

std::string CWtSeries::GetChannelAlarmRelay(int channel, int level)
{
    // The level is tested before it indexes the array, with the same limits as in the alarm macros
    // above.
    const CWtSeriesRangeInfo* r = Record(channel);
    if (r == nullptr || level < 0 || level >= CWtSeriesRangeInfo::kWtAlarmLevels)
        return std::string();
    return r->AlarmRelayNo[level];
}

// A wrong channel or level is dropped silently; the caller gets no sign that nothing was stored.
void CWtSeries::SetChannelAlarmRelay(int channel, int level, const std::string& relay)
{
    CWtSeriesRangeInfo* r = Record(channel);
    if (r != nullptr && level >= 0 && level < CWtSeriesRangeInfo::kWtAlarmLevels)
        r->AlarmRelayNo[level] = relay;
}

// Sets the kind, value and hysteresis of one level together. The two numbers go through the
// record's setters, as in SetChannelAlarmValue, not straight into the fields as the Raw accessors
// do. The colour and relay of the level stay as they were.
void CWtSeries::SetChannelAlarm(int channel, int level, int kind, double value, double hysteresis)
{
    CWtSeriesRangeInfo* r = Record(channel);
    if (r == nullptr || level < 0 || level >= CWtSeriesRangeInfo::kWtAlarmLevels)
        return;
    r->AlarmType[level] = kind;
    r->SetAlarmValue(level, value);
    r->SetAlarmHysteresis(level, hysteresis);
}

// Pads the logger channel number to three digits: 7 gives "007", while 1234 keeps its four digits.
// A channel outside the records gives "000", because GetChannelNumber answers 0 for it.
std::string CWtSeries::GetChannelLabel(int channel)
{
    return FormatText("%03d", GetChannelNumber(channel));
}

// Hands out the live record, or null. It stays part of the context, so it must not be passed to
// DeleteRangeInfo, and changes made through it take effect at once.
CRangeInfo* CWtSeries::GetRangeInfo(int channel)
{
    return Record(channel);
}

// Takes only a record that really is a WT record; the cast yields null for another family's
// record, and the call then does nothing. Unlike AssignRangeInfo, it does not put the old logger
// channel number back afterwards.
void CWtSeries::SetRangeInfo(int channel, const CRangeInfo& record)
{
    const auto* wt = dynamic_cast<const CWtSeriesRangeInfo*>(&record);
    CWtSeriesRangeInfo* r = Record(channel);
    if (r != nullptr && wt != nullptr)
        r->Assign(*wt);
}

// Copies settings from a record of whatever family but keeps this channel's own number: a record
// numbered 3 copied onto channel number 8 leaves 8. Copying a record onto itself is skipped.
void CWtSeries::AssignRangeInfo(int channel, const CRangeInfo& record)
{
    CWtSeriesRangeInfo* r = Record(channel);
    if (r == nullptr || r == &record)
        return;
    const int number = r->LoggerChannel;
    r->CopyFrom(record);
    r->LoggerChannel = number;
}

// Opens a gap by moving the records from index upwards by one. With 5 channels and index 1 the
// copies are 3 to 4, 2 to 3 and 1 to 2; the old record 4 is lost and record 1 keeps its contents
// for the caller to overwrite. ChannelMax is not changed, and an index at or past the last channel
// moves nothing.
void CWtSeries::InsertChannel(int index)
{
    if (index < 0)
        return;
    // Runs from the top down, since going upwards would overwrite each record before it had been
    // copied. Starting at the count minus 2 keeps i + 1 on the last record.
    for (int i = std::min(ChannelMax, WtSeriesContext::kRecords) - 2; i >= index; --i) {
        CWtSeriesRangeInfo& to = m_context->RangeInfo[static_cast<std::size_t>(i + 1)];
        to.Assign(m_context->RangeInfo[static_cast<std::size_t>(i)]);
        // Raised after the copy, because the record now sits one place higher.
        ++to.LoggerChannel;
    }
}

// Closes the gap by moving the later records down by one. With 5 channels and index 1 the copies
// are 2 to 1, 3 to 2 and 4 to 3; record 4 is not cleared, and ChannelMax stays the same.
void CWtSeries::RemoveChannel(int index)
{
    if (index < 0)
        return;
    // Runs upwards, the reverse of InsertChannel, so that each source is read before it is
    // overwritten.
    for (int i = index; i <= std::min(ChannelMax, WtSeriesContext::kRecords) - 2; ++i) {
        CWtSeriesRangeInfo& to = m_context->RangeInfo[static_cast<std::size_t>(i)];
        to.Assign(m_context->RangeInfo[static_cast<std::size_t>(i + 1)]);
        --to.LoggerChannel;
    }
}

// Finds the limits by function name, which may be the display text or the command; the range
// argument plays no part. The result is true even for an unknown mode, which gets -1000 to 1000
// with 4 decimals, so a caller cannot detect a miss from it.
bool CWtSeries::GetRangeLimits(const std::string& mode, const std::string&, double& lower, double& upper, int& decimals)
{
    lower = -1000.0;
    upper = 1000.0;
    decimals = 4;
    WtTableList functions;
    // The list follows the current motor and harmonics settings, so a function they remove falls
    // back to the defaults above.
    GetFunctionList(functions);
    for (const WtTableEntry& entry : functions) {
        if (entry.Display == mode || entry.Command == mode) {
            lower = entry.LowerLimit;
            upper = entry.UpperLimit;
            decimals = entry.Decimals;
            break;
        }
    }
    return true;
}

// No range names are offered: the list comes back empty whatever the mode.
int CWtSeries::GetRangeList(const std::string&, std::vector<std::string>& names)
{
    names.clear();
    return 0;
}

int CWtSeries::GetModeList(int, std::vector<std::string>& modes)
{
    modes.clear();
    return 0;
}

// For the motor functions this is the unit from the motor settings, since GetFunctionList has
// already put it into the row. An unknown mode gives an empty text.
std::string CWtSeries::GetRangeUnit(const std::string& mode, const std::string&)
{
    WtTableList functions;
    GetFunctionList(functions);
    for (const WtTableEntry& entry : functions) {
        if (entry.Display == mode || entry.Command == mode)
            return entry.Unit;
    }
    return std::string();
}

// Yields null instead of throwing when the record cannot be allocated, so the caller has to test
// it. The caller owns the record and gives it back through DeleteRangeInfo.
CRangeInfo* CWtSeries::CreateRangeInfo()
{
    return new (std::nothrow) CWtSeriesRangeInfo();
}

void CWtSeries::DeleteRangeInfo(CRangeInfo* record)
{
    delete record;
}

// Replaces whatever the caller's list held; the record is ignored, so the kinds are the same for
// each channel.
void CWtSeries::GetValueTypes(std::vector<int>& types, const CRangeInfo*)
{
    types.assign(std::begin(kValueTypes), std::end(kValueTypes));
}

// For kinds 1 and 2 the limit comes from the function named in the record's Mode, not from its
// stored range. A mode missing from the list gives -1000.
double CWtSeries::GetDisplayMin(int kind, const CRangeInfo& record)
{
    if (kind != 1 && kind != 2)
        return CV4Logger::GetDisplayMin(kind, record);
    double lower = 0;
    double upper = 0;
    int decimals = 0;
    GetRangeLimits(record.Mode, record.Range, lower, upper, decimals);
    return lower;
}

// The counterpart of GetDisplayMin; a mode missing from the list gives 1000.
double CWtSeries::GetDisplayMax(int kind, const CRangeInfo& record)
{
    if (kind != 1 && kind != 2)
        return CV4Logger::GetDisplayMax(kind, record);
    double lower = 0;
    double upper = 0;
    int decimals = 0;
    GetRangeLimits(record.Mode, record.Range, lower, upper, decimals);
    return upper;
}
