// The AO and PWM outputs: their records, the channels of the AO and PWM
// modules, the settings sent to and read back from the unit, manual values of
// COM outputs while measuring, the present values and the manual-output view.

#include "drivers/mw100/CMw100.h"

#include "core/TextUtility.h"
#include "drivers/mw100/Mw100Protocol.h"
#include "drivers/mw100/Mw100ReadBack.h"
#include "drivers/mw100/Mw100Transfer.h"

#include <climits>
#include <cstdlib>

namespace {

using Mw100Models::IsOutputNumber;
using Mw100Models::OutputIndex;

// Filter bits that combine: 3 lists TRANS and COM outputs but no SKIP ones, 4 only the SKIP ones.
constexpr int kTransOutputs = 0x1;
constexpr int kComOutputs = 0x2;
constexpr int kSkipOutputs = 0x4;
// Values of OutputRequest, where 0 means nothing is pending. The all-zero request is kept in
// element 0 of the table.
constexpr int kAoRequest = 1;
constexpr int kPwmRequest = 2;
constexpr int kAllZeroRequest = 3;

int SlotOf(int number)
{
    // Output numbers start at 1; without the subtraction the last channel of a slot would count as
    // part of the next.
    return (number - 1) / Mw100Models::kChannelsPerSlot;
}

// The filter's bit for a SKIP record or a TRANS or COM record of the kinds
// listed; records of other types pass only filter 0.
bool PassesAoFilter(int type, int filter, bool ao, bool pwm)
{
    if (filter == 0)
        return true;
    if (type == CMw100AoPwmInfo::kUnused)
        return (filter & kSkipOutputs) != 0;
    const bool trans = (ao && type == CMw100AoPwmInfo::kAoTrans) || (pwm && type == CMw100AoPwmInfo::kPwmTrans);
    const bool com = (ao && type == CMw100AoPwmInfo::kAoCom) || (pwm && type == CMw100AoPwmInfo::kPwmCom);
    return (trans && (filter & kTransOutputs) != 0) || (com && (filter & kComOutputs) != 0);
}

// Thousandths, truncated towards zero.
int Thousandths(double value)
{
    // For example 1.2345 becomes 1234.5 and is returned as 1234.
    const double scaled = value * 1000.0;
    // The negated test also catches NaN, which fails every comparison and so gives INT_MIN. Both
    // bounds are tested before the cast, because converting a double outside int's range is
    // undefined.
    if (!(scaled > INT_MIN))
        return INT_MIN;
    return scaled < INT_MAX ? static_cast<int>(scaled) : INT_MAX;
}

} // namespace

bool CMw100::HasOutputModule() const
{
    for (int slot = 0; slot < Mw100Models::kSlots; ++slot)
        if (IsModuleAt(slot, Mw100Models::kAoModule) || IsModuleAt(slot, Mw100Models::kPwmModule))
            return true;
    return false;
}

// Numbers outside the output range are ignored without a report.
void CMw100::SetAoPwmInfo(int number, const CMw100AoPwmInfo& record)
{
    if (IsOutputNumber(number))
        m_context->AoPwmInfo[OutputIndex(number)] = record;
}

CMw100AoPwmInfo CMw100::GetAoPwmInfo(int number) const
{
    // An invalid number yields a default record, whose type is kAoCom and not kUnused, so the type
    // cannot be used to detect a bad number.
    return IsOutputNumber(number) ? m_context->AoPwmInfo[OutputIndex(number)] : CMw100AoPwmInfo();
}

// Does the work of the three public channel lists, which differ only in the module kinds they
// admit. Names come out in ascending order as at least two digits, such as "01", and
// SendAoPwmSettings turns them back into numbers with atoi.
int CMw100::ListOutputChannels(std::vector<std::string>& names, int filter, bool ao, bool pwm) const
{
    names.clear();
    for (int slot = 0; slot < Mw100Models::kSlots; ++slot) {
        if (!(ao && IsModuleAt(slot, Mw100Models::kAoModule)) && !(pwm && IsModuleAt(slot, Mw100Models::kPwmModule)))
            continue;
        // Numbers advance by kChannelsPerSlot from slot to slot, but only the first
        // kOutputsPerAoModule of each slot are treated as outputs.
        for (int c = 1; c <= Mw100Models::kOutputsPerAoModule; ++c) {
            const int number = slot * Mw100Models::kChannelsPerSlot + c;
            if (PassesAoFilter(m_context->AoPwmInfo[OutputIndex(number)].Type, filter, ao, pwm))
                names.push_back(FormatText("%02d", number));
        }
    }
    return static_cast<int>(names.size());
}

