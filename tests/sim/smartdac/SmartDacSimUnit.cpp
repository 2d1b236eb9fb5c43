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
        "OCmdRelay,", "SAlarmIO,", "OTransAllAO,", "OCmdAO," };
    for (const char* head : kSettings) {
        if (BeginsWith(line, head))
            return Setting(line);
    }
    return "E1,1:0\r\n";
}

} // namespace zmosim
