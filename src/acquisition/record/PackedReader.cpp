#include "acquisition/record/PackedReader.h"

#include <cstring>

PackedReader::PackedReader(const BYTE* block, std::size_t length)
    : m_block(block)
    , m_length(block ? length : 0)
{
}

BOOL PackedReader::ReadBytes(void* bytes, std::size_t count)
{
    if (count > Remaining())
        return FALSE;
    if (count > 0)
        std::memcpy(bytes, m_block + m_position, count);
    m_position += count;
    return TRUE;
}

BOOL PackedReader::ReadText(std::string& text)
{
    std::int32_t count = 0;
    if (!Read(count) || count < 0 || static_cast<std::size_t>(count) > Remaining())
        return FALSE;
    const char* bytes = reinterpret_cast<const char*>(m_block + m_position);
    text.assign(bytes, strnlen(bytes, static_cast<std::size_t>(count)));
    m_position += static_cast<std::size_t>(count);
    return TRUE;
}
