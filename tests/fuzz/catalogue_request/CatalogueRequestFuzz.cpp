// The catalogue request blocks other programs send (queue, state, fetch) as
// the frame's handler answers them, a queued request then asked after and
// fetched, and the same bytes read as the answers a client unpacks.

#include "acquisition/files/CCatalogueRequestHandler.h"
#include "acquisition/files/CZmdTbl2CltReqCmd.h"
#include "acquisition/files/CZmdTbl2CltReqThread.h"
#include "acquisition/files/CZmdTbl2Data.h"
#include "acquisition/record/PackedReader.h"
#include "support/FuzzEnvironment.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

using Handler = CCatalogueRequestHandler;

std::int32_t Int32At(const BYTE* at)
{
    std::int32_t value = 0;
    std::memcpy(&value, at, sizeof value);
    return value;
}

// An answer keeps the request's command, fits the block and says its own length.
struct Answer {
    std::vector<BYTE> block;

    void Take(const BYTE* bytes, std::size_t size)
    {
        if (size < Handler::kHeadSize || size > Handler::kBlockSize
            || static_cast<std::size_t>(Int32At(bytes + 4)) != size - Handler::kHeadSize)
            std::abort();
        block.assign(bytes, bytes + size);
    }
};

// What a client reads from an answer: the request record, or the fetched entries.
bool ReadAnswer(const BYTE* data, std::size_t size, CZmdTbl2CltReqCmd& command)
{
    std::vector<CZmdTbl2Data> entries;
    PackedReader reader(data, size);
    reader.ReadList(entries, CZmdTbl2Data::kMinimumPackedSize);
    return command.Unpack(data, static_cast<int>(std::min<std::size_t>(size, INT32_MAX)));
}

Answer Dispatch(Handler& handler, const BYTE* bytes, std::size_t size)
{
    std::vector<BYTE> buffer(Handler::kBlockSize);
    const std::size_t received = std::min(size, Handler::kBlockSize);
    std::copy(bytes, bytes + received, buffer.begin());
    Answer answer;
    handler.DispatchRequest(
        buffer.data(), received, [&answer](const BYTE* block, std::size_t length) { answer.Take(block, length); });
    return answer;
}

// The queued request's record, asked for with the given command.
void AskAgain(Handler& handler, const CZmdTbl2CltReqCmd& queued, std::int32_t commandWord)
{
    int length = 0;
    BYTE* packed = queued.Pack(length);
    if (packed == nullptr)
        return;
    std::vector<BYTE> block(Handler::kHeadSize + static_cast<std::size_t>(length));
    std::memcpy(block.data(), &commandWord, sizeof commandWord);
    std::memcpy(block.data() + 4, &length, sizeof length);
    std::memcpy(block.data() + Handler::kHeadSize, packed, static_cast<std::size_t>(length));
    delete[] packed;
    const Answer answer = Dispatch(handler, block.data(), block.size());
    CZmdTbl2CltReqCmd command;
    if (!answer.block.empty())
        ReadAnswer(answer.block.data() + Handler::kHeadSize, answer.block.size() - Handler::kHeadSize, command);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    zmofuzz::WorkFolder();
    CZmdTbl2CltReqCmd asClient;
    ReadAnswer(data, size, asClient);

    CZmdTbl2CltReqThread worker;
    Handler handler(worker);
    const Answer answer = Dispatch(handler, data, size);
    if (answer.block.empty() || Int32At(answer.block.data()) != Handler::kQueueCommand)
        return 0;
    CZmdTbl2CltReqCmd queued;
    if (!queued.Unpack(
            answer.block.data() + Handler::kHeadSize, static_cast<int>(answer.block.size() - Handler::kHeadSize)))
        std::abort();
    AskAgain(handler, queued, Handler::kStateCommand);
    AskAgain(handler, queued, Handler::kFetchCommand);
    return 0;
}
