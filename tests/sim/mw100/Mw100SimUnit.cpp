#include "sim/mw100/Mw100SimUnit.h"

#include "acquisition/record/CAcquisitionClock.h"

#include <algorithm>
#include <cstdio>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <sstream>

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

const char kDoModel[] = "MX125";
const char kOutputModel[] = "MX120";
constexpr int kOutputsPerModule = 8;

std::vector<std::string> SplitAt(const std::string& text, char separator)
{
    std::vector<std::string> fields;
    std::stringstream stream(text);
    std::string field;
    while (std::getline(stream, field, separator))
        fields.push_back(field);
    return fields;
}

// The key a setting line is kept under: its command and number, and the
// level of an alarm or hysteresis.
std::string KeyOf(const std::string& line)
{
    if (Begins(line, "WA") || Begins(line, "WD"))
        return line.substr(0, 2);
    const std::size_t comma = line.find(',');
    if ((Begins(line, "SA") || Begins(line, "VA")) && comma != std::string::npos)
        return line.substr(0, line.find(',', comma + 1));
    return line.substr(0, comma);
}

// The channel queries of the range settings ("SR001?", "SAA003?" ...).
bool IsChannelQuery(const std::string& line)
{
    static const char* const kKinds[] = { "SR", "SAA", "SA", "VA", "SF", "XB", "XJ", "PF" };
    if (line.size() < 4 || line.back() != '?')
        return false;
    for (const char* kind : kKinds)
        if (Begins(line, kind))
            return std::isdigit(static_cast<unsigned char>(line[std::strlen(kind)])) != 0;
    return false;
}

template <class T> void Append(std::string& bytes, T value)
{
    char raw[sizeof value];
    std::memcpy(raw, &value, sizeof value);
    bytes.append(raw, sizeof value);
}

// A computation channel's int32, or a measured channel's int16 and two bytes.
void AppendValue(std::string& bytes, int channel, unsigned long long number)
{
    if (channel > 100) {
        Append(bytes, Mw100SimUnit::Value(channel, number));
        return;
    }
    Append(bytes, static_cast<short>(Mw100SimUnit::Value(channel, number)));
    bytes.append(2, '\0');
}

// The measured value a channel without data reads as.
constexpr short kSkippedChannelValue = static_cast<short>(0x8002);

