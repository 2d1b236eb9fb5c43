#pragma once
// Reads the fields of a packed record from a block of given length, in the
// layout PackedWriter appends. Every read fails as soon as a field would run
// past the block, a text or list count included.

#include "win/kernel/WinTypes.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

class PackedReader {
public:
    PackedReader(const BYTE* block, std::size_t length);

    template <typename T> BOOL Read(T& value)
    {
        static_assert(std::is_trivially_copyable_v<T>);
        return ReadBytes(&value, sizeof value);
    }
    BOOL ReadBytes(void* bytes, std::size_t count);
    // The text stops at its first zero byte.
    BOOL ReadText(std::string& text);
    // Empties the list first; elements offer BOOL ReadFrom(PackedReader&) and
    // take at least minimumElementSize bytes each, so a count that claims more
    // than remains is refused before anything is reserved.
    template <typename Element> BOOL ReadList(std::vector<Element>& elements, std::size_t minimumElementSize)
    {
        elements.clear();
        std::int32_t count = 0;
        if (!Read(count) || count < 0 || static_cast<std::size_t>(count) > Remaining() / minimumElementSize)
            return FALSE;
        elements.reserve(static_cast<std::size_t>(count));
        for (std::int32_t i = 0; i < count; ++i) {
            Element element;
            if (!element.ReadFrom(*this))
                return FALSE;
            elements.push_back(std::move(element));
        }
        return TRUE;
    }

    std::size_t Remaining() const { return m_length - m_position; }

private:
    const BYTE* m_block;
    std::size_t m_length;
    std::size_t m_position = 0;
};
