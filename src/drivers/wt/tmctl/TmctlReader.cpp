#include "drivers/wt/tmctl/TmctlReader.h"

#include "drivers/wt/tmctl/TmctlAbi.h"

#include <algorithm>
#include <cstring>
#include <time.h>

namespace tmctl {

namespace {

constexpr std::size_t kChunk = 4096;

long long MonotonicMs()
{
    timespec now {};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

} // namespace

void TmctlReader::BeginCall(int timeoutMs)
{
    m_deadlineMs = MonotonicMs() + std::max(timeoutMs, 0);
}

void TmctlReader::Consume(std::size_t count)
{
    m_start += count;
    if (m_start == m_bytes.size()) {
        m_bytes.clear();
        m_start = 0;
    } else if (m_start >= kChunk) {
        m_bytes.erase(0, m_start);
        m_start = 0;
    }
}

int TmctlReader::Fill()
{
    char chunk[kChunk];
    const long long left = m_deadlineMs - MonotonicMs();
    const long result = m_source.Read(chunk, sizeof chunk, left > 0 ? static_cast<int>(left) : 0);
    if (result <= 0)
        return ReceiveError;
    m_bytes.append(chunk, static_cast<std::size_t>(result));
    return Ok;
}

int TmctlReader::PeekAt(std::size_t offset, char& byte)
{
    while (Pending() <= offset) {
        if (const int code = Fill())
            return code;
    }
    byte = PendingData()[offset];
    return Ok;
}

int TmctlReader::DropLine()
{
    std::size_t dropped = 0;
    for (;;) {
        const char* start = PendingData();
        const void* end = std::memchr(start, '\n', Pending());
        if (end) {
            Consume(static_cast<std::size_t>(static_cast<const char*>(end) - start) + 1);
            return Ok;
        }
        dropped += Pending();
        Consume(Pending());
        if (dropped >= kMaxDroppedBytes)
            return ReceiveError;
        if (const int code = Fill())
            return code;
    }
}

int TmctlReader::ReadLine(char* buffer, int size, int& length, int timeoutMs)
{
    length = 0;
    if (!buffer || size <= 0)
        return BadArgument;
    BeginCall(timeoutMs);
    m_blockLeft = -1;
    const auto capacity = static_cast<std::size_t>(size);
    std::size_t searched = 0;
    for (;;) {
        const char* start = PendingData();
        const void* end = std::memchr(start + searched, '\n', Pending() - searched);
        if (end) {
            const std::size_t withLf = static_cast<std::size_t>(static_cast<const char*>(end) - start) + 1;
            if (withLf >= capacity)
                break;
            std::memcpy(buffer, start, withLf);
            buffer[withLf] = '\0';
            length = static_cast<int>(withLf);
            Consume(withLf);
            return Ok;
        }
        searched = Pending();
        if (searched >= capacity)
            break;
        if (const int code = Fill())
            return code;
    }
    std::memcpy(buffer, PendingData(), capacity);
    length = size;
    DropLine();
    return BufferTooSmall;
}

int TmctlReader::RefuseBlock()
{
    m_blockLeft = -1;
    DropLine();
    return NotBlockData;
}

int TmctlReader::ReadBlockHeader(int& length, int timeoutMs)
{
    length = 0;
    BeginCall(timeoutMs);
    m_blockLeft = -1;
    char byte = 0;
    if (const int code = PeekAt(0, byte))
        return code;
    if (byte != '#')
        return RefuseBlock();
    if (const int code = PeekAt(1, byte))
        return code;
    if (byte < '1' || byte > '9')
        return RefuseBlock();
    const std::size_t digits = static_cast<std::size_t>(byte - '0');
    long value = 0;
    for (std::size_t index = 0; index < digits; ++index) {
        if (const int code = PeekAt(2 + index, byte))
            return code;
        if (byte < '0' || byte > '9')
            return RefuseBlock();
        value = value * 10 + (byte - '0');
    }
    Consume(2 + digits);
    m_blockLeft = value;
    length = static_cast<int>(value);
    return Ok;
}

int TmctlReader::ReadBlockData(char* buffer, int asked, int& received, bool& end, int timeoutMs)
{
    received = 0;
    end = false;
    if (!buffer || asked <= 0)
        return BadArgument;
    if (m_blockLeft < 0)
        return NotBlockData;
    BeginCall(timeoutMs);
    const auto wanted = static_cast<std::size_t>(asked);
    std::size_t delivered = 0;
    while (delivered < wanted) {
        if (Pending() == 0) {
            if (const int code = Fill()) {
                received = static_cast<int>(delivered);
                return code;
            }
        }
        if (m_blockLeft == 0) {
            if (PendingData()[0] != '\n') {
                received = static_cast<int>(delivered);
                return RefuseBlock();
            }
            buffer[delivered++] = '\n';
            Consume(1);
            m_blockLeft = -1;
            end = true;
            break;
        }
        const std::size_t count
            = std::min({ wanted - delivered, Pending(), static_cast<std::size_t>(m_blockLeft) });
        std::memcpy(buffer + delivered, PendingData(), count);
        Consume(count);
        delivered += count;
        m_blockLeft -= static_cast<long>(count);
    }
    received = static_cast<int>(delivered);
    return Ok;
}

} // namespace tmctl
