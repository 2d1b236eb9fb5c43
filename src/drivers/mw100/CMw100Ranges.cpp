// The channel settings on the unit: each input channel's range, alarms,
// hysteresis, filter, burnout, junction and chattering filter in one line,
// each computation channel's expression, span and alarms, and the same read
// back with the unit's queries.

#include "drivers/mw100/CMw100.h"

#include "acquisition/engine/CAllLogger.h"
#include "acquisition/engine/DeviceKind.h"
#include "core/TextUtility.h"
#include "drivers/common/DriverProgress.h"
#include "drivers/mw100/Mw100Protocol.h"
#include "drivers/mw100/Mw100ReadBack.h"
#include "drivers/mw100/Mw100Transfer.h"
#include "win/kernel/MessageQueue.h"

#include <cmath>
#include <cstdlib>

namespace {

// Upper bounds on the alarm kind, handed to ApplyAlarmLine on reading back: input channels pass 8,
// computation channels only 2.
constexpr int kHighestInputKind = 8;
constexpr int kHighestCalcKind = 2;

} // namespace

// The rule's callback holds this unit's pointer, so a rule must not outlive the unit it came from.
Mw100Transfer::RelayRule CMw100::RelayRule() const
{
    return { EntryNo, m_context->ModbusSettings.ModbusServerMode != 0, [this](int number) { return IsComDo(number); } };
}

// Prefers the command text of the range table and falls back on the record's own range name when
// the range isn't in the table or has no command text there.
std::string CMw100::RangeCommandText(const CMw100RangeInfo& record) const
{
    const RangeDefinition* range = FindRange(record.Mode, record.Range);
    return range != nullptr && !range->CommandText.empty() ? range->CommandText : record.Range;
}

// Sends one channel, or all input and computation channels when the number is negative. A disabled
// unit counts as success, an unconnected one as failure. When a channel fails in a full run, the
// ones before it have already been sent.
bool CMw100::SendRangeInfo(int channel)
{
    if (!Enable)
        return true;
    if (!Connected)
        return false;
    Mw100Context& c = *m_context;
    // A prepared unit that is running gets nothing, yet the result is true, so true does not prove
    // that the settings reached the unit.
    if (c.Prepared && c.UnitRunning)
        return true;
    const bool all = channel < 0;
    const int first = all ? 0 : channel;
    const int end = all ? std::min(ChannelMax + CalcChannelMax, Mw100Context::kRecords) : channel + 1;
    if (end > Mw100Context::kRecords)
        return false;
    // Units are tested for the whole run before the first command, so a refused unit on the last
    // channel still leaves the device untouched. An input channel's unit counts only when it is
    // scaled, a computation channel's in every case.
    for (int k = first; k < end; ++k)
        if (Mw100Transfer::IsUnsafeUnit(Record(k).Unit) && (k >= ChannelMax || Record(k).Scale))
            return RefuseField(FormatText("CH%d 単位", k + 1));
    DriverProgress progress(all && win::IsUiThread(), FormatText("レンジ情報送信中 %s", GetConnectionText().c_str()).c_str());
    progress.SetRange(ChannelMax + CalcChannelMax);
    if (!EnterSettingMode()) {
        Close();
        return false;
    }
    for (int k = first; k < end; ++k) {
        // Indices from ChannelMax on are computation channels and are rebased to 0: with a
        // ChannelMax of 60, index 62 becomes position 2.
        if (!(k < ChannelMax ? SendInputChannel(k) : SendCalcChannelRange(k - ChannelMax, Record(k))))
            return false;
        progress.Step();
    }
    // Only a single-channel send is mirrored; a full run leaves the serving unit's records alone.
    if (!all)
        MirrorToServingUnit(channel);
    return true;
}

