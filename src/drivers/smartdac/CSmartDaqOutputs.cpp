// Outputs and alarms while measuring: alarm acknowledgement, digital and
// analogue outputs, alarm settings changed at run time, and the alarm
// vocabulary and bounds of the channel pages.

#include "drivers/smartdac/CSmartDaq.h"

#include "core/TextUtility.h"
#include "drivers/smartdac/SmartDacProtocol.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <mutex>

namespace {

constexpr int kAoStateSend = 1;
constexpr int kAoStateAllOff = 3;

bool IsDigitalOutput(const CSmartDaqRangeInfo& record)
{
    // The last two digits are the position within the module: channel 109 is position 9. On a
    // module of type 7, positions 9 to 14 are the outputs.
    const int channel = record.LoggerChannel % 100;
    return record.ModuleType == 6 || (record.ModuleType == 7 && channel >= 9 && channel <= 14);
}

} // namespace

// Tells which records may be switched by command; a relay driven by an alarm has another range and
// is left alone.
bool CSmartDaq::IsOutputRecord(const CSmartDaqRangeInfo& record) const
{
    return (record.ModuleType == 6 || record.ModuleType == 7) && record.Range == "Manual";
}

// Acknowledges the alarms and then asks for all manual outputs to go off. The result tells only
// that there was a connection, not that the unit accepted the command.
bool CSmartDaq::AlarmAck()
{
    if (Enable == 0)
        return true;
    if (Connected == 0)
        return false;
    std::lock_guard<std::recursive_mutex> guard(RequestLock);
    SendAndAcknowledge("OAlarmAck,0\r\n");
    // An empty channel means all outputs. SetDoValue takes the same lock again, which works
    // because the mutex is recursive.
    SetDoValue(std::string(), false);
    RequestDoOutput();
    return true;
}

// Only queues the request; ExecuteDoOutput sends it later. True therefore means queued, or nothing
// to do on a disabled unit.
bool CSmartDaq::SetDoValue(const std::string& channel, bool on)
{
    if (Enable == 0)
        return true;
    if (Connected == 0)
        return false;
    std::lock_guard<std::recursive_mutex> guard(RequestLock);
    const std::string text = TrimChars(channel, " \t");
    if (text.empty())
        m_context->DoAllOff = 1;
    else
        m_context->DoRequests.emplace_back(text, on ? 1 : 0);
    return true;
}

bool CSmartDaq::ExecuteDoOutput()
{
    if (Enable == 0)
        return true;
    if (Connected == 0)
        return false;
    SmartDacContext& c = *m_context;
    const int channels = std::min(ChannelMax, SmartDacContext::kRecords);
    // All-off takes the whole call: queued single requests are kept and go out with the next one.
    if (c.DoAllOff != 0) {
        for (int n = 0; n < channels; ++n) {
            if (IsOutputRecord(c.RangeInfo[n]))
                SendAndAcknowledge(SmartDacProtocol::RelayCommand(c.RangeInfo[n].LoggerChannel, false));
        }
        c.DoAllOff = 0;
        return true;
    }
    for (const DoOutputRequest& request : c.DoRequests) {
        // Channels are named from 1, so "3" is record 2. Text that is no number gives 0, hence
        // record -1, and is skipped below.
        const int record = std::atoi(request.Channel) - 1;
        // Only the unit's own records can be named.
        if (record < 0 || record >= channels || !IsOutputRecord(c.RangeInfo[record]))
            continue;
        // Only the low byte of the value decides between on and off.
        SendAndAcknowledge(
            SmartDacProtocol::RelayCommand(c.RangeInfo[record].LoggerChannel, (request.Value & 0xFF) != 0));
    }
    c.DoRequests.clear();
    return true;
}

