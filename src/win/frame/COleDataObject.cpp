/*
 * Copies the bytes that a derived class's GetData gives for a format into a new global block of
 * the same size.
 */
#include "win/frame/COleDataObject.h"

#include <cstring>

namespace win {

GlobalMemory COleDataObject::GetGlobalData(UINT format) const
{
    std::string bytes;
    if (!GetData(format, bytes))
        return GlobalMemory();
    GlobalMemory block = GlobalMemory::Allocate(bytes.size());
    if (block && !bytes.empty())
        std::memcpy(block.Data(), bytes.data(), bytes.size());
    return block;
}

} // namespace win