// Null for the first unit itself, whose EntryNo is 0, so a unit never mirrors to itself. It is
// also null without server mode, without an owner list, or when the first entry is no MW100.
CMw100* CMw100::ServingUnit() const
{
    if (!m_context->ModbusSettings.ModbusServerMode || EntryNo <= 0 || OwnerList == nullptr)
        return nullptr;
    CV4Logger* first = OwnerList->GetLogger(0);
    return first != nullptr && first->GetLoggerType() == DeviceKind::Mw100 ? dynamic_cast<CMw100*>(first) : nullptr;
}

// The first unit of the list gathers the alarms of the units it serves.
void CMw100::MirrorToServingUnit(int channel)
{
    CMw100* first = ServingUnit();
    // SequenceChannel translates this unit's channel into the first unit's numbering; a target
    // outside 0 to kRecords - 1 means that nothing is mirrored.
    const int target = SequenceChannel[channel];
    if (first == nullptr || target < 0 || target >= Mw100Context::kRecords)
        return;
    // The record has to be in place first, because the send after it is given only the index.
    first->CopyChannelRangeInfo(target, &Record(channel));
    first->SendModbusAlarmSettings(target);
}

bool CMw100::SendInputChannel(int channel)
{
    CMw100RangeInfo& r = Record(channel);
    // A reference channel of 0 becomes 1 in the stored record itself, not just in the line sent,
    // since r refers to the record.
    if (r.Mode == "RRJC" && r.RRJCChannel == 0)
        r.RRJCChannel = 1;
    const std::string line
        = Mw100Transfer::InputChannelLine(r, RangeCommandText(r), IsDigitalInputModule(r.ModuleType), RelayRule());
    if (Exchange(line))
        return true;
    // The reply is parsed out of ErrorMessage before the assignment replaces it. The connection
    // stays open here, unlike after a refused math command in SendCalcChannelRange.
    ErrorCode = -8;
    ErrorMessage = FormatText("CH%d ", channel + 1) + ParseErrorReply(ErrorMessage);
    return false;
}

// Sends two commands in turn, the math channel with its span and then its alarms. A position with
// no math channel assigned is skipped as a success.
bool CMw100::SendCalcChannelRange(int position, const CMw100RangeInfo& record)
{
    Mw100Context& c = *m_context;
    if (position < 0 || position >= Mw100Context::kRecords)
        return false;
    const int m = c.CalcChannelNo[static_cast<std::size_t>(position)];
    if (m < 0 || m >= Mw100Context::kCalcChannels)
        return true;
    // Tested ahead of StoreCalcSpan, so a refused unit leaves the stored math settings as they
    // were.
    if (Mw100Transfer::IsUnsafeUnit(record.Unit))
        return RefuseField(FormatText("CH%d 単位", ChannelMax + position + 1));
    CalcChannelRecord& math = c.MathSettings.Channels[static_cast<std::size_t>(m)];
    // From here on the stored math settings carry the new span, even if one of the commands below
    // fails.
    StoreCalcSpan(record, math);
    const std::string label = FormatText("CH%d ", ChannelMax + position + 1);
    // The forced mode 1 goes into a copy, so the mode kept in the math settings doesn't change.
    CalcChannelRecord sent = math;
    sent.Mode = 1;
    sent.Unit = record.Unit;
    if (SendCommand(Mw100Protocol::CommandLine(Mw100Transfer::MathChannelCommand(m + 1, sent))) < 0) {
        Close();
        return RefuseWith(label + "送信エラー");
    }
    if (!CheckReply()) {
        // Kept before closing, so the unit's reply survives whatever Close does to ErrorMessage.
        const std::string reply = ErrorMessage;
        Close();
        return RefuseWith(label + ParseErrorReply(reply));
    }
    if (Exchange(Mw100Transfer::CalcAlarmLine(m + 1, record, RelayRule())))
        return true;
    return RefuseWith(label + ParseErrorReply(ErrorMessage));
}