// Appends to names without clearing it, and returns the total size, so names already in the list
// are counted too.
int CSmartDaq::GetDoChannelList(std::vector<std::string>& names, int filter)
{
    const int channels = std::min(ChannelMax, SmartDacContext::kRecords);
    for (int n = 0; n < channels; ++n) {
        const CSmartDaqRangeInfo& record = m_context->RangeInfo[n];
        if (!IsDigitalOutput(record))
            continue;
        const bool alarm = record.Range == "Alarm";
        const bool manual = record.Range == "Manual";
        // Filter 0 takes every digital output, 1 those driven by alarms, 2 the manual ones and 3
        // both of these; another value takes none.
        const bool taken
            = filter == 0 || (filter == 1 && alarm) || (filter == 2 && manual) || (filter == 3 && (alarm || manual));
        if (taken)
            names.push_back(FormatText("%04d", record.LoggerChannel));
    }
    return static_cast<int>(names.size());
}

namespace {

// Filter 0 takes both output types and 1 or 2 just that one. Records in other modes are not
// analogue outputs and never pass.
bool PassesAoFilter(const CSmartDaqRangeInfo& record, int filter)
{
    if (record.Mode != "Trans" && record.Mode != "Manual")
        return false;
    return filter == 0 || (filter == 1 && record.AOType == 1) || (filter == 2 && record.AOType == 2);
}

} // namespace

int CSmartDaq::GetAoChannelList(std::vector<std::string>& names, int type)
{
    names.clear();
    for (int n = 0; n < std::min(ChannelMax, SmartDacContext::kRecords); ++n) {
        if (PassesAoFilter(m_context->RangeInfo[n], type))
            names.push_back(FormatText("%03d", m_context->RangeInfo[n].LoggerChannel));
    }
    return static_cast<int>(names.size());
}

// Same channels as GetAoChannelList, but with four digits: channel 101 is "0101" here and "101"
// there.
int CSmartDaq::GetAoChannelNumbers(std::vector<std::string>& numbers, int type)
{
    numbers.clear();
    for (int n = 0; n < std::min(ChannelMax, SmartDacContext::kRecords); ++n) {
        if (PassesAoFilter(m_context->RangeInfo[n], type))
            numbers.push_back(FormatText("%04d", m_context->RangeInfo[n].LoggerChannel));
    }
    return static_cast<int>(numbers.size());
}

// Stores a value for ExecuteAoOutput to send; channel 0 asks for all outputs off. Channels count
// from 1, and one that is out of range or not manual is ignored with a true result.
bool CSmartDaq::SetAoValue(int channel, double value)
{
    if (Enable == 0)
        return true;
    if (Connected == 0)
        return false;
    std::lock_guard<std::recursive_mutex> guard(RequestLock);
    SmartDacContext& c = *m_context;
    const int channels = std::min(ChannelMax, SmartDacContext::kRecords);
    if (channel == 0) {
        const bool manual = std::any_of(
            c.RangeInfo.begin(), c.RangeInfo.begin() + channels, [](const auto& r) { return r.Mode == "Manual"; });
        // The all-off request is put in the first slot whichever record is manual, as
        // ExecuteAoOutput looks for it only there.
        if (manual)
            c.AoOutputs[0] = { kAoStateAllOff, 0 };
        return true;
    }
    // Every measuring channel can be an output, whatever its position.
    if (channel < 1 || channel > channels)
        return true;
    // Held in thousandths and cut toward zero: 1.2345 becomes 1234 and -1.2345 becomes -1234.
    if (c.RangeInfo[channel - 1].Mode == "Manual")
        c.AoOutputs[channel - 1] = { kAoStateSend, static_cast<int>(std::trunc(value * 1000.0)) };
    return true;
}

bool CSmartDaq::ExecuteAoOutput()
{
    if (Enable == 0)
        return true;
    if (Connected == 0)
        return false;
    SmartDacContext& c = *m_context;
    if (c.AoOutputs[0].State == kAoStateAllOff) {
        SendAndAcknowledge("OTransAllAO,off\r\n");
        // Only the first slot is reset, so values waiting for other channels go out with the next
        // call.
        c.AoOutputs[0].State = 0;
        return true;
    }
    const int channels = std::min(ChannelMax, SmartDacContext::kRecords);
    for (int n = 0; n < channels; ++n) {
        const CSmartDaqRangeInfo& record = c.RangeInfo[n];
        if (record.Mode != "Manual")
            continue;
        if (c.AoOutputs[n].State == kAoStateSend)
            SendAndAcknowledge(SmartDacProtocol::AoCommand(record.LoggerChannel, c.AoOutputs[n].Value));
        // Done for every manual record, sent just now or not, so the preset follows the last
        // stored value: 2500 is recorded as 2.5.
        SetAoPreset(record.LoggerChannel, c.AoOutputs[n].Value / 1000.0);
    }
    // Covers the records skipped above as well, so a request for a channel that is no longer
    // manual does not go out later.
    for (SmartDacAoOutput& output : c.AoOutputs)
        output.State = 0;
    return true;
}

