#pragma once
// An owned, movable block of bytes, as clipboard data and other blocks handed
// between parts of the program are held. A default block is "none".

#include <cstddef>
#include <cstdint>
#include <memory>

namespace win {

class GlobalMemory {
public:
    GlobalMemory() = default;

    // A zero-initialised block of the size; none when the memory cannot be had.
    static GlobalMemory Allocate(std::size_t size);

    bool IsNull() const { return !m_allocated; }
    explicit operator bool() const { return m_allocated; }
    std::size_t Size() const { return m_size; }
    std::uint8_t* Data() { return m_bytes.get(); }
    const std::uint8_t* Data() const { return m_bytes.get(); }

private:
    std::unique_ptr<std::uint8_t[]> m_bytes;
    std::size_t m_size = 0;
    bool m_allocated = false;
};

} // namespace win
