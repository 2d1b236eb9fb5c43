#include "sim/dx_plc/DxSimSettings.h"

#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <vector>

namespace zmosim {

namespace {

const char kSettingsAccepted[] = "E0\r\n";
const char kRefused[] = "E1 392\r\n";

bool SettingsBeginsWith(const std::string& text, const std::string& prefix)
{
    return text.compare(0, prefix.size(), prefix) == 0;
}

std::vector<std::string> Split(const std::string& text, char separator)
{
    std::vector<std::string> parts;
    std::istringstream stream(text);
    for (std::string part; std::getline(stream, part, separator);)
        parts.push_back(part);
    if (text.empty() || text.back() == separator)
        parts.emplace_back();
    return parts;
}

std::string Trimmed(const std::string& text)
{
    const std::size_t first = text.find_first_not_of(' ');
    const std::size_t last = text.find_last_not_of(' ');
    return first == std::string::npos ? std::string() : text.substr(first, last - first + 1);
}

// The fields after the channel number, blanks removed, as the recorder echoes them.
std::string EchoFields(const std::vector<std::string>& fields, std::size_t from)
{
    std::string text;
    for (std::size_t i = from; i < fields.size(); ++i)
        text += (i > from ? "," : "") + Trimmed(fields[i]);
    return text;
}

std::string Listing(const std::vector<std::string>& lines)
{
    std::string bytes = "EA\r\n";
    for (const std::string& line : lines)
        bytes += line + "\r\n";
    return bytes + "EN\r\n";
}

std::string Numbered(const char* format, int number, const std::string& rest)
{
    char head[32];
    std::snprintf(head, sizeof head, format, number);
    return head + rest;
}

// The number a query names after its prefix: "SR 3?" gives 3.
int QueriedChannel(const std::string& line, std::size_t prefix)
{
    return std::atoi(line.c_str() + prefix);
}

} // namespace

std::string DxSimSettings::Answer(const std::string& line)
{
    if (line == "_C")
        return ModelReply();
    if (!line.empty() && line.back() == '?')
        return AnswerQuery(line);
    const std::vector<std::string> commands = Split(line, ';');
    bool known = false;
    for (const std::string& command : commands) {
        if (command.empty())
            continue;
        if (!Take(command))
            return known ? kRefused : std::string();
        known = true;
    }
    return known ? kSettingsAccepted : std::string();
}

std::string DxSimSettings::ModelReply() const
{
    return "MODEL:\r\n" + modelName + "\r\nSIMULATED\r\nCH NUM:" + std::to_string(channels) + "\r\nMATH "
        + std::to_string(mathOption) + "\r\nEXTCH " + std::to_string(extChannelOption) + "\r\nEND:\r\n";
}

std::string DxSimSettings::AnswerQuery(const std::string& line)
{
    if (line == "XV?")
        return Listing({ "XV" + interval });
    if (line == "XI?")
        return Listing({ "XI" + integration });
    if (line == "XA?")
        return Listing({ "XA" + alarmAction });
    if (line == "WO?") {
        // The recorder lists the alarm fields in another order than it takes them.
        const std::vector<std::string> a = Split(alarmOutputs, ',');
        const std::string listed = a.size() == 4 ? a[0] + "," + a[2] + "," + a[3] + "," + a[1] : alarmOutputs;
        return Listing({ "WOALARM," + listed, "WORLY," + relayOutputs + ",NORMAL" });
    }
    if (line == "WH?")
        return Listing({ "WHMEASURE," + measureCount + ",0", "WHMATH," + mathCount, "WHEXTERNAL,0" });
    if (line == "XB?")
        return ChannelListing("XB%02d,", burnouts, "OFF");
    if (line == "XJ?")
        return ChannelListing("XJ%02d,", junctions, "INTERNAL");
    if (line == "SO?")
        return MathListing();
    if (line == "SK?")
        return ConstantListing();
    if (SettingsBeginsWith(line, "SR ")) {
        const int channel = QueriedChannel(line, 3);
        const auto found = ranges.find(channel);
        return Listing({ Numbered("SR%02d,", channel, found != ranges.end() ? found->second : "SKIP") });
    }
    if (SettingsBeginsWith(line, "SA ")) {
        const int channel = QueriedChannel(line, 3);
        std::vector<std::string> lines;
        for (int level = 1; level <= 4; ++level) {
            const auto found = alarms.find({ channel, level });
            lines.push_back(Numbered("SA%02d,", channel, std::to_string(level) + ","
                    + (found != alarms.end() ? found->second : "OFF")));
        }
        return Listing(lines);
    }
    if (SettingsBeginsWith(line, "BD ")) {
        const int channel = QueriedChannel(line, 3);
        const auto found = delays.find(channel);
        return Listing({ Numbered("BD%03d,", channel, std::to_string(found != delays.end() ? found->second : 0)) });
    }
    if (SettingsBeginsWith(line, "SF")) {
        const int channel = QueriedChannel(line, 2);
        const auto found = filters.find(channel);
        return Listing({ Numbered("SF%02d,", channel, found != filters.end() ? found->second : "OFF") });
    }
    if (SettingsBeginsWith(line, "SO ")) {
        const int channel = QueriedChannel(line, 3);
        const auto found = math.find(channel);
        return Listing({ Numbered("SO%03d,", channel, found != math.end() ? found->second : "OFF") });
    }
    return std::string();
}

std::string DxSimSettings::ChannelListing(
    const char* prefix, const std::map<int, std::string>& texts, const char* fallback) const
{
    std::vector<std::string> lines;
    for (int channel = 1; channel <= channels; ++channel) {
        const auto found = texts.find(channel);
        lines.push_back(Numbered(prefix, channel, found != texts.end() ? found->second : fallback));
    }
    return Listing(lines);
}

std::string DxSimSettings::MathListing() const
{
    std::vector<std::string> lines;
    for (int channel = firstMathChannel; channel < firstMathChannel + mathChannels; ++channel) {
        const auto found = math.find(channel);
        lines.push_back(Numbered("SO%03d,", channel, found != math.end() ? found->second : "OFF"));
    }
    return Listing(lines);
}

std::string DxSimSettings::ConstantListing() const
{
    std::vector<std::string> lines;
    for (int k = 1; k <= mathChannels; ++k) {
        const auto found = constants.find(k);
        lines.push_back(Numbered("SKK%02d,", k, found != constants.end() ? found->second : ""));
    }
    return Listing(lines);
}

bool DxSimSettings::Take(const std::string& command)
{
    static const char* const kPlain[] = { "DS1", "DS0", "TL", "PS", "XE STORE", "UD0" };
    for (const char* plain : kPlain) {
        if (SettingsBeginsWith(command, plain))
            return true;
    }
    if (SettingsBeginsWith(command, "XV")) {
        interval = command.substr(2);
        return true;
    }
    if (SettingsBeginsWith(command, "XI")) {
        integration = command.substr(2);
        return true;
    }
    if (SettingsBeginsWith(command, "XA")) {
        alarmAction = command.substr(2);
        return true;
    }
    if (SettingsBeginsWith(command, "WO ALARM,")) {
        alarmOutputs = command.substr(9);
        return true;
    }
    if (SettingsBeginsWith(command, "WO RLY,")) {
        const std::string fields = command.substr(7);
        relayOutputs = fields.substr(0, fields.rfind(','));
        return true;
    }
    if (SettingsBeginsWith(command, "WH MEASURE,")) {
        measureCount = Split(command.substr(11), ',')[0];
        return true;
    }
    if (SettingsBeginsWith(command, "WH MATH,")) {
        mathCount = command.substr(8);
        return true;
    }
    return TakeChannel(command);
}

bool DxSimSettings::TakeChannel(const std::string& command)
{
    const std::size_t comma = command.find(',');
    if (comma == std::string::npos)
        return false;
    const std::vector<std::string> fields = Split(command, ',');
    const auto number = [&](std::size_t prefix) { return std::atoi(command.c_str() + prefix); };
    if (SettingsBeginsWith(command, "XB"))
        burnouts[number(2)] = command.substr(comma + 1);
    else if (SettingsBeginsWith(command, "XJ"))
        junctions[number(2)] = command.substr(comma + 1);
    else if (SettingsBeginsWith(command, "SR "))
        ranges[number(3)] = EchoFields(fields, 1);
    else if (SettingsBeginsWith(command, "SA ") && fields.size() > 2)
        alarms[{ number(3), std::atoi(fields[1].c_str()) }] = EchoFields(fields, 2);
    else if (SettingsBeginsWith(command, "BD"))
        delays[number(2)] = std::atoi(fields[1].c_str());
    else if (SettingsBeginsWith(command, "SF"))
        filters[number(2)] = EchoFields(fields, 1);
    else if (SettingsBeginsWith(command, "SO "))
        math[number(3)] = EchoFields(fields, 1);
    else if (SettingsBeginsWith(command, "SKK"))
        constants[number(3)] = command.substr(comma + 1);
    else
        return false;
    return true;
}

} // namespace zmosim
