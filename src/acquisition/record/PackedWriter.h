#pragma once
// Appends the fields of a packed record into a block of known size: integers
// little-endian without padding, texts as a 32-bit byte count and the bytes
// without terminator, lists as a 32-bit count and the packed elements. An
// append that would run past the block fails and writes nothing.

#include "acquisition/record/OwningBuffer.h"
#include "win/kernel/WinTypes.h"

#include <climits>
#include <cstddef>
#include <cstdint>
#include <new>
#include <string>
#include <type_traits>
#include <vector>

class PackedWriter {
public:
    PackedWriter(BYTE* block, std::size_t length);

    template <typename T> BOOL Write(T value)
    {
        static_assert(std::is_trivially_copyable_v<T>);
        return WriteBytes(&value, sizeof value);
    }
    BOOL WriteBytes(const void* bytes, std::size_t count);
    BOOL WriteText(const std::string& text);
    // Elements offer BOOL AppendTo(PackedWriter&) const.
    template <typename Element> BOOL WriteList(const std::vector<Element>& elements)
    {
        if (elements.size() > static_cast<std::size_t>(INT32_MAX) || !Write(static_cast<std::int32_t>(elements.size())))
            return FALSE;
        for (const Element& element : elements) {
            if (!element.AppendTo(*this))
                return FALSE;
        }
        return TRUE;
    }

    std::size_t Written() const { return static_cast<std::size_t>(m_cursor - m_block); }

    // Packed sizes; -1 when they do not fit a 32-bit size.
    static long long TextSize(const std::string& text) { return 4 + static_cast<long long>(text.size()); }
    template <typename Element> static long long ListSize(const std::vector<Element>& elements)
    {
        long long size = 4;
        for (const Element& element : elements) {
            const int elementSize = element.GetPackedSize();
            if (elementSize < 0)
                return -1;
            size += elementSize;
            if (size > INT_MAX)
                return -1;
        }
        return size;
    }
    static int ToPackedSize(long long size) { return size < 0 || size > INT_MAX ? -1 : static_cast<int>(size); }

private:
    BYTE* m_block;
    std::size_t m_length;
    BYTE* m_cursor;
};

// A new block (freed with delete[]) holding the record's packed form, or null
// with length 0 when it cannot be made.
template <typename Record> BYTE* PackToNewBlock(const Record& record, int& length)
{
    length = 0;
    const int size = record.GetPackedSize();
    if (size <= 0)
        return nullptr;
    OwningBuffer block(new (std::nothrow) BYTE[static_cast<std::size_t>(size)]);
    if (!block.GetHeldPointer())
        return nullptr;
    PackedWriter writer(block.GetHeldPointer(), static_cast<std::size_t>(size));
    if (!record.AppendTo(writer))
        return nullptr;
    length = static_cast<int>(writer.Written());
    return block.Release();
}
