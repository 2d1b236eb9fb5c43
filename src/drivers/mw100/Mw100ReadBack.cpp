#include "drivers/mw100/Mw100ReadBack.h"

#include "core/TextUtility.h"
#include "drivers/mw100/Mw100Protocol.h"
#include "win/text/Cp932.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace Mw100ReadBack {

namespace {

using Fields = std::vector<std::string>;

constexpr int kRelaysPerModule = 10;
constexpr std::size_t kRelayLineLength = 12;
constexpr std::size_t kPresentLineLength = 23;
constexpr int kSlots = 6;

int Number(const std::string& text)
{
    return std::atoi(text.c_str());
}

bool Same(const std::string& field, const char* word)
{
    return win::CompareMultibyteNoCase(field, word) == 0;
}

Fields Split(const std::string& line)
{
    Fields fields;
    SplitFields(Mw100Protocol::TrimRight(line), ",", fields);
    return fields;
}

// The output number of the first field's last two characters; -1 outside 1 to 60.
int OutputIndex(const Fields& fields)
{
    const std::string& first = fields[0];
    const int number = Number(first.substr(first.size() < 2 ? 0 : first.size() - 2));
    return number >= 1 && number <= static_cast<int>(kOutputs) ? number - 1 : -1;
}

// The index of the decimal number from the character at start on, minus
// one; -1 outside 0 to count - 1.
int IndexFrom(const std::string& line, std::size_t start, int count)
{
    if (line.size() <= start)
        return -1;
    const int index = Number(line.substr(start)) - 1;
    return index >= 0 && index < count ? index : -1;
}

int DoTypeOf(const std::string& word, int current)
{
    struct Kind {
        const char* Word;
        int Type;
    };
    static const Kind kKinds[] = { { "ALARM", CMw100DoInfo::kAlarm }, { "COM", CMw100DoInfo::kCom },
        { "FAIL", CMw100DoInfo::kFail }, { "ERROR", CMw100DoInfo::kError }, { "MEDIA", CMw100DoInfo::kMedia } };
    for (const Kind& kind : kKinds)
        if (Same(word, kind.Word))
            return kind.Type;
    return current;
}

void ReadReference(const std::string& field, CMw100AoPwmInfo& record)
{
    const bool math = !field.empty() && (field[0] == 'A' || field[0] == 'a');
    record.RefChType = math ? 1 : 0;
    record.RefChNo = Number(math ? field.substr(1) : field);
}

void ReadAo(const Fields& f, CMw100AoPwmInfo& r)
{
    r.Reset(CMw100AoPwmInfo::kAoCom);
    if (f.size() < 7)
        return;
    r.Type = Same(f[2], "TRANS") ? CMw100AoPwmInfo::kAoTrans : CMw100AoPwmInfo::kAoCom;
    r.Range = Same(f[3], "10V") ? 0 : 1;
    r.SpanMin = Number(f[4]);
    r.SpanMax = Number(f[5]);
    r.Preset = Number(f[6]);
    r.Pulse = 1;
    if (r.Type == CMw100AoPwmInfo::kAoTrans && f.size() == 8)
        ReadReference(f[7], r);
}

void ReadPwm(const Fields& f, CMw100AoPwmInfo& r)
{
    r.Reset(CMw100AoPwmInfo::kPwmCom);
    if (f.size() < 8)
        return;
    r.Type = Same(f[2], "TRANS") ? CMw100AoPwmInfo::kPwmTrans : CMw100AoPwmInfo::kPwmCom;
    r.Range = Same(f[3], "1mS") ? 0 : 1;
    r.SpanMin = Number(f[4]);
    r.SpanMax = Number(f[5]);
    r.Pulse = Number(f[6]);
    r.Preset = Number(f[7]);
    if (r.Type == CMw100AoPwmInfo::kPwmTrans && f.size() == 9)
        ReadReference(f[8], r);
}

std::string WithoutBlanks(std::string text)
{
    text.erase(std::remove(text.begin(), text.end(), ' '), text.end());
    return text;
}

int Limited(double value)
{
    return static_cast<int>(std::clamp(value, -2147483648.0, 2147483647.0));
}

double Unscaled(const std::string& count, int decimals)
{
    return Number(count) * std::pow(10.0, -decimals);
}

// A line of one output: its fields and the output's index; false for a line
// of another command, too few fields or a number outside 1 to 60.
bool OutputLine(const std::string& line, const char* prefix, std::size_t minimum, Fields& f, int& index)
{
    if (!Mw100Protocol::BeginsWith(line, prefix))
        return false;
    f = Split(line);
    if (f.size() < minimum)
        return false;
    index = OutputIndex(f);
    return index >= 0;
}

} // namespace

