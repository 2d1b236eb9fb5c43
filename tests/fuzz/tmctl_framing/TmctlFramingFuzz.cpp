// The instrument library's reply reader over arbitrary bytes: the first byte
// sizes the caller's buffer (1 to 256, on the heap so an overrun shows), the
// second the pieces the line delivers; the rest is read as lines and blocks
// in turn. Nothing may land past the buffer or the asked count, and a block
// never gives more than its header promised and its LF.

#include "drivers/wt/tmctl/TmctlAbi.h"
#include "drivers/wt/tmctl/TmctlMemorySource.h"
#include "drivers/wt/tmctl/TmctlReader.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

void ReadBlock(tmctl::TmctlReader& reader, std::vector<char>& buffer)
{
    int length = 0;
    if (reader.ReadBlockHeader(length, 0) != tmctl::Ok)
        return;
    if (length < 0)
        std::abort();
    long total = 0;
    for (;;) {
        int received = 0;
        bool end = false;
        const int asked = static_cast<int>(buffer.size());
        const int code = reader.ReadBlockData(buffer.data(), asked, received, end, 0);
        if (received < 0 || received > asked)
            std::abort();
        total += received;
        if (total > static_cast<long>(length) + 1 || (end && total != static_cast<long>(length) + 1))
            std::abort();
        if (code != tmctl::Ok || end)
            return;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 2)
        return 0;
    std::vector<char> buffer(static_cast<std::size_t>(data[0]) + 1);
    tmctl::TmctlMemorySource source(std::string(reinterpret_cast<const char*>(data) + 2, size - 2), 1 + data[1] % 16);
    tmctl::TmctlReader reader(source);
    for (int step = 0; source.Left() > 0 && step < 4096; ++step) {
        if (step % 2 == 1) {
            ReadBlock(reader, buffer);
            continue;
        }
        int length = -1;
        const int size = static_cast<int>(buffer.size());
        const int code = reader.ReadLine(buffer.data(), size, length, 0);
        if (length < 0 || length > size)
            std::abort();
        if (code == tmctl::Ok && (length == 0 || length >= size || buffer[static_cast<std::size_t>(length) - 1] != '\n'))
            std::abort();
        if (code == tmctl::BufferTooSmall && length != size)
            std::abort();
    }
    return 0;
}
