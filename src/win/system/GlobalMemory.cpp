#include "win/system/GlobalMemory.h"

#include <new>

namespace win {

GlobalMemory GlobalMemory::Allocate(std::size_t size)
{
    GlobalMemory block;
    block.m_bytes.reset(new (std::nothrow) std::uint8_t[size == 0 ? 1 : size]());
    if (block.m_bytes == nullptr)
        return GlobalMemory();
    block.m_size = size;
    block.m_allocated = true;
    return block;
}

} // namespace win
