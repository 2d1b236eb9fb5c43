#include "drivers/mw100/Mw100Transfer.h"

#include "core/TextUtility.h"
#include "drivers/mw100/Mw100Protocol.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <utility>

namespace Mw100Transfer {

namespace {

const char* EnergizeText(const CMw100DoInfo& record)
{
    return record.Deenergize != 0 ? ",DE_EN" : ",ENERG";
}

const char* OutputMode(int mode)
{
    return mode == 0 ? ",LAST" : ",PRESET";
}

std::string AlarmFields(const CMw100DoInfo& record)
{
    std::string fields = ",ALARM";
    fields += EnergizeText(record);
    fields += record.Hold == 1 ? ",ON" : ",OFF";
    fields += record.Mode == 1 ? ",OR" : ",AND";
    if (record.Hold == 0 && record.Mode == 1)
        fields += record.ReAlm != 0 ? ",ON" : ",OFF";
    return fields;
}

std::string ReferenceField(const CMw100AoPwmInfo& record)
{
    return "," + record.GetRefChannelText();
}

std::string AoFields(const CMw100AoPwmInfo& record)
{
    const bool trans = record.Type == CMw100AoPwmInfo::kAoTrans;
    std::string fields = FormatText(",AO,%s,%s,%d,%d,%d", trans ? "TRANS" : "COM", record.Range == 0 ? "10V" : "20mA",
        record.SpanMin, record.SpanMax, record.Preset);
    return trans ? fields + ReferenceField(record) : fields;
}

std::string PwmFields(const CMw100AoPwmInfo& record)
{
    const bool trans = record.Type == CMw100AoPwmInfo::kPwmTrans;
    std::string fields = FormatText(",PWM,%s,%s,%d,%d,%d,%d", trans ? "TRANS" : "COM",
        record.Range == 0 ? "1ms" : "10ms", record.SpanMin, record.SpanMax, record.Pulse, record.Preset);
    return trans ? fields + ReferenceField(record) : fields;
}

bool IsAoType(int type)
{
    return type == CMw100AoPwmInfo::kAoTrans || type == CMw100AoPwmInfo::kAoCom;
}

bool IsPwmType(int type)
{
    return type == CMw100AoPwmInfo::kPwmTrans || type == CMw100AoPwmInfo::kPwmCom;
}

std::string FindUnsafeCommand(const char* prefix, const std::array<ModbusCommandRecord, CMw100ModbusSettings::kCommands>& commands)
{
    for (std::size_t i = 0; i < commands.size(); ++i) {
        if (commands[i].Fields[0] == "OFF")
            continue;
        for (const std::string& field : commands[i].Fields)
            if (IsUnsafeField(field))
                return FormatText("%s%03zu", prefix, i + 1);
    }
    return std::string();
}

} // namespace

std::string DoSettingCommand(int number, const CMw100DoInfo& record)
{
    std::string line = FormatText("XD%03d", number);
    switch (record.Type) {
    case CMw100DoInfo::kAlarm:
        return line + AlarmFields(record);
    case CMw100DoInfo::kCom:
        return line + ",COM" + EnergizeText(record);
    case CMw100DoInfo::kFail:
        return line + ",FAIL";
    case CMw100DoInfo::kError:
        return line + ",ERROR";
    case CMw100DoInfo::kMedia:
        return line + ",MEDIA";
    default:
        return line;
    }
}

std::string AoPwmSettingCommand(int number, const CMw100AoPwmInfo& record, bool pwmModule)
{
    std::string line = FormatText("AO%03d", number);
    if (!pwmModule && IsAoType(record.Type))
        line += AoFields(record);
    else if (pwmModule && IsPwmType(record.Type))
        line += PwmFields(record);
    else
        line += ",SKIP";
    return line + FormatText(";AP%03d", number) + OutputMode(record.PowerMode) + OutputMode(record.ErrorMode);
}

int ScaledCount(double value, int decimals)
{
    const double count = std::round(value * std::pow(10.0, decimals));
    if (!(count > INT_MIN))
        return INT_MIN;
    return count < INT_MAX ? static_cast<int>(count) : INT_MAX;
}

std::string ConstantCommand(int number, const std::string& text)
{
    return FormatText("SKK%02d,%s", number, text.c_str());
}

std::string MathChannelCommand(int channel, const CalcChannelRecord& record)
{
    if (record.Mode == 0)
        return FormatText("SOA%03d,OFF", channel);
    return FormatText("SOA%03d,ON,%s,%d,%d,%d,%s", channel, record.Formula.c_str(), ScaledCount(record.Min, record.Flp),
        ScaledCount(record.Max, record.Flp), record.Flp, Mw100Protocol::UnitForDevice(record.Unit).c_str());
}

std::string MasterTimingCommand(const CMw100ModbusSettings& s)
{
    return FormatText("WA%s,%s,%s,%s,%s", s.MasterInterval.c_str(), s.MasterTimeOut.c_str(), s.MasterRetry.c_str(),
        s.MasterRecoverTime.c_str(), s.MasterWait.c_str());
}

std::string ClientTimingCommand(const CMw100ModbusSettings& s)
{
    return FormatText("WD%s,%s,%s", s.ClientInterval.c_str(), s.ClientRecoverTime.c_str(), s.ClientKeepTime.c_str());
}

std::string ModbusCommandLine(const char* prefix, int number, const ModbusCommandRecord& record)
{
    const auto& f = record.Fields;
    if (f[0] == "OFF")
        return FormatText("%s%03d,OFF", prefix, number);
    return FormatText("%s%03d,ON,%s,%s,%s,%s,%s,%s", prefix, number, f[0].c_str(), f[1].c_str(), f[2].c_str(),
        f[3].c_str(), f[4].c_str(), f[5].c_str());
}

std::string ServerCommand(int number, const ModbusServerRecord& server)
{
    const auto& f = server.Fields;
    return FormatText("WE%02d,%s,%s,%s", number, f[0].c_str(), f[1].c_str(), f[2].c_str());
}

bool IsUnsafeField(const std::string& text)
{
    return text.find_first_of("\r\n;") != std::string::npos;
}

std::string FindUnsafeMathField(const CMw100MathSettings& settings, int channels)
{
    for (std::size_t i = 0; i < settings.Constants.size(); ++i)
        if (IsUnsafeField(settings.Constants[i]))
            return FormatText("K%02zu", i + 1);
    const std::size_t count = std::min(settings.Channels.size(), static_cast<std::size_t>(std::max(channels, 0)));
    for (std::size_t j = 0; j < count; ++j) {
        const CalcChannelRecord& record = settings.Channels[j];
        if (record.Mode == 0)
            continue;
        if (IsUnsafeField(record.Formula))
            return FormatText("A%03zu 演算式", j + 1);
        if (IsUnsafeField(record.Unit))
            return FormatText("A%03zu 単位", j + 1);
    }
    return std::string();
}

std::string FindUnsafeModbusField(const CMw100ModbusSettings& s)
{
    const std::pair<const char*, const std::string*> timings[] = { { "MasterInterval", &s.MasterInterval },
        { "MasterTimeOut", &s.MasterTimeOut }, { "MasterRetry", &s.MasterRetry },
        { "MasterRecoverTime", &s.MasterRecoverTime }, { "MasterWait", &s.MasterWait },
        { "ClientInterval", &s.ClientInterval }, { "ClientRecoverTime", &s.ClientRecoverTime },
        { "ClientKeepTime", &s.ClientKeepTime } };
    for (const auto& [name, text] : timings)
        if (IsUnsafeField(*text))
            return name;
    for (std::size_t j = 0; j < s.Servers.size(); ++j)
        for (const std::string& field : s.Servers[j].Fields)
            if (IsUnsafeField(field))
                return FormatText("WE%02zu", j + 1);
    const std::string master = FindUnsafeCommand("WB", s.MasterCommands);
    return master.empty() ? FindUnsafeCommand("WF", s.ClientCommands) : master;
}

} // namespace Mw100Transfer