void CSmartDaq::SetAoPreset(int channel, double value)
{
    std::lock_guard<std::recursive_mutex> guard(RequestLock);
    m_context->AoValues[channel] = value;
}

double CSmartDaq::GetAoPreset(int channel)
{
    std::lock_guard<std::recursive_mutex> guard(RequestLock);
    // Looked up with find, since indexing the map would add an entry for each channel asked about.
    // A channel never set gives 0.
    const auto found = m_context->AoValues.find(channel);
    return found != m_context->AoValues.end() ? found->second : 0.0;
}

// Changes the stored record and marks it; nothing is sent until SendAlarmSettings runs. An unknown
// channel or a level the unit does not have is ignored.
void CSmartDaq::SetChannelAlarm(int channel, int level, int kind, double value, double hysteresis)
{
    CSmartDaqRangeInfo* record = Record(channel);
    if (record == nullptr || level < 0 || level >= CSmartDaqRangeInfo::kDeviceAlarmLevels)
        return;
    std::lock_guard<std::recursive_mutex> guard(RequestLock);
    record->AlarmType[level] = kind;
    record->SetAlarmValue(level, value);
    record->SetAlarmHysteresis(level, hysteresis);
    m_context->AlarmChanged[channel] = 1;
}

// Module types 1 to 5 qualify at any position, type 7 only at positions 1 to 8, which are not its
// outputs: 108 passes and 109 does not.
bool CSmartDaq::IsAlarmSendable(const CSmartDaqRangeInfo& record) const
{
    const int channel = record.LoggerChannel % 100;
    return (record.ModuleType >= 1 && record.ModuleType <= 5)
        || (record.ModuleType == 7 && channel >= 1 && channel <= 8);
}

// Sends the marked records' alarms and clears each mark once its commands are accepted. A refusal
// stops the loop with this mark and the later ones still set, so the next call tries them again.
void CSmartDaq::SendAlarmSettings()
{
    if (Enable == 0 || Connected == 0)
        return;
    std::lock_guard<std::recursive_mutex> guard(RequestLock);
    SmartDacContext& c = *m_context;
    const int channels = std::min(ScanChannels(), SmartDacContext::kRecords);
    for (int n = 0; n < channels; ++n) {
        if (c.AlarmChanged[n] == 0)
            continue;
        const CSmartDaqRangeInfo& record = c.RangeInfo[n];
        if (IsAlarmSendable(record)) {
            const std::string line = SmartDacProtocol::AlarmCommands(record.LoggerChannel, record, EntryNo);
            if (!SendAndAcknowledge(SmartDacProtocol::WithLineEnd(line))) {
                // The line joins several commands with semicolons, and the message names the last
                // one. Without a semicolon rfind gives npos, and adding 1 wraps to 0, so the whole
                // line is taken.
                const std::string last = line.substr(line.rfind(';') + 1);
                ErrorMessage = FormatText("%d ", record.LoggerChannel) + SmartDacProtocol::RightTrimmed(last);
                return;
            }
        }
        // Also reached by records whose alarms cannot be sent, so they are not looked at again on
        // every call.
        c.AlarmChanged[n] = 0;
    }
}

