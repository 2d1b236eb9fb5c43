#pragma once
// The bytes of one window message between processes over a local socket: a
// fixed head, then the copied block of a WM_COPYDATA or the names a window is
// looked for by. Both ends run on the same machine, so numbers travel in its
// own byte order.

#include "win/kernel/WinTypes.h"

#include <cstddef>
#include <string>

namespace win {

class CMessageFrame {
public:
    enum Kind : DWORD { kPost = 1, kSend = 2, kFind = 3 };
    enum Status : DWORD { kDelivered = 0, kNoWindow = 1, kRefused = 2, kMalformed = 3 };
    enum FindFlags : DWORD { kClassGiven = 1, kTitleGiven = 2 };

    // The largest WM_COPYDATA block either end accepts.
    static constexpr std::size_t kMaxCopyData = 0x40000;
    // The largest payload of any frame: a copied block, or two names.
    static constexpr std::size_t kMaxPayload = kMaxCopyData;
    static constexpr std::size_t kHeadSize = 56;
    static constexpr std::size_t kReplySize = 16;

    DWORD kind = kPost;
    UINT64 window = 0;
    UINT message = 0;
    DWORD flags = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
    UINT64 copyDataTag = 0;
    BOOL hasCopyData = FALSE;
    std::string payload;

    std::string Encode() const;
    // Reads a head; false when it is not one. The payload size is given out;
    // the caller reads and checks the payload.
    static bool DecodeHead(const void* head, CMessageFrame& frame, std::size_t& payloadSize);

    static std::string EncodeReply(DWORD status, INT64 result);
    static bool DecodeReply(const void* reply, DWORD& status, INT64& result);

    // The payload of a find: class and title, each with its length.
    static std::string EncodeNames(const std::string& className, const std::string& title);
    static bool DecodeNames(const std::string& payload, std::string& className, std::string& title);
};

} // namespace win
