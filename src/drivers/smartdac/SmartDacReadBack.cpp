/*
 * Maps split reply fields onto channel records and onto the math and communication tables.
 * ApplyRangeReply picks a reader by module kind, because the same setting stands at different
 * field numbers in each kind's reply; the other Apply functions each handle one reply form. Fields
 * are mostly read through Text, Number and Real, which turn a missing field into an empty text or
 * 0, so a short reply still parses. Settings a reply does not cover mostly keep their earlier
 * value in the record.
 */
#include "drivers/smartdac/SmartDacReadBack.h"

#include "core/TextUtility.h"
#include "drivers/smartdac/SmartDacModels.h"
#include "drivers/smartdac/SmartDacTransfer.h"
#include "win/text/Cp932.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdlib>

namespace SmartDacReadBack {

namespace {

constexpr int kLevels = CSmartDaqRangeInfo::kDeviceAlarmLevels;

// Returns a reference to a static empty string for an index past the end, so callers may hold the
// result by reference.
const std::string& Text(const Fields& f, std::size_t n)
{
    static const std::string empty;
    return n < f.size() ? f[n] : empty;
}

// Text without a leading number gives 0. strtol stops at the limits of long, and the clamp then
// brings the value into int where long is wider.
int Number(const Fields& f, std::size_t n)
{
    const long value = std::strtol(Text(f, n).c_str(), nullptr, 10);
    return static_cast<int>(std::clamp<long>(value, INT_MIN, INT_MAX));
}

double Real(const Fields& f, std::size_t n)
{
    return std::strtod(Text(f, n).c_str(), nullptr);
}

std::string UnitOf(const Fields& f, std::size_t n)
{
    return win::Utf8ToCp932(Unquoted(Text(f, n)));
}

// The result points into the table and is valid only while that row exists; null means the mode or
// the range name is unknown.
const RangeDefinition* FindRow(const RangeDefinitionTable& table, const std::string& mode, const std::string& range)
{
    const auto kind = table.find(mode);
    if (kind == table.end())
        return nullptr;
    const auto row = kind->second.find(range);
    return row == kind->second.end() ? nullptr : &row->second;
}

// Leaves the span, RangeMin and RangeMax, as it was; AnalogueOutput clears it on its own.
void Skipped(CSmartDaqRangeInfo& r)
{
    r.Range.clear();
    r.Unit.clear();
    r.Scale = 0;
    r.RangeFlp = 0;
}

// r.Mode must be set before the call, since it is the key for both lookups and for the unit. If no
// row matches, Range holds the unit's own text and the decimals are 0.
void NamedRange(const Fields& f, const RangeDefinitionTable& table, CSmartDaqRangeInfo& r)
{
    r.Range = FindRangeName(table, r.Mode, Text(f, 3));
    const RangeDefinition* row = FindRow(table, r.Mode, r.Range);
    r.RangeFlp = row != nullptr ? row->Decimals : 0;
    r.Unit = SmartDacModels::UnitText(r.Mode, r.Range);
}

// The switch and the value are taken together, the value in tenths: 25 becomes 2.5. The output
// choice is a further field; a reply that ends before it leaves LowCutOut as it was.
void LowCut(const Fields& f, CSmartDaqRangeInfo& r)
{
    if (f.size() > 13) {
        r.LowCutEnable = Text(f, 12) == "On" ? 1 : 0;
        r.LowCutTen = Number(f, 13) / 10.0;
    }
    if (f.size() > 14)
        r.LowCutOut = Text(f, 14) == "Zero" ? 0 : 1;
}

// Fields 7 to 11 of the Scale and Sqrt forms of an analogue input.
void ScaledFields(const Fields& f, CSmartDaqRangeInfo& r, int scale)
{
    r.Scale = scale;
    r.Bias = Number(f, 7);
    r.ScalePoint = Number(f, 8);
    r.ScaleMin = Number(f, 9);
    r.ScaleMax = Number(f, 10);
    r.Unit = UnitOf(f, 11);
    LowCut(f, r);
}

// The word in field 4 decides how the fields from 7 on are read and which Scale code is stored: 0
// for none, 1 Delta, 2 Scale, 3 Sqrt, 4 to 6 LogT1 to LogT3. NamedRange runs first because the
// scaled forms then replace its unit with the one from the reply.
void AnalogueInput(const Fields& f, const RangeDefinitionTable& table, CSmartDaqRangeInfo& r)
{
    NamedRange(f, table, r);
    r.RangeMin = Number(f, 5);
    r.RangeMax = Number(f, 6);
    const std::string& kind = Text(f, 4);
    if (kind == "Scale" || kind == "Sqrt") {
        ScaledFields(f, r, kind == "Scale" ? 2 : 3);
    } else if (kind == "LogT1" || kind == "LogT2" || kind == "LogT3") {
        // The last digit gives the code: for LogT2, '2' - '1' is 1, so Scale becomes 5.
        r.Scale = 4 + (kind.back() - '1');
        r.Bias = Number(f, 7);
        r.ScalePoint = Number(f, 8);
        r.LogMin = Real(f, 9);
        r.LogMax = Real(f, 10);
        r.Unit = UnitOf(f, 11);
    } else if (kind == "Delta") {
        r.Scale = 1;
        r.Bias = Number(f, 7);
        r.DeltaChannel = Number(f, 8);
    } else {
        r.Scale = 0;
        // For DI, the bias, scale and low-cut settings in the record are left alone; other modes
        // have them reset so that values of an earlier scaling do not linger.
        if (r.Mode != "DI") {
            r.Bias = Number(f, 7);
            r.ScalePoint = r.ScaleMin = r.ScaleMax = 0;
            r.LowCutEnable = 0;
            r.LowCutTen = 0.0;
            r.LowCutOut = 0;
        }
    }
}

// Delta counts only in the mode "Current"; in any other mode it leaves Scale at 0. The field
// positions are those of AnalogueInput, which lets both share ScaledFields.
void CurrentInput(const Fields& f, const RangeDefinitionTable& table, CSmartDaqRangeInfo& r)
{
    NamedRange(f, table, r);
    r.Scale = 0;
    const std::string& kind = Text(f, 4);
    r.RangeMin = Number(f, 5);
    r.RangeMax = Number(f, 6);
    r.Bias = Number(f, 7);
    if (r.Mode == "Current" && kind == "Delta") {
        r.Scale = 1;
        r.DeltaChannel = Number(f, 8);
    } else if (kind == "Scale" || kind == "Sqrt") {
        ScaledFields(f, r, kind == "Scale" ? 2 : 3);
    }
}

// This form has no bias field, so what follows the span stands one place earlier than in
// AnalogueInput: the scale point is field 7, not 8, and the unit field 10, not 11. No table is
// consulted; Range takes the reply's text directly.
void DigitalInput(const Fields& f, CSmartDaqRangeInfo& r)
{
    r.Range = Text(f, 3);
    r.Unit.clear();
    r.Scale = 0;
    r.RangeFlp = 0;
    r.RangeMin = Number(f, 5);
    r.RangeMax = Number(f, 6);
    const std::string& kind = Text(f, 4);
    if (kind == "Scale") {
        r.Scale = 2;
        r.ScalePoint = Number(f, 7);
        r.ScaleMin = Number(f, 8);
        r.ScaleMax = Number(f, 9);
        r.Unit = UnitOf(f, 10);
    } else if (kind == "Delta") {
        r.Scale = 1;
        r.DeltaChannel = Number(f, 7);
    }
}

// Field 2 is already the range here, with no mode in front of it, so the mode is set as a constant
// and the span starts at field 3. Fields 7 to 9 are taken as a group; without field 7 the record
// keeps its old DOP7 to DOP9.
void DigitalOutput(const Fields& f, CSmartDaqRangeInfo& r)
{
    r.Mode = "DO";
    r.Range = Text(f, 2);
    r.Scale = 0;
    r.RangeFlp = 0;
    r.RangeMin = Number(f, 3);
    r.RangeMax = Number(f, 4);
    r.Unit = UnitOf(f, 5);
    r.DOP6 = Text(f, 6) == "Energize" ? "励磁" : "非励磁";
    if (f.size() > 7) {
        r.DOP7 = Text(f, 7);
        r.DOP8 = Text(f, 8) == "Hold" ? "保持" : "非保持";
        r.DOP9 = Text(f, 9);
    }
}

// The filter switch in field 4 moves the scaling word to 5 and the span to 6 and 7, one place
// later than for the other inputs. A scaled channel replaces the unit of the named range with its
// own.
void Pulse(const Fields& f, const RangeDefinitionTable& table, CSmartDaqRangeInfo& r)
{
    if (Text(f, 2) == "Skip") {
        r.Mode = "Skip";
        Skipped(r);
        return;
    }
    r.Mode = "Pulse";
    r.Range = FindRangeName(table, "Pulse", Text(f, 3));
    r.Unit = SmartDacModels::UnitText("Pulse", r.Range);
    r.Scale = 0;
    r.Filter = Text(f, 4) == "On" ? 1 : 0;
    r.RangeFlp = 0;
    r.RangeMin = Number(f, 6);
    r.RangeMax = Number(f, 7);
    const std::string& kind = Text(f, 5);
    if (kind == "Delta") {
        r.Scale = 1;
        r.DeltaChannel = Number(f, 8);
    } else if (kind == "Scale") {
        r.Scale = 2;
        r.ScalePoint = Number(f, 8);
        r.ScaleMin = Number(f, 9);
        r.ScaleMax = Number(f, 10);
        r.Unit = UnitOf(f, 11);
    }
}

// AOType becomes 0 for Skip, 1 for Trans and 2 for any other mode. Only Trans has a reference
// channel: its type is 2 for Com, 1 for Math and 0 otherwise. The other modes clear the channel
// but leave the reference type as it was.
void AnalogueOutput(const Fields& f, const RangeDefinitionTable& table, CSmartDaqRangeInfo& r)
{
    r.Mode = Text(f, 2);
    if (r.Mode == "Skip") {
        Skipped(r);
        r.RangeMin = r.RangeMax = 0;
        r.AOType = 0;
        return;
    }
    if (r.Mode == "Trans") {
        r.AOType = 1;
    } else {
        // The unit's word is changed to the record's before the lookups below, which use r.Mode as
        // their key.
        if (r.Mode == "ManualAO")
            r.Mode = "Manual";
        r.AOType = 2;
    }
    r.Range = FindRangeName(table, r.Mode, Text(f, 3));
    r.Unit = SmartDacModels::UnitText(r.Mode, r.Range);
    r.Scale = 0;
    r.RangeMin = Number(f, 4);
    r.RangeMax = Number(f, 5);
    r.AOPreset = Number(f, 6);
    if (r.AOType == 1) {
        const std::string& reference = Text(f, 7);
        r.AORefChannelType = reference == "Com" ? 2 : reference == "Math" ? 1 : 0;
        r.AORefChannel = Text(f, 8);
    } else {
        r.AORefChannel.clear();
    }
}

// Codes are the position plus one, so "dh" gives 3, the same numbering that SmartDacProtocol uses
// to send them. A communication channel accepts only 1, 2, 7 and 8; a known type outside these
// gives 0, as does unknown text. The cast to unsigned char keeps toupper defined for bytes above
// 127.
int AlarmTypeCode(std::string text, bool communication)
{
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::toupper(c); });
    static const char* const kCodes[] = { "H", "L", "DH", "DL", "RH", "RL", "TH", "TL" };
    for (int n = 0; n < 8; ++n) {
        if (text != kCodes[n])
            continue;
        const int type = n + 1;
        return !communication || type == 1 || type == 2 || type == 7 || type == 8 ? type : 0;
    }
    return 0;
}

} // namespace

