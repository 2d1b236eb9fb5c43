#pragma once
// Whether a drawn text was cut through a double-byte character.

#include "win/text/Cp932.h"

#include <cstddef>
#include <string>

namespace zmotest {

// A lead byte as the last byte, or before a byte that cannot follow one, is half a character.
inline bool IsWholeCp932(const std::string& text)
{
    for (std::size_t n = 0; n < text.size(); ++n) {
        if (!win::IsLeadByte(static_cast<unsigned char>(text[n])))
            continue;
        const unsigned char trail = n + 1 < text.size() ? static_cast<unsigned char>(text[n + 1]) : 0;
        if (trail < 0x40 || trail == 0x7F || trail > 0xFC)
            return false;
        ++n;
    }
    return true;
}

} // namespace zmotest
