#include "sim/darwin/DarwinSimUnit.h"

#include <algorithm>
#include <thread>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <ctime>

namespace zmosim {

namespace {

const char* const kOk = "E0\r\n";
const char* const kRefused = "E1\r\n";

const char* KindName(int kind)
{
    static const char* const names[] = { "------", "INPUT", "mA", "AC", "STRAIN", "PULSE", "DI", "REMOTE", "RELAY",
        "COMM" };
    return kind >= 0 && kind <= 9 ? names[kind] : "XXXXXX";
}

bool Begins(const std::string& line, const char* prefix)
{
    return line.rfind(prefix, 0) == 0;
}

// The commands a unit on its setting-refused port still answers.
bool ServedOnCommandPort(const std::string& line)
{
    for (const char* prefix : { "TS", "\033T", "CF1", "LF", "VF0", "EB1", "EL", "EF1", "UD0" })
        if (Begins(line, prefix))
            return true;
    return false;
}

// Commands that store a channel's settings or a constant.
bool IsStored(const std::string& line)
{
    for (const char* prefix : { "SR", "SA", "SN", "SV", "SO", "SK" })
        if (Begins(line, prefix))
            return true;
    return false;
}

bool IsSetting(const std::string& line)
{
    for (const char* prefix : { "RS0", "RC0", "BO1", "EX0", "EX1", "LD0", "UD0", "AR0", "VD", "SD" })
        if (Begins(line, prefix))
            return true;
    return false;
}

void PutWord(std::string& bytes, unsigned value)
{
    bytes += static_cast<char>(value & 0xFF);
    bytes += static_cast<char>((value >> 8) & 0xFF);
}

void PutLong(std::string& bytes, unsigned value, bool swapped)
{
    PutWord(bytes, swapped ? value >> 16 : value & 0xFFFF);
    PutWord(bytes, swapped ? value & 0xFFFF : value >> 16);
}

// The unit's local date and time, each part a byte, the year from 2000.
std::string TimeBytes(long long milliseconds, bool fifoOrder, bool withTenths)
{
    const std::time_t seconds = static_cast<std::time_t>(milliseconds / 1000);
    std::tm local {};
    localtime_r(&seconds, &local);
    const char parts[] = { static_cast<char>(local.tm_year - 100), static_cast<char>(local.tm_mon + 1),
        static_cast<char>(local.tm_mday), static_cast<char>(local.tm_hour), static_cast<char>(local.tm_min),
        static_cast<char>(local.tm_sec) };
    const char tenths = static_cast<char>((milliseconds % 1000) / 100);
    if (fifoOrder)
        return std::string(4, '\0') + parts[5] + parts[4] + parts[3] + parts[2] + parts[1] + parts[0] + tenths + '\0';
    std::string bytes(parts, sizeof parts);
    return withTenths ? bytes + tenths + '\0' : bytes;
}

std::string WithLength(const std::string& body)
{
    std::string bytes;
    PutWord(bytes, static_cast<unsigned>(body.size()));
    return bytes + body;
}

// The number after ",A" of a command naming math channels, else 0.
int LastMath(const std::string& line)
{
    const std::size_t at = line.rfind(",A");
    return at == std::string::npos ? 0 : std::atoi(line.c_str() + at + 2);
}

// The command without the blanks that follow its commas.
std::string Compact(const std::string& command)
{
    std::string compact;
    for (const char ch : command)
        if (ch != ' ' || compact.empty() || compact.back() != ',')
            compact += ch;
    return compact;
}

// "001" of "SR001,..." and "A03" of "SAA03,...".
std::string ChannelId(const std::string& command)
{
    return command.substr(2, 3);
}

std::string AfterComma(const std::string& command)
{
    const std::size_t comma = command.find(',');
    return comma == std::string::npos ? std::string() : command.substr(comma + 1);
}

// A slot field of 12 columns: the name at column 2, the code at column 9.
std::string SlotField(const std::string& name, int code)
{
    std::string field = "  " + name.substr(0, 6);
    field.resize(9, ' ');
    char hex[4];
    std::snprintf(hex, sizeof hex, "%02X", code & 0xFF);
    field += hex;
    field.resize(12, ' ');
    return field;
}

} // namespace

DarwinSimUnit::DarwinSimUnit()
{
    m_slotNames.fill("------");
    m_slotCodes.fill(0xFF);
}

void DarwinSimUnit::SetModule(int slot, int kind, int code)
{
    SetModuleName(slot, KindName(kind), code);
}

void DarwinSimUnit::SetModuleName(int slot, const std::string& name, int code)
{
    m_slotNames[static_cast<std::size_t>(slot)] = name;
    m_slotCodes[static_cast<std::size_t>(slot)] = code;
}

void DarwinSimUnit::FitStandAlone()
{
    constexpr int kStandAloneChannels = 10;
    SetModule(0, 1, 0x10);
    channels.clear();
    for (int channel = 1; channel <= kStandAloneChannels; ++channel)
        channels.push_back({ 'N', (channel < 10 ? "00" : "0") + std::to_string(channel), "mV", 2 });
}

DarwinSimReply DarwinSimUnit::Answer(const std::string& line, bool commandPort)
{
    if (m_blockPending) {
        ++fifoRead;
        m_blockPending = false;
    }
    if (commandPort && !ServedOnCommandPort(line))
        return { kRefused, "" };
    for (const char* selector : { "TS0", "TS1", "TS2", "TS5", "TS9" }) {
        if (line == selector) {
            m_selected = selector;
            return { kOk, "" };
        }
    }
    if (line == "\033T")
        return { m_selected.empty() ? kRefused : kOk, "" };
    if (line == "CF1" && m_selected == "TS5")
        return { "", Report(SystemReport()) };
    if (Begins(line, "LF001,") && m_selected == "TS2")
        return { "", Report(ChannelReport(line)) };
    if (line == "LF" && m_selected == "TS9")
        return { "", Report(SettingsReport()) };
    if (line == "VF0" && m_selected == "TS0")
        return { "", WordReport() };
    if (Begins(line, "_F0,"))
        return FifoStart(line);
    if (line == "_D1")
        return { "", FifoCount() };
    if (line == "_D0")
        return { "", FifoBlock() };
    if (line == "_F1") {
        fifoRunning = false;
        return { "", "" };
    }
    if (Begins(line, "FM1,") && m_selected == "TS0")
        return { "", PolledInputs(false, false) };
    if (Begins(line, "FM3,"))
        return { "", PolledMath(LastMath(line)) };
    if (Begins(line, "EF1,"))
        return { "", PolledInputs(true, LastMath(line) > 0) };
    if (Begins(line, "EL"))
        return { "", ChannelLines(line) };
    if (line == "EB1" && commandPort)
        return { kOk, "" };
    if (line == "DS1" || Begins(line, "X") || Begins(line, "VS"))
        return SetupCommand(line);
    if (Begins(line, "BL"))
        return { "", BalanceReport(line) };
    if (Begins(line, "LF") && m_selected == "TS1")
        return { "", SettingList(line) };
    if (IsStored(line))
        return StoreSettings(line);
    if (IsSetting(line))
        return { kOk, "" };
    return { kRefused, "" };
}

// Setup mode: the settings of "DS1" ... "XESTORE" are kept, "XEABORT" drops them.
DarwinSimReply DarwinSimUnit::SetupCommand(const std::string& line)
{
    if (line == "DS1") {
        m_setupMode = true;
        m_pendingSetup.clear();
        return { kOk, "" };
    }
    if (!m_setupMode)
        return { kRefused, "" };
    if (line == "XESTORE")
        setup = m_pendingSetup;
    if (line == "XESTORE" || line == "XEABORT") {
        m_setupMode = false;
        m_pendingSetup.clear();
    } else {
        m_pendingSetup.push_back(line);
    }
    return { kOk, "" };
}

// "BL101, 110, EXEC": one line per channel, its number at column 2 and "OK"
// or "NG" at column 5; the last line has 'E' at column 1.
std::string DarwinSimUnit::BalanceReport(const std::string& line) const
{
    const int first = std::atoi(line.c_str() + 2);
    const int last = std::atoi(AfterComma(line).c_str());
    if (first <= 0 || last < first)
        return kRefused;
    std::string text;
    for (int channel = first; channel <= last; ++channel) {
        const bool failing = std::find(unbalanced.begin(), unbalanced.end(), channel) != unbalanced.end();
        char row[32];
        std::snprintf(row, sizeof row, "B%c%03d%s\r\n", channel == last ? 'E' : ' ', channel, failing ? "NG" : "OK");
        text += row;
    }
    return text;
}

// A channel's line holds several commands joined by ";".
DarwinSimReply DarwinSimUnit::StoreSettings(const std::string& line)
{
    std::size_t begin = 0;
    while (begin < line.size()) {
        const std::size_t end = std::min(line.find(';', begin), line.size());
        if (end > begin)
            StoreCommand(Compact(line.substr(begin, end - begin)));
        begin = end + 1;
    }
    return { kOk, "" };
}

void DarwinSimUnit::StoreCommand(const std::string& command)
{
    if (command.size() < 5)
        return;
    if (Begins(command, "SK")) {
        const int number = std::atoi(command.c_str() + 3);
        if (number >= 1 && number <= 60)
            constants[static_cast<std::size_t>(number - 1)] = AfterComma(command);
        return;
    }
    DarwinSimSetting& setting = stored[ChannelId(command)];
    if (Begins(command, "SR"))
        setting.range = AfterComma(command);
    else if (Begins(command, "SO"))
        setting.range = command;
    else if (Begins(command, "SN"))
        setting.unit = AfterComma(command);
    else if (Begins(command, "SV"))
        setting.average = AfterComma(command);
    else {
        const int level = std::atoi(AfterComma(command).c_str());
        if (level >= 1 && level <= 4)
            setting.alarms[static_cast<std::size_t>(level - 1)] = command;
    }
}

// "LF001,010" lists the settings of the input channels 001 to 010,
// "LFA01,A30" the constants and math channels A01 to A30; "EN" ends both.
// A unit line has its unit from the eighth column on.
std::string DarwinSimUnit::SettingList(const std::string& line) const
{
    const bool math = Begins(line, "LFA");
    const int first = std::atoi(line.c_str() + (math ? 3 : 2));
    const int last = math ? LastMath(line) : std::atoi(AfterComma(line).c_str());
    std::string text;
    if (math) {
        for (std::size_t k = 0; k < constants.size(); ++k)
            if (!constants[k].empty())
                text += "SKK" + std::string(k < 9 ? "0" : "") + std::to_string(k + 1) + "," + constants[k] + "\r\n";
    }
    for (int number = first; number <= last; ++number) {
        char id[8];
        std::snprintf(id, sizeof id, math ? "A%02d" : "%03d", number);
        text += math ? MathSettingLines(id) : InputSettingLines(id);
    }
    return text + "EN\r\n";
}

std::string DarwinSimUnit::InputSettingLines(const std::string& id) const
{
    const auto found = stored.find(id);
    if (found == stored.end())
        return std::string();
    const DarwinSimSetting& setting = found->second;
    std::string text = "SR" + id + "," + setting.range + "\r\n";
    for (const std::string& alarm : setting.alarms)
        text += alarm.empty() ? std::string() : alarm + "\r\n";
    if (!setting.unit.empty())
        text += "SN" + id + ", " + setting.unit + "\r\n";
    return text + "SV" + id + "," + (setting.average.empty() ? "1" : setting.average) + "\r\n";
}

std::string DarwinSimUnit::MathSettingLines(const std::string& id) const
{
    const auto found = stored.find(id);
    if (found == stored.end() || found->second.range.empty())
        return "SO" + id + ",OFF\r\n";
    const DarwinSimSetting& setting = found->second;
    std::string text = setting.range + "\r\n";
    if (!setting.unit.empty())
        text += "SN" + id + ", " + setting.unit + "\r\n";
    for (const std::string& alarm : setting.alarms)
        text += alarm.empty() ? std::string() : alarm + "\r\n";
    return text;
}

void DarwinSimUnit::LineReopened()
{
    m_blockPending = false;
}

long long DarwinSimUnit::Now() const
{
    if (clock)
        return clock();
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

int DarwinSimUnit::MinimumIntervalMs() const
{
    return static_cast<int>(std::atof(minimumInterval.c_str()) * 1000 + 0.5);
}

// The last field of "_F0,first,last,1,0,m" is the unit's interval in shortest intervals.
DarwinSimReply DarwinSimUnit::FifoStart(const std::string& line)
{
    const int multiple = std::atoi(line.c_str() + line.rfind(',') + 1);
    fifoIntervalMs = std::max(1, multiple) * std::max(1, MinimumIntervalMs());
    m_fifoStartMs = Now();
    fifoRead = 0;
    fifoRunning = true;
    return { "", kOk };
}

long long DarwinSimUnit::ScansMade() const
{
    if (!fifoRunning || fifoIntervalMs <= 0)
        return 0;
    return (Now() - m_fifoStartMs) / fifoIntervalMs;
}

std::string DarwinSimUnit::FifoCount() const
{
    const long long waiting = std::min<long long>(ScansMade() - fifoRead, fifoDepth);
    return std::to_string(std::max<long long>(waiting, 0)) + "\r\n";
}

std::string DarwinSimUnit::FifoBlock()
{
    const long long made = ScansMade();
    fifoRead = std::max(fifoRead, made - fifoDepth);
    if (fifoRead >= made)
        return std::string(2, '\0');
    m_blockPending = true;
    const long long timeMs = m_fifoStartMs + (fifoRead + 1) * fifoIntervalMs;
    const long long scan = timeMs / fifoIntervalMs;
    std::string body = TimeBytes(timeMs, true, true);
    DarwinSimSentScan& logged = sent.emplace_back();
    logged.timeMs = timeMs - timeMs % 100;
    int number = 0;
    for (const DarwinSimChannel* channel : Inputs()) {
        ++number;
        const unsigned short word
            = channel->status == 'S' ? 0x8002u : static_cast<unsigned short>(ValueOf(scan, number));
        logged.values.push_back(static_cast<short>(word));
        PutWord(body, word);
        body += std::string(2, '\0');
    }
    for (int math = 1; math <= LastMathNumber(); ++math) {
        PutLong(body, static_cast<unsigned>(MathValueOf(scan, math)), false);
        body += std::string(2, '\0');
    }
    return WithLength(body);
}

// The current values: the input records, and the math records behind them
// when asked for on the setting-refused port, which swaps their halves.
std::string DarwinSimUnit::PolledInputs(bool withTenths, bool withMath) const
{
    const long long now = Now();
    const long long scan = now / std::max(1, MinimumIntervalMs());
    std::string body = TimeBytes(now, false, withTenths);
    int number = 0;
    for (const DarwinSimChannel* channel : Inputs()) {
        ++number;
        body += std::string(4, '\0');
        PutWord(body, channel->status == 'S' ? 0x8002u : static_cast<unsigned short>(ValueOf(scan, number)));
    }
    for (int math = 1; withMath && math <= LastMathNumber(); ++math) {
        body += std::string(4, '\0');
        PutLong(body, static_cast<unsigned>(MathValueOf(scan, math)), true);
    }
    return WithLength(body);
}

// The math records A01 up to the one named, whether the unit has them or not.
std::string DarwinSimUnit::PolledMath(int last) const
{
    const long long now = Now();
    const long long scan = now / std::max(1, MinimumIntervalMs());
    std::string body = TimeBytes(now, false, false);
    for (int math = 1; math <= last; ++math) {
        body += std::string(4, '\0');
        PutLong(body, static_cast<unsigned>(MathValueOf(scan, math)), false);
    }
    return WithLength(body);
}

// "EL" lists the input channels and "ELA" none; both then list A01 up to
// the math channel named, one line each whether the unit has it or not.
// A line holds status, end mark, number, unit and decimals at column 12;
// on "ELA" a math channel in use begins with a blank.
std::string DarwinSimUnit::ChannelLines(const std::string& line) const
{
    struct Listed {
        char status;
        std::string number;
        std::string unit;
        int decimals;
    };
    const bool mathOnly = Begins(line, "ELA");
    std::vector<Listed> listed;
    if (!mathOnly)
        for (const DarwinSimChannel* channel : Inputs())
            listed.push_back({ channel->status, channel->number, channel->unit, channel->decimals });
    for (int math = 1; math <= LastMath(line); ++math) {
        char number[16];
        std::snprintf(number, sizeof number, "A%02d", math);
        Listed entry { 'S', number, "", 0 };
        for (const DarwinSimChannel& channel : channels)
            if (channel.number == number)
                entry = { channel.status, number, channel.unit, channel.decimals };
        if (mathOnly)
            entry.status = entry.status == 'N' ? ' ' : 'S';
        listed.push_back(entry);
    }
    std::string text;
    for (std::size_t index = 0; index < listed.size(); ++index) {
        std::string unit = listed[index].unit;
        unit.resize(6, ' ');
        text += std::string(1, listed[index].status) + (index + 1 == listed.size() ? 'E' : ' ')
            + listed[index].number + unit + " " + std::to_string(listed[index].decimals) + "\r\n";
    }
    return text.empty() ? std::string(kRefused) : text;
}

int DarwinSimUnit::LastMathNumber() const
{
    int last = 0;
    for (const DarwinSimChannel* channel : Maths())
        last = std::max(last, std::atoi(channel->number.c_str() + 1));
    return last;
}

std::vector<const DarwinSimChannel*> DarwinSimUnit::Inputs() const
{
    std::vector<const DarwinSimChannel*> inputs;
    for (const DarwinSimChannel& channel : channels)
        if (channel.number.rfind("A", 0) != 0)
            inputs.push_back(&channel);
    return inputs;
}

std::vector<const DarwinSimChannel*> DarwinSimUnit::Maths() const
{
    std::vector<const DarwinSimChannel*> maths;
    for (const DarwinSimChannel& channel : channels)
        if (channel.number.rfind("A", 0) == 0)
            maths.push_back(&channel);
    return maths;
}

std::string DarwinSimUnit::Report(const std::string& report)
{
    if (!refuseNextReport)
        return report;
    refuseNextReport = false;
    return kRefused;
}

std::string DarwinSimUnit::SystemReport() const
{
    std::string text = "M:" + minimumInterval + "\r\n";
    const int units = unitType != 0 ? 7 : 1;
    for (int unit = 0; unit < units; ++unit) {
        std::string line = unitType != 0 ? (unit == 0 ? std::string("I:") : std::to_string(unit - 1) + ":")
                                         : std::string("0:");
        for (int slot = 0; slot < 6; ++slot) {
            const std::size_t index = static_cast<std::size_t>(unit * 6 + slot);
            line += SlotField(m_slotNames[index], m_slotCodes[index]);
        }
        text += line + "\r\n";
    }
    return text + "E0\r\n";
}

std::string DarwinSimUnit::ChannelReport(const std::string& command) const
{
    const bool withMath = command.find(",A") != std::string::npos;
    std::vector<const DarwinSimChannel*> listed;
    for (const DarwinSimChannel& channel : channels) {
        if (withMath || channel.number.rfind("A", 0) != 0)
            listed.push_back(&channel);
    }
    std::string text;
    for (std::size_t index = 0; index < listed.size(); ++index) {
        const DarwinSimChannel& channel = *listed[index];
        std::string unit = channel.unit;
        unit.resize(6, ' ');
        text += std::string(1, channel.status) + (index + 1 == listed.size() ? 'E' : ' ') + channel.number + unit
            + " " + std::to_string(channel.decimals) + "\r\n";
    }
    return text;
}

std::string DarwinSimUnit::SettingsReport() const
{
    std::string text;
    for (const std::string& line : settings)
        text += line + "\r\n";
    return text + "EN\r\n";
}

std::string DarwinSimUnit::WordReport() const
{
    std::string text;
    text += static_cast<char>(words.size() & 0xFF);
    text += static_cast<char>((words.size() >> 8) & 0xFF);
    text.append(words.begin(), words.end());
    return text;
}

} // namespace zmosim