Fields Split(const std::string& line)
{
    Fields fields;
    SplitQuotedFields(line, ",", fields);
    return fields;
}

// Takes at most one quote from each end, and the two need not match. The second test compares
// begin with end again, so a field of a single quote gives an empty text instead of a negative
// length.
std::string Unquoted(const std::string& field)
{
    auto isQuote = [](char c) { return c == '\'' || c == '"'; };
    std::size_t begin = 0;
    std::size_t end = field.size();
    if (begin < end && isQuote(field[begin]))
        ++begin;
    if (begin < end && isQuote(field[end - 1]))
        --end;
    return field.substr(begin, end - begin);
}

// The table is keyed by name, so the command text is found by walking the rows of the mode; the
// first match wins.
std::string FindRangeName(const RangeDefinitionTable& table, const std::string& mode, const std::string& text)
{
    const auto kind = table.find(mode);
    if (kind == table.end())
        return text;
    for (const auto& [name, row] : kind->second) {
        if (row.CommandText == text)
            return name;
    }
    return text;
}

// The kind is taken from the record before anything in it is overwritten. Digital output, pulse
// and analogue output set the mode themselves; the input kinds share field 2 as mode and have the
// delta channel cleared here, so it survives only if the reply names one. A record of kind None is
// left unchanged.
void ApplyRangeReply(const Fields& f, const RangeDefinitionTable& table, CSmartDaqRangeInfo& r)
{
    using SmartDacTransfer::IoKind;
    const IoKind kind = SmartDacTransfer::KindOf(r);
    if (kind == IoKind::DigitalOutput)
        return DigitalOutput(f, r);
    if (kind == IoKind::Pulse)
        return Pulse(f, table, r);
    if (kind == IoKind::AnalogueOutput)
        return AnalogueOutput(f, table, r);
    if (kind == IoKind::None)
        return;
    r.Mode = Text(f, 2);
    r.DeltaChannel = 0;
    if (r.Mode == "Skip")
        return Skipped(r);
    if (kind == IoKind::AnalogueInput)
        AnalogueInput(f, table, r);
    else if (kind == IoKind::CurrentInput)
        CurrentInput(f, table, r);
    else
        DigitalInput(f, r);
}