void ApplyDoSettingLine(const std::string& line, DoRecords& records)
{
    Fields f;
    int index = -1;
    if (!OutputLine(line, "XD", 2, f, index))
        return;
    CMw100DoInfo& r = records[static_cast<std::size_t>(index)];
    r.Reset(DoTypeOf(f[1], r.Type));
    if ((r.Type == CMw100DoInfo::kAlarm || r.Type == CMw100DoInfo::kCom) && f.size() >= 3)
        r.Deenergize = Same(f[2], "DE_EN") ? 1 : 0;
    if (r.Type != CMw100DoInfo::kAlarm || f.size() < 5)
        return;
    r.Hold = Same(f[3], "ON") ? 1 : 0;
    r.Mode = Same(f[4], "AND") ? 0 : 1;
    if (r.Hold == 0 && r.Mode == 1 && f.size() >= 6)
        r.ReAlm = Same(f[5], "ON") ? 1 : 0;
}

void ApplyRelayStateLine(const std::string& line, std::array<BYTE, kOutputs>& states)
{
    if (Mw100Protocol::BeginsWith(line, "E"))
        return;
    const std::string text = Mw100Protocol::TrimRight(line);
    if (text.size() != kRelayLineLength)
        return;
    const int slot = text[0] - '0';
    if (slot < 0 || slot >= kSlots)
        return;
    for (int k = 1; k <= kRelaysPerModule; ++k)
        states[static_cast<std::size_t>(slot * kRelaysPerModule + k - 1)] = text[static_cast<std::size_t>(k + 1)] == '1';
}

void ApplyAoSettingLine(const std::string& line, AoPwmRecords& records)
{
    Fields f;
    int index = -1;
    if (!OutputLine(line, "AO", 2, f, index))
        return;
    CMw100AoPwmInfo& r = records[static_cast<std::size_t>(index)];
    if (Same(f[1], "AO"))
        ReadAo(f, r);
    else if (Same(f[1], "PWM"))
        ReadPwm(f, r);
    else
        r.Reset(CMw100AoPwmInfo::kUnused);
}

void ApplyAoModeLine(const std::string& line, AoPwmRecords& records)
{
    Fields f;
    int index = -1;
    if (!OutputLine(line, "AP", 3, f, index))
        return;
    CMw100AoPwmInfo& r = records[static_cast<std::size_t>(index)];
    r.PowerMode = Same(f[1], "LAST") ? 0 : 1;
    r.ErrorMode = Same(f[2], "LAST") ? 0 : 1;
}

void ApplyPresentValueLine(const std::string& line, std::array<double, kOutputs>& values)
{
    if (line.empty() || line[0] == 'E' || line[0] == 'D' || line[0] == 'T')
        return;
    const std::string text = Mw100Protocol::TrimRight(line);
    if (text.size() != kPresentLineLength || (text[0] != 'N' && text[0] != 'S'))
        return;
    const int number = Number(WithoutBlanks(text.substr(2, 4)));
    if (number < 1 || number > static_cast<int>(kOutputs))
        return;
    values[static_cast<std::size_t>(number - 1)] = text[0] == 'N' ? std::atof(text.substr(12).c_str()) : 0.0;
}

void ApplyMathChannelLine(const std::string& line, int channels, CMw100MathSettings& settings)
{
    const int index = line.size() > 2 ? IndexFrom(line, 3, std::min(channels, CMw100MathSettings::kChannels)) : -1;
    if (index < 0)
        return;
    const Fields f = Split(line);
    CalcChannelRecord& r = settings.Channels[static_cast<std::size_t>(index)];
    if (f.size() <= 2) {
        r = CalcChannelRecord();
    } else if (f.size() >= 7) {
        r.Mode = 1;
        r.Flp = Number(f[5]);
        r.Formula = f[2];
        r.Min = Unscaled(f[3], r.Flp);
        r.Max = Unscaled(f[4], r.Flp);
        r.Unit = Mw100Protocol::UnitFromDevice(f[6]);
    }
}

void ApplyConstantLine(const std::string& line, CMw100MathSettings& settings)
{
    const int index = IndexFrom(line, 3, CMw100MathSettings::kConstants);
    if (index < 0)
        return;
    const Fields f = Split(line);
    if (f.size() > 1)
        settings.Constants[static_cast<std::size_t>(index)] = Mw100Protocol::TrimRight(f[1]);
}

void ApplyMasterTimingLine(const std::string& line, CMw100ModbusSettings& s)
{
    const Fields f = Split(line);
    if (f.size() != 5)
        return;
    s.MasterInterval = f[0].size() > 2 ? f[0].substr(2) : std::string();
    s.MasterTimeOut = f[1];
    s.MasterRetry = f[2];
    s.MasterRecoverTime = f[3];
    s.MasterWait = f[4];
}

void ApplyClientTimingLine(const std::string& line, CMw100ModbusSettings& s)
{
    const Fields f = Split(line);
    if (f.size() != 3)
        return;
    s.ClientInterval = f[0].size() > 2 ? f[0].substr(2) : std::string();
    s.ClientRecoverTime = f[1];
    s.ClientKeepTime = f[2];
}

