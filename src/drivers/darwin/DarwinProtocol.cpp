#include "drivers/darwin/DarwinProtocol.h"

#include "core/TextUtility.h"
#include "drivers/darwin/CDarwinTs2Info.h"
#include "drivers/darwin/CDarwinTs5Info.h"
#include "drivers/darwin/CDarwinTs9Info.h"
#include "drivers/darwin/CDarwinVf0Info.h"
#include "win/text/Cp932.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace DarwinProtocol {

namespace {

// A column past the end of the line reads as blank.
char Column(const std::string& line, std::size_t column)
{
    return column < line.size() ? line[column] : ' ';
}

std::string From(const std::string& line, std::size_t column)
{
    return column < line.size() ? line.substr(column) : std::string();
}

int ClampToInt(double value)
{
    if (std::isnan(value))
        return 0;
    if (value >= static_cast<double>(INT_MAX))
        return INT_MAX;
    if (value <= static_cast<double>(INT_MIN))
        return INT_MIN;
    return static_cast<int>(value);
}

// The C library's decimal conversion, kept inside the int range.
int ToInt(const std::string& text)
{
    const long value = std::strtol(text.c_str(), nullptr, 10);
    return value > INT_MAX ? INT_MAX : value < INT_MIN ? INT_MIN : static_cast<int>(value);
}

int MillisecondsOf(const std::string& seconds)
{
    return ClampToInt(std::strtod(seconds.c_str(), nullptr) * 1000.0);
}

bool Same(const std::string& field, const char* text)
{
    return win::CompareMultibyteNoCase(field, text) == 0;
}

bool StartsWith(const std::string& text, const char* prefix)
{
    return text.compare(0, std::strlen(prefix), prefix) == 0;
}

bool IsDigitFrom(char c, char last)
{
    return c >= '0' && c <= last;
}

int HexFrom(const std::string& line, std::size_t column)
{
    int value = 0;
    for (std::size_t at = column; at < line.size() && at < column + 7; ++at) {
        const char c = line[at];
        const int digit = c >= '0' && c <= '9' ? c - '0'
            : c >= 'A' && c <= 'F'             ? c - 'A' + 10
            : c >= 'a' && c <= 'f'             ? c - 'a' + 10
                                               : -1;
        if (digit < 0)
            break;
        value = value * 16 + digit;
    }
    return value;
}

struct KindName {
    const char* prefix;
    int kind;
};

// Matched by prefix in this order.
constexpr KindName kKindNames[] = {
    { "COMM", 9 },
    { "RELAY", 8 },
    { "REMOTE", 7 },
    { "INPUT", 1 },
    { "mA", 2 },
    { "AC", 3 },
    { "STRAIN", 4 },
    { "PULSE", 5 },
    { "DI", 6 },
    { "------", 0 },
    { "XXXXXX", -1 },
};

void ParseSlots(const std::string& line, int unit, CDarwinTs5Info& info)
{
    for (int slot = 0; slot < 6; ++slot) {
        const std::size_t field = 2 + 12 * static_cast<std::size_t>(slot);
        const std::string name = From(line, field + 2);
        const int index = unit * 6 + slot;
        for (const KindName& kind : kKindNames) {
            if (StartsWith(name, kind.prefix)) {
                info.ModuleKind[index] = kind.kind;
                break;
            }
        }
        info.ModuleCode[index] = HexFrom(line, field + 9);
    }
}

// "I", "S" or a sub-unit digit at column 2 picks the main, stand-alone or unit entry.
int* UnitTarget(const std::string& line, int& main, int& standalone, int (&units)[CDarwinTs9Info::kUnits])
{
    const char which = Column(line, 2);
    if (which == 'I')
        return &main;
    if (which == 'S')
        return &standalone;
    return IsDigitFrom(which, '5') ? &units[which - '0'] : nullptr;
}

// "N" at column 4 is none, else the number from column 7.
int UnitValue(const std::string& line)
{
    return Column(line, 4) == 'N' ? 0 : ToInt(From(line, 7));
}

void ParseXa(const std::vector<std::string>& fields, CDarwinTs9Info& info)
{
    if (fields.size() < 3)
        return;
    info.RateUpInterval = ToInt(fields[0]);
    info.RateDownInterval = ToInt(fields[1]);
    info.Hysteresis = std::strtod(fields[2].c_str(), nullptr);
    if (fields.size() >= 4)
        info.AlarmHold = Same(fields[3], "ON") ? 1 : 0;
}

void ParseXi(const std::string& line, const std::vector<std::string>& fields, CDarwinTs9Info& info)
{
    const char unit = Column(line, 2);
    if (!IsDigitFrom(unit, '5'))
        return;
    int value = 0;
    if (fields.size() >= 2)
        value = Same(fields[1], "50Hz") ? 1 : Same(fields[1], "60Hz") ? 2 : Same(fields[1], "100ms") ? 3 : 0;
    info.IntegrationTime[unit - '0'] = value;
}

void ParseXy(const std::string& line, CDarwinTs9Info& info)
{
    const int n = ToInt(From(line, 2));
    if (n < 1 || n > CDarwinTs9Info::kUnits)
        return;
    const char kind = Column(line, 4);
    int value = 0;
    if (kind == 'I')
        value = ClampToInt(static_cast<double>(ToInt(From(line, 5))) + 700);
    else if (IsDigitFrom(kind, '5'))
        value = ToInt(From(line, 4));
    info.XyValue[n - 1] = value;
}

void ParseXd(const std::vector<std::string>& fields, CDarwinTs9Info& info)
{
    if (fields.size() < 2)
        return;
    const int value = Same(fields[1], "ENERG") ? 1 : 0;
    if (StartsWith(fields[0], "I")) {
        const int n = ToInt(fields[0].substr(1));
        if (n >= 1 && n <= CDarwinTs9Info::kInternalSwitches)
            info.XdInternal[n - 1] = value;
        return;
    }
    const int index = ChannelToIndex(ToInt(fields[0]));
    if (index >= 0)
        info.XdChannel[index] = value;
}

void ParseXb(const std::vector<std::string>& fields, CDarwinTs9Info& info)
{
    const int index = fields.size() >= 2 ? ChannelToIndex(ToInt(fields[0])) : -1;
    if (index >= 0)
        info.Burnout[index] = Same(fields[1], "UP") ? 1 : Same(fields[1], "DOWN") ? 2 : 0;
}

void ParseXj(const std::vector<std::string>& fields, CDarwinTs9Info& info)
{
    const int index = fields.size() >= 2 ? ChannelToIndex(ToInt(fields[0])) : -1;
    if (index < 0)
        return;
    const bool external = Same(fields[1], "EXT");
    info.XjFlag[index] = external ? 1 : 0;
    info.XjValue[index] = external && fields.size() >= 3 ? ToInt(fields[2]) : 0;
}

void ParseXg(const std::vector<std::string>& fields, CDarwinTs9Info& info)
{
    const std::size_t count = fields.size();
    if (count >= 1)
        info.XgOver = Same(fields[0], "-OVER") ? 1 : 0;
    if (count >= 2)
        info.XgRateUnit = Same(fields[1], "/SEC") ? 1 : Same(fields[1], "/MIN") ? 2 : Same(fields[1], "/HOUR") ? 3 : 0;
    if (count >= 3)
        info.XgSkip = Same(fields[2], "SKIP") ? 1 : 0;
    if (count >= 4)
        info.XgMode = Same(fields[3], "SKIP") ? 1 : Same(fields[3], "LIMIT") ? 2 : 0;
    if (count >= 5)
        info.XgRotate = Same(fields[4], "ROTATE") ? 1 : 0;
}

void CopyColumns(const std::string& line, std::size_t first, char* target, std::size_t count)
{
    for (std::size_t index = 0; index < count; ++index)
        target[index] = Column(line, first + index);
    target[count] = '\0';
}

} // namespace