// Anything but "Last", a missing field included, counts as 0.
void ApplyPresetReply(const Fields& f, CSmartDaqRangeInfo& r)
{
    r.AOPresetBoot = Text(f, 2) == "Last" ? 1 : 0;
    r.AOPresetError = Text(f, 3) == "Last" ? 1 : 0;
    r.AOPresetStop = Text(f, 4) == "Last" ? 1 : 0;
}

// The temperature comes in tenths, so 250 is stored as 25.0. Any other word than "External" sets
// type 0 and leaves the stored temperature.
void ApplyRjcReply(const Fields& f, CSmartDaqRangeInfo& r)
{
    if (f.size() < 3)
        return;
    if (Text(f, 2) == "External") {
        r.RjcType = 1;
        r.RjcTemp = Number(f, 3) / 10.0;
    } else {
        r.RjcType = 0;
    }
}

// Up is 1, Down is 2 and any other word 0; the exact count also makes the direct f[2] valid.
void ApplyBurnOutReply(const Fields& f, CSmartDaqRangeInfo& r)
{
    if (f.size() != 3)
        return;
    r.BurnOut = f[2] == "Up" ? 1 : f[2] == "Down" ? 2 : 0;
}

// The settings offer averages of up to 100 samples more than one.
constexpr long long kMaxAverageNum = 100;

