// The channel settings on the recorder: input type and range, scaling,
// difference channels, alarms, alarm delay, input filter and math channels,
// sent and read back.

#include "drivers/dx_plc/CDXSeries.h"

#include "core/TextUtility.h"
#include "drivers/common/DriverProgress.h"
#include "drivers/common/ErrorReplyText.h"
#include "drivers/common/RangeTableLookup.h"
#include "drivers/dx_plc/DXSeriesContext.h"
#include "drivers/dx_plc/DXSeriesModels.h"
#include "drivers/dx_plc/DXSeriesProtocol.h"
#include "drivers/dx_plc/DXSeriesTransfer.h"
#include "win/kernel/MessageQueue.h"

#include <cmath>

namespace {

using DXSeriesProtocol::BeginsWith;
using DXSeriesProtocol::CommandLine;
using DXSeriesProtocol::ToInt;
using DXSeriesTransfer::HasUnsafeCharacters;

// The record's alarm arrays are indexed 0 to 3 with this count, while the commands number the
// levels 1 to 4.
constexpr int kDeviceAlarmLevels = 4;
// Where the voltage rule applies, the record holds ten times the recorder's figure. Reading
// multiplies by this factor and sending alarms divides by it, so both directions must use it
// together.
constexpr int kVoltageFactor = 10;
constexpr int kLineError = -8;
// These counts are the least a reply needs before its highest index is read: f[9] for a scaled
// range, f[6] for a difference range and f[6] for a math channel. Field 0 is the part before the
// first comma, with the command word.
constexpr std::size_t kScaleFields = 10;
constexpr std::size_t kDeltaFields = 7;
constexpr std::size_t kMathFields = 7;
const char kBlanks[] = " \t";

// The four levels' "SA" commands of a channel, its unscaled values divided
// for the recorder when asked.
std::vector<std::string> AlarmCommands(const CRangeInfo& r, int number, int divisor, bool skipped)
{
    std::vector<std::string> commands;
    for (int level = 0; level < kDeviceAlarmLevels; ++level) {
        // The record writes "OFF" for a level without relay, and the command takes an empty relay
        // instead.
        const std::string& relay = r.AlarmRelayNo[level];
        commands.push_back(DXSeriesProtocol::AlarmCommand(number, level + 1, r.AlarmType[level], skipped,
            r.AlarmValue[level] / divisor, relay == "OFF" ? std::string() : relay, true));
    }
    return commands;
}

// Commands are chained with semicolons into one line, so "A" and "B" become "A;B" and go out in a
// single send.
std::string Joined(const std::vector<std::string>& commands)
{
    std::string text;
    for (const std::string& command : commands)
        text += (text.empty() ? "" : ";") + command;
    return text;
}

// Relay names are stored as text and copied into the "SA" commands, so each level is checked
// before sending.
bool HasUnsafeRelay(const CRangeInfo& r)
{
    for (int level = 0; level < kDeviceAlarmLevels; ++level) {
        if (HasUnsafeCharacters(r.AlarmRelayNo[level]))
            return true;
    }
    return false;
}

std::vector<std::string> Fields(const std::string& text)
{
    std::vector<std::string> fields;
    SplitFields(text, ",", fields);
    return fields;
}

} // namespace

// Covers the half-open span from first to end before anything is sent, so a bad text in the last
// channel stops the transfer before the first one is changed. Measuring channels are checked for
// mode and range, math channels for their formula, and both for unit and relays. The message
// counts channels from one.
bool CDXSeries::CheckChannelTexts(int first, int end)
{
    const DXSeriesContext& c = *m_context;
    for (int i = first; i < end; ++i) {
        const CDXSeriesRangeInfo& r = c.RangeInfo[static_cast<std::size_t>(i)];
        bool unsafe = HasUnsafeRelay(r) || HasUnsafeCharacters(r.Unit);
        if (i < ChannelMax) {
            unsafe = unsafe || HasUnsafeCharacters(r.Mode) || HasUnsafeCharacters(r.Range);
        } else {
            // CalcChannelNo gives the recorder's channel number, and subtracting MathBase() gives
            // the row in the formula table. A number outside the table has no formula to check,
            // and SendMathChannel skips such a channel too.
            const int number = c.CalcChannelNo[static_cast<std::size_t>(i - ChannelMax)] - MathBase();
            if (number >= 0 && number < CalcChannelTable::kChannels)
                unsafe = unsafe || HasUnsafeCharacters(c.CalcTable.Records[static_cast<std::size_t>(number)].Formula);
        }
        if (unsafe)
            return RefuseText(FormatText("CH%d 送信できない文字があります。", i + 1));
    }
    return true;
}

