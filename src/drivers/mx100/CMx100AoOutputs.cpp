// The AO and PWM outputs: their settings to and from the configuration
// record and the output buffers, manual output values requested and written
// to the unit, and the values the unit outputs.

#include "drivers/mx100/CMx100.h"

#include "core/TextUtility.h"
#include "drivers/mx100/DaqmxApi.h"


namespace {

using namespace Mx100Models;
namespace cfg = daqmx::config;
namespace out = daqmx::output;

// Output numbers start at 1, so SetAoValue and the public accessors test the number here before
// they index an array with n - 1.
bool IsOutputNumber(int n)
{
    return n >= 1 && n <= kChannels;
}

// Filter 0 lets every output through; else bit 0x4 none, 0x1 transmission, 0x2 arbitrary.
bool PassesAoFilter(int type, int filter, int transmit, int arbitrary)
{
    if (filter == 0)
        return true;
    if (type == CMx100AoPwmInfo::kNone)
        return (filter & 0x4) != 0;
    if (type == transmit)
        return (filter & 0x1) != 0;
    // A type that belongs to the other kind of module matches neither constant, so any nonzero
    // filter drops it. Filter 0x3, for example, keeps both transmission and arbitrary outputs and
    // leaves out kNone.
    return type == arbitrary && (filter & 0x2) != 0;
}

// Any nonzero range takes the code one above the base code of its kind. ReadOutputSettings turns
// kAoCurrent and kPwm10ms back into range 1, so the round trip holds only while those constants
// directly follow kAoVoltage and kPwm1ms.
std::int32_t OutputCode(bool pulseWidth, int range)
{
    return (pulseWidth ? out::kPwm1ms : out::kAoVoltage) + (range != 0 ? 1 : 0);
}

} // namespace

// The slot follows from the number as (n - 1) / kChannelsPerSlot. Nothing is checked here, so n
// must already be a valid output number.
bool CMx100::IsPwmOutput(int n) const
{
    return m_context->ModuleType[static_cast<std::size_t>((n - 1) / kChannelsPerSlot)] == kPwmModule;
}

// Numbers come out in ascending order. Each matching module contributes the first
// kOutputsPerAoPwmModule numbers of its slot's block, whatever type its records hold.
std::vector<int> CMx100::AoPwmOutputNumbers(bool analogue, bool pulseWidth) const
{
    std::vector<int> numbers;
    for (int slot = 0; slot < kSlots; ++slot) {
        const int code = m_context->ModuleType[static_cast<std::size_t>(slot)];
        if ((analogue && code == kAoModule) || (pulseWidth && code == kPwmModule))
            for (int k = 0; k < kOutputsPerAoPwmModule; ++k)
                numbers.push_back(slot * kChannelsPerSlot + k + 1);
    }
    return numbers;
}

// The module in the slot, not the record, decides which pair of type constants the filter is
// compared with. Names are at least two digits wide, so output 5 is listed as "05".
int CMx100::ListOutputs(std::vector<std::string>& names, int filter, bool analogue, bool pulseWidth) const
{
    names.clear();
    for (int n : AoPwmOutputNumbers(analogue, pulseWidth)) {
        const int type = AoPwmRecord(n).Type;
        if (IsPwmOutput(n) ? PassesAoFilter(type, filter, CMx100AoPwmInfo::kPwmTransmit, CMx100AoPwmInfo::kPwmManual)
                           : PassesAoFilter(type, filter, CMx100AoPwmInfo::kAoTransmit, CMx100AoPwmInfo::kAoManual))
            names.push_back(FormatText("%02d", n));
    }
    return static_cast<int>(names.size());
}

int CMx100::GetAoChannelList(std::vector<std::string>& names, int filter)
{
    return ListOutputs(names, filter, true, false);
}

int CMx100::GetPwmChannelList(std::vector<std::string>& names, int filter)
{
    return ListOutputs(names, filter, false, true);
}

int CMx100::GetAoPwmChannelList(std::vector<std::string>& names, int filter)
{
    return ListOutputs(names, filter, true, true);
}

// Puts every output record into the buffers first, then lets SendSettings transfer them together
// with the whole configuration. A guard other than Proceed ends the call at once, with true for
// Done and false otherwise.
bool CMx100::SendAoSettings()
{
    if (const Guard guard = OutputGuard(true); guard != Guard::Proceed)
        return guard == Guard::Done;
    for (int n : AoPwmOutputNumbers())
        WriteOutputSettings(n);
    return SendSettings();
}

