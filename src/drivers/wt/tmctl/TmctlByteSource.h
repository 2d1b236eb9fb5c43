#pragma once
// Where the library's reader takes its bytes from: a connection, or a fixed
// run of bytes in tests and fuzzing.

#include <cstddef>

namespace tmctl {

class TmctlByteSource {
public:
    static constexpr long TimedOut = -1;
    static constexpr long Failed = -2;

    virtual ~TmctlByteSource() = default;
    // Up to capacity bytes, waiting at most timeoutMs for the first; 0 when the
    // peer closed, TimedOut or Failed otherwise.
    virtual long Read(char* buffer, std::size_t capacity, int timeoutMs) = 0;
};

} // namespace tmctl