// Writes the commands of the marked records to the trace, one by one, and clears the marks;
// nothing goes to the unit. Without a connection check it also works when no line is open.
void CSmartDaq::SendChangedAlarms()
{
    std::lock_guard<std::recursive_mutex> guard(RequestLock);
    SmartDacContext& c = *m_context;
    const int channels = std::min(ScanChannels(), SmartDacContext::kRecords);
    for (int n = 0; n < channels; ++n) {
        if (c.AlarmChanged[n] == 0)
            continue;
        const CSmartDaqRangeInfo& record = c.RangeInfo[n];
        std::vector<std::string> commands;
        SplitFields(SmartDacProtocol::AlarmCommands(record.LoggerChannel, record, EntryNo), ";", commands);
        for (const std::string& command : commands)
            Trace(command);
        c.AlarmChanged[n] = 0;
    }
}

std::string CSmartDaq::GetAlarmKindText(int kind)
{
    return SmartDacProtocol::AlarmKindText(kind);
}

void CSmartDaq::GetValueTypes(std::vector<int>& types, const CRangeInfo* record)
{
    types = { 0, 1, 2 };
    // Types 3 and 4 compare with a reference channel, so they are offered only for scale 1. They
    // are added before the rest to keep the list in ascending order.
    if (record != nullptr && record->Scale == 1) {
        types.push_back(3);
        types.push_back(4);
    }
    types.insert(types.end(), { 5, 6, 7, 8 });
}

namespace {

constexpr double kMostUnits = 999999.0;

} // namespace

// The reference is the record whose channel number is the delta channel.
BOOL CSmartDaq::GetDeltaReference(const CRangeInfo& record, double& lower, double& upper, bool& volt)
{
    const auto reference = std::find_if(m_context->RangeInfo.begin(), m_context->RangeInfo.end(),
        [&](const CSmartDaqRangeInfo& r) { return r.LoggerChannel == record.DeltaChannel; });
    // A delta channel of 0 or less means no reference, even if an unused record happens to carry
    // that number.
    if (reference == m_context->RangeInfo.end() || record.DeltaChannel <= 0)
        return FALSE;
    int decimals = reference->RangeFlp;
    GetRangeLimits(reference->Mode, reference->Range, lower, upper, decimals);
    volt = reference->Mode == "Volt";
    return TRUE;
}

// Gives the lowest value that may be entered for an alarm type, paired with GetDisplayMax. Types
// not handled here, and delta types without a reference, fall back to the base class.
double CSmartDaq::GetDisplayMin(int kind, const CRangeInfo& record)
{
    if (kind == 3 || kind == 4) {
        double lower = 0, upper = 0;
        bool volt = false;
        if (!GetDeltaReference(record, lower, upper, volt))
            return CV4Logger::GetDisplayMin(kind, record);
        // A difference can reach the full span either way: a reference range of -200 to 1370 gives
        // -1570 here and 1570 as the maximum. A volt reference keeps its own limits.
        return volt ? lower : -(upper - lower);
    }
    if (kind == 5 || kind == 6) {
        const int decimals = record.Scale < 2 ? record.RangeFlp : record.ScalePoint;
        // The smallest step the decimals can show, so zero is not allowed: 2 decimals give 0.01.
        return std::pow(10.0, -decimals);
    }
    return CV4Logger::GetDisplayMin(kind, record);
}

double CSmartDaq::GetDisplayMax(int kind, const CRangeInfo& record)
{
    if (kind == 3 || kind == 4) {
        double lower = 0, upper = 0;
        bool volt = false;
        if (!GetDeltaReference(record, lower, upper, volt))
            return CV4Logger::GetDisplayMax(kind, record);
        return volt ? upper : upper - lower;
    }
    if (kind == 5 || kind == 6) {
        const int decimals = record.Scale < 2 ? record.RangeFlp : record.ScalePoint;
        // The most that six digits can show at these decimals: 2 decimals give 9999.99.
        const double most = kMostUnits * std::pow(10.0, -decimals);
        if (record.Scale >= 2)
            return most;
        // Without scaling the range's span also limits the value: -200 to 1370 with 1 decimal
        // gives min(1570, 99999.9) = 1570.
        return std::min(record.GetRangeMax() - record.GetRangeMin(), most);
    }
    return CV4Logger::GetDisplayMax(kind, record);
}
