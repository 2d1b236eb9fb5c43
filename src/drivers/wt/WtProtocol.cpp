#include "drivers/wt/WtProtocol.h"

#include "core/TextUtility.h"

#include <cstdlib>
#include <algorithm>
#include <cctype>
#include <initializer_list>
#include <map>
#include <cstring>
#include <limits>
#include <vector>

namespace WtProtocol {

namespace {

constexpr std::uint32_t kInvalidPatterns[] = { 0x7E94F56A, 0x7E951B00, 0x7E951BEE, 0x7E94F500 };

// A field that is not wholly a number (junk on the line, or the answer to
// another query) is no valid reading, never the digits it begins with.
float WtTextFieldValue(const std::string& field)
{
    char* end = nullptr;
    const float value = std::strtof(field.c_str(), &end);
    while (*end != '\0' && std::isspace(static_cast<unsigned char>(*end)))
        ++end;
    return end == field.c_str() || *end != '\0' ? std::numeric_limits<float>::infinity() : value;
}

} // namespace

ErrorQueueReply ParseErrorQueueReply(const std::string& reply)
{
    ErrorQueueReply parsed;
    std::vector<std::string> fields;
    if (SplitFields(reply, ",", fields) < 2)
        return parsed;
    parsed.readable = true;
    parsed.number = std::atoi(fields[0].c_str());
    parsed.text = fields[1];
    parsed.whole = reply;
    while (!parsed.whole.empty() && (parsed.whole.back() == '\r' || parsed.whole.back() == '\n'))
        parsed.whole.pop_back();
    return parsed;
}

bool IsInvalidValuePattern(std::uint32_t bits)
{
    for (const std::uint32_t pattern : kInvalidPatterns) {
        if (bits == pattern)
            return true;
    }
    return false;
}

void ConvertScanBlock(char* data, int bytes)
{
    for (int word = 0; word < bytes / 4; ++word) {
        auto* at = reinterpret_cast<unsigned char*>(data) + word * 4;
        const std::uint32_t bits = std::uint32_t(at[0]) << 24 | std::uint32_t(at[1]) << 16 | std::uint32_t(at[2]) << 8
            | std::uint32_t(at[3]);
        float value = 0;
        if (IsInvalidValuePattern(bits))
            value = std::numeric_limits<float>::infinity();
        else
            std::memcpy(&value, &bits, sizeof value);
        std::memcpy(at, &value, sizeof value);
    }
}

BlockRead ReadBlockPieces(char* buffer, int asked, const BlockPieceReader& read)
{
    char* position = buffer;
    int left = asked;
    for (;;) {
        if (left <= 0)
            return BlockRead::Malformed;
        int received = 0;
        int end = 0;
        if (read(position, left, &received, &end) != 0)
            return BlockRead::CallFailed;
        if (received < 0 || received > left || (received == 0 && end == 0))
            return BlockRead::Malformed;
        if (end != 0)
            return BlockRead::Complete;
        position += received;
        left -= received;
    }
}

bool ParseItemReply(const std::string& reply, ItemReply& item)
{
    std::vector<std::string> fields;
    const int count = SplitFields(reply, ",", fields);
    if (count < 1 || count > 3)
        return false;
    for (int i = 0; i < count; ++i) {
        if (fields[static_cast<std::size_t>(i)].empty())
            return false;
        item.fields[i] = fields[static_cast<std::size_t>(i)];
    }
    item.count = count;
    return true;
}

int ParseNormalTextValues(const std::string& reply, int timeItem, std::vector<float>& values)
{
    std::vector<std::string> pieces;
    SplitFields(reply, ",", pieces);
    std::vector<float> fields;
    for (const std::string& piece : pieces) {
        if (piece.empty())
            continue;
        if (fields.size() == static_cast<std::size_t>(kMaxTextFields))
            break;
        fields.push_back(WtTextFieldValue(piece));
    }
    const int n = static_cast<int>(fields.size());
    values.clear();
    if (timeItem < 0) {
        values.assign(fields.begin(), fields.end());
        return n;
    }
    if (n < timeItem + 3) {
        values.assign(fields.begin(), fields.begin() + std::min(timeItem, n));
        return static_cast<int>(values.size());
    }
    values.assign(fields.begin(), fields.begin() + timeItem);
    const std::size_t t = static_cast<std::size_t>(timeItem);
    const long double seconds = static_cast<long double>(fields[t]) * 3600
        + static_cast<long double>(fields[t + 1]) * 60
        + static_cast<long double>(fields[t + 2]);
    values.push_back(static_cast<float>(seconds));
    values.insert(values.end(), fields.begin() + timeItem + 3, fields.end());
    return n - 2;
}

namespace {

// The digit of character n counted from 1; 0 when it is no digit or missing.
int DigitAt(const std::string& field, std::size_t n)
{
    if (n == 0 || n > field.size())
        return 0;
    const char c = field[n - 1];
    return c >= '0' && c <= '9' ? c - '0' : 0;
}

bool StartsWithAny(const std::string& field, std::initializer_list<const char*> starts)
{
    return std::any_of(starts.begin(), starts.end(), [&](const char* s) { return field.rfind(s, 0) == 0; });
}

bool IsAnyOf(const std::string& field, std::initializer_list<const char*> whole)
{
    return std::any_of(whole.begin(), whole.end(), [&](const char* s) { return field == s; });
}

// "-XY": X elements of 5 A, then Y of 50 A, for every X + Y from 1 to 6.
std::map<std::string, std::vector<std::string>> Wt1600ElementTable()
{
    std::map<std::string, std::vector<std::string>> table;
    for (int fives = 0; fives <= 6; ++fives) {
        for (int fifties = 0; fives + fifties <= 6; ++fifties) {
            if (fives + fifties == 0)
                continue;
            std::vector<std::string> models(static_cast<std::size_t>(fives), "5A");
            models.insert(models.end(), static_cast<std::size_t>(fifties), "50A");
            table["-" + std::to_string(fives) + std::to_string(fifties)] = models;
        }
    }
    return table;
}

void RecognizeWt1600(const std::string& field, ModelIdentity& identity)
{
    identity.equipment = "WT1600";
    const std::string first = field.substr(0, 11);
    const std::string key = first.size() >= 3 ? first.substr(first.size() - 3) : first;
    const auto table = Wt1600ElementTable();
    const auto found = table.find(key);
    if (found == table.end())
        return;
    identity.elementModels = found->second;
    identity.elements = static_cast<int>(found->second.size());
    identity.result = ModelIdentity::Result::Recognised;
}

void RecognizeWt1800(const std::string& field, ModelIdentity& identity)
{
    identity.equipment = "WT1800";
    identity.elements = DigitAt(field, 6);
    const bool extended = field.size() >= 7 && field[6] == 'E';
    const int fives = DigitAt(field, extended ? 11 : 8);
    const int fifties = DigitAt(field, extended ? 16 : 9);
    if (fives + fifties != identity.elements) {
        identity.result = ModelIdentity::Result::UnknownElements;
        return;
    }
    identity.elementModels.assign(static_cast<std::size_t>(fives), "5A");
    identity.elementModels.insert(identity.elementModels.end(), static_cast<std::size_t>(fifties), "50A");
    identity.result = ModelIdentity::Result::Recognised;
}

bool IsWt1800Field(const std::string& field)
{
    if (field.size() < 6)
        return false;
    std::string first = field.substr(0, 6);
    std::transform(first.begin(), first.end(), first.begin(), [](unsigned char c) { return std::toupper(c); });
    return first.rfind("WT180", 0) == 0 && first[5] >= '1' && first[5] <= '6';
}

void Recognised(ModelIdentity& identity, const char* equipment, int elements, const char* elementModel = nullptr)
{
    identity.result = ModelIdentity::Result::Recognised;
    identity.equipment = equipment;
    identity.elements = elements;
    if (elementModel != nullptr)
        identity.elementModels.assign(static_cast<std::size_t>(elements), elementModel);
}

} // namespace

ModelIdentity RecognizeModel(const std::string& field)
{
    ModelIdentity identity;
    const int last = DigitAt(field, field.size());
    if (field.rfind("760101", 0) == 0)
        RecognizeWt1600(field, identity);
    else if (IsWt1800Field(field))
        RecognizeWt1800(field, identity);
    else if (StartsWithAny(field, { "760301-01", "760302-02", "760303-03", "760304-04" }))
        Recognised(identity, "WT3000", DigitAt(field, 6), "30A");
    else if (StartsWithAny(field, { "760301-10", "760302-20", "760303-30", "760304-40" }))
        Recognised(identity, "WT3000", DigitAt(field, 6), "2A");
    else if (IsAnyOf(field, { "760201", "760202", "760203" }))
        Recognised(identity, "WT500", last);
    else if (StartsWithAny(field, { "WT310" }))
        Recognised(identity, "WT310", 1);
    else if (StartsWithAny(field, { "WT332", "WT333" }))
        Recognised(identity, "WT330", DigitAt(field, 5));
    else if (IsAnyOf(field, { "760502", "760503" }))
        Recognised(identity, "WT230", last);
    else if (field == "760401")
        Recognised(identity, "WT210", last);
    else if (field == "253502")
        Recognised(identity, "WT130", last);
    else if (field == "253401")
        Recognised(identity, "WT110", last);
    return identity;
}

bool SplitIdentity(const std::string& reply, std::vector<std::string>& fields)
{
    return SplitFields(reply, ",", fields) == 4;
}

bool IsScanRead(const std::string& command)
{
    return command == ":NUM:VAL?" || command == ":MEAS:BIN?";
}

} // namespace WtProtocol