// A negative channel sends every record, any other value only that zero-based one. A disabled
// driver counts as success and an unconnected one as failure. The texts are checked first, then
// setting mode is entered, then each channel is sent, and the first failure ends the loop.
bool CDXSeries::SendRangeInfo(int channel)
{
    const DXSeriesContext& c = *m_context;
    if (!Enable)
        return true;
    if (!Connected)
        return false;
    // A prepared context whose unit is running gets no settings, and the call still reports
    // success.
    if (c.Prepared && c.UnitRunning)
        return true;
    const bool all = channel < 0;
    const int first = all ? 0 : channel;
    const int end = all ? RecordCount() : channel + 1;
    // The bound is tested before CheckChannelTexts because that function indexes RangeInfo
    // directly up to end.
    if (end > DXSeriesContext::kRecords || !CheckChannelTexts(first, end))
        return false;
    DriverProgress progress(all && win::IsUiThread(), FormatText("レンジ情報送信中 %s", GetConnectionText().c_str()).c_str());
    progress.SetRange(end);
    if (!EnterSettingMode()) {
        Close();
        return false;
    }
    for (int i = first; i < end; ++i) {
        CDXSeriesRangeInfo& record = *Record(i);
        if (!(i < ChannelMax ? SendMeasuringChannel(i) : SendMathChannel(i - ChannelMax, record)))
            return false;
        progress.Step();
    }
    // Sent once after the last channel, and reached only when each of them succeeded. The
    // acknowledgement is read so that it does not wait in front of the next reply, but its outcome
    // does not change the result.
    SendText(CommandLine("UD0"));
    ReadAck();
    return true;
}

// Sends the range first, then alarms, delay and filter. A refused range, alarm or filter command
// ends the channel with a message naming it.
bool CDXSeries::SendMeasuringChannel(int channel)
{
    const DXSeriesContext& c = *m_context;
    const CDXSeriesRangeInfo& r = c.RangeInfo[static_cast<std::size_t>(channel)];
    const std::string shown = FormatText("CH%d ", channel + 1);
    const bool rule = DXSeriesTransfer::UsesVoltageRule(c.TargetLogger, r.Mode);
    // The range table can hold a separate command spelling for a range. When the range is unknown
    // or has no such spelling, the record's own range text is sent.
    const RangeDefinition* known = FindRangeDefinition(DXSeriesModels::RangeTable(), r.Mode, r.Range);
    const std::string command
        = DXSeriesTransfer::RangeCommand(r, known != nullptr && !known->CommandText.empty() ? known->CommandText : r.Range, rule);
    if (!SendAcked(command)) {
        ErrorMessage = shown + command;
        return false;
    }
    // Only unscaled values follow the voltage rule: an alarm value of 1500 is sent as 150, but
    // with scaling on it goes out as 1500. ReceiveMeasuringChannel applies the same condition in
    // reverse.
    const std::vector<std::string> alarms
        = AlarmCommands(r, r.LoggerChannel, rule && r.Scale == 0 ? kVoltageFactor : 1, r.Mode == "SKIP");
    // The four levels share one send, so the message shows the last level's command whichever one
    // was refused.
    if (!SendAcked(Joined(alarms))) {
        ErrorMessage = shown + alarms.back();
        return false;
    }
    // The number is padded to three digits, so channel 7 with a delay of 5 gives "BD007,5". The
    // result is not checked, and a refused delay does not stop the filter from being sent.
    SendAcked(FormatText("BD%03d,%d", r.LoggerChannel, r.AlarmDelay));
    const std::string filter = DXSeriesTransfer::TakesFilter(c.TargetLogger)
        ? FormatText(";SF%d,%s", r.LoggerChannel, DXSeriesTransfer::FilterText(r.Filter).c_str())
        : std::string();
    if (!SendAcked(filter)) {
        ErrorMessage = shown + GetErrorMessage(ErrorMessage);
        return false;
    }
    return true;
}

