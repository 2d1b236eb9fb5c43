#pragma once
// The reply framing: lines ending in LF, and blocks "#<d><length>", the bytes
// and an LF. Each call is bounded by the time-out as a whole, so a meter that
// sends a byte now and then cannot stretch it; the rest of a line too long for
// the caller is dropped up to a cap; nothing is written past the caller's
// buffer or the count it asked for.

#include "drivers/wt/tmctl/TmctlByteSource.h"

#include <cstddef>
#include <string>

namespace tmctl {

class TmctlReader {
public:
    explicit TmctlReader(TmctlByteSource& source)
        : m_source(source)
    {
    }

    // One line with its LF into the buffer, NUL-terminated. A line that does
    // not fit with room to spare fills the buffer, its rest is dropped, and
    // the length is the size (BufferTooSmall).
    int ReadLine(char* buffer, int size, int& length, int timeoutMs);
    // The header of a block; anything else drops its line (NotBlockData).
    int ReadBlockHeader(int& length, int timeoutMs);
    // At most asked bytes of the block under way; end is set with its final LF.
    int ReadBlockData(char* buffer, int asked, int& received, bool& end, int timeoutMs);

    // The most bytes of an overlong line dropped while looking for its end.
    static constexpr std::size_t kMaxDroppedBytes = std::size_t(1) << 20;

private:
    std::size_t Pending() const { return m_bytes.size() - m_start; }
    const char* PendingData() const { return m_bytes.data() + m_start; }
    void Consume(std::size_t count);
    // The call begins: its waits share the time-out.
    void BeginCall(int timeoutMs);
    // More bytes into the pending run, within the call's time; the failure
    // code when none came.
    int Fill();
    // Pending byte at the offset, reading more when needed.
    int PeekAt(std::size_t offset, char& byte);
    // Drops bytes up to and with the next LF, at most the cap.
    int DropLine();
    int RefuseBlock();

    TmctlByteSource& m_source;
    std::string m_bytes;
    std::size_t m_start = 0;
    long m_blockLeft = -1; // data bytes of the block under way, -1 when none is
    long long m_deadlineMs = 0;
};

} // namespace tmctl