// Turns whole-number limits into real ones by shifting the decimal point: a RangeMin of -2000 with
// two decimals gives -2000 * 0.01 = -20. A scaled record supplies its scaling limits and decimals
// instead of those of the range.
void CMw100::StoreCalcSpan(const CMw100RangeInfo& record, CalcChannelRecord& math) const
{
    const int decimals = record.Scale ? record.ScalePoint : record.RangeFlp;
    const double power = std::pow(10.0, -decimals);
    math.Min = (record.Scale ? record.ScaleMin : record.RangeMin) * power;
    math.Max = (record.Scale ? record.ScaleMax : record.RangeMax) * power;
    math.Flp = decimals;
    math.Unit = record.Unit;
}

// Returns false so that callers can record the error and leave in one statement. The argument is
// built before the body runs, so it may quote the old ErrorMessage.
bool CMw100::RefuseWith(const std::string& message)
{
    ErrorCode = -8;
    ErrorMessage = message;
    return false;
}

bool CMw100::ReceiveRangeInfo(int channel)
{
    if (!Enable)
        return true;
    if (!Connected)
        return false;
    if (channel >= 0)
        return ReceiveChannelRange(channel);
    // Reading back covers the extra channels too, which SendRangeInfo leaves out of its run.
    const int count = std::min(ChannelMax + CalcChannelMax + ExtraChannelMax, Mw100Context::kRecords);
    DriverProgress progress(win::IsUiThread(), FormatText("レンジ情報受信中 %s", GetConnectionText().c_str()).c_str());
    progress.SetRange(count);
    for (int k = 0; k < count; ++k) {
        if (!ReceiveChannelRange(k))
            return false;
        progress.Step();
    }
    return true;
}

// Clears the list first, so a caller that reuses it never sees the answer to an earlier query. On
// failure the channel label is put in front of the error text already set.
bool CMw100::QueryChannel(const std::string& command, int label, std::vector<std::string>& lines)
{
    lines.clear();
    if (ReadReplyList(command, lines))
        return true;
    ErrorMessage = FormatText("CH%d ", label) + ErrorMessage;
    return false;
}

// Reads the range first, because the mode it yields decides which later queries are made. A query
// that fails midway leaves the record with the parts read so far.
bool CMw100::ReceiveChannelRange(int channel)
{
    if (channel < 0 || channel >= Mw100Context::kRecords)
        return false;
    if (channel >= ChannelMax)
        return ReceiveCalcChannel(channel);
    CMw100RangeInfo& r = Record(channel);
    // Queries are numbered by LoggerChannel, not by the list index; a value of 7 asks SR007?.
    const int L = r.LoggerChannel;
    std::vector<std::string> lines;
    if (!QueryChannel(FormatText("SR%03d?", L), L, lines))
        return false;
    // No line at all becomes an empty reply, which the prefix test below then refuses.
    const std::string reply = lines.empty() ? std::string() : lines[0];
    std::vector<std::string> fields;
    SplitFields(reply, ",", fields);
    if (!Mw100Protocol::BeginsWith(reply, "SR") || !ParseRangeReply(r, fields))
        return RefuseWith(FormatText("CH%d %s", L, reply.c_str()));
    const Mw100Transfer::RelayRule rule = RelayRule();
    if (!QueryChannel(FormatText("SA%03d?", L), L, lines))
        return false;
    for (const std::string& line : lines)
        Mw100ReadBack::ApplyAlarmLine(line, kHighestInputKind, rule, r);
    if (!QueryChannel(FormatText("VA%03d?", L), L, lines))
        return false;
    for (const std::string& line : lines)
        Mw100ReadBack::ApplyHysteresisLine(line, r);
    if (!IsDigitalInputModule(r.ModuleType)) {
        if (!QueryChannel(FormatText("SF%03d?", L), L, lines))
            return false;
        Mw100ReadBack::ApplyFilterLine(lines.empty() ? std::string() : lines[0], r);
    }
    // The mode was set a moment ago from the unit's own reply, so burnout and junction are asked
    // for according to what the unit has, not what the record held before.
    if (r.Mode == "TC" || r.Mode == "RRJC") {
        if (!QueryChannel(FormatText("XB%03d?", L), L, lines))
            return false;
        Mw100ReadBack::ApplyBurnoutLine(lines.empty() ? std::string() : lines[0], r);
        if (!QueryChannel(FormatText("XJ%03d?", L), L, lines))
            return false;
        Mw100ReadBack::ApplyJunctionLine(lines.empty() ? std::string() : lines[0], r);
    }
    if (r.Mode == "PULSE") {
        if (!QueryChannel(FormatText("PF%03d?", L), L, lines))
            return false;
        Mw100ReadBack::ApplyChatteringLine(lines.empty() ? std::string() : lines[0], r);
    }
    // Has to come last, since it replaces the alarms just read from this unit.
    TakeServedAlarms(channel);
    return true;
}