// The math argument counts math channels from zero. CalcChannelNo turns it into the recorder's
// zero-based number, which is sent plus one, and number minus MathBase() selects the table row. A
// channel without a valid number or row is skipped as a success.
bool CDXSeries::SendMathChannel(int math, CDXSeriesRangeInfo& record)
{
    DXSeriesContext& c = *m_context;
    if (math < 0 || math >= DXSeriesContext::kRecords)
        return true;
    const int number = c.CalcChannelNo[static_cast<std::size_t>(math)];
    const int index = number - MathBase();
    if (number < 0 || index < 0 || index >= CalcChannelTable::kChannels)
        return true;
    CalcChannelRecord& entry = c.CalcTable.Records[static_cast<std::size_t>(index)];
    // The record holds integers with a count of decimals, the table real values: -500 with
    // RangeFlp 2 becomes -5.0. The table is updated before sending and keeps the new limits even
    // if the send fails.
    const double scale = std::pow(10.0, -record.RangeFlp);
    entry.Min = record.RangeMin * scale;
    entry.Max = record.RangeMax * scale;
    entry.Flp = record.RangeFlp;
    const std::string shown = FormatText("CH%d ", ChannelMax + math + 1);
    const std::string command = FormatText("SO %d,ON,%s,%d,%d,%d,%s", number + 1, entry.Formula.c_str(),
        DXSeriesTransfer::ScaledInteger(entry.Min, entry.Flp), DXSeriesTransfer::ScaledInteger(entry.Max, entry.Flp),
        entry.Flp, UnitTextToDevice(record.Unit).c_str());
    // The code and the finished message are passed in before Close() runs, so the reply's error is
    // still reported whatever closing does to the stored one.
    const auto fail = [&](int code, const std::string& message) {
        Close();
        SetError(code, message);
        return false;
    };
    if (SendText(CommandLine(command)) < 0)
        return fail(kLineError, FormatText("CH%d 送信エラー", ChannelMax + math + 1));
    if (!ReadAck())
        return fail(ErrorCode, shown + GetErrorMessage(ErrorMessage));
    // Math alarm values are sent undivided, since the voltage rule concerns measuring channels
    // only.
    SendText(CommandLine(Joined(AlarmCommands(record, number + 1, 1, false))));
    if (!ReadAck())
        return fail(ErrorCode, shown + GetErrorMessage(ErrorMessage));
    SendAcked(FormatText("BD%03d,%d", number + 1, record.AlarmDelay));
    return true;
}

// A negative channel reads every record in turn, otherwise just the one given. Reading stops at
// the first failure, and records read before it keep their new values.
bool CDXSeries::ReceiveRangeInfo(int channel)
{
    if (!Enable)
        return true;
    if (!Connected)
        return false;
    if (channel >= 0)
        return ReceiveChannel(channel);
    const int end = RecordCount();
    DriverProgress progress(win::IsUiThread(), FormatText("レンジ情報受信中 %s", GetConnectionText().c_str()).c_str());
    progress.SetRange(end);
    for (int i = 0; i < end; ++i) {
        if (!ReceiveChannel(i))
            return false;
        progress.Step();
    }
    return true;
}

// Indexes below ChannelMax are measuring channels. The rest are math channels, passed on with
// their own count from zero.
bool CDXSeries::ReceiveChannel(int channel)
{
    CDXSeriesRangeInfo* record = Record(channel);
    if (record == nullptr)
        return false;
    return channel < ChannelMax ? ReceiveMeasuringChannel(*record) : ReceiveMathChannel(channel - ChannelMax, *record);
}

// The result is false in each case, so callers can record the error and leave in one statement.
// The channel number is printed as given, without adding one.
bool CDXSeries::FailChannel(int code, int shownChannel, const std::string& text)
{
    SetError(code, FormatText("CH%d ", shownChannel) + text);
    return false;
}

// On success only the opening line of the listing has been consumed. The caller must read the data
// and the closing line before the next query, or the leftovers would be taken for its answer. Any
// other first line is reported as the recorder's error reply.
bool CDXSeries::StartChannelQuery(const std::string& command, int shownChannel)
{
    SendText(CommandLine(command));
    std::string line;
    if (!ReadChannelLine(line, shownChannel))
        return false;
    if (!DXSeriesProtocol::IsListStart(line))
        return FailChannel(DXSeriesProtocol::ReplyCode(line), shownChannel, TrimRightText(line));
    return true;
}

bool CDXSeries::ReadChannelLine(std::string& line, int shownChannel)
{
    if (ReadLine(line, DXSeriesProtocol::kListLineMax) >= 0)
        return true;
    return FailChannel(kLineError, shownChannel, "受信エラー");
}

