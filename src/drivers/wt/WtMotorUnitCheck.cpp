/*
 * Checks a unit text against a byte limit and a table of allowed characters, and lists that table
 * for the warning. Quotes and line breaks are not in the table, so a unit accepted here also
 * passes WtMotorProtocol::IsUnitSendable.
 */
#include "drivers/wt/WtMotorUnitCheck.h"

#include "win/text/Cp932.h"

#include <string_view>

namespace {

// Counts bytes, not characters: a two-byte character uses two of the eight.
constexpr std::size_t kMaxUnitBytes = 8;
constexpr const char* kGroups[] = { "1234567890", "ABCDEFGHIJKLMNOPQRSTUVWXYZ", "abcdefghijklmnopqrstuvwxyz",
    " \\*/+-:%._()Ωμ" };

// Compares whole characters, since a single byte could match half of a two-byte one.
bool IsAllowed(std::string_view character)
{
    for (const char* group : kGroups) {
        const std::string_view allowed(group);
        for (std::size_t pos = 0; pos < allowed.size(); pos += win::CharLength(allowed, pos)) {
            if (allowed.substr(pos, win::CharLength(allowed, pos)) == character)
                return true;
        }
    }
    return false;
}

} // namespace

WtUnitProblem CheckWtMotorUnit(const std::string& unit)
{
    if (unit.size() > kMaxUnitBytes)
        return WtUnitProblem::TooLong;
    const std::string_view text(unit);
    for (std::size_t pos = 0; pos < text.size();) {
        const std::size_t length = win::CharLength(text, pos);
        if (!IsAllowed(text.substr(pos, length)))
            return WtUnitProblem::BadCharacter;
        pos += length;
    }
    return WtUnitProblem::None;
}

std::string WtMotorUnitCharacters()
{
    std::string list;
    for (const char* group : kGroups)
        list += std::string(group) + "\r\n";
    return list;
}