// The alarms the serving unit holds for this channel are the ones in force.
void CMw100::TakeServedAlarms(int channel)
{
    CMw100* first = ServingUnit();
    // GetCalcChannelRecord gives null for the first unit's own input channels, so alarms are taken
    // only from its computation and extra channels.
    const CMw100RangeInfo* served = first != nullptr ? first->GetCalcChannelRecord(SequenceChannel[channel]) : nullptr;
    if (served == nullptr)
        return;
    CMw100RangeInfo& r = Record(channel);
    // Kind, value and relay are replaced; the hysteresis stays as this unit reported it.
    for (int level = 0; level < 4; ++level) {
        r.AlarmType[level] = served->AlarmType[level];
        r.AlarmValue[level] = served->AlarmValue[level];
        r.AlarmRelayNo[level] = served->AlarmRelayNo[level];
    }
}

bool CMw100::ReceiveCalcChannel(int channel)
{
    Mw100Context& c = *m_context;
    // The table's numbers start at 0 and the unit's at 1, so an entry of 4 is queried as SOA005?.
    const int m = c.CalcChannelNo[static_cast<std::size_t>(channel - ChannelMax)];
    if (m < 0 || m >= Mw100Context::kCalcChannels)
        return true;
    // A channel past both last-used numbers is passed over as a success without a query.
    if (m + 1 > c.LastCalcChannel && m + 1 > c.LastModbusCalcChannel)
        return true;
    CMw100RangeInfo& r = Record(channel);
    std::vector<std::string> lines;
    if (!QueryChannel(FormatText("SOA%03d?", m + 1), m + 1, lines))
        return false;
    if (lines.empty() || !Mw100Protocol::BeginsWith(lines[0], "SO"))
        return RefuseWith(FormatText("CH%d %s", m + 1, lines.empty() ? "" : lines[0].c_str()));
    std::vector<std::string> f;
    SplitFields(lines[0], ",", f);
    CalcChannelRecord& math = c.MathSettings.Channels[static_cast<std::size_t>(m)];
    // A shorter reply leaves expression and span as they are, and the alarms are still read.
    if (f.size() > 6) {
        // The span goes into the scaling fields when Scale is set and into the range fields
        // otherwise, the same choice StoreCalcSpan makes when it reads them.
        math.Formula = f[2];
        (r.Scale ? r.ScaleMin : r.RangeMin) = std::atoi(f[3].c_str());
        (r.Scale ? r.ScaleMax : r.RangeMax) = std::atoi(f[4].c_str());
        (r.Scale ? r.ScalePoint : r.RangeFlp) = std::atoi(f[5].c_str());
        r.Unit = Mw100Protocol::UnitFromDevice(f[6]);
        // Follows the assignments because it works from the record: limits 0 and 1000 with one
        // decimal are stored as 0 and 100.
        StoreCalcSpan(r, math);
    }
    if (!QueryChannel(FormatText("SAA%03d?", m + 1), m + 1, lines))
        return false;
    const Mw100Transfer::RelayRule rule = RelayRule();
    for (const std::string& line : lines)
        Mw100ReadBack::ApplyAlarmLine(line, kHighestCalcKind, rule, r);
    TakeServedAlarms(channel);
    return true;
}