long long NowMs()
{
    return CAcquisitionClock::Current().NowMilliseconds();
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

std::string Mw100SimUnit::CalcText(int number) const
{
    const Mw100SimCalcChannel& c = CalcChannels[static_cast<std::size_t>(number - 1)];
    return c.On ? Format("SOA%03d,ON,%s,%d,%d,%d,%s", number, c.Formula.c_str(), c.Min, c.Max, c.Decimals, c.Unit.c_str())
                : Format("SOA%03d,OFF", number);
}

std::string Mw100SimUnit::CalcChannelLines() const
{
    std::vector<std::string> lines;
    for (int i = 0; i < kCalcChannels; ++i)
        lines.push_back(CalcText(i + 1));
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
    if (Begins(line, "DS")) {
        Status = start ? Status & ~kSettingMode : Status | kSettingMode;
        // Records keep their numbers and times across pauses of measurement.
        if (start && MeasureStartMs < 0)
            MeasureStartMs = NowMs();
    }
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

std::string Mw100SimUnit::ChannelLines(const std::string& key) const
{
    std::vector<std::string> lines;
    for (const auto& [stored, line] : Stored)
        if (stored == key || Begins(stored, (key + ",").c_str()))
            lines.push_back(line);
    return List(lines);
}

std::string Mw100SimUnit::CalcChannelLine(int number) const
{
    if (number < 1 || number > kCalcChannels)
        return "E1 013\r\n";
    return List({ CalcText(number) });
}

bool Mw100SimUnit::SlotHolds(int slot, const char* model) const
{
    return Begins(Models[static_cast<std::size_t>(slot)], model);
}

std::string Mw100SimUnit::StoredLines(const std::string& prefix) const
{
    std::vector<std::string> lines;
    for (const auto& [key, line] : Stored)
        if (Begins(key, prefix.c_str()))
            lines.push_back(line);
    return List(lines);
}

// One line of twelve characters per DO module: its slot, a blank and ten states.
std::string Mw100SimUnit::RelayLines() const
{
    std::vector<std::string> lines;
    for (int slot = 0; slot < kSlots; ++slot) {
        if (!SlotHolds(slot, kDoModel))
            continue;
        std::string line = Format("%d ", slot);
        for (int k = 0; k < 10; ++k)
            line += Relays[static_cast<std::size_t>(slot * 10 + k)] != 0 ? '1' : '0';
        lines.push_back(line);
    }
    return List(lines);
}

// "FO0,first,last": one line of 23 characters per output, the number in
// characters 3 to 6 and the value in 13 to 23.
std::string Mw100SimUnit::OutputValueLines(const std::string& line) const
{
    const std::vector<std::string> fields = SplitAt(line, ',');
    if (fields.size() != 3)
        return "E1 010\r\n";
    const int first = std::atoi(fields[1].c_str());
    const int slot = (first - 1) / 10;
    if (slot < 0 || slot >= kSlots || !SlotHolds(slot, kOutputModel))
        return "E1 010\r\n";
    std::vector<std::string> lines;
    for (int n = first; n < first + kOutputsPerModule; ++n)
        lines.push_back(Format("N %4d      %11.3f", n, OutputValues[static_cast<std::size_t>(n - 1)] / 1000.0));
    return List(lines);
}

std::string Mw100SimUnit::SetRelay(const std::string& line)
{
    const int number = std::atoi(line.c_str() + 3);
    if (number < 1 || number > 60 || !SlotHolds((number - 1) / 10, kDoModel))
        return "E1 011\r\n";
    Relays[static_cast<std::size_t>(number - 1)] = line.find(",ON") != std::string::npos ? 1 : 0;
    return kAccepted;
}

std::string Mw100SimUnit::SetOutput(const std::string& line)
{
    if (line == "SP 001-060,0") {
        OutputValues.fill(0);
        return kAccepted;
    }
    const int number = std::atoi(line.c_str() + 3);
    const std::size_t comma = line.find(',');
    if (number < 1 || number > 60 || comma == std::string::npos || !SlotHolds((number - 1) / 10, kOutputModel))
        return "E1 012\r\n";
    OutputValues[static_cast<std::size_t>(number - 1)] = std::atoi(line.c_str() + comma + 1);
    return kAccepted;
}

// "SOA%03d,OFF" or "SOA%03d,ON,formula,min,max,decimals,unit"; the formula
// may hold commas.
std::string Mw100SimUnit::SetCalcChannel(const std::string& line)
{
    const int number = std::atoi(line.c_str() + 3);
    std::vector<std::string> fields = SplitAt(line, ',');
    if (!line.empty() && line.back() == ',')
        fields.emplace_back();
    if (number < 1 || number > kCalcChannels || fields.size() < 2)
        return "E1 013\r\n";
    Mw100SimCalcChannel& c = CalcChannels[static_cast<std::size_t>(number - 1)];
    if (fields[1] == "OFF") {
        c = Mw100SimCalcChannel();
        return kAccepted;
    }
    if (fields[1] != "ON" || fields.size() < 7)
        return "E1 013\r\n";
    const std::size_t n = fields.size();
    c.On = true;
    c.Formula = fields[2];
    for (std::size_t k = 3; k + 4 < n; ++k)
        c.Formula += "," + fields[k];
    c.Min = std::atoi(fields[n - 4].c_str());
    c.Max = std::atoi(fields[n - 3].c_str());
    c.Decimals = std::atoi(fields[n - 2].c_str());
    c.Unit = fields[n - 1];
    return kAccepted;
}

std::string Mw100SimUnit::SetFunction(const std::string& line)
{
    const bool master = Begins(line, "WCMODBUS_M,");
    if (master ? !HasMaster : !HasClient)
        return kUnknownCommand;
    (master ? MasterOn : ClientOn) = line.substr(11) == "ON";
    return kAccepted;
}

std::string Mw100SimUnit::StoreSetting(const std::string& line)
{
    static const char* const kStoredKinds[] = { "XD", "AO", "AP", "SKK", "WA", "WB", "WD", "WE", "WF", "SR", "SA", "VA",
        "SF", "XB", "XJ", "PF" };
    const bool function = Begins(line, "WCMODBUS_M,") || Begins(line, "WCMODBUS_C,");
    const bool calc = Begins(line, "SOA");
    bool stored = false;
    for (const char* kind : kStoredKinds)
        stored = stored || Begins(line, kind);
    if (!function && !calc && !stored && !Begins(line, "WSMODBUS,"))
        return std::string();
    if (Measuring())
        return kMeasuring;
    const bool masterTable = Begins(line, "WA") || Begins(line, "WB");
    const bool clientTable = Begins(line, "WD") || Begins(line, "WE") || Begins(line, "WF");
    if ((masterTable && !HasMaster) || (clientTable && !HasClient))
        return kUnknownCommand;
    if (function)
        return SetFunction(line);
    if (calc)
        return SetCalcChannel(line);
    if (Begins(line, "WSMODBUS,")) {
        ServerSetting = line;
        return kAccepted;
    }
    // An output line carries its modes after ";".
    for (const std::string& part : SplitAt(line, ';'))
        Stored[KeyOf(part)] = part;
    return kAccepted;
}

int Mw100SimUnit::Value(int channel, unsigned long long number)
{
    return channel > 100 ? (channel - 100) * 1000 + static_cast<int>(number % 1000)
                         : channel * 100 + static_cast<int>(number % 100);
}

int Mw100SimUnit::IntervalMs(int fifo) const
{
    const std::string& text = Intervals[static_cast<std::size_t>(fifo - 1)];
    const int value = std::atoi(text.c_str());
    if (text.find("mS") != std::string::npos)
        return value;
    return value * 1000;
}

int Mw100SimUnit::LowestFifo() const
{
    int lowest = 3;
    bool any = false;
    for (int slot = 0; slot < kSlots; ++slot) {
        if (InputChannels[static_cast<std::size_t>(slot)] > 0) {
            lowest = std::min(lowest, Groups[static_cast<std::size_t>(slot)]);
            any = true;
        }
    }
    return any ? lowest : 1;
}

unsigned long long Mw100SimUnit::Newest(int fifo) const
{
    const int interval = IntervalMs(fifo);
    if (MeasureStartMs < 0 || interval <= 0 || !Measuring())
        return 0;
    const long long elapsed = NowMs() - MeasureStartMs;
    const unsigned long long number = elapsed < 0 ? 0 : static_cast<unsigned long long>(elapsed / interval);
    return number - std::min(number, NumberShift[static_cast<std::size_t>(fifo - 1)]);
}

bool Mw100SimUnit::IsSkipped(int channel) const
{
    const std::string key = Format("SR%03d", channel);
    const auto stored = Stored.find(key);
    return stored != Stored.end() && stored->second == key + ",SKIP";
}

std::vector<int> Mw100SimUnit::FifoChannels(int fifo) const
{
    std::vector<int> channels;
    for (int slot = 0; slot < kSlots; ++slot)
        if (Groups[static_cast<std::size_t>(slot)] == fifo)
            for (int k = 0; k < InputChannels[static_cast<std::size_t>(slot)]; ++k)
                channels.push_back(slot * 10 + k + 1);
    if (fifo == LowestFifo())
        for (int i = 0; i < kCalcChannels; ++i)
            if (CalcChannels[static_cast<std::size_t>(i)].On)
                channels.push_back(101 + i);
    return channels;
}

// 38 bytes with the newest data number at 28.
std::string Mw100SimUnit::FifoStatus(const std::string& line) const
{
    const int fifo = std::atoi(line.c_str() + 4);
    if (fifo < 1 || fifo > 3)
        return kUnknownCommand;
    std::string bytes(28, '\0');
    Append(bytes, static_cast<unsigned long long>(Newest(fifo)));
    bytes.append(2, '\0');
    return bytes;
}

// The 28-byte head, one block per data number from..to, two closing bytes.
std::string Mw100SimUnit::FifoData(const std::string& line) const
{
    const std::vector<std::string> fields = SplitAt(line, ',');
    if (fields.size() != 7)
        return kUnknownCommand;
    const int fifo = std::atoi(fields[1].c_str());
    const unsigned long long from = std::strtoull(fields[4].c_str(), nullptr, 10);
    const unsigned long long to = std::strtoull(fields[5].c_str(), nullptr, 10);
    if (fifo < 1 || fifo > 3 || from < 1 || to < from)
        return kUnknownCommand;
    std::vector<int> channels = FifoChannels(fifo);
    if (SkipRecordsLeftOut)
        channels.erase(std::remove_if(channels.begin(), channels.end(), [this](int c) { return IsSkipped(c); }),
            channels.end());
    const unsigned size = static_cast<unsigned>(16 + 12 * channels.size());
    std::string bytes(20, '\0');
    Append(bytes, static_cast<unsigned>(to - from + 1));
    Append(bytes, BlockSizeOverride != 0 ? BlockSizeOverride : size);
    const unsigned long long shift = NumberShift[static_cast<std::size_t>(fifo - 1)];
    for (unsigned long long number = from; number <= to; ++number) {
        const std::time_t seconds = static_cast<std::time_t>((MeasureStartMs + (number + shift) * IntervalMs(fifo)) / 1000);
        const int milliseconds = static_cast<int>((MeasureStartMs + (number + shift) * IntervalMs(fifo)) % 1000);
        std::tm local {};
        localtime_r(&seconds, &local);
        const char head[6] = { static_cast<char>(local.tm_year - 100), static_cast<char>(local.tm_mon + 1),
            static_cast<char>(local.tm_mday), static_cast<char>(local.tm_hour), static_cast<char>(local.tm_min),
            static_cast<char>(local.tm_sec) };
        bytes.append(head, sizeof head);
        Append(bytes, static_cast<short>(milliseconds));
        bytes.append(8, '\0');
        for (const int channel : channels) {
            Append(bytes, static_cast<short>(channel));
            bytes.append(6, '\0');
            if (IsSkipped(channel)) {
                Append(bytes, kSkippedChannelValue);
                bytes.append(2, '\0');
            } else {
                AppendValue(bytes, channel, number);
            }
        }
    }
    return bytes + "\r\n";
}

// "EB", the length, then the data: byte 1 0x82, records of 8 bytes from 20.
std::string Mw100SimUnit::InstantData() const
{
    std::vector<int> channels;
    for (int fifo = 1; fifo <= 3; ++fifo)
        for (const int channel : FifoChannels(fifo))
            if (!IsSkipped(channel))
                channels.push_back(channel);
    std::string data(20, '\0');
    data[1] = static_cast<char>(0x82);
    const unsigned long long number = Newest(LowestFifo());
    for (const int channel : channels) {
        Append(data, static_cast<unsigned short>(channel));
        data.append(2, '\0');
        AppendValue(data, channel, number);
    }
    data.append(2, '\0');
    std::string bytes = "EB\r\n";
    Append(bytes, static_cast<unsigned>(data.size()));
    return bytes + data;
}

std::string Mw100SimUnit::ChannelCheck() const
{
    std::vector<std::string> lines;
    for (int slot = 0; slot < kSlots; ++slot)
        for (int k = 0; k < InputChannels[static_cast<std::size_t>(slot)]; ++k)
            if (!IsSkipped(slot * 10 + k + 1))
                lines.push_back(Format("N%03d,%d", slot * 10 + k + 1, Decimals[static_cast<std::size_t>(slot * 10 + k)]));
    for (int i = 0; i < kCalcChannels; ++i)
        if (CalcChannels[static_cast<std::size_t>(i)].On)
            lines.push_back(Format("NA%03d,%d", i + 1, CalcChannels[static_cast<std::size_t>(i)].Decimals));
    return List(lines);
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
    if (Begins(line, "FF1,"))
        return FifoStatus(line);
    if (Begins(line, "FF0,"))
        return FifoData(line);
    if (Begins(line, "FD1,"))
        return InstantData();
    if (Begins(line, "FE1,"))
        return ChannelCheck();
    if (Begins(line, "SD")) {
        Clock = line;
        return kAccepted;
    }
    if (Begins(line, "PV"))
        return kAccepted;
    if (line == "XD?" || line == "AO?" || line == "AP?" || line == "WA?" || line == "WB?" || line == "WD?"
        || line == "WE?" || line == "WF?")
        return StoredLines(line.substr(0, 2));
    if (line == "SK?")
        return StoredLines("SKK");
    if (IsChannelQuery(line))
        return ChannelLines(line.substr(0, line.size() - 1));
    if (Begins(line, "SOA") && line.back() == '?')
        return CalcChannelLine(std::atoi(line.c_str() + 3));
    if (line == "VF0")
        return RelayLines();
    if (Begins(line, "FO0,"))
        return OutputValueLines(line);
    if (Begins(line, "VD "))
        return SetRelay(line);
    if (Begins(line, "SP "))
        return SetOutput(line);
    if (const std::string reply = StoreSetting(line); !reply.empty())
        return reply;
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