// The record holds one less than the sample count: "On" with 5 stores 4, and off stores 0.
// Subtracting in long long keeps the smallest int from overflowing before the clamp.
void ApplyMoveAveReply(const Fields& f, CSmartDaqRangeInfo& r)
{
    if (f.size() > 2)
        r.AverageNum
            = f[2] == "On" ? static_cast<int>(std::clamp<long long>(Number(f, 3) - 1LL, 0, kMaxAverageNum)) : 0;
}

void ApplyTagReply(const Fields& f, CSmartDaqRangeInfo& r)
{
    if (f.size() <= 3)
        return;
    r.Title = UnitOf(f, 2);
    r.TagNo = UnitOf(f, 3);
}

// Levels count from 1 in the reply and from 0 in the record, so level 2 fills index 1. An alarm
// that is off, or of a type not accepted, sets only the type to 0; its value and relay stay in the
// record. A relay word other than "DO" or "Off" is stored as output type 1.
void ApplyAlarmLine(const Fields& f, CSmartDaqRangeInfo& r, bool communication)
{
    const int level = Number(f, 2);
    if (f.size() < 4 || level < 1 || level > kLevels)
        return;
    const int n = level - 1;
    r.AlarmType[n] = f[3] == "Off" ? 0 : AlarmTypeCode(Text(f, 4), communication);
    if (r.AlarmType[n] == 0)
        return;
    r.AlarmValue[n] = Number(f, 5);
    r.AlarmDetect[n] = Number(f, 6);
    if (Text(f, 7) != "Off") {
        r.AlarmDoType[n] = Text(f, 7) == "DO" ? 0 : 1;
        r.AlarmRelayNo[n] = Text(f, 8);
    } else {
        r.AlarmRelayNo[n].clear();
    }
}

// Unlike the alarm line, this one must have exactly four fields; otherwise the stored hysteresis
// stays.
void ApplyHysteresisLine(const Fields& f, CSmartDaqRangeInfo& r)
{
    const int level = Number(f, 2);
    if (f.size() == 4 && level >= 1 && level <= kLevels)
        r.AlarmHist[level - 1] = Number(f, 3);
}

