// A MELSEC reply as the driver's reads take it, whatever the bytes: the
// 11-byte head, then its data into the bit read's 4,100-byte and the word
// chunk's 4,096-byte buffers, and the words into an array of the first
// byte's size.

#include "drivers/dx_plc/MelsecProtocol.h"
#include "support/FuzzEnvironment.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

void TakeReply(const std::uint8_t* data, std::size_t size, int bufferBytes, int room)
{
    using namespace MelsecProtocol;
    MelsecProtocol::ReplyHead reply;
    if (size < static_cast<std::size_t>(kReplyHeadBytes) || !ReadReplyHead(data, bufferBytes, reply))
        return;
    if (reply.DataLength < 0 || reply.DataLength > bufferBytes)
        std::abort();
    std::vector<BYTE> buffer(static_cast<std::size_t>(bufferBytes));
    const std::size_t available = size - kReplyHeadBytes;
    const std::size_t length = std::min(available, static_cast<std::size_t>(reply.DataLength));
    std::memcpy(buffer.data(), data + kReplyHeadBytes, length);
    std::vector<WORD> words(static_cast<std::size_t>(room));
    const int stored = UnpackWords(buffer.data(), reply.DataLength, words.data(), room);
    if (stored > room || (stored >= 0 && 2 * stored > reply.DataLength))
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    zmofuzz::WorkFolder();
    const int room = size > 0 ? 8 * data[0] : 0;
    const std::uint8_t* reply = size > 0 ? data + 1 : data;
    const std::size_t length = size > 0 ? size - 1 : 0;
    TakeReply(reply, length, MelsecProtocol::kBitReplyBuffer, room);
    TakeReply(reply, length, MelsecProtocol::kWordReplyBuffer, room);
    return 0;
}
