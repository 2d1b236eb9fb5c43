#include "drivers/mw100/Mw100ModbusCells.h"

#include "core/TextUtility.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

namespace Mw100ModbusCells {
namespace {

std::string Upper(const std::string& text)
{
    std::string upper = text;
    std::transform(upper.begin(), upper.end(), upper.begin(), [](unsigned char c) { return std::toupper(c); });
    return upper;
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool AllDigits(const std::string& text)
{
    return !text.empty() && std::all_of(text.begin(), text.end(), IsDigit);
}

struct TypeCode {
    const char* Name;
    const char* Codes[3];
};

const TypeCode kTypes[] = {
    { "INT16", { "0", "16" } },
    { "UINT16", { "1", "U16" } },
    { "INT32_B", { "2", "32B" } },
    { "INT32_L", { "3", "32L", "32" } },
    { "UINT32_B", { "4", "U32B" } },
    { "UINT32_L", { "5", "U32L", "U32" } },
    { "FLOAT_B", { "6", "FB" } },
    { "FLOAT_L", { "7", "FL", "F" } },
};

} // namespace

std::string Kind(const std::string& typed)
{
    const std::string text = Upper(typed);
    if (text == "0" || text == "O" || text == "OFF")
        return "OFF";
    if (text.empty() || text == "1" || text == "R" || text == "READ")
        return "READ";
    if (text == "2" || text == "W" || text == "WRITE")
        return "WRITE";
    return std::string();
}

std::string Number(const std::string& typed, const char* fallback)
{
    return AllDigits(typed) ? typed : std::string(fallback);
}

// The names themselves stay, as the choice list gives them.
std::string DataType(const std::string& typed)
{
    const std::string text = Upper(typed);
    for (const TypeCode& type : kTypes) {
        if (text == type.Name)
            return type.Name;
        for (const char* code : type.Codes) {
            if (code != nullptr && text == code)
                return type.Name;
        }
    }
    return "FLOAT_L";
}

std::string Channel(const std::string& typed, bool first)
{
    const std::string text = Upper(typed);
    if (text.empty())
        return first ? "C001" : "C060";
    const char* digits = text[0] == 'C' ? text.c_str() + 1 : text.c_str();
    return FormatText("C%03d", std::atoi(digits));
}

// A "+" drops the text's first character and the walk goes on at the same
// place; what is left must be digits, or empty as it was typed.
std::string ServerNumber(const std::string& typed, const char* fallback)
{
    std::string text = typed;
    std::size_t at = 0;
    while (at < text.size()) {
        if (text[at] == '+') {
            text.erase(0, 1);
            continue;
        }
        if (!IsDigit(text[at]))
            return fallback;
        ++at;
    }
    return typed.empty() || AllDigits(text) ? text : std::string(fallback);
}

} // namespace Mw100ModbusCells