void CMx100::WriteOutputSettings(int n)
{
    Mx100Context& c = *m_context;
    const auto i = static_cast<std::size_t>(n - 1);
    const CMx100AoPwmInfo& r = AoPwmRecord(n);
    unsigned char* entry = ChannelEntry(n);
    unsigned char* o = c.OutputSettings.data() + i * out::kSize;
    // ReadOutputSettings takes a measured flag of zero as kNone, so clearing the flag is what
    // makes the type come back as none.
    if (r.Type == CMx100AoPwmInfo::kNone) {
        daqmx::WriteInt32(entry, cfg::kMeasured, 0);
        daqmx::WriteInt32(entry, cfg::kOutputKind, 0);
        return;
    }
    const bool pwm = IsPwmOutput(n);
    const std::int32_t code = OutputCode(pwm, r.Range);
    daqmx::WriteInt32(o, out::kType, code);
    if (pwm)
        daqmx::WriteInt32(o, out::kCycle, r.Hz);
    daqmx::WriteInt32(entry, cfg::kOutputType, code);
    daqmx::WriteInt32(entry, cfg::kOutputKind, r.Type);
    daqmx::WriteInt32(entry, cfg::kMeasured, 1);
    // Only the flag is set; Raw keeps the value it had, and SendSettings passes it on with the
    // rest of the array.
    c.AoPwmData[i].Valid = 1;
    daqmx::WriteInt32(entry, cfg::kOutputLower, r.Min);
    daqmx::WriteInt32(entry, cfg::kOutputUpper, r.Max);
    daqmx::WriteInt32(entry, cfg::kOutputReference, r.RefChannel);
    daqmx::WriteInt32(o, out::kPowerOnMode, r.PowerOnMode);
    daqmx::WriteInt32(o, out::kErrorMode, r.ErrMode);
    daqmx::WriteInt32(o, out::kPreset, r.PresetValue);
    // Transmission needs both a transmitting type and a reference channel: kPwmTransmit with
    // reference 3 stores 1, with reference 0 it stores 0, and a manual type stores 0 whatever its
    // reference.
    const bool transmits = r.Type == CMx100AoPwmInfo::kAoTransmit || r.Type == CMx100AoPwmInfo::kPwmTransmit;
    c.TransmitData[i] = transmits && r.RefChannel >= 1 ? 1 : 0;
}

// The loop works from the configuration and output buffers already held in the context and asks
// the unit for nothing, so the records are only as fresh as those buffers.
bool CMx100::ReceiveAoSettings()
{
    if (const Guard guard = OutputGuard(true); guard != Guard::Proceed)
        return guard == Guard::Done;
    for (int n : AoPwmOutputNumbers())
        ReadOutputSettings(n);
    return true;
}

void CMx100::ReadOutputSettings(int n)
{
    Mx100Context& c = *m_context;
    CMx100AoPwmInfo& r = AoPwmRecord(n);
    const unsigned char* entry = ChannelEntry(n);
    const unsigned char* o = c.OutputSettings.data() + static_cast<std::size_t>(n - 1) * out::kSize;
    // Init resets every field, so an output that is not measured also loses the span, preset and
    // modes its record held.
    if (daqmx::ReadInt32(entry, cfg::kMeasured) == 0) {
        r.Init(CMx100AoPwmInfo::kNone);
        return;
    }
    const bool pwm = IsPwmOutput(n);
    const std::int32_t reference = daqmx::ReadInt32(entry, cfg::kOutputReference);
    if (reference < 1)
        r.Type = pwm ? CMx100AoPwmInfo::kPwmManual : CMx100AoPwmInfo::kAoManual;
    else
        r.Type = pwm ? CMx100AoPwmInfo::kPwmTransmit : CMx100AoPwmInfo::kAoTransmit;
    r.RefChannel = reference;
    // A code other than these four leaves Range as the record had it.
    const std::int32_t code = daqmx::ReadInt32(o, out::kType);
    if (code == out::kAoVoltage || code == out::kPwm1ms)
        r.Range = 0;
    else if (code == out::kAoCurrent || code == out::kPwm10ms)
        r.Range = 1;
    r.Min = daqmx::ReadInt32(entry, cfg::kOutputLower);
    r.Max = daqmx::ReadInt32(entry, cfg::kOutputUpper);
    r.Hz = daqmx::ReadInt32(o, out::kCycle);
    r.PresetValue = daqmx::ReadInt32(o, out::kPreset);
    r.PowerOnMode = daqmx::ReadInt32(o, out::kPowerOnMode);
    r.ErrMode = daqmx::ReadInt32(o, out::kErrorMode);
}

