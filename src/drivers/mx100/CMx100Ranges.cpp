// The channel ranges between the records and the unit's channel entries in
// the configuration record, and the range table's questions.

#include "drivers/mx100/CMx100.h"

#include "drivers/mx100/DaqmxApi.h"
#include "win/text/Cp932.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

using namespace Mx100Models;
namespace cfg = daqmx::config;

// WriteChannelRange keeps the low twelve bits of a range number for the entry, so a number of
// 0x1102 would be stored as 0x102.
constexpr int kRangeCodeBits = 0xFFF;
constexpr int kHighAlarm = 1;
constexpr int kLowAlarm = 2;
constexpr int kLowestDecimals = -1;
constexpr int kHighestDecimals = 5;
// One byte less than the field, so a unit text of full length still ends in a zero byte.
constexpr std::size_t kUnitCharacters = cfg::kUnitSize - 1;

// The two kinds are named because they are used both ways: KindCode writes them, and
// ReceiveChannelRange tests for them to set the delta and remote junction flags.
constexpr int kDeltaKind = 0x11;
constexpr int kRemoteRjcKind = 0x12;

// A record can hold digital input under four spellings, which KindCode treats alike.
bool IsDigitalMode(const std::string& mode)
{
    return mode == "DI" || mode == "A4DI" || mode == "ADI" || mode == "DI24";
}

// The unit's channel kind of a record on its module.
int KindCode(const CMx100RangeInfo& record)
{
    // The module family is tested before the mode, so the order matters: a delta record gives 0x31
    // on a digital module, 0x51 on a pulse module and 0x71 on a CAN module, and 0x11 only on what
    // remains. A digital mode on one of those remaining modules still gives 0x30.
    const bool delta = record.DeltaFlag != 0;
    const int code = record.ModuleType;
    if (code == kDigital5V || code == kDigital24V)
        return delta ? 0x31 : 0x30;
    if (code == kPulse)
        return delta ? 0x51 : 0x50;
    if (IsCanModule(code))
        return delta ? 0x71 : 0x70;
    if (delta)
        return kDeltaKind;
    if (IsDigitalMode(record.Mode))
        return 0x30;
    return record.Mode == "RRJC(TC)" ? kRemoteRjcKind : 0x10;
}

int Read(const unsigned char* entry, std::size_t offset)
{
    return daqmx::ReadInt32(entry, offset);
}

void Write(unsigned char* entry, std::size_t offset, int value)
{
    daqmx::WriteInt32(entry, offset, value);
}

// The off-value the unit compares against: the hysteresis below a high
// alarm and above a low one.
int OffValue(int type, int on, int hysteresis, int present)
{
    // A high alarm at 500 with hysteresis 20 goes off at 480, a low alarm at 100 with hysteresis 5
    // at 105. Any other type returns the present off-value, so the entry keeps what it had.
    if (type == kHighAlarm)
        return on - hysteresis;
    return type == kLowAlarm ? on + hysteresis : present;
}

bool EndsWith(const std::string& text, const std::string& tail)
{
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

} // namespace

unsigned char* CMx100::ChannelEntry(int channel)
{
    // Channel numbers start at 1. Anything outside the range gives null, which callers must test
    // before they write or read through the pointer.
    if (channel < 1 || channel > kChannels)
        return nullptr;
    return m_context->ConfigData.data() + cfg::ChannelEntry(channel);
}

bool CMx100::SendRangeInfo(int index)
{
    // A disabled driver counts as success, so callers get false only when it is enabled but not
    // connected.
    if (!Enable)
        return true;
    if (!Connected)
        return false;
    // A negative index covers the channels up to ChannelMax. An index of kChannels or more makes
    // last smaller than first, so the loop does not run and the result is still true. The loop
    // fills entries of the configuration record in memory and makes no call to the unit itself.
    const int first = index < 0 ? 0 : index;
    const int last = index < 0 ? ChannelMax - 1 : std::min(index, kChannels - 1);
    for (int i = first; i <= last; ++i) {
        const CMx100RangeInfo& record = Record(i);
        unsigned char* entry = ChannelEntry(record.LoggerChannel);
        if (entry != nullptr && Mx100Models::IsInputModule(record.ModuleType))
            WriteChannelRange(record, entry);
    }
    return true;
}