int CMw100::GetAoChannelList(std::vector<std::string>& names, int filter)
{
    return ListOutputChannels(names, filter, true, false);
}

int CMw100::GetPwmChannelList(std::vector<std::string>& names, int filter)
{
    return ListOutputChannels(names, filter, false, true);
}

int CMw100::GetAoPwmChannelList(std::vector<std::string>& names, int filter)
{
    return ListOutputChannels(names, filter, true, true);
}

bool CMw100::SendAoPwmSettings(bool reportErrors)
{
    // When SkipRule gives a value, that is the result and nothing is sent; the other transfer
    // methods here begin the same way.
    if (const auto skip = SkipRule())
        return *skip;
    std::vector<std::string> numbers;
    GetAoPwmChannelList(numbers, 0);
    for (const std::string& text : numbers) {
        const int number = std::atoi(text.c_str());
        // The kind comes from the module in the slot, because a SKIP record does not tell whether
        // its output is AO or PWM.
        const bool pwm = IsModuleAt(SlotOf(number), Mw100Models::kPwmModule);
        if (Exchange(Mw100Transfer::AoPwmSettingCommand(number, m_context->AoPwmInfo[OutputIndex(number)], pwm)))
            continue;
        // With reportErrors the first refusal ends the loop: outputs before it have been sent,
        // those after it have not. Without it refusals are passed over and the result is still
        // true.
        if (reportErrors) {
            // ErrorMessage still holds the unit's reply here and is replaced by the readable form,
            // so a refusal for output 3 starts with "AO003".
            ErrorMessage = FormatText("AO%03d %s", number, ParseErrorReply(ErrorMessage).c_str());
            return false;
        }
    }
    return true;
}

bool CMw100::ReceiveAoSettings()
{
    if (const auto skip = SkipRule())
        return *skip;
    std::vector<std::string> lines;
    if (!ReadReplyList("AO?", lines))
        return false;
    // Lines are applied to the driver's records directly, so if the second query fails the
    // settings from this one remain.
    for (const std::string& line : lines)
        Mw100ReadBack::ApplyAoSettingLine(line, m_context->AoPwmInfo);
    lines.clear();
    if (!ReadReplyList("AP?", lines))
        return false;
    for (const std::string& line : lines)
        Mw100ReadBack::ApplyAoModeLine(line, m_context->AoPwmInfo);
    return true;
}

// Only queues the value; ExecuteAoOutput sends it later. A channel that cannot take a manual value
// is passed over with true, so the result does not show whether anything was queued.
bool CMw100::SetAoValue(int channel, double value)
{
    if (const auto skip = SkipRule())
        return *skip;
    Mw100Context& c = *m_context;
    // Channel 0 stands for all outputs at once, and the value passed in is not used.
    if (channel == 0) {
        if (HasOutputModule()) {
            c.AoPwmInfo[0].OutputRequest = kAllZeroRequest;
            c.AoPwmInfo[0].OutputValue = 0;
        }
        return true;
    }
    if (!IsOutputNumber(channel) || (channel - 1) % Mw100Models::kChannelsPerSlot >= Mw100Models::kOutputsPerAoModule)
        return true;
    CMw100AoPwmInfo& r = c.AoPwmInfo[OutputIndex(channel)];
    const int slot = SlotOf(channel);
    // The module in the slot and the record's type must agree: only a COM output of the matching
    // kind takes a manual value.
    if (IsModuleAt(slot, Mw100Models::kAoModule) && r.Type == CMw100AoPwmInfo::kAoCom)
        r.OutputRequest = kAoRequest;
    else if (IsModuleAt(slot, Mw100Models::kPwmModule) && r.Type == CMw100AoPwmInfo::kPwmCom)
        r.OutputRequest = kPwmRequest;
    else
        return true;
    // A value of 2.5 is queued as 2500; calling again before the output is sent replaces it.
    r.OutputValue = Thousandths(value);
    return true;
}

