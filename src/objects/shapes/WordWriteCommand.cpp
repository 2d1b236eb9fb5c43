#include "objects/shapes/WordWriteCommand.h"

#include "acquisition/record/ScanValues.h"
#include "core/OperationLog.h"
#include "core/TextUtility.h"

#include <cerrno>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

constexpr std::size_t kMaxRows = 20;
// Rounds a scaled value to the nearest word before it is cut toward zero.
constexpr double kNudge = 0.0000005;
constexpr double kEmptyRange = 1e-7;
constexpr long kLastRegister = 99999;

struct Register {
    char letter = 0;
    long number = 0;
};

// The letter and number of "D00100"; a letter other than A to Z or a number outside the register range would
// put other bytes into the controller's command, so such a row is refused.
bool ParseRegister(const WordWriteEntry& row, int words, Register& target)
{
    const unsigned char first = static_cast<unsigned char>(row.Device.front());
    const char letter = static_cast<char>(first >= 'a' && first <= 'z' ? first - 'a' + 'A' : first);
    errno = 0;
    const long number = std::strtol(row.Device.c_str() + 1, nullptr, 10);
    if (letter < 'A' || letter > 'Z' || errno == ERANGE || number < 0 || number + words - 1 > kLastRegister) {
        WriteLog("ワード書き込みのデバイスが正しくないため送りません [%s] [%s]\n", row.Name.c_str(), row.Device.c_str());
        return false;
    }
    target = Register { letter, number };
    return true;
}

std::string Field(const Register& reg, long offset, long value)
{
    return FormatText(",%c%05ld,%ld", reg.letter, reg.number + offset, value);
}

std::string TwoWordFields(const Register& reg, std::uint32_t bits)
{
    return Field(reg, 0, static_cast<long>(bits & 0xFFFF)) + Field(reg, 1, static_cast<long>(bits >> 16));
}

// The scaled value rounded and cut toward zero; false when it leaves the 32-bit range.
bool ToWord(double scaled, std::int32_t& word)
{
    const double nudged = scaled >= 0 ? scaled + kNudge : scaled - kNudge;
    const double cut = std::trunc(nudged);
    if (!(cut >= INT32_MIN && cut <= INT32_MAX))
        return false;
    word = static_cast<std::int32_t>(cut);
    return true;
}

bool InInputRange(const WordWriteEntry& row, double value)
{
    return value >= row.InMin && value <= row.InMax;
}

std::string WordFields(const WordWriteEntry& row, const Register& reg, double value)
{
    std::int32_t word = 0;
    if (!ToWord(Interpolate(value, row.InMin, row.InMax, row.OutMin, row.OutMax), word)) {
        WriteLog("ワード書き込みの値が範囲を超えるため送りません [%s] %s\n", row.Name.c_str(), row.Value.c_str());
        return std::string();
    }
    if (row.DataType == WordWriteEntry::kWord)
        return Field(reg, 0, word);
    return TwoWordFields(reg, static_cast<std::uint32_t>(word));
}

// The pattern of the typed value itself: a real is not scaled, nor rounded to a word.
std::string RealFields(const WordWriteEntry& row, const Register& reg, double value)
{
    if (std::fabs(value) > FLT_MAX) {
        WriteLog("ワード書き込みの値が範囲を超えるため送りません [%s] %s\n", row.Name.c_str(), row.Value.c_str());
        return std::string();
    }
    const float single = static_cast<float>(value);
    std::uint32_t bits = 0;
    std::memcpy(&bits, &single, sizeof bits);
    return TwoWordFields(reg, bits);
}

std::string RowFields(const WordWriteEntry& row)
{
    const bool scaled = row.DataType == WordWriteEntry::kWord || row.DataType == WordWriteEntry::kLongWord;
    if (!scaled && row.DataType != WordWriteEntry::kReal)
        return std::string();
    const double value = std::atof(row.Value.c_str());
    if (!InInputRange(row, value) || (scaled && std::fabs(row.OutMax - row.OutMin) < kEmptyRange))
        return std::string();
    Register reg;
    if (!ParseRegister(row, row.DataType == WordWriteEntry::kWord ? 1 : 2, reg))
        return std::string();
    return scaled ? WordFields(row, reg, value) : RealFields(row, reg, value);
}

} // namespace

std::string BuildWordWriteCommand(const std::vector<WordWriteEntry>& rows)
{
    std::string fields;
    for (std::size_t i = 0; i < rows.size() && i < kMaxRows; ++i) {
        if (!rows[i].Device.empty())
            fields += RowFields(rows[i]);
    }
    return fields.empty() ? std::string() : "WR" + fields;
}
