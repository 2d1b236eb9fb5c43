#include "win/ipc/MessageFrame_p.h"

#include <cstdint>
#include <cstring>

namespace win {

namespace {

constexpr std::uint32_t kFrameMagic = 0x574F4D5A; // "ZMOW"
constexpr std::uint32_t kReplyMagic = 0x524F4D5A; // "ZMOR"

#pragma pack(push, 1)
struct Head {
    std::uint32_t magic;
    std::uint32_t kind;
    std::uint64_t window;
    std::uint32_t message;
    std::uint32_t flags;
    std::uint64_t wParam;
    std::int64_t lParam;
    std::uint64_t copyDataTag;
    std::uint32_t hasCopyData;
    std::uint32_t payloadSize;
};

struct Reply {
    std::uint32_t magic;
    std::uint32_t status;
    std::int64_t result;
};
#pragma pack(pop)

static_assert(sizeof(Head) == CMessageFrame::kHeadSize);
static_assert(sizeof(Reply) == CMessageFrame::kReplySize);

void AppendSized(std::string& out, const std::string& text)
{
    const auto size = static_cast<std::uint32_t>(text.size());
    out.append(reinterpret_cast<const char*>(&size), sizeof size);
    out += text;
}

bool TakeSized(const std::string& in, std::size_t& pos, std::string& text)
{
    std::uint32_t size = 0;
    if (in.size() - pos < sizeof size)
        return false;
    std::memcpy(&size, in.data() + pos, sizeof size);
    pos += sizeof size;
    if (in.size() - pos < size)
        return false;
    text.assign(in, pos, size);
    pos += size;
    return true;
}

} // namespace

std::string CMessageFrame::Encode() const
{
    Head head {};
    head.magic = kFrameMagic;
    head.kind = kind;
    head.window = window;
    head.message = message;
    head.flags = flags;
    head.wParam = wParam;
    head.lParam = lParam;
    head.copyDataTag = copyDataTag;
    head.hasCopyData = hasCopyData ? 1 : 0;
    head.payloadSize = static_cast<std::uint32_t>(payload.size());
    std::string bytes(reinterpret_cast<const char*>(&head), sizeof head);
    return bytes + payload;
}

bool CMessageFrame::DecodeHead(const void* bytes, CMessageFrame& frame, std::size_t& payloadSize)
{
    Head head {};
    std::memcpy(&head, bytes, sizeof head);
    if (head.magic != kFrameMagic || head.kind < kPost || head.kind > kFind)
        return false;
    frame.kind = head.kind;
    frame.window = head.window;
    frame.message = head.message;
    frame.flags = head.flags;
    frame.wParam = head.wParam;
    frame.lParam = head.lParam;
    frame.copyDataTag = head.copyDataTag;
    frame.hasCopyData = head.hasCopyData ? TRUE : FALSE;
    payloadSize = head.payloadSize;
    return true;
}

std::string CMessageFrame::EncodeReply(DWORD status, INT64 result)
{
    const Reply reply { kReplyMagic, status, result };
    return std::string(reinterpret_cast<const char*>(&reply), sizeof reply);
}

bool CMessageFrame::DecodeReply(const void* bytes, DWORD& status, INT64& result)
{
    Reply reply {};
    std::memcpy(&reply, bytes, sizeof reply);
    if (reply.magic != kReplyMagic)
        return false;
    status = reply.status;
    result = reply.result;
    return true;
}

std::string CMessageFrame::EncodeNames(const std::string& className, const std::string& title)
{
    std::string out;
    AppendSized(out, className);
    AppendSized(out, title);
    return out;
}

bool CMessageFrame::DecodeNames(const std::string& payload, std::string& className, std::string& title)
{
    std::size_t pos = 0;
    return TakeSized(payload, pos, className) && TakeSized(payload, pos, title) && pos == payload.size();
}

} // namespace win