void CMx100::WriteChannelRange(const CMx100RangeInfo& record, unsigned char* entry) const
{
    // A skipped channel gets only a cleared measured flag and kind; its other fields stay in the
    // entry. ReceiveChannelRange recognises the channel by the measured flag alone.
    if (record.Mode == "SKIP") {
        Write(entry, cfg::kMeasured, 0);
        Write(entry, cfg::kKind, 0);
        return;
    }
    Write(entry, cfg::kMeasured, 1);
    Write(entry, cfg::kKind, KindCode(record));
    Write(entry, cfg::kRangeCode, LookUpRange(record.Mode, record.Range).Number & kRangeCodeBits);
    Write(entry, cfg::kSpanLower, record.RangeMin);
    Write(entry, cfg::kSpanUpper, record.RangeMax);
    // The reference channel field has two uses: the partner of a delta measurement here, the
    // remote junction's channel further down. Returning early keeps RRJCChannel from overwriting
    // DeltaChannel.
    if (record.DeltaFlag != 0) {
        Write(entry, cfg::kReferenceChannel, record.DeltaChannel);
        Write(entry, cfg::kScaling, 0);
        return;
    }
    Write(entry, cfg::kScaling, record.Scale);
    Write(entry, cfg::kScaleLower, record.ScaleMin);
    Write(entry, cfg::kScaleUpper, record.ScaleMax);
    Write(entry, cfg::kDecimals, record.ScalePoint);
    if (record.Scale != 0) {
        // Cut at a character boundary: half a double-byte character is no unit text.
        const std::string unit = win::TruncateBytes(record.Unit, kUnitCharacters);
        // The whole field is cleared first, so a shorter text leaves no tail of the previous unit
        // behind.
        std::memset(entry + cfg::kUnit, 0, cfg::kUnitSize);
        std::memcpy(entry + cfg::kUnit, unit.data(), unit.size());
    }
    for (int level = 0; level < daqmx::kAlarmLevels; ++level) {
        const int type = record.AlarmType[level];
        const int on = record.AlarmValue[level];
        Write(entry, cfg::AlarmField(level, cfg::kAlarmType), type);
        Write(entry, cfg::AlarmField(level, cfg::kAlarmOn), on);
        // The unit holds an off-value, not a hysteresis, so it is derived here; the entry's
        // current off-value is read before the write for alarm types that have no derived one.
        Write(entry, cfg::AlarmField(level, cfg::kAlarmOff),
            OffValue(type, on, record.AlarmHist[level], Read(entry, cfg::AlarmField(level, cfg::kAlarmOff))));
    }
    Write(entry, cfg::kReferenceChannel, record.RRJCChannel);
    Write(entry, cfg::kFilter, record.Filter);
    Write(entry, cfg::kBurnout, record.Burnout);
    Write(entry, cfg::kRjcType, record.RjcType);
    Write(entry, cfg::kRjcValue, record.RjcValue);
}

bool CMx100::ReceiveRangeInfo(int index)
{
    if (!Enable)
        return true;
    if (!Connected)
        return false;
    // The configuration is fetched once, and the channels are then unpacked from that one record.
    // On failure the channel records are left unchanged.
    const int result = daqmx::getConfigDataMX(m_context->ConnectionHandle, m_context->ConfigData.data());
    if (result != daqmx::kOk) {
        ErrorText(result);
        return false;
    }
    if (index >= 0)
        ReceiveChannelRange(index);
    else
        for (int i = 0; i < ChannelMax; ++i)
            ReceiveChannelRange(i);
    return true;
}

void CMx100::ReceiveChannelRange(int index)
{
    if (index < 0 || index >= kChannels)
        return;
    CMx100RangeInfo& r = Record(index);
    const unsigned char* entry = ChannelEntry(r.LoggerChannel);
    if (entry == nullptr)
        return;
    // Range, span and scaling are reset with the mode so that no values of an earlier range
    // remain; the alarms and the other settings of the record are kept.
    if (Read(entry, cfg::kMeasured) == 0) {
        r.Mode = "SKIP";
        r.Range.clear();
        r.RangeMin = r.RangeMax = r.RangeFlp = 0;
        r.Scale = r.ScaleMin = r.ScaleMax = r.ScalePoint = 0;
        return;
    }
    // Mode and range must be settled first, because the decimals and the unit below are looked up
    // with them.
    FindRangeByCode(index, Read(entry, cfg::kRangeCode), r.Mode, r.Range);
    const int kind = Read(entry, cfg::kKind);
    r.Kind = kind;
    r.RangeMin = Read(entry, cfg::kSpanLower);
    r.RangeMax = Read(entry, cfg::kSpanUpper);
    r.RangeFlp = LookUpRange(r.Mode, r.Range).Decimals;
    r.Scale = Read(entry, cfg::kScaling);
    r.ScaleMin = Read(entry, cfg::kScaleLower);
    r.ScaleMax = Read(entry, cfg::kScaleUpper);
    r.ScalePoint = Read(entry, cfg::kDecimals);
    if (r.Unit.empty()) {
        const char* unit = reinterpret_cast<const char*>(entry + cfg::kUnit);
        // The search stops at the first zero byte or at the end of the field, so a text that fills
        // the field without a terminator is not read past its end.
        r.Unit.assign(unit, std::find(unit, unit + cfg::kUnitSize, '\0'));
    }
    if (r.Scale == 0)
        r.Unit = GetRangeUnit(r.Mode, r.Range);
    for (int level = 0; level < daqmx::kAlarmLevels; ++level) {
        // Both values are widened because their difference may not fit an int: 2000000000 and
        // -2000000000 lie 4000000000 apart, which is cut to INT32_MAX. The absolute distance
        // undoes OffValue for both alarm types: 500 and 480 give 20, 100 and 105 give 5.
        const long long on = Read(entry, cfg::AlarmField(level, cfg::kAlarmOn));
        const long long off = Read(entry, cfg::AlarmField(level, cfg::kAlarmOff));
        r.AlarmType[level] = Read(entry, cfg::AlarmField(level, cfg::kAlarmType));
        r.AlarmValue[level] = static_cast<int>(on);
        r.AlarmHist[level] = static_cast<int>(std::min<long long>(std::llabs(on - off), INT32_MAX));
    }
    const int reference = Read(entry, cfg::kReferenceChannel);
    // The one reference number goes into both DeltaChannel and RRJCChannel; the flags, set from
    // the kind, tell which of them applies.
    r.DeltaFlag = kind == kDeltaKind ? 1 : 0;
    r.DeltaChannel = reference;
    r.RRJCFlag = kind == kRemoteRjcKind ? 1 : 0;
    // The kind overrides the mode found by range code, since the remote junction is told by the
    // kind.
    if (kind == kRemoteRjcKind)
        r.Mode = "RRJC(TC)";
    r.RRJCChannel = reference;
    r.Filter = Read(entry, cfg::kFilter);
    r.Burnout = Read(entry, cfg::kBurnout);
    r.RjcType = Read(entry, cfg::kRjcType);
    r.RjcValue = Read(entry, cfg::kRjcValue);
}