// Queries range, alarms, delay and, on models that take one, the filter. Each listing is read to
// its end before the next query starts.
bool CDXSeries::ReceiveMeasuringChannel(CDXSeriesRangeInfo& r)
{
    const int number = r.LoggerChannel;
    std::string data;
    std::string closing;
    if (!StartChannelQuery(FormatText("SR %d?", number), number) || !ReadChannelLine(data, number))
        return false;
    data = TrimRightText(data);
    if (!BeginsWith(data, "SR") || !ParseRangeReply(r, Fields(data)))
        return FailChannel(DXSeriesProtocol::ReplyCode(data), number, data);
    if (!ReadChannelLine(closing, number))
        return false;
    // Worked out only after ParseRangeReply, because it depends on the mode and the Scale flag
    // just read. Taken earlier, it would convert the alarms by the record's old settings.
    const bool rule = DXSeriesTransfer::UsesVoltageRule(m_context->TargetLogger, r.Mode) && r.Scale == 0;
    if (!StartChannelQuery(FormatText("SA %d?", number), number) || !ReadAlarmListing(r, number, false, rule)
        || !StartChannelQuery(FormatText("BD %d?", number), number) || !ReadDelay(r, number))
        return false;
    if (!DXSeriesTransfer::TakesFilter(m_context->TargetLogger))
        return true;
    return StartChannelQuery(FormatText("SF%d?", number), number) && ReadFilter(r, number);
}

// Hands each line, trimmed on the right, to the callback until the end mark, which is not passed
// on. After a read error the result is false, but changes made by earlier lines remain.
bool CDXSeries::ReadChannelListing(int shownChannel, const std::function<void(const std::string&)>& take)
{
    for (;;) {
        std::string line;
        if (!ReadChannelLine(line, shownChannel))
            return false;
        line = TrimRightText(line);
        if (DXSeriesProtocol::IsListEnd(line))
            return true;
        take(line);
    }
}

// Lines that are no valid "SA" reply are passed over. Under the voltage rule a replied value of
// 150 is stored as 1500.
bool CDXSeries::ReadAlarmListing(CDXSeriesRangeInfo& r, int shownChannel, bool mathChannel, bool voltageRule)
{
    return ReadChannelListing(shownChannel, [&](const std::string& line) {
        DXSeriesTransfer::AlarmReply reply;
        if (!BeginsWith(line, "SA") || !DXSeriesTransfer::ParseAlarmReply(Fields(line), r, mathChannel, reply))
            return;
        r.AlarmType[reply.Level] = reply.Type;
        // A level switched off changes only its type, so the record keeps the previous value and
        // relay.
        if (reply.Type == 0)
            return;
        r.AlarmValue[reply.Level] = reply.Value * (voltageRule ? kVoltageFactor : 1);
        r.AlarmRelayNo[reply.Level] = reply.Relay;
    });
}

bool CDXSeries::ReadDelay(CDXSeriesRangeInfo& r, int shownChannel)
{
    std::string data;
    std::string closing;
    // Both lines are read before the data is examined, so a malformed delay still leaves the
    // listing fully consumed. With fewer than two fields the old delay stays.
    if (!ReadChannelLine(data, shownChannel) || !ReadChannelLine(closing, shownChannel))
        return false;
    const std::vector<std::string> fields = Fields(TrimRightText(data));
    if (fields.size() >= 2)
        r.AlarmDelay = ToInt(fields[1].c_str());
    return true;
}

bool CDXSeries::ReadFilter(CDXSeriesRangeInfo& r, int shownChannel)
{
    return ReadChannelListing(shownChannel, [&](const std::string& line) {
        if (!BeginsWith(line, "SF"))
            return;
        const std::vector<std::string> fields = Fields(line);
        // An "SF" line without a second field sets the filter to 0 instead of keeping the old one.
        r.Filter = fields.size() >= 2 ? DXSeriesTransfer::FilterCode(fields[1]) : 0;
    });
}

