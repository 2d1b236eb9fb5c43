#include "acquisition/record/PackedWriter.h"

#include "acquisition/record/BufferPacking.h"

PackedWriter::PackedWriter(BYTE* block, std::size_t length)
    : m_block(block)
    , m_length(block ? length : 0)
    , m_cursor(block)
{
}

BOOL PackedWriter::WriteBytes(const void* bytes, std::size_t count)
{
    if (!m_block)
        return FALSE;
    return AppendBytes(bytes, count, m_block, m_length, m_cursor);
}

BOOL PackedWriter::WriteText(const std::string& text)
{
    if (text.size() > static_cast<std::size_t>(INT32_MAX) || Written() + TextSize(text) > m_length)
        return FALSE;
    return Write(static_cast<std::int32_t>(text.size())) && WriteBytes(text.data(), text.size());
}