void CMx100::FindRangeByCode(int index, int code, std::string& mode, std::string& range) const
{
    mode.clear();
    range.clear();
    // The first row with the code wins, in the table's order. The inner break leaves only the
    // range loop, hence the second test. An unknown code leaves both texts empty.
    for (const auto& [modeText, ranges] : m_context->RangeTable) {
        for (const auto& [rangeText, row] : ranges)
            if (row.Number == code) {
                mode = modeText;
                range = rangeText;
                break;
            }
        if (!mode.empty())
            break;
    }
    // Some digital codes need more than the table: 0x100 becomes ADI or A4DI according to the
    // module, while 0x102 and 0x101 decide the mode on their own. Only the mode is replaced; the
    // range text stays as found.
    const int module = index >= 0 && index < kChannels ? Record(index).ModuleType : kNone;
    if (code == 0x100 && (module == kUniversalM10 || module == kVtd))
        mode = "ADI";
    else if (code == 0x100 && module == kUniversalH04)
        mode = "A4DI";
    else if (code == 0x102)
        mode = "ADI";
    else if (code == 0x101)
        mode = "A4DI";
}

bool CMx100::GetRangeLimits(
    const std::string& mode, const std::string& range, double& lower, double& upper, int& decimals)
{
    lower = upper = 0.0;
    decimals = 0;
    if (mode == "SKIP")
        return true;
    const RangeDefinition row = LookUpRange(mode, range);
    // Decimals outside -1 to 5 count as 0. With 3 decimals a table limit of -20000 becomes -20.0;
    // with -1 a limit of 200 becomes 2000.
    decimals = row.Decimals < kLowestDecimals || row.Decimals > kHighestDecimals ? 0 : row.Decimals;
    lower = row.Lower * std::pow(10.0, -decimals);
    upper = row.Upper * std::pow(10.0, -decimals);
    return true;
}

int CMx100::GetRangeList(const std::string& mode, std::vector<std::string>& names)
{
    GetRangeNames(kNone, mode, names);
    return static_cast<int>(names.size());
}

void CMx100::GetRangeNames(int code, const std::string& mode, std::vector<std::string>& names)
{
    names = RangeNames(code, mode);
}

std::string CMx100::GetRangeUnit(const std::string& mode, const std::string& range)
{
    // The range's ending decides between the volt units: 200mV gives mV, 2V gives V. RTD modes are
    // matched by their first three letters, and a mode without a unit gives an empty text.
    if (mode == "VOLT")
        return EndsWith(range, "mV") ? "mV" : "V";
    if (mode == "TC" || mode == "RRJC(TC)" || mode.compare(0, 3, "RTD") == 0)
        return range == "KpvsAu7Fe" || range == "J263B" ? "K" : "℃";
    return mode == "STRAIN" ? "μSTR" : "";
}

std::string CMx100::GetChannelMode(int channel)
{
    // The argument is the record index, not the LoggerChannel number that ChannelEntry takes. The
    // special digital spellings are folded into DI, while the record keeps its own.
    const std::string& mode = Record(channel).Mode;
    return mode == "A4DI" || mode == "ADI" || mode == "DI24" ? "DI" : mode;
}

std::string CMx100::GetChannelRange(int channel)
{
    return Record(channel).Range;
}