// Field 1 is the mode, 2 the range, 3 and 4 the limits, and 5 tells the form of the rest. Every
// length test comes before the first assignment, so a reply that is too short leaves the record
// untouched.
bool CMw100::ParseRangeReply(CMw100RangeInfo& r, const std::vector<std::string>& f)
{
    if (f.size() < 2)
        return false;
    if (f[1] == "SKIP") {
        r.Mode = "SKIP";
        r.Range.clear();
        return true;
    }
    if (f.size() < 6)
        return false;
    const bool scaled = f[5] == "SCALE";
    // A scaled reply is read up to field 9 and a differential one up to field 6, hence at least 10
    // and 7 fields.
    if ((scaled && f.size() < 10) || (f[5] == "DELTA" && f.size() < 7))
        return false;
    r.Mode = scaled ? Mw100Protocol::TrimRight(f[1]) : f[1];
    // Needs the mode set just above, as range names are looked up within a mode.
    r.Range = FindRangeName(r.Mode, f[2]);
    r.RangeMin = std::atoi(f[3].c_str());
    r.RangeMax = std::atoi(f[4].c_str());
    const RangeDefinition* range = FindRange(r.Mode, r.Range);
    r.RangeFlp = range != nullptr ? range->Decimals : 0;
    if (scaled) {
        r.ScaleMin = std::atoi(f[6].c_str());
        r.ScaleMax = std::atoi(f[7].c_str());
        r.ScalePoint = std::atoi(f[8].c_str());
        r.Scale = 1;
        // A unit already in the record wins over the one in the reply, which only fills an empty
        // field.
        if (r.Unit.empty())
            r.Unit = f[9];
        r.Unit = Mw100Protocol::UnitFromDevice(r.Unit);
        return true;
    }
    r.RRJCFlag = r.Mode == "RRJC" ? 1 : 0;
    // For this mode field 5 holds the reference channel's number instead of a keyword.
    if (r.RRJCFlag)
        r.RRJCChannel = std::atoi(f[5].c_str());
    // Without scaling, the scaling fields repeat the range, so code that reads either set gets the
    // same limits.
    r.ScaleMin = r.RangeMin;
    r.ScaleMax = r.RangeMax;
    r.ScalePoint = r.RangeFlp;
    r.Scale = 0;
    r.Unit = GetRangeUnit(r.Mode, r.Range);
    r.DeltaFlag = f[5] == "DELTA" ? 1 : 0;
    r.DeltaChannel = r.DeltaFlag ? std::atoi(f[6].c_str()) : 0;
    return true;
}

void CMw100::CopyChannelRangeInfo(int channel, const CMw100RangeInfo* source)
{
    if (source != nullptr && channel >= 0 && channel < Mw100Context::kRecords)
        Record(channel).Assign(*source);
}

// The overload is picked by the pointer's declared type: a base record goes through CopyFrom, an
// MW100 record through Assign. Both ignore a null pointer or an index out of range without
// reporting it.
void CMw100::CopyChannelRangeInfo(int position, const CRangeInfo* record)
{
    if (record != nullptr && position >= 0 && position < Mw100Context::kRecords)
        Record(position).CopyFrom(*record);
}

// Null for input channels and for indices past the extra channels, so callers must test the
// result.
CMw100RangeInfo* CMw100::GetCalcChannelRecord(int channel)
{
    const bool computed = channel >= ChannelMax && channel < ChannelMax + CalcChannelMax + ExtraChannelMax;
    return computed && channel < Mw100Context::kRecords ? &Record(channel) : nullptr;
}