bool IsAcknowledged(const char* reply, std::size_t length)
{
    return length >= 2 && reply[0] == 'E' && reply[1] == '0';
}

LineResult ParseTs5Line(const std::string& line, CDarwinTs5Info& info)
{
    if (StartsWith(line, "E1"))
        return kRefused;
    if (Column(line, 0) == 'E')
        return kReportEnd;
    if (StartsWith(line, "M:")) {
        info.MinInterval = MillisecondsOf(From(line, 2));
    } else if (StartsWith(line, "I:")) {
        info.ExtensionUnit = 1;
        ParseSlots(line, 0, info);
    } else if (IsDigitFrom(Column(line, 0), '5') && Column(line, 1) == ':') {
        ParseSlots(line, line[0] - '0' + (info.ExtensionUnit != 0 ? 1 : 0), info);
    }
    return kMoreLines;
}

LineResult ParseTs2Line(const std::string& line, CDarwinTs2Info& info)
{
    if (StartsWith(line, "E1"))
        return kRefused;
    CDarwinTs2ChInfo channel;
    channel.StatusChar = Column(line, 0);
    CopyColumns(line, 2, channel.ChannelText, 3);
    CopyColumns(line, 5, channel.UnitText, 6);
    const char decimals = Column(line, 12);
    // A blank or a sign in place of the digit counts as no decimals.
    channel.DecimalPlaces = IsDigitFrom(decimals, '9') ? decimals - '0' : 0;
    if (std::strncmp(channel.UnitText, "*10ue", 5) == 0)
        channel.DecimalPlaces = -1;
    (channel.ChannelText[0] == 'A' ? info.MathChannels : info.InputChannels).push_back(channel);
    return Column(line, 1) == 'E' ? kReportEnd : kMoreLines;
}

