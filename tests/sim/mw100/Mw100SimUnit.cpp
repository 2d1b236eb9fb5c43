#include "sim/mw100/Mw100SimUnit.h"

#include <cstdio>
#include <cstdlib>

namespace zmosim {

namespace {

const char kAccepted[] = "E0\r\n";
const char kUnknownCommand[] = "E1 404\r\n";
const char kMeasuring[] = "E1 203\r\n";
const char kNoCard[] = "E1 311\r\n";

std::string Format(const char* format, auto... values)
{
    char text[512];
    std::snprintf(text, sizeof text, format, values...);
    return text;
}

bool Begins(const std::string& text, const char* prefix)
{
    return text.rfind(prefix, 0) == 0;
}

} // namespace

Mw100SimUnit::Mw100SimUnit()
    : CalcChannels(kCalcChannels)
{
}

std::string Mw100SimUnit::List(const std::vector<std::string>& lines) const
{
    std::string reply = "EA\r\n";
    for (const std::string& line : lines)
        reply += line + "\r\n";
    return reply + "EN\r\n";
}

std::string Mw100SimUnit::CalcChannelLines() const
{
    std::vector<std::string> lines;
    for (int i = 0; i < kCalcChannels; ++i) {
        const Mw100SimCalcChannel& c = CalcChannels[static_cast<std::size_t>(i)];
        lines.push_back(c.On ? Format("SOA%03d,ON,%s,%d,%d,%d,%s", i + 1, c.Formula.c_str(), c.Min, c.Max,
                                   c.Decimals, c.Unit.c_str())
                             : Format("SOA%03d,OFF", i + 1));
    }
    return List(lines);
}

std::string Mw100SimUnit::ModuleLines() const
{
    std::vector<std::string> lines;
    for (int slot = 0; slot < kSlots; ++slot)
        if (!Models[static_cast<std::size_t>(slot)].empty())
            lines.push_back(Format("%d : %s S/N%04d", slot, Models[static_cast<std::size_t>(slot)].c_str(), slot + 1));
    return List(lines);
}

std::string Mw100SimUnit::CardLines() const
{
    switch (CardState) {
    case Card::Present:
        return List({ Format("%d/%d", CardFree, CardMax) });
    case Card::Absent:
        return List({});
    case Card::Missing:
        return kNoCard;
    }
    return kNoCard;
}

// DS, EX and PS switch the measurement, computation and recording.
std::string Mw100SimUnit::SwitchMode(const std::string& line)
{
    const bool start = line[2] == '0';
    if (Begins(line, "DS"))
        Status = start ? Status & ~kSettingMode : Status | kSettingMode;
    else if (Begins(line, "EX"))
        Status = start ? Status | kComputing : line[2] == '1' ? Status & ~kComputing : Status;
    else
        Status = start ? Status | kRecording : Status & ~kRecording;
    return kAccepted;
}

std::string Mw100SimUnit::SetInterval(const std::string& line)
{
    const int group = line[2] - '0';
    if (group < 1 || group > 3 || line.size() < 5)
        return "E1 029\r\n";
    Intervals[static_cast<std::size_t>(group - 1)] = line.substr(4);
    return kAccepted;
}

std::string Mw100SimUnit::SetGroup(const std::string& line)
{
    const int slot = std::atoi(line.c_str() + 3);
    const std::size_t comma = line.find(',');
    if (slot < 0 || slot >= kSlots || comma == std::string::npos)
        return "E1 030\r\n";
    Groups[static_cast<std::size_t>(slot)] = std::atoi(line.c_str() + comma + 1);
    return kAccepted;
}

std::string Mw100SimUnit::Answer(const std::string& line)
{
    if (line.empty() || line == "CE0" || line == "AK0" || line == "BO1" || line == "YQ30S,3")
        return kAccepted;
    if (line == "DS0" || line == "DS1" || (line.size() == 3 && (Begins(line, "EX") || Begins(line, "PS"))))
        return SwitchMode(line);
    if (line == "XK ON" || line == "XK OFF") {
        Kept = line == "XK ON";
        return kAccepted;
    }
    if (line == "SO?")
        return CalcChannelLines();
    if (line == "IS0")
        return List({ Format("0.0.0.0.%d", Status) });
    if (line == "WC?") {
        std::vector<std::string> lines;
        if (HasMaster)
            lines.push_back(MasterOn ? "WCMODBUS_M,ON" : "WCMODBUS_M,OFF");
        if (HasClient)
            lines.push_back(ClientOn ? "WCMODBUS_C,ON" : "WCMODBUS_C,OFF");
        return List(lines);
    }
    if (line == "XV?")
        return List({ "XV1," + Intervals[0], "XV2," + Intervals[1], "XV3," + Intervals[2] });
    if (line == "XI?") {
        std::vector<std::string> lines;
        for (int slot = 0; slot < kSlots; ++slot)
            lines.push_back(Format("XI%d,%d,AUTO", slot, Groups[static_cast<std::size_t>(slot)]));
        return List(lines);
    }
    if (line == "CF 0")
        return ModuleLines();
    if (line == "ME0")
        return CardLines();
    if (line == "MF0") {
        ++Formats;
        return CardState == Card::Present ? kAccepted : kNoCard;
    }
    const bool setting = Begins(line, "XV") || Begins(line, "XI ") || line == "RC 1" || line == "RS 0";
    if (setting && Measuring())
        return kMeasuring;
    if (Begins(line, "XV"))
        return SetInterval(line);
    if (Begins(line, "XI "))
        return SetGroup(line);
    if (line == "RC 1" || line == "RS 0")
        return kAccepted;
    return kUnknownCommand;
}

} // namespace zmosim
