#pragma once
// One record of a metafile as bytes: little-endian fields read at offsets
// from the record's start, never past its end. A field that the record is
// too short for reads as 0 and marks the record as short, so that a player
// drops it whole.

#include "win/kernel/WinTypes.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace win {

class MetaFileRecord {
public:
    MetaFileRecord() = default;
    explicit MetaFileRecord(std::string_view bytes)
        : m_bytes(bytes)
    {
    }

    std::size_t Size() const { return m_bytes.size(); }
    bool Has(std::size_t offset, std::size_t length) const
    {
        return offset <= m_bytes.size() && length <= m_bytes.size() - offset;
    }
    // A field past the end was asked for.
    bool IsShort() const { return m_short; }

    template <class T> T Read(std::size_t offset) const
    {
        T value {};
        if (!Has(offset, sizeof value)) {
            m_short = true;
            return value;
        }
        std::memcpy(&value, m_bytes.data() + offset, sizeof value);
        return value;
    }
    std::uint16_t Word(std::size_t offset) const { return Read<std::uint16_t>(offset); }
    std::int16_t Short(std::size_t offset) const { return Read<std::int16_t>(offset); }
    DWORD Dword(std::size_t offset) const { return Read<DWORD>(offset); }
    LONG Long(std::size_t offset) const { return Read<LONG>(offset); }

    // Exactly length bytes from the offset; empty (and short) when the record ends before.
    std::string_view Bytes(std::size_t offset, std::size_t length) const
    {
        if (!Has(offset, length)) {
            m_short = true;
            return {};
        }
        return m_bytes.substr(offset, length);
    }

private:
    std::string_view m_bytes;
    mutable bool m_short = false;
};

// The rectangle of a corner and a size from a record, each edge kept within a range no sum overflows.
inline RECT SpanRect(long long x, long long y, long long width, long long height)
{
    const auto edge = [](long long value) {
        constexpr long long kLimit = 1LL << 30;
        return static_cast<LONG>(std::clamp(value, -kLimit, kLimit));
    };
    return RECT { edge(x), edge(y), edge(x + width), edge(y + height) };
}

} // namespace win
