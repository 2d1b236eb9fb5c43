#include "drivers/common/ReplyRead.h"

#include "core/OperationLog.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>

namespace {

std::atomic<DWORD> g_replyReadTicks { 0 };

DWORD ReplyReadTicks()
{
    return g_replyReadTicks;
}

class ReplyReadTest : public testing::Test {
protected:
    void SetUp() override
    {
        g_replyReadTicks = 7000;
        reply.SetTickSource(&ReplyReadTicks);
        reply.SetAllowanceMs(300);
        socket.SetTimeoutMilliseconds(10000);
        reply.Start();
    }
    int Read(const std::function<int()>& read, bool line = true)
    {
        return ReadReplyPart(reply, socket, 10000, line, read);
    }

    ReplyBudget reply { "READUNIT", { 3, 100 } };
    CTSocket socket;
};

TEST_F(ReplyReadTest, TheSocketWaitsOnlyWhatTheReplyHasLeftAndGetsItsOwnTimeOutBack)
{
    g_replyReadTicks += 120;
    int waitDuringRead = -1;
    EXPECT_EQ(5, Read([&] {
        waitDuringRead = socket.GetTimeoutMilliseconds();
        return 5;
    }));
    EXPECT_EQ(180, waitDuringRead);
    EXPECT_EQ(10000, socket.GetTimeoutMilliseconds());
}

// A unit that sends a byte now and then runs the read into the deadline: the
// reply is given up for its time there, not only when a later read finds it spent.
TEST_F(ReplyReadTest, AReadThatRunsIntoTheDeadlineGivesTheReplyUpForItsTime)
{
    EXPECT_EQ(-1, Read([] {
        g_replyReadTicks += 300;
        return -1;
    }));
    EXPECT_NE(std::string::npos,
        ReadFileBytes(GetLogFilePath()).find("READUNIT の応答が 300 ミリ秒以内に終わりませんでした"));
    bool readAgain = false;
    EXPECT_EQ(-1, Read([&] {
        readAgain = true;
        return 1;
    }));
    EXPECT_FALSE(readAgain) << "a reply given up is not read on";
}

TEST_F(ReplyReadTest, AReadThatFailsWithinTheDeadlineLeavesTheReplyOpen)
{
    EXPECT_EQ(-1, Read([] {
        g_replyReadTicks += 100;
        return -1;
    }));
    EXPECT_EQ(2, Read([] { return 2; })) << "a closed or refused read is the caller's to word";
}

TEST_F(ReplyReadTest, AReadPastTheCapsFails)
{
    for (int n = 0; n < 3; ++n)
        ASSERT_EQ(4, Read([] { return 4; }));
    EXPECT_EQ(-1, Read([] { return 4; })) << "a fourth line";
    reply.Start();
    EXPECT_EQ(-1, Read([] { return 101; }, false)) << "past the bytes";
}

} // namespace