LineResult ParseTs9Line(const std::string& line, CDarwinTs9Info& info)
{
    if (StartsWith(line, "E1"))
        return kRefused;
    if (StartsWith(line, "EN"))
        return kReportEnd;
    const std::string text = From(line, 2);
    std::vector<std::string> fields;
    SplitFields(text, ",", fields);
    const std::string key = line.substr(0, std::min<std::size_t>(2, line.size()));
    if (key == "XA") {
        ParseXa(fields, info);
    } else if (key == "XI") {
        ParseXi(line, fields, info);
    } else if (key == "XQ") {
        info.FilterOn = StartsWith(text, "ON") ? 1 : 0;
    } else if (key == "XY") {
        ParseXy(line, info);
    } else if (key == "XN") {
        if (int* target = UnitTarget(line, info.XnMain, info.XnStandalone, info.XnUnit))
            *target = UnitValue(line);
    } else if (key == "XD") {
        ParseXd(fields, info);
    } else if (key == "XH") {
        info.XhFlag = StartsWith(text, "ON") ? 1 : 0;
    } else if (key == "VS") {
        if (int* target = UnitTarget(line, info.DoUnitMain, info.DoUnitStandalone, info.DoUnit))
            *target = UnitValue(line);
    } else if (key == "XB") {
        ParseXb(fields, info);
    } else if (key == "XJ") {
        ParseXj(fields, info);
    } else if (key == "XV") {
        info.ScanInterval = MillisecondsOf(text);
    } else if (key == "XG") {
        ParseXg(fields, info);
    }
    return kMoreLines;
}

bool ParseVf0Block(const unsigned char* bytes, std::size_t length, CDarwinVf0Info& info)
{
    if (length != kVf0SmallLength && length != kVf0LargeLength)
        return false;
    info.LargeForm = length == kVf0LargeLength ? 1 : 0;
    for (std::size_t word = 0; word < length / 2; ++word)
        info.Words[word] = static_cast<std::uint16_t>(bytes[2 * word] | (bytes[2 * word + 1] << 8));
    return true;
}

std::string Ts2ListCommand(bool extensionUnit, bool withMath)
{
    if (extensionUnit)
        return withMath ? "LF001,A60" : "LF001,560";
    return withMath ? "LF001,A30" : "LF001,060";
}

int ChannelToIndex(int channel)
{
    const int unit = channel / 100;
    const int number = channel % 100;
    if (channel < 0 || unit > 5 || number < 1 || number > 60)
        return -1;
    return unit * 60 + number - 1;
}

const char* AlarmCode(int kind)
{
    static const char* const codes[] = { "OFF", "H", "L", "dH", "dL", "RH", "RL" };
    return kind >= 0 && kind < 7 ? codes[kind] : "";
}

bool ParseRelayText(const std::string& text, bool expandable, RelayAddress& address)
{
    constexpr int kModules = 42;
    constexpr int kMainUnitKeys = 700;
    const bool mainUnit = !text.empty() && text[0] == 'I';
    const int number = ToInt(text.substr(mainUnit ? 1 : 0));
    if (number < 1 || number > 999)
        return false;
    address.Key = mainUnit ? number + kMainUnitKeys : number;
    address.Unit = mainUnit ? 'I' : static_cast<char>('0' + number / 100);
    const int moduleBase = !mainUnit && expandable ? (number / 100) * 6 + 6 : 0;
    address.Slot = (number % 100 - 1) / 10;
    address.Module = moduleBase + address.Slot;
    address.Mask = 1u << ((number - 1) % 10);
    return address.Key >= 1 && address.Key <= 999 && address.Module >= 0 && address.Module < kModules;
}

std::string UnitTextToUnit(const std::string& text, bool inputChannel)
{
    static const std::string degree = "℃";
    static const std::string ohm = "Ω";
    static const std::string micro = "μ";
    if (text == degree)
        return "\xE1" "C";
    if (inputChannel && text == "με")
        return "ue";
    std::string converted;
    std::string plain;
    auto special = [&](char byte) {
        ConvertToHalfWidth(plain);
        converted += plain;
        plain.clear();
        converted += byte;
    };
    for (std::size_t at = 0; at < text.size();) {
        if (at == 0 && static_cast<unsigned char>(text[0]) == 0xDF) {
            special('\xE1');
            ++at;
        } else if (text.compare(at, ohm.size(), ohm) == 0) {
            special('\xE2');
            at += ohm.size();
        } else if (text.compare(at, micro.size(), micro) == 0) {
            special('\xE3');
            at += micro.size();
        } else {
            const std::size_t width
                = win::IsLeadByte(static_cast<unsigned char>(text[at])) && at + 1 < text.size() ? 2 : 1;
            plain.append(text, at, width);
            at += width;
        }
    }
    ConvertToHalfWidth(plain);
    return converted + plain;
}

std::string UnitTextFromUnit(const std::string& text)
{
    const std::string trimmed = TrimChars(text, " ");
    std::string converted;
    for (std::size_t at = 0; at < trimmed.size(); ++at) {
        const unsigned char byte = static_cast<unsigned char>(trimmed[at]);
        if (byte == 0xE1 && at + 1 < trimmed.size() && trimmed[at + 1] == 'C') {
            converted += "℃";
            ++at;
        } else if (byte == 0xE1) {
            converted += '\xDF';
        } else if (byte == 0xE2) {
            converted += "Ω";
        } else if (byte == 0xE3) {
            converted += "μ";
        } else {
            converted += trimmed[at];
        }
    }
    return converted;
}

} // namespace DarwinProtocol