void ApplyModbusCommandLine(const std::string& line, CommandRecords& commands)
{
    const int index = IndexFrom(line, 2, CMw100ModbusSettings::kCommands);
    if (index < 0)
        return;
    const Fields f = Split(line);
    ModbusCommandRecord& command = commands[static_cast<std::size_t>(index)];
    command = ModbusCommandRecord();
    if (f.size() > 7 && f[1] == "ON")
        std::copy(f.begin() + 2, f.begin() + 8, command.Fields.begin());
}

void ApplyServerLine(const std::string& line, ServerRecords& servers)
{
    const int index = IndexFrom(line, 2, CMw100ModbusSettings::kServers);
    if (index < 0)
        return;
    const Fields f = Split(line);
    if (f.size() <= 2)
        return;
    ModbusServerRecord& server = servers[static_cast<std::size_t>(index)];
    server.Fields[0] = f[1];
    server.Fields[1] = f[2];
    server.Fields[2] = f.size() >= 4 ? f[3] : "255";
}

bool IsFunctionOn(const std::string& line)
{
    return line.size() > 11 && line.compare(11, std::string::npos, "ON") == 0;
}

namespace {

int AlarmKindOf(const std::string& text, int highestKind)
{
    for (int kind = 1; kind <= highestKind; ++kind)
        if (text == Mw100Transfer::AlarmKindText(kind))
            return kind;
    return 0;
}

int LevelIndex(const Fields& f)
{
    const int level = f.size() > 1 ? Number(f[1]) : 0;
    return level >= 1 && level <= 4 ? level - 1 : -1;
}

double DecimalsPower(const CMw100RangeInfo& r)
{
    return std::pow(10.0, r.Scale ? r.ScalePoint : r.RangeFlp);
}

void ReadRelay(const std::string& field, const Mw100Transfer::RelayRule& rule, std::string& relay)
{
    if (field == "OFF") {
        const bool ours = !relay.empty() && std::atoi(relay.c_str()) / 100 == rule.EntryNo;
        const int output = std::atoi(relay.c_str()) % 100;
        if (ours && !(rule.IsComDo && rule.IsComDo(output)))
            relay.clear();
        return;
    }
    // The relay names this unit the way the program writes it.
    if (!(rule.IsComDo && rule.IsComDo(Number(field))))
        relay = FormatText("%02d%s", rule.EntryNo, field.c_str());
}

} // namespace

void ApplyAlarmLine(const std::string& line, int highestKind, const Mw100Transfer::RelayRule& rule, CMw100RangeInfo& r)
{
    if (!Mw100Protocol::BeginsWith(line, "SA"))
        return;
    const Fields f = Split(line);
    const int k = LevelIndex(f);
    if (k < 0 || f.size() < 3)
        return;
    const int kind = AlarmKindOf(f[2], highestKind);
    if (kind != 0 || !rule.ServerMode)
        r.AlarmType[k] = kind;
    if (r.AlarmType[k] == 0 || rule.ServerMode || f.size() < 4)
        return;
    r.AlarmValue[k] = Number(f[3]);
    if (f.size() >= 5)
        ReadRelay(f[4], rule, r.AlarmRelayNo[k]);
}

void ApplyHysteresisLine(const std::string& line, CMw100RangeInfo& r)
{
    if (!Mw100Protocol::BeginsWith(line, "VA"))
        return;
    const Fields f = Split(line);
    const int k = LevelIndex(f);
    if (k >= 0 && f.size() >= 3)
        r.AlarmHist[k] = Limited(std::trunc(Number(f[2]) / DecimalsPower(r)));
}

void ApplyFilterLine(const std::string& line, CMw100RangeInfo& r)
{
    const Fields f = Split(line);
    r.Filter = 0;
    for (int code = 1; f.size() >= 2 && code <= 7; ++code)
        if (f[1] == Mw100Transfer::FilterText(code))
            r.Filter = code;
}

void ApplyBurnoutLine(const std::string& line, CMw100RangeInfo& r)
{
    const Fields f = Split(line);
    r.Burnout = f.size() < 2 ? 0 : Same(f[1], "UP") ? 1 : Same(f[1], "DOWN") ? 2 : 0;
}

void ApplyJunctionLine(const std::string& line, CMw100RangeInfo& r)
{
    const Fields f = Split(line);
    const bool external = f.size() >= 2 && Same(f[1], "EXT");
    r.RjcType = external ? 1 : 0;
    r.RjcValue = external && f.size() >= 3 ? std::clamp(Number(f[2]), -20000, 20000) : 0;
}

void ApplyChatteringLine(const std::string& line, CMw100RangeInfo& r)
{
    const Fields f = Split(line);
    r.ChatFilter = f.size() >= 2 && Same(f[1], "ON") ? 1 : 0;
}

} // namespace Mw100ReadBack