bool CMw100::ExecuteAoOutput()
{
    if (const auto skip = SkipRule())
        return *skip;
    Mw100Context& c = *m_context;
    // The all-zero request is handled alone: one command covers outputs 001 to 060 and the method
    // returns, leaving requests in other records for the next call.
    if (c.AoPwmInfo[0].OutputRequest == kAllZeroRequest) {
        Exchange("SP 001-060,0");
        c.AoPwmInfo[0].OutputRequest = 0;
        return true;
    }
    // Each pending output gets its own command: output 5 with 2500 sends "SP 005,2500" and, once
    // accepted, has the present value 2.5.
    for (int n = 1; n <= Mw100Context::kOutputs; ++n) {
        CMw100AoPwmInfo& r = c.AoPwmInfo[OutputIndex(n)];
        if (r.OutputRequest != kAoRequest && r.OutputRequest != kPwmRequest)
            continue;
        // Only what the unit took is its present value; a refusal stays in
        // ErrorMessage.
        if (Exchange(FormatText("SP %03d,%d", n, r.OutputValue)))
            SetAoPresentValue(n, r.OutputValue / 1000.0);
        // Cleared after a refusal too, so a refused value is not sent again on the next call.
        r.OutputRequest = 0;
    }
    return true;
}

bool CMw100::ReadAoValues()
{
    if (const auto skip = SkipRule())
        return *skip;
    for (int slot = 0; slot < Mw100Models::kSlots; ++slot) {
        if (!IsModuleAt(slot, Mw100Models::kAoModule) && !IsModuleAt(slot, Mw100Models::kPwmModule))
            continue;
        const int first = slot * Mw100Models::kChannelsPerSlot + 1;
        std::vector<std::string> lines;
        // Asks for the slot's whole number range in one command. A failure ends the method, while
        // values already read from earlier slots stay stored.
        if (!ReadReplyList(FormatText("FO0,%03d,%03d", first, first + Mw100Models::kChannelsPerSlot - 1), lines))
            return false;
        for (const std::string& line : lines)
            Mw100ReadBack::ApplyPresentValueLine(line, m_context->AoPresentValue);
    }
    return true;
}

void CMw100::SetAoPresentValue(int number, double value)
{
    if (IsOutputNumber(number))
        m_context->AoPresentValue[OutputIndex(number)] = value;
}

double CMw100::GetAoPresentValue(int number) const
{
    return IsOutputNumber(number) ? m_context->AoPresentValue[OutputIndex(number)] : 0.0;
}

bool CMw100::GetAoOutputInfo(int number, AoRangeInfo& info) const
{
    // For an invalid number this is the default record, so info is filled with AO defaults;
    // callers must go by the returned flag. A valid SKIP output returns true with info left at its
    // initial state.
    const CMw100AoPwmInfo r = GetAoPwmInfo(number);
    info = AoRangeInfo();
    if (r.Type != CMw100AoPwmInfo::kUnused) {
        const bool ao = r.Type == CMw100AoPwmInfo::kAoTrans || r.Type == CMw100AoPwmInfo::kAoCom;
        info.Type = r.Type;
        info.OutputKind = ao ? AoRangeInfo::kAoOutput : AoRangeInfo::kPwmOutput;
        // The same Range number means different things by kind: 0 is 10 V for AO but 1 ms for PWM,
        // and any other value selects the second range.
        if (ao)
            info.RangeCode = r.Range == 0 ? AoRangeInfo::kAo10V : AoRangeInfo::kAo20mA;
        else
            info.RangeCode = r.Range == 0 ? AoRangeInfo::kPwm1ms : AoRangeInfo::kPwm10ms;
        // Spans and preset change from thousandths to units, so 20000 becomes 20.0; Pulse is
        // copied unscaled.
        info.SpanHigh = r.SpanMax / 1000.0;
        info.SpanLow = r.SpanMin / 1000.0;
        info.Pulse = r.Pulse;
        info.Preset = r.Preset / 1000.0;
        info.RefChNo = r.RefChNo;
        info.PowerMode = r.PowerMode;
        info.ErrorMode = r.ErrorMode;
    }
    return IsOutputNumber(number);
}