// A math channel beyond the last one listed at connection answers nothing
// the driver keeps; its listing is still read to its end.
bool CDXSeries::ReceiveMathChannel(int math, CDXSeriesRangeInfo& r)
{
    DXSeriesContext& c = *m_context;
    const int number = math < DXSeriesContext::kRecords ? c.CalcChannelNo[static_cast<std::size_t>(math)] : -1;
    if (number < 0)
        return true;
    // Messages use the record's channel number, while the queries use number + 1.
    const int shown = r.LoggerChannel;
    std::string data;
    if (!StartChannelQuery(FormatText("SO %d?", number + 1), shown) || !ReadChannelLine(data, shown))
        return false;
    data = TrimRightText(data);
    const int index = number - MathBase();
    // Tested after the query has gone out, so the remaining lines must be drained here. The index
    // check also guards the table access below.
    if (number >= c.LastMathChannel || index < 0 || index >= CalcChannelTable::kChannels) {
        for (std::string line; !DXSeriesProtocol::IsListEnd(line);) {
            if (!ReadChannelLine(line, shown))
                return false;
        }
        return true;
    }
    if (!BeginsWith(data, "SO"))
        return FailChannel(DXSeriesProtocol::ReplyCode(data), number + 1, data);
    const std::vector<std::string> f = Fields(data);
    // A shorter reply leaves record and table row unchanged, and the alarms and delay are still
    // read.
    if (f.size() >= kMathFields) {
        CalcChannelRecord& entry = c.CalcTable.Records[static_cast<std::size_t>(index)];
        entry.Formula = f[2];
        r.RangeMin = ToInt(f[3].c_str());
        r.RangeMax = ToInt(f[4].c_str());
        r.RangeFlp = ToInt(f[5].c_str());
        r.Unit = UnitTextFromDevice(f[6]);
        // The record keeps the integers and the table gets the real values: 12345 with two
        // decimals is stored as 123.45.
        const double scale = std::pow(10.0, -r.RangeFlp);
        entry.Min = r.RangeMin * scale;
        entry.Max = r.RangeMax * scale;
        entry.Flp = r.RangeFlp;
        entry.Unit = r.Unit;
    }
    std::string closing;
    if (!ReadChannelLine(closing, shown))
        return false;
    return StartChannelQuery(FormatText("SA %d?", number + 1), shown) && ReadAlarmListing(r, shown, true, false)
        && StartChannelQuery(FormatText("BD %d?", number + 1), shown) && ReadDelay(r, shown);
}

// Fills the record from the split "SR" reply and returns false when fields are missing, before
// changing anything.
bool CDXSeries::ParseRangeReply(CDXSeriesRangeInfo& r, const std::vector<std::string>& f)
{
    if (f.size() < 2)
        return false;
    // A skipped channel carries no limits, so only mode and range are changed and the remaining
    // settings keep their old values.
    if (f[1] == "SKIP") {
        r.Mode = "SKIP";
        r.Range.clear();
        return true;
    }
    const bool scaled = f[1] == "SCALE";
    const bool delta = f[1] == "DELTA";
    if (f.size() < 5 || (scaled && f.size() < kScaleFields) || (delta && f.size() < kDeltaFields))
        return false;
    // A leading SCALE or DELTA moves the mode one field along. A plain reply has mode, range and
    // limits in fields 1 to 4, a prefixed one in 2 to 5, and what follows starts at field 6.
    const std::size_t at = scaled || delta ? 2 : 1;
    // The mode must be stored before the next line, which uses it to turn the command's range
    // spelling into the range name.
    r.Mode = DXSeriesProtocol::UpperText(TrimChars(f[at], kBlanks));
    r.Range = TrimChars(RangeNameFromCommand(r.Mode, TrimChars(f[at + 1], kBlanks)), kBlanks);
    const int factor = DXSeriesTransfer::UsesVoltageRule(m_context->TargetLogger, r.Mode) ? kVoltageFactor : 1;
    r.RangeMin = ToInt(f[at + 2].c_str()) * factor;
    r.RangeMax = ToInt(f[at + 3].c_str()) * factor;
    // The decimals come from the range table, not from the reply. A range missing there gets 0.
    const RangeDefinition* known = FindRangeDefinition(DXSeriesModels::RangeTable(), r.Mode, r.Range);
    r.RangeFlp = known != nullptr ? known->Decimals : 0;
    // A scaled channel is no difference channel, whatever the record was.
    r.DeltaFlag = delta ? 1 : 0;
    r.DeltaChannel = delta ? ToInt(f[6].c_str()) : 0;
    if (scaled) {
        r.ScaleMin = ToInt(f[6].c_str());
        r.ScaleMax = ToInt(f[7].c_str());
        r.ScalePoint = ToInt(f[8].c_str());
        r.Scale = 1;
        r.Unit = UnitTextFromDevice(f[9]);
        return true;
    }
    // An unscaled channel mirrors its range in the scale fields, so this has to follow the limits
    // and decimals above.
    r.ScaleMin = r.RangeMin;
    r.ScaleMax = r.RangeMax;
    r.ScalePoint = r.RangeFlp;
    r.Scale = 0;
    r.Unit = GetRangeUnit(r.Mode, r.Range);
    return true;
}
