#include "acquisition/record/BufferPacking.h"

#include <cstring>

int AppendBytes(const void* source, std::size_t count, const BYTE* blockStart, std::size_t blockLength, BYTE*& cursor)
{
    const std::size_t used = static_cast<std::size_t>(cursor - blockStart);
    if (used > blockLength || count > blockLength - used)
        return 0;
    if (count > 0)
        std::memcpy(cursor, source, count);
    cursor += count;
    return 1;
}
