#include "sim/darwin/DarwinSimUnit.h"

#include <cstdio>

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

DarwinSimReply DarwinSimUnit::Answer(const std::string& line)
{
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
    if ((line == "RS0" || line == "RC0") && !settingsRefused)
        return { kOk, "" };
    return { kRefused, "" };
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
