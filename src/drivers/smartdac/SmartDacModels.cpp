#include "drivers/smartdac/SmartDacModels.h"

#include <cstring>
#include <iterator>

namespace SmartDacModels {

const RangeRow kRangeRows[kRangeRowCount] = {
    { "Skip", "", 0, 0, 0, "Skip" },
    { "Volt", "20mV", 20000, -20000, 3, "20mV" },
    { "Volt", "60mV", 6000, -6000, 2, "60mV" },
    { "Volt", "200mV", 20000, -20000, 2, "200mV" },
    { "Volt", "1V", 10000, -10000, 4, "1V" },
    { "Volt", "2V", 20000, -20000, 4, "2V" },
    { "Volt", "6V", 6000, -6000, 3, "6V" },
    { "Volt", "20V", 20000, -20000, 3, "20V" },
    { "Volt", "50V", 5000, -5000, 2, "50V" },
    { "TC", "R", 17600, 0, 1, "R" },
    { "TC", "S", 17600, 0, 1, "S" },
    { "TC", "B", 18200, 0, 1, "B" },
    { "TC", "K", 13700, -2000, 1, "K" },
    { "TC", "K-H", 5000, -2000, 1, "K-H" },
    { "TC", "E", 8000, -2000, 1, "E" },
    { "TC", "J", 11000, -2000, 1, "J" },
    { "TC", "T", 4000, -2000, 1, "T" },
    { "TC", "N", 13000, 0, 1, "N" },
    { "TC", "W", 23150, 0, 1, "W" },
    { "TC", "L", 9000, -2000, 1, "L" },
    { "TC", "U", 4000, -2000, 1, "U" },
    { "TC", "WRe3-25", 23200, 0, 1, "WRe3-25" },
    { "TC", "PLATINEL", 13950, 0, 1, "PLATINEL" },
    { "TC", "PR20-40", 19000, 0, 1, "PR20-40" },
    { "TC", "KpvsAu7Fe", 3000, 0, 1, "KpvsAu7Fe" },
    { "TC", "NiNiMo", 13100, 0, 1, "NiNiMo" },
    { "TC", "WWRe26", 23200, 0, 1, "WWRe26" },
    { "TC", "N14", 13000, 0, 1, "N14" },
    { "TC", "XK", 6000, -200, 1, "XK" },
    { "RTD", "Pt100", 8500, -2000, 1, "Pt100" },
    { "RTD", "Pt100-H", 15000, -15000, 2, "Pt100-H" },
    { "RTD", "JPt100", 5500, -2000, 1, "JPt100" },
    { "RTD", "JPt100-H", 15000, -15000, 2, "JPt100-H" },
    { "RTD", "Cu10GE", 3000, -2000, 1, "Cu10GE" },
    { "RTD", "Cu10LN", 3000, -2000, 1, "Cu10LN" },
    { "RTD", "Cu10WEED", 3000, -2000, 1, "Cu10WEED" },
    { "RTD", "Cu10BAILEY", 3000, -2000, 1, "Cu10BAILEY" },
    { "RTD", "Cu10a392", 3000, -2000, 1, "Cu10a392" },
    { "RTD", "Cu10a393", 3000, -2000, 1, "Cu10a393" },
    { "RTD", "Cu25", 3000, -2000, 1, "Cu25" },
    { "RTD", "Cu53", 1500, -500, 1, "Cu53" },
    { "RTD", "Cu100", 1500, -500, 1, "Cu100" },
    { "RTD", "J263B", 3000, 0, 1, "J263B" },
    { "RTD", "Ni100SAMA", 2500, -2000, 1, "Ni100SAMA" },
    { "RTD", "Ni100DIN", 1800, -600, 1, "Ni100DIN" },
    { "RTD", "Ni120", 2000, -700, 1, "Ni120" },
    { "RTD", "Pt25", 5500, -2000, 1, "Pt25" },
    { "RTD", "Pt50", 5500, -2000, 1, "Pt50" },
    { "RTD", "Pt200WEED", 2500, -1000, 2, "Pt200WEED" },
    { "RTD", "Cu10G", 2000, -2000, 1, "Cu10G" },
    { "RTD", "Cu50G", 2000, -2000, 1, "Cu50G" },
    { "RTD", "Cu100G", 2000, -2000, 1, "Cu100G" },
    { "RTD", "Pt46G", 5500, -2000, 1, "Pt46G" },
    { "RTD", "Pt100G", 6000, -2000, 1, "Pt100G" },
    { "DI", "LEVEL", 1, 0, 0, "Level" },
    { "DI", "CONTACT", 1, 0, 0, "DI" },
    { "DI", "-", 1, 0, 0, "-" },
    { "GS", "1-5V", 50000, 10000, 4, "1-5V" },
    { "GS", "0.4-2V", 20000, 4000, 4, "0.4-2V" },
    { "GS", "4-20mA", 20000, 4000, 3, "4-20mA" },
    { "Current", "0-20mA", 20000, 0, 3, "0-20mA" },
    { "MATH", "----", 99999999, -99999999, 0, "" },
    { "COM", "----", 99999999, -99999999, 0, "" },
    { "Pulse", "Level", 200000, 0, 0, "LevelRange" },
    { "Pulse", "Contact", 200000, 0, 0, "ContactRange" },
    { "Trans", "4-20mA", 20000, 4000, 3, "AO_4-20mA" },
    { "Trans", "0-20mA", 20000, 0, 3, "AO_0-20mA" },
    { "Manual", "4-20mA", 20000, 4000, 3, "AO_4-20mA" },
    { "Manual", "0-20mA", 20000, 0, 3, "AO_0-20mA" },
};

namespace {

const ChannelDefault kAnalogueDefault { "Volt", "2V", 20000, -20000, 4, "V", 0 };
const ChannelDefault kCurrentDefault { "Current", "0-20mA", 20000, 0, 3, "mA", 0 };
const ChannelDefault kDigitalInDefault { "DI", "-", 1, 0, 0, "", 0 };
const ChannelDefault kDigitalOutDefault { "DO", "Alarm", 1, 0, 0, "", 0 };
const ChannelDefault kPulseDefault { "Pulse", "Level", 200000, 0, 0, "", 0 };
const ChannelDefault kAnalogueOutDefault { "Manual", "4-20mA", 20000, 4000, 3, "mA", 2 };

constexpr int kMixedModule = 7;
constexpr int kMixedInputs = 8;

bool IsMixedInput(int channelNumber)
{
    const int channel = channelNumber % 100;
    return channel >= 1 && channel <= kMixedInputs;
}

void Append(std::vector<std::string>& list, std::initializer_list<const char*> texts)
{
    for (const char* text : texts)
        list.emplace_back(text);
}

struct ModuleText {
    const char* Text;
    std::size_t Compared;
    int Code;
};

const ModuleText kModuleTexts[] = {
    { "GX90XA-10-U2", 12, 1 },
    { "GX90XA-10-T1", 12, 2 },
    { "GX90XA-10-L1", 12, 3 },
    { "GX90XA-10-C1", 12, 4 },
    { "GX90XD-16-11", 12, 5 },
    { "GX90YD-06-11", 12, 6 },
    { "GX90WD", 6, 7 },
    { "GX90EX-02-TP1", 13, 8 },
    { "GX90XP-10-11", 12, 9 },
    { "GX90YA-04", 7, 10 },
    { "------", 6, 0 },
};

bool IsModel(const std::string& model, std::initializer_list<const char*> names)
{
    for (const char* name : names) {
        if (model == name)
            return true;
    }
    return false;
}

} // namespace

int ModulePosition(int unit, int slot)
{
    if (unit == 0)
        return slot >= 0 && slot < kMainUnitSlots ? slot : -1;
    if (unit < 1 || unit > kExpansionUnits || slot < 0 || slot >= kExpansionSlots)
        return -1;
    return kMainUnitSlots + (unit - 1) * kExpansionSlots + slot;
}

int ModuleChannels(int code)
{
    switch (code) {
    case 1:
    case 2:
    case 3:
    case 4:
    case 9:
        return 10;
    case 5:
        return 16;
    case 6:
        return 6;
    case 7:
        return 14;
    case 10:
        return 4;
    default:
        return 0;
    }
}

void AllowedKinds(int code, int channelNumber, std::vector<std::string>& kinds)
{
    switch (code) {
    case 1:
        Append(kinds, { "Skip", "Volt", "GS", "TC", "RTD", "DI" });
        break;
    case 2:
    case 3:
        Append(kinds, { "Skip", "Volt", "GS", "TC", "DI" });
        break;
    case 4:
        Append(kinds, { "Skip", "Current", "GS" });
        break;
    case 5:
        Append(kinds, { "Skip", "DI" });
        break;
    case 6:
        Append(kinds, { "DO" });
        break;
    case kMixedModule:
        if (IsMixedInput(channelNumber))
            Append(kinds, { "Skip", "DI" });
        else
            Append(kinds, { "DO" });
        break;
    case 9:
        Append(kinds, { "Skip", "Pulse" });
        break;
    case 10:
        Append(kinds, { "Skip", "Trans", "Manual" });
        break;
    default:
        Append(kinds, { "Skip" });
        break;
    }
}

const ChannelDefault* DefaultFor(int code, int channelNumber)
{
    switch (code) {
    case 1:
    case 2:
    case 3:
        return &kAnalogueDefault;
    case 4:
        return &kCurrentDefault;
    case 5:
        return &kDigitalInDefault;
    case 6:
        return &kDigitalOutDefault;
    case kMixedModule:
        return IsMixedInput(channelNumber) ? &kDigitalInDefault : &kDigitalOutDefault;
    case 9:
        return &kPulseDefault;
    case 10:
        return &kAnalogueOutDefault;
    default:
        return nullptr;
    }
}

int MinimumInterval(int code)
{
    if (code == 2)
        return 1000;
    if (code == 3)
        return 500;
    return 0;
}

int MatchModuleText(const std::string& text)
{
    for (const ModuleText& row : kModuleTexts) {
        if (text.compare(0, row.Compared, row.Text, row.Compared) == 0)
            return row.Code;
    }
    return -1;
}

int MathCapacity(const std::string& model, const std::string& suffix, bool mathOption)
{
    if (!mathOption)
        return 0;
    if (IsModel(model, { "'GX10'", "'GP10'" }))
        return 50;
    if (model == "'GM10'")
        return 100;
    if (IsModel(model, { "'GX20'", "'GP20'" })) {
        if (suffix == "-1")
            return 100;
        if (suffix == "-2")
            return 200;
    }
    return 0;
}

int ComCapacity(const std::string& model, const std::string& suffix, bool comOption)
{
    if (!comOption)
        return 0;
    if (IsModel(model, { "'GX10'", "'GP10'" }))
        return 50;
    if (IsModel(model, { "'GX20'", "'GP20'", "'GM10'" })) {
        if (suffix == "-1")
            return 300;
        if (suffix == "-2")
            return 500;
    }
    return 0;
}

void RangeNames(int code, const std::string& kind, std::vector<std::string>& names)
{
    names.clear();
    if (kind == "DI") {
        if (code >= 1 && code <= 3)
            Append(names, { "LEVEL", "CONTACT" });
        else
            Append(names, { "-" });
        return;
    }
    if (kind == "GS") {
        if (code == 4)
            Append(names, { "4-20mA" });
        else
            Append(names, { "1-5V", "0.4-2V" });
        return;
    }
    if (kind == "Skip")
        return;
    // Every other kind offers its rows in table order.
    for (const RangeRow& row : kRangeRows) {
        if (kind == row.Kind)
            names.emplace_back(row.Range);
    }
}

std::string UnitText(const std::string& kind, const std::string& range)
{
    auto endsWith = [](const std::string& text, const char* tail) {
        const std::size_t length = std::strlen(tail);
        return text.size() >= length && text.compare(text.size() - length, length, tail) == 0;
    };
    if (kind == "Volt")
        return endsWith(range, "mV") ? "mV" : "V";
    if (kind == "TC" || kind.compare(0, 3, "RTD") == 0)
        return range == "KpvsAu7Fe" || range == "J263B" ? "K" : "℃";
    if (kind == "DI")
        return std::string();
    if (kind == "GS")
        return range == "4-20mA" ? "mA" : "V";
    if (kind == "Current" || kind == "Trans" || kind == "Manual")
        return "mA";
    return std::string();
}

} // namespace SmartDacModels