namespace {

// The entry a numbered setting line names, switched on by "On" with all its fields, else off;
// null when the line names none or switches it off.
template <typename Table> auto* SwitchedEntry(const Fields& f, Table& table, std::size_t fields)
{
    // The number must fit both the channels the table offers and its array size, so a ChNum above
    // kEntries cannot index past the end.
    const int number = Number(f, 1);
    if (f.size() < 3 || number < 1 || number > std::min(table.ChNum, Table::kEntries))
        return static_cast<decltype(&table.Entries[0])>(nullptr);
    auto& entry = table.Entries[number - 1];
    entry.Mode = f[2] == "On" && f.size() >= fields ? 1 : 0;
    return entry.Mode != 0 ? &entry : nullptr;
}

// The decimal point at the index, then the span and the unit in the fields after it.
template <typename Entry> void ReadScaledSpan(const Fields& f, std::size_t at, Entry& entry)
{
    // The decimal point has to be stored first, because both Unscaled calls use it.
    entry.Flp = Number(f, at);
    entry.Min = SmartDacTransfer::Unscaled(Number(f, at + 1), entry.Flp);
    entry.Max = SmartDacTransfer::Unscaled(Number(f, at + 2), entry.Flp);
    entry.Unit = UnitOf(f, at + 3);
}

// The span of a math or communication record from the decimal point at the index on: in the
// record as the unit sent it, and unscaled in the entry.
template <typename Entry> void ReadRecordSpan(const Fields& f, std::size_t at, CSmartDaqRangeInfo& r, Entry& entry)
{
    r.RangeFlp = Number(f, at);
    r.RangeMin = Number(f, at + 1);
    r.RangeMax = Number(f, at + 2);
    r.Unit = UnitOf(f, at + 3);
    ReadScaledSpan(f, at, entry);
}

// A math or communication channel's record has no range or scale of its own; true when the channel is on.
template <typename Entry> bool SwitchRecord(const Fields& f, const char* mode, CSmartDaqRangeInfo& r, Entry& entry)
{
    // A channel that is off still gets its mode set and its range cleared, but keeps its former
    // span, unit and formula, as the callers read those only on true.
    r.Mode = mode;
    r.Range.clear();
    r.Scale = 0;
    entry.Mode = Text(f, 2) == "On" ? 1 : 0;
    return entry.Mode != 0;
}

} // namespace

// The formula in field 4 puts the span at 5, while a communication reply has it from field 3.
void ApplyMathRecordReply(const Fields& f, CSmartDaqRangeInfo& r, MathChannelEntry& entry)
{
    if (!SwitchRecord(f, "MATH", r, entry))
        return;
    entry.Formula = Unquoted(Text(f, 4));
    ReadRecordSpan(f, 5, r, entry);
}

void ApplyComRecordReply(const Fields& f, CSmartDaqRangeInfo& r, ComChannelEntry& entry)
{
    if (SwitchRecord(f, "COM", r, entry))
        ReadRecordSpan(f, 3, r, entry);
}

// Nine fields are needed because the span read from index 5 ends with the unit at index 8; with
// fewer, SwitchedEntry turns the entry off and returns null, so f[4] is not reached.
void ApplyMathSetting(const std::string& line, MathChannelTable& table)
{
    const Fields f = Split(line);
    if (MathChannelEntry* entry = SwitchedEntry(f, table, 9)) {
        entry->Formula = Unquoted(f[4]);
        ReadScaledSpan(f, 5, *entry);
    }
}

// The constant is kept as the text the unit sent, without conversion; number 1 goes to index 0,
// and a number out of range is ignored.
void ApplyConstant(const std::string& line, MathChannelTable& table)
{
    const Fields f = Split(line);
    const int number = Number(f, 1);
    if (f.size() >= 3 && number >= 1 && number <= MathChannelTable::kConstants)
        table.Constants[number - 1] = f[2];
}

// With no formula the span starts at index 3 and its unit is index 6, hence seven fields.
void ApplyComSetting(const std::string& line, ComChannelTable& table)
{
    const Fields f = Split(line);
    if (ComChannelEntry* entry = SwitchedEntry(f, table, 7))
        ReadScaledSpan(f, 3, *entry);
}

} // namespace SmartDacReadBack
