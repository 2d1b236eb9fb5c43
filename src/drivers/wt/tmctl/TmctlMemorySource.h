#pragma once
// A fixed run of bytes as the reader's source, handed out a few at a time;
// once it is used up every read times out at once, as a silent meter would.

#include "drivers/wt/tmctl/TmctlByteSource.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace tmctl {

class TmctlMemorySource : public TmctlByteSource {
public:
    explicit TmctlMemorySource(std::string bytes, std::size_t chunk = 4096)
        : m_bytes(std::move(bytes))
        , m_chunk(std::max<std::size_t>(chunk, 1))
    {
    }

    long Read(char* buffer, std::size_t capacity, int) override
    {
        const std::size_t count = std::min({ capacity, m_chunk, m_bytes.size() - m_offset });
        if (count == 0)
            return TimedOut;
        std::memcpy(buffer, m_bytes.data() + m_offset, count);
        m_offset += count;
        return static_cast<long>(count);
    }

    std::size_t Left() const { return m_bytes.size() - m_offset; }

private:
    std::string m_bytes;
    std::size_t m_chunk;
    std::size_t m_offset = 0;
};

} // namespace tmctl
