#pragma once
// Byte packing of records exchanged between processes: fields appended into a
// block of known size, and lists packed as a 32-bit count followed by each
// entry's own packed form.
//
// An entry of a packed list offers
//   int GetPackedSize() const;        the bytes of its packed form
//   BYTE* Pack(int& length) const;    a new block (array form of new) or null

#include "acquisition/record/OwningBuffer.h"
#include "win/kernel/WinTypes.h"

#include <climits>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <new>
#include <type_traits>

// 1 and the cursor advanced when the bytes fit behind the cursor, else 0 and nothing copied.
int AppendBytes(const void* source, std::size_t count, const BYTE* blockStart, std::size_t blockLength, BYTE*& cursor);

namespace buffer_packing_detail {

template <typename T> const auto& Entry(const T& element)
{
    if constexpr (std::is_pointer_v<T>)
        return *element;
    else if constexpr (requires { element.get(); })
        return *element.get();
    else
        return element;
}

} // namespace buffer_packing_detail

// 4 + the packed sizes; -1 when the sum does not fit a 32-bit size.
template <typename List> int GetPackedListSize(const List& entries)
{
    long long size = 4;
    for (const auto& element : entries) {
        size += buffer_packing_detail::Entry(element).GetPackedSize();
        if (size > INT_MAX)
            return -1;
    }
    return static_cast<int>(size);
}

// A new block the caller frees with delete[], or null when an entry cannot
// pack itself or its bytes do not fit the size it announced.
template <typename List> BYTE* PackEntryList(const List& entries, int* size = nullptr)
{
    const int total = GetPackedListSize(entries);
    if (total < 4)
        return nullptr;
    OwningBuffer result(new (std::nothrow) BYTE[static_cast<std::size_t>(total)]);
    BYTE* block = result.GetHeldPointer();
    if (!block)
        return nullptr;
    BYTE* cursor = block;
    const std::int32_t count = static_cast<std::int32_t>(std::size(entries));
    if (!AppendBytes(&count, sizeof count, block, static_cast<std::size_t>(total), cursor))
        return nullptr;
    for (const auto& element : entries) {
        int length = 0;
        const OwningBuffer packed(buffer_packing_detail::Entry(element).Pack(length));
        if (!packed.GetHeldPointer() || length < 0
            || !AppendBytes(packed.GetHeldPointer(), static_cast<std::size_t>(length), block,
                static_cast<std::size_t>(total), cursor))
            return nullptr;
    }
    if (size)
        *size = static_cast<int>(cursor - block);
    return result.Release();
}
