/*
 * Translates between the numbers in the driver's settings and the words a WT meter uses: the Text
 * functions make the word to send, the Read functions turn a reply back into the number. Inputs,
 * external clock and no sync source share one numbering, 0 to 11, 12 and 13, so the order in which
 * a reply is tested matters. Readers of a single value turn an unknown reply into a default, while
 * the pair readers report failure through their result.
 */
#include "drivers/wt/WtMotorProtocol.h"

#include "core/TextUtility.h"
#include "win/text/Cp932.h"

#include <cstdlib>
#include <iterator>
#include <vector>

namespace WtMotorProtocol {

namespace {

constexpr int kInputs = 12;
constexpr char kOhmByte = 0x1E;
constexpr char kMicroByte = 0x1F;
const char* const kRanges[] = { "AUTO", "20V", "10V", "5V", "2V", "1V" };
// Entry i here is entry i + 1 of kRanges, whose entry 0 is AUTO. RangeText and ReadRange agree
// only while both arrays keep this order.
constexpr int kRangeVolts[] = { 20, 10, 5, 2, 1 };
const std::string kOhm = "Ω";
const std::string kMicro = "μ";

bool StartsWith(const std::string& text, const char* prefix)
{
    // With position 0, rfind can match only at the start and does not search the rest of the text.
    // The comparison is case-sensitive.
    return text.rfind(prefix, 0) == 0;
}

bool SplitPair(const std::string& reply, std::vector<std::string>& fields)
{
    return SplitFields(reply, ",", fields) == 2;
}

bool IsInput(int index)
{
    return index >= 0 && index < kInputs;
}

} // namespace

std::string InputText(int index)
{
    if (!IsInput(index))
        return std::string();
    // Index 7 is odd, so a current, and 7 / 2 + 1 = 4 gives "I4".
    return (index % 2 == 0 ? "U" : "I") + std::to_string(index / 2 + 1);
}

std::string SyncText(int index)
{
    if (index == kExternalClock)
        return "EXT";
    return IsInput(index) ? InputText(index) : "NONE";
}

std::string SyncSpeedSourceText(int index)
{
    return IsInput(index) ? InputText(index) : "I1";
}

std::string TargetText(int index)
{
    return IsInput(index) ? InputText(index) : "U1";
}

std::string PllSourceText(int code)
{
    return code == kExternalClock ? "EXT" : TargetText(code);
}

std::string RangeText(int index)
{
    return IsAutoRange(index) ? kRanges[0] : kRanges[index];
}

bool IsAutoRange(int index)
{
    // Also guards the array access in RangeText, which indexes kRanges only when this returns
    // false.
    return index <= 0 || index >= static_cast<int>(std::size(kRanges));
}

std::string SignalTypeText(int type)
{
    return type == 0 ? "ANAL" : "PULS";
}

std::string LineFilterText(int filter)
{
    return filter == 2 ? "1kHz" : Wt1600LineFilterText(filter);
}

std::string Wt1600LineFilterText(int filter)
{
    return filter == 1 ? "100Hz" : "OFF";
}

// Other characters pass through unchanged, a double quote or line break included, so test the unit
// with IsUnitSendable first.
std::string UnitToWire(const std::string& unit)
{
    std::string wire = "\"";
    // Steps by whole characters, so that half of a two-byte character is not compared or copied on
    // its own.
    for (std::size_t at = 0; at < unit.size();) {
        const std::size_t length = win::CharLength(unit, at);
        const std::string character = unit.substr(at, length);
        if (character == kOhm)
            wire += kOhmByte;
        else if (character == kMicro)
            wire += kMicroByte;
        else
            wire += character;
        at += length;
    }
    return wire + "\"";
}

bool IsUnitSendable(const std::string& unit)
{
    return unit.find_first_of("\"\r\n") == std::string::npos;
}

int ReadInput(const std::string& reply)
{
    const int kind = !reply.empty() && (reply[0] == 'U' || reply[0] == 'u') ? 0 : 1;
    int element = reply.size() > 1 ? reply[1] - '0' : 1;
    if (element < 1 || element > 6)
        element = 1;
    // The inverse of InputText: "I4" gives 1 + 2 * 4 - 2 = 7. An empty reply gives 1, which is I1.
    return kind + 2 * element - 2;
}

int ReadPllSource(const std::string& reply)
{
    return StartsWith(reply, "EXT") ? kExternalClock : ReadInput(reply);
}

int ReadSync(const std::string& reply)
{
    // The words must be tested before the input is read, because ReadInput accepts any text and
    // would turn both "NONE" and "EXT" into 1, the number of I1.
    return StartsWith(reply, "NONE") ? kNoSync : ReadPllSource(reply);
}

int ReadRange(const std::string& reply)
{
    // "5.0" reads as 5, found at i = 2, and returns 3, the index of "5V" in kRanges. "AUTO" reads
    // as 0 and matches no voltage.
    const int volts = ReadInteger(reply);
    for (std::size_t i = 0; i < std::size(kRangeVolts); ++i) {
        if (kRangeVolts[i] == volts)
            return static_cast<int>(i) + 1;
    }
    return 0;
}

int ReadSignalType(const std::string& reply)
{
    return StartsWith(reply, "ANAL") ? 0 : 1;
}

int ReadLineFilter(const std::string& reply)
{
    if (StartsWith(reply, "100Hz"))
        return 1;
    return StartsWith(reply, "1kHz") ? 2 : 0;
}

int ReadWt1600LineFilter(const std::string& reply)
{
    return StartsWith(reply, "OFF") ? 0 : 1;
}

int ReadThdFormula(const std::string& reply)
{
    return StartsWith(reply, "TOT") ? 0 : 1;
}

std::string UnitFromWire(const std::string& reply)
{
    std::string unit;
    // Going byte by byte is enough here: the two codes and the quote lie below 0x40, where CP932
    // has no second bytes.
    for (const char byte : reply) {
        if (byte == kOhmByte)
            unit += kOhm;
        else if (byte == kMicroByte)
            unit += kMicro;
        else if (byte != '"')
            unit += byte;
    }
    return unit;
}

double ReadReal(const std::string& reply)
{
    return std::strtod(reply.c_str(), nullptr);
}

int ReadInteger(const std::string& reply)
{
    return std::atoi(reply.c_str());
}

bool ReadPair(const std::string& reply, double& first, double& second)
{
    std::vector<std::string> fields;
    if (!SplitPair(reply, fields))
        return false;
    // The outputs are written only after the split succeeded. A field without a leading number
    // still counts and reads as 0.
    first = ReadReal(fields[0]);
    second = ReadReal(fields[1]);
    return true;
}

bool ReadIntegerPair(const std::string& reply, int& first, int& second)
{
    std::vector<std::string> fields;
    if (!SplitPair(reply, fields))
        return false;
    first = ReadInteger(fields[0]);
    second = ReadInteger(fields[1]);
    return true;
}

} // namespace WtMotorProtocol
