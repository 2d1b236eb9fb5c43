// The frames of window messages between processes, as the receiving end
// takes them: the head, a payload of the size the head gives, the names of a
// find, and a reply. What decodes encodes to the same frame.

#include "support/FuzzEnvironment.h"
#include "win/ipc/MessageFrame_p.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

using win::CMessageFrame;

void SameFrame(const CMessageFrame& a, const CMessageFrame& b)
{
    if (a.kind != b.kind || a.window != b.window || a.message != b.message || a.flags != b.flags || a.wParam != b.wParam
        || a.lParam != b.lParam || a.copyDataTag != b.copyDataTag || a.hasCopyData != b.hasCopyData)
        std::abort();
}

void TakeReply(const std::uint8_t* data, std::size_t size)
{
    DWORD status = 0;
    INT64 result = 0;
    if (size < CMessageFrame::kReplySize || !CMessageFrame::DecodeReply(data, status, result))
        return;
    if (CMessageFrame::EncodeReply(status, result)
        != std::string(reinterpret_cast<const char*>(data), CMessageFrame::kReplySize))
        std::abort();
}

void TakeNames(const std::string& payload)
{
    std::string className;
    std::string title;
    if (CMessageFrame::DecodeNames(payload, className, title)
        && CMessageFrame::EncodeNames(className, title) != payload)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    zmofuzz::WorkFolder();
    TakeReply(data, size);
    CMessageFrame frame;
    std::size_t payloadSize = 0;
    if (size < CMessageFrame::kHeadSize || !CMessageFrame::DecodeHead(data, frame, payloadSize))
        return 0;
    if (payloadSize > CMessageFrame::kMaxPayload || payloadSize != size - CMessageFrame::kHeadSize)
        return 0;
    frame.payload.assign(reinterpret_cast<const char*>(data) + CMessageFrame::kHeadSize, payloadSize);
    if (frame.kind == CMessageFrame::kFind)
        TakeNames(frame.payload);

    const std::string encoded = frame.Encode();
    CMessageFrame again;
    std::size_t againSize = 0;
    if (encoded.size() != size || !CMessageFrame::DecodeHead(encoded.data(), again, againSize)
        || againSize != payloadSize)
        std::abort();
    SameFrame(frame, again);
    return 0;
}
