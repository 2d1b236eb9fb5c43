#include "core/MessageBoxes.h"
#include "core/OperationLog.h"
#include "support/TestEnvironment.h"
#include "support/TestFiles.h"
#include "win/kernel/DialogResults.h"
#include "win/kernel/TickCount.h"
#include "win/testing.h"

#include <gtest/gtest.h>

namespace {

using win::testing::MessageBoxes;

TEST(ShowMessageBox, ShowsTheBoxAndGivesThePressedButton)
{
    EXPECT_FALSE(IsUnattendedMode());
    win::testing::AnswerNextMessageBox(IDYES);
    EXPECT_EQ(ShowMessageBox(nullptr, "保存しますか?", "確認", MB_YESNO | MB_ICONQUESTION), IDYES);
    ASSERT_EQ(MessageBoxes().size(), 1u);
    EXPECT_EQ(MessageBoxes()[0].text, "保存しますか?");
    EXPECT_EQ(MessageBoxes()[0].caption, "確認");
    EXPECT_EQ(MessageBoxes()[0].type, MB_YESNO | MB_ICONQUESTION);
}

TEST(ShowMessageBox, UnattendedLogsOneLineShowsANoticeAndGivesZero)
{
    SetLogFolder(zmotest::TestFolder());
    SetUnattendedMode(TRUE);
    SetUnattendedNoticeDuration(100);
    const DWORD start = win::GetTickCount();
    EXPECT_EQ(ShowMessageBox(nullptr, "測定器1と\r\n通信できません。\n再試行します。", "エラー", MB_OKCANCEL), 0);
    const DWORD elapsed = win::GetTickCount() - start;
    SetUnattendedMode(FALSE);
    EXPECT_GE(elapsed, 100u);
    EXPECT_LT(elapsed, 2000u);
    EXPECT_TRUE(MessageBoxes().empty());
    EXPECT_TRUE(win::testing::Unanswered().empty());
    const std::string log = ReadFileBytes(GetLogFilePath());
    EXPECT_NE(log.find("  測定器1と通信できません。再試行します。\r\n"), std::string::npos) << log;
}

} // namespace