// Only queues a value in AoPwmData; ExecuteAoOutput writes it to the unit. Channel 0 drops every
// queued request. The result is also true when the number is out of range or the output is not
// manual, so it does not tell that a value was queued.
bool CMx100::SetAoValue(int channel, double value)
{
    if (const Guard guard = OutputGuard(true); guard != Guard::Proceed)
        return guard == Guard::Done;
    Mx100Context& c = *m_context;
    if (channel == 0) {
        c.AoPwmData.fill({ 0, 0 });
        return true;
    }
    if (!IsOutputNumber(channel))
        return true;
    const int slotCode = c.ModuleType[static_cast<std::size_t>((channel - 1) / kChannelsPerSlot)];
    const CMx100AoPwmInfo& r = AoPwmRecord(channel);
    // Module and record must agree on the kind, so a PWM record left on a slot that holds an AO
    // module queues nothing.
    const bool manualAo = slotCode == kAoModule && r.Type == CMx100AoPwmInfo::kAoManual;
    const bool manualPwm = slotCode == kPwmModule && r.Type == CMx100AoPwmInfo::kPwmManual;
    // The range is fixed into the raw value here, while ExecuteAoOutput converts back with the
    // record as it stands then. Range must therefore not change between the two calls.
    if (manualAo || manualPwm)
        c.AoPwmData[static_cast<std::size_t>(channel - 1)]
            = { 1, daqmx::toAOPWMValueMX(value, OutputCode(manualPwm, r.Range)) };
    return true;
}

bool CMx100::ExecuteAoOutput()
{
    if (const Guard guard = OutputGuard(true); guard != Guard::Proceed)
        return guard == Guard::Done;
    Mx100Context& c = *m_context;
    if (daqmx::setAOPWMDataMX(c.ConnectionHandle, c.AoPwmData.data()) != daqmx::kOk)
        return true;
    // Reached only after the unit library took the array. The value is converted back from Raw, so
    // the stored output value reflects what was sent rather than what was typed.
    for (int n : AoPwmOutputNumbers()) {
        const daqmx::AoPwmData& data = c.AoPwmData[static_cast<std::size_t>(n - 1)];
        if (data.Valid != 0)
            c.AoPwmOutputValue[static_cast<std::size_t>(n - 1)]
                = daqmx::toRealValueMX(data.Raw, OutputCode(IsPwmOutput(n), AoPwmRecord(n).Range));
    }
    return true;
}

// Changes the remembered output value only; neither the record's PresetValue nor the unit is
// touched.
void CMx100::SetAoPreset(int channel, double value)
{
    if (IsOutputNumber(channel))
        m_context->AoPwmOutputValue[static_cast<std::size_t>(channel - 1)] = value;
}

double CMx100::GetAoPreset(int channel)
{
    return GetAoPresentValue(channel);
}

double CMx100::GetAoPresentValue(int n) const
{
    // The 0.0 for a bad number cannot be told from an output that really stands at zero.
    return IsOutputNumber(n) ? m_context->AoPwmOutputValue[static_cast<std::size_t>(n - 1)] : 0.0;
}

void CMx100::SetAoPwmInfo(int n, const CMx100AoPwmInfo& record)
{
    if (IsOutputNumber(n))
        AoPwmRecord(n) = record;
}

CMx100AoPwmInfo CMx100::GetAoPwmInfo(int n) const
{
    return IsOutputNumber(n) ? AoPwmRecord(n) : CMx100AoPwmInfo();
}

// A bad number makes GetAoPwmInfo return a default record, whose type is kAoManual. The info is
// then filled with a span of -10 to 10, and only the false result shows that there is no such
// output.
bool CMx100::GetAoOutputInfo(int n, AoRangeInfo& info) const
{
    const CMx100AoPwmInfo r = GetAoPwmInfo(n);
    info = AoRangeInfo();
    // For kNone the info keeps its defaults, yet the result is still true because the number
    // itself is valid.
    if (r.Type != CMx100AoPwmInfo::kNone) {
        const bool analogue = CMx100AoPwmInfo::IsAnalogue(r.Type);
        info.Type = r.Type;
        info.OutputKind = analogue ? AoRangeInfo::kAoOutput : AoRangeInfo::kPwmOutput;
        info.RangeCode = OutputCode(!analogue, r.Range);
        // Records hold thousandths, so a Max of 20000 becomes 20.0; the pulse cycle is passed on
        // unscaled.
        info.SpanHigh = r.Max / 1000.0;
        info.SpanLow = r.Min / 1000.0;
        info.Preset = r.PresetValue / 1000.0;
        info.Pulse = r.Hz;
        info.RefChNo = r.RefChannel;
        info.PowerMode = r.PowerOnMode;
        info.ErrorMode = r.ErrMode;
    }
    return IsOutputNumber(n);
}
