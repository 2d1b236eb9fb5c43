#include "drivers/common/ReplyBudget.h"

#include "core/OperationLog.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>

namespace {

std::atomic<DWORD> g_replyTestTicks { 0 };

DWORD ReplyTestTicks()
{
    return g_replyTestTicks;
}

class ReplyBudgetTest : public testing::Test {
protected:
    void SetUp() override
    {
        g_replyTestTicks = 5000;
        budget.SetTickSource(&ReplyTestTicks);
        budget.Start();
    }

    ReplyBudget budget { "TESTUNIT", { 3, 100 } };
};

TEST_F(ReplyBudgetTest, AReplyGetsFourLineTimeOutsAndTwentySecondsAtLeast)
{
    EXPECT_EQ(20000u, budget.RemainingMs(1000));
    EXPECT_EQ(40000u, budget.RemainingMs(10000));
    g_replyTestTicks += 19999;
    EXPECT_EQ(1u, budget.RemainingMs(1000));
    EXPECT_EQ(ReplyBudget::Verdict::Within, budget.BeforeRead(1000));
    g_replyTestTicks += 1;
    EXPECT_EQ(0u, budget.RemainingMs(1000));
    EXPECT_EQ(ReplyBudget::Verdict::TimedOut, budget.BeforeRead(1000));
    g_replyTestTicks -= 10000;
    EXPECT_EQ(ReplyBudget::Verdict::TimedOut, budget.BeforeRead(1000)) << "given up stays given up";
    EXPECT_EQ(ReplyBudget::Verdict::TimedOut, budget.Take(1, true));
    EXPECT_EQ(0u, budget.RemainingMs(1000));
    budget.Start();
    EXPECT_EQ(ReplyBudget::Verdict::Within, budget.BeforeRead(1000)) << "the next command starts afresh";
    EXPECT_NE(std::string::npos,
        ReadFileBytes(GetLogFilePath()).find("TESTUNIT の応答が 20000 ミリ秒以内に終わりませんでした"));
}

TEST_F(ReplyBudgetTest, ATestsAllowanceAndASerialLinesByteTimeCount)
{
    budget.SetAllowanceMs(300);
    EXPECT_EQ(300u, budget.RemainingMs(10000));
    budget.SetLineRate(9600);
    ASSERT_EQ(ReplyBudget::Verdict::Within, budget.Take(96, false));
    // 96 bytes of ten bits at 9600 bit/s take 100 ms, earned twice.
    EXPECT_EQ(500u, budget.RemainingMs(10000));
    budget.SetLineRate(0);
    budget.SetAllowanceMs(0);
    EXPECT_EQ(20000u, budget.RemainingMs(1000));
}

TEST_F(ReplyBudgetTest, LinesAndBytesPastTheirCapsGiveTheReplyUp)
{
    struct CapCase {
        const char* name;
        std::size_t bytesPerRead;
        bool line;
        int reads;
        ReplyBudget::Verdict verdict;
        const char* logged;
    };
    const CapCase cases[] = {
        { "lines", 2, true, 4, ReplyBudget::Verdict::TooManyLines, "TESTUNIT の応答が 3 行を超えました" },
        { "bytes", 40, false, 3, ReplyBudget::Verdict::TooManyBytes, "TESTUNIT の応答が 100 バイトを超えました" },
    };
    for (const CapCase& c : cases) {
        SCOPED_TRACE(c.name);
        budget.Start();
        for (int n = 1; n < c.reads; ++n)
            ASSERT_EQ(ReplyBudget::Verdict::Within, budget.Take(c.bytesPerRead, c.line));
        EXPECT_EQ(c.verdict, budget.Take(c.bytesPerRead, c.line));
        EXPECT_EQ(c.verdict, budget.BeforeRead(1000));
        EXPECT_NE(std::string::npos, ReadFileBytes(GetLogFilePath()).find(c.logged));
    }
}

} // namespace
