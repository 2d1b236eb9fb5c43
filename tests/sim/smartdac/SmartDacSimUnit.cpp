#include "sim/smartdac/SmartDacSimUnit.h"

#include "core/TextUtility.h"
#include "win/text/Cp932.h"

#include <algorithm>
#include <cstdio>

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
    return "E1,1:0\r\n";
}

} // namespace zmosim
