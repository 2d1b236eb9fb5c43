#include "support/SeedWriters.h"
#include "win/ipc/CopyData.h"
#include "win/ipc/MessageFrame_p.h"
#include "win/kernel/MessageRanges.h"

#include <string>

namespace zmofuzz {

void WriteMessageFrameSeeds(const SeedFolder& seeds)
{
    using win::CMessageFrame;
    CMessageFrame post;
    post.kind = CMessageFrame::kPost;
    post.window = 0x1001;
    post.message = WM_USER + 5;
    post.wParam = 7;
    post.lParam = -1;
    seeds.Write("post.bin", post.Encode());

    CMessageFrame copy;
    copy.kind = CMessageFrame::kSend;
    copy.window = 0x1002;
    copy.message = WM_COPYDATA;
    copy.wParam = 0x2001;
    copy.copyDataTag = 1;
    copy.hasCopyData = TRUE;
    copy.payload = std::string("\x65\0\0\0\x04\0\0\0abcd", 12);
    seeds.Write("copydata.bin", copy.Encode());

    CMessageFrame find;
    find.kind = CMessageFrame::kFind;
    find.flags = CMessageFrame::kClassGiven | CMessageFrame::kTitleGiven;
    find.payload = CMessageFrame::EncodeNames("ZmoMeasureFrame", "計測");
    seeds.Write("find.bin", find.Encode());

    seeds.Write("reply.bin", CMessageFrame::EncodeReply(CMessageFrame::kDelivered, 0x1003));
}

} // namespace zmofuzz
