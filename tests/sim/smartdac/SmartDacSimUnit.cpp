#include "sim/smartdac/SmartDacSimUnit.h"

#include "core/TextUtility.h"
#include "win/text/Cp932.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <thread>

namespace zmosim {

namespace {

bool BeginsWith(const std::string& line, const char* head)
{
    return line.rfind(head, 0) == 0;
}

// The unit's 10-byte text column: UTF-8, cut at a character, padded.
std::string TextColumn(const std::string& cp932)
{
    std::string utf8 = win::Cp932ToUtf8(cp932);
    std::size_t end = 0;
    for (std::size_t pos = 0; pos < utf8.size();) {
        const unsigned char lead = static_cast<unsigned char>(utf8[pos]);
        const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        if (pos + length > 10)
            break;
        pos += length;
        end = pos;
    }
    utf8.resize(end);
    return utf8 + std::string(10 - end, ' ');
}

} // namespace

std::string SmartDacSimUnit::Greeting() const
{
    return m_config.LoginPrompt == 0 ? "E0\r\n" : FormatText("E1,%d\r\n", m_config.LoginPrompt);
}

std::string SmartDacSimUnit::Block(const std::vector<std::string>& lines) const
{
    std::string block = "EA\r\n";
    for (const std::string& line : lines)
        block += line + "\r\n";
    return block + "EN\r\n";
}

std::string SmartDacSimUnit::SystemConfiguration() const
{
    std::vector<std::string> lines;
    for (int unit = 0; unit <= 6; ++unit) {
        const int first = unit == 0 ? 0 : 10 + (unit - 1) * 6;
        const int slots = unit == 0 ? 10 : 6;
        bool present = false;
        for (int slot = 0; slot < slots; ++slot)
            present = present || !m_config.Modules[first + slot].empty();
        if (!present)
            continue;
        lines.push_back(FormatText("Unit:%02d", unit));
        for (int slot = 0; slot < slots; ++slot) {
            const std::string& text = m_config.Modules[first + slot];
            if (!text.empty())
                lines.push_back(FormatText("%02d:Module slot %02d   ", slot, slot) + text);
        }
    }
    return Block(lines);
}

std::string SmartDacSimUnit::ChannelList() const
{
    std::vector<std::string> lines;
    for (const SmartDacSimChannel& channel : m_config.Channels)
        lines.push_back(FormatText("%c %-4.4s ", channel.Status, channel.Number.c_str()) + TextColumn(channel.Text)
            + FormatText(" %d", channel.Decimals));
    return Block(lines);
}

std::string SmartDacSimUnit::LoginAnswer(const std::string& line) const
{
    const SmartDacSimConfig& c = m_config;
    const std::string expected = c.LoginPrompt == 401
        ? FormatText("CLogin,'%s','%s'", c.UserName.c_str(), c.Password.c_str())
        : FormatText("CLogin,'%s','%s','%s'", c.UserName.c_str(), c.UserId.c_str(), c.Password.c_str());
    return line == expected ? "E0\r\n" : Greeting();
}

std::string SmartDacSimUnit::Reconfigure()
{
    if (!m_config.FittedModules.empty()) {
        for (int i = 0; i < SmartDacSimConfig::kModulePositions; ++i)
            m_config.Modules[i] = i < static_cast<int>(m_config.FittedModules.size()) ? m_config.FittedModules[i] : "";
    }
    return "E0\r\n";
}

long long SmartDacSimUnit::Now()
{
    if (m_config.Clock)
        return m_config.Clock();
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

long long SmartDacSimUnit::Newest()
{
    const long long now = Now();
    if (m_epochMs < 0)
        m_epochMs = m_config.EpochMs >= 0 ? m_config.EpochMs : now;
    return (now - m_epochMs) / std::max(m_config.IntervalMs, 1);
}

long long SmartDacSimUnit::RecordTime(long long record)
{
    Newest();
    return m_epochMs + record * m_config.IntervalMs;
}

namespace {

void PutBigEndian(std::string& out, unsigned long long value, int bytes)
{
    for (int n = bytes - 1; n >= 0; --n)
        out.push_back(static_cast<char>((value >> (8 * n)) & 0xFF));
}

} // namespace

std::string SmartDacSimUnit::Binary(const std::string& payload) const
{
    std::string reply = "EB\r\n";
    PutBigEndian(reply, payload.size(), 4);
    reply.append(8, '\0');
    return reply + payload;
}

std::string SmartDacSimUnit::Positions()
{
    const long long newest = Newest();
    std::string payload(8, '\0');
    PutBigEndian(payload, static_cast<unsigned long long>(std::max(0LL, newest - m_config.FifoCapacity)), 8);
    PutBigEndian(payload, static_cast<unsigned long long>(newest), 8);
    return Binary(payload);
}

void SmartDacSimUnit::EntryRange(
    const std::string& first, const std::string& last, int& firstEntry, int& lastEntry) const
{
    const auto& channels = m_config.Channels;
    auto find = [&](const std::string& number, int fallback) {
        for (std::size_t n = 0; n < channels.size(); ++n) {
            if (channels[n].Number == number)
                return static_cast<int>(n);
        }
        return fallback;
    };
    firstEntry = find(first, 0);
    lastEntry = find(last, static_cast<int>(channels.size()) - 1);
}

std::string SmartDacSimUnit::Record(long long record, int firstEntry, int lastEntry)
{
    const long long ms = RecordTime(record);
    const std::time_t seconds = static_cast<std::time_t>(ms / 1000);
    std::tm local {};
    localtime_r(&seconds, &local);
    std::string bytes;
    bytes.push_back(static_cast<char>(local.tm_year - 100));
    bytes.push_back(static_cast<char>(local.tm_mon + 1));
    bytes.push_back(static_cast<char>(local.tm_mday));
    bytes.push_back(static_cast<char>(local.tm_hour));
    bytes.push_back(static_cast<char>(local.tm_min));
    bytes.push_back(static_cast<char>(local.tm_sec));
    PutBigEndian(bytes, static_cast<unsigned long long>(ms % 1000), 2);
    bytes.append(8, '\0');
    for (int n = firstEntry; n <= lastEntry; ++n) {
        const SmartDacSimChannel& channel = m_config.Channels[n];
        bytes.push_back(static_cast<char>(channel.DataKind));
        bytes.push_back(static_cast<char>(channel.EntryStatus));
        PutBigEndian(bytes, static_cast<unsigned long long>(n), 2);
        bytes.append(4, '\0');
        PutBigEndian(bytes, static_cast<std::uint32_t>(ValueOf(record, n - firstEntry)), 4);
    }
    return bytes;
}

std::string SmartDacSimUnit::Records(const std::string& first, const std::string& last, long long from, long long to)
{
    int firstEntry = 0;
    int lastEntry = -1;
    EntryRange(first, last, firstEntry, lastEntry);
    const int size = 16 + 12 * std::max(lastEntry - firstEntry + 1, 0);
    const long long count = std::max(0LL, to - from + 1);
    std::string payload;
    PutBigEndian(payload, static_cast<unsigned long long>(count), 2);
    PutBigEndian(payload, static_cast<unsigned long long>(size), 2);
    for (long long record = from; record <= to; ++record)
        payload += Record(record, firstEntry, lastEntry);
    return Binary(payload);
}

std::string SmartDacSimUnit::Setting(const std::string& line)
{
    if (line == "OMath,1" || line == "OMath,0")
        m_config.Computing = line.back() == '0';
    else if (line == "ORec,1" || line == "ORec,0")
        m_config.Recording = line.back() == '0';
    else if (BeginsWith(line, "SScan,1,")) {
        const int value = std::atoi(line.c_str() + 8);
        m_config.IntervalMs = line.size() > 2 && line.compare(line.size() - 2, 2, "ms") == 0 ? value : value * 1000;
    }
    return "E0\r\n";
}

// "BL<first>, <last>, INIT|EXEC": one result line per channel, then the line
// whose second character 'E' ends the reply.
std::string SmartDacSimUnit::BalanceAnswer(const std::string& line) const
{
    int first = 0;
    int last = 0;
    char mode[8] = {};
    if (std::sscanf(line.c_str(), "BL%d, %d, %7s", &first, &last, mode) != 3 || last < first || last - first > 1000)
        return "E1,1:0\r\n";
    std::string reply;
    for (int n = first; n <= last; ++n) {
        if (n % 100 == 0)
            continue;
        const std::string number = FormatText("%04d", n);
        const bool failed = std::find(m_config.BalanceFailures.begin(), m_config.BalanceFailures.end(), number)
            != m_config.BalanceFailures.end();
        reply += number + (failed ? " NG\r\n" : " OK\r\n");
    }
    return reply + "EE\r\n";
}

namespace {

const char* const kChannelSettings[] = { "SRangeAI", "SRangeAICurrent", "SRangeDI", "SRangeDO", "SRangePulse",
    "SRangeAO", "SPresetAO", "SRjc", "SBurnOut", "SMoveAve", "SAlarmIO", "SAlmHysIO", "SAlarmMath", "SAlarmCom",
    "STagIO", "STagMath", "STagCom", "SRangeMath", "SRangeCom", "SKConst" };

bool HasLevels(const std::string& name)
{
    return name == "SAlarmIO" || name == "SAlmHysIO" || name == "SAlarmMath" || name == "SAlarmCom";
}

bool IsComputed(const std::string& name)
{
    return name.find("Math") != std::string::npos || name.find("Com") != std::string::npos;
}

bool IsDigits(const std::string& text)
{
    return !text.empty() && text.size() <= 6 && text.find_first_not_of("0123456789") == std::string::npos;
}

// "0101" or "0101-0110" as numbers; false for anything else.
bool ChannelRun(const std::string& label, int& first, int& last)
{
    const std::size_t dash = label.find('-');
    const std::string a = label.substr(0, dash);
    const std::string b = dash == std::string::npos ? a : label.substr(dash + 1);
    if (!IsDigits(a) || !IsDigits(b))
        return false;
    first = std::atoi(a.c_str());
    last = std::atoi(b.c_str());
    return first <= last && last - first <= 10000;
}

// What the unit reports for a setting never made.
std::string DefaultSetting(const std::string& name, int level)
{
    if (name == "SAlmHysIO")
        return FormatText("%d,0", level);
    if (HasLevels(name))
        return FormatText("%d,Off", level);
    if (name == "SRjc")
        return "Internal";
    if (name == "SPresetAO")
        return "Preset,Preset,Preset";
    if (name.rfind("STag", 0) == 0)
        return "'',''";
    if (name == "SRangeMath" || name == "SRangeCom" || name == "SBurnOut" || name == "SMoveAve")
        return "Off";
    return "Skip";
}

} // namespace

bool SmartDacSimUnit::IsChannelSetting(const std::string& name)
{
    return std::find(std::begin(kChannelSettings), std::end(kChannelSettings), name) != std::end(kChannelSettings);
}

bool SmartDacSimUnit::StoreSetting(const std::string& command)
{
    const std::size_t nameEnd = command.find(',');
    const std::size_t labelEnd = nameEnd == std::string::npos ? nameEnd : command.find(',', nameEnd + 1);
    if (labelEnd == std::string::npos)
        return false;
    const std::string name = command.substr(0, nameEnd);
    int first = 0;
    int last = 0;
    if (!IsChannelSetting(name) || !ChannelRun(command.substr(nameEnd + 1, labelEnd - nameEnd - 1), first, last))
        return false;
    const std::string value = command.substr(labelEnd + 1);
    const int level = HasLevels(name) ? std::atoi(value.c_str()) : 0;
    if (HasLevels(name) && (level < 1 || level > 4))
        return false;
    for (int number = first; number <= last; ++number)
        m_settings[{ name, number, level }] = value;
    return true;
}

std::string SmartDacSimUnit::SettingLine(const std::string& name, int number, int level) const
{
    const auto found = m_settings.find({ name, number, level });
    const std::string value = found != m_settings.end() ? found->second : DefaultSetting(name, level);
    const char* format = name == "SKConst" ? "%s,%d," : IsComputed(name) ? "%s,%03d," : "%s,%04d,";
    return FormatText(format, name.c_str(), number) + value;
}

std::string SmartDacSimUnit::QuerySetting(const std::string& line) const
{
    const std::string body = line.substr(0, line.size() - 1);
    const std::size_t comma = body.find(',');
    const std::string name = body.substr(0, comma);
    std::vector<std::string> lines;
    if (comma == std::string::npos) {
        // The whole table: every entry set so far.
        for (const auto& [key, value] : m_settings) {
            if (std::get<0>(key) == name)
                lines.push_back(SettingLine(name, std::get<1>(key), 0));
        }
        return Block(lines);
    }
    const std::string number = body.substr(comma + 1);
    if (!IsDigits(number))
        return "E1,1:0\r\n";
    const int channel = std::atoi(number.c_str());
    if (!HasLevels(name))
        return Block({ SettingLine(name, channel, 0) });
    for (int level = 1; level <= 4; ++level)
        lines.push_back(SettingLine(name, channel, level));
    return Block(lines);
}

std::string SmartDacSimUnit::ChannelSetting(const std::string& line)
{
    if (line.back() == '?')
        return QuerySetting(line);
    // Commands that belong together share one line and one answer.
    std::size_t begin = 0;
    while (begin <= line.size()) {
        const std::size_t end = std::min(line.find(';', begin), line.size());
        if (!StoreSetting(line.substr(begin, end - begin)))
            return "E1,1:0\r\n";
        begin = end + 1;
    }
    return "E0\r\n";
}

std::string SmartDacSimUnit::Answer(const std::string& line)
{
    if (line.empty() || line == "CLogout")
        return "E0\r\n";
    if (BeginsWith(line, "CLogin,"))
        return LoginAnswer(line);
    if (line == "_INF")
        return Block({ m_config.ProductLine });
    if (line == "_COD")
        return Block({ m_config.SpecLine });
    if (line == "_OPT")
        return Block(m_config.OptionLines);
    if (line == "FSysConf")
        return SystemConfiguration();
    if (line == "FChInfo")
        return ChannelList();
    if (line == "FSysConf,1")
        return Reconfigure();
    if (line == "OInit,MEMORY") {
        ++m_memoryClears;
        return "E0\r\n";
    }
    if (BeginsWith(line, "BL"))
        return BalanceAnswer(line);
    if (line == "FStat,0")
        return Block({ FormatText("%d.0.0.0", (m_config.Computing ? 4 : 0) | (m_config.Recording ? 2 : 0)) });
    if (line == "OMath?")
        return Block({ m_config.Computing ? "OMath,0" : "OMath,1" });
    if (line == "ORec?")
        return Block({ m_config.Recording ? "ORec,0" : "ORec,1" });
    if (line == "SScan,1?")
        return Block({ m_config.IntervalMs >= 1000 ? FormatText("SScan,1,%ds", m_config.IntervalMs / 1000)
                                                   : FormatText("SScan,1,%dms", m_config.IntervalMs) });
    if (line == "FFifoCur,1,1")
        return Positions();
    const std::string name = line.substr(0, std::min(line.find(','), line.find('?')));
    if (IsChannelSetting(name))
        return ChannelSetting(line);
    std::vector<std::string> fields;
    SplitFields(line, ",", fields);
    if (BeginsWith(line, "FFifoCur,0,1,") && fields.size() == 8) {
        const long long from = std::atoll(fields[5].c_str());
        const long long to = std::min(Newest(), from + 9998);
        return Records(fields[3], fields[4], from, to);
    }
    if (BeginsWith(line, "FData,1,") && fields.size() == 4) {
        const long long newest = Newest();
        return Records(fields[2], fields[3], newest, newest);
    }
    static const char* const kSettings[] = { "OMath,", "ORec,", "SScan,1,", "OTransChAO,", "OSetTime,", "OAlarmAck,",
        "OCmdRelay,", "OTransAllAO,", "OCmdAO," };
    for (const char* head : kSettings) {
        if (BeginsWith(line, head))
            return Setting(line);
    }
    return "E1,1:0\r\n";
}

} // namespace zmosim
