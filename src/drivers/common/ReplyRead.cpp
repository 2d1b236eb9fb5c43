#include "drivers/common/ReplyRead.h"

#include "drivers/common/ReplyWaitLimit.h"

int ReadReplyPart(ReplyBudget& reply, CTSocket& socket, DWORD lineTimeoutMs, bool line, const std::function<int()>& read)
{
    if (reply.BeforeRead(lineTimeoutMs) != ReplyBudget::Verdict::Within)
        return -1;
    int count = -1;
    {
        const ReplyWaitLimit limit(socket, reply.RemainingMs(lineTimeoutMs));
        count = read();
    }
    if (count < 0) {
        reply.AfterFailedRead(lineTimeoutMs);
        return count;
    }
    return reply.Take(static_cast<std::size_t>(count), line) == ReplyBudget::Verdict::Within ? count : -1;
}
