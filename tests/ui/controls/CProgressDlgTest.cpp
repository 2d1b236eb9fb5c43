#include "ui/controls/CProgressDlg.h"

#include "win/kernel/Keyboard.h"
#include "win/kernel/WindowStyles.h"
#include "win/testing.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class Progress : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dialog.Create());
        dialog.SetStep(1);
    }

    std::string Text() const { return win::testing::GetText(dialog, IDC_PROGRESS_TEXT); }

    DWORD now = 5000;
    CProgressDlg dialog { [this] { return now; } };
};

TEST_F(Progress, EstimateAppearsFromTheSecondChangeOfTheWholePercentage)
{
    dialog.SetRange(0, 100);
    EXPECT_EQ(Text(), " 0 %");
    now += 1000;
    EXPECT_EQ(dialog.StepIt(), 0);
    EXPECT_EQ(Text(), "1%") << "no estimate before two changes";
    now += 1000;
    EXPECT_EQ(dialog.StepIt(), 1);
    EXPECT_EQ(Text(), "2% 残り 98 秒");
    now += 3000;
    dialog.StepIt();
    EXPECT_EQ(Text(), "3% 残り 194 秒") << "the average of 1000 and 3000 ms per percent over 97 percent";
}

TEST_F(Progress, StepsWithinOnePercentChangeNeitherTextNorEstimate)
{
    dialog.SetRange(0, 1000);
    now += 100;
    dialog.StepIt();
    EXPECT_EQ(Text(), "0%");
    for (int i = 0; i < 8; ++i) {
        now += 100000;
        dialog.StepIt();
        EXPECT_EQ(Text(), "0%") << "step " << i;
    }
    now += 100;
    dialog.StepIt();
    EXPECT_EQ(Text(), "1% 残り 79209 秒") << "800100 ms since the whole percentage last changed";
}

TEST_F(Progress, UpperBoundShowsAHundredAndBeyondItWraps)
{
    dialog.SetRange(0, 10);
    dialog.SetStep(5);
    dialog.StepIt();
    EXPECT_EQ(Text(), "50%");
    EXPECT_EQ(dialog.StepIt(), 5);
    EXPECT_EQ(Text(), "100%");
    EXPECT_EQ(dialog.StepIt(), 10);
    EXPECT_EQ(Text(), "50%");
}

TEST_F(Progress, EmptyRangeShowsNothingDone)
{
    dialog.SetRange(0, 0);
    dialog.StepIt();
    EXPECT_EQ(Text(), "0%");
}

TEST_F(Progress, EscapeIsReportedOnceByTheNextStepAndTheWindowStays)
{
    dialog.SetRange(0, 100);
    dialog.StepIt();
    win::testing::PressKey(dialog, VK_ESCAPE);
    win::testing::PressKey(dialog, VK_ESCAPE);
    EXPECT_EQ(dialog.StepIt(), -1);
    EXPECT_EQ(dialog.StepIt(), 2);
    EXPECT_TRUE(dialog.IsWindowVisible());
    EXPECT_TRUE(win::testing::Unanswered().empty());
}

TEST(ProgressOwner, DisabledWhileTheWindowIsUpUnlessKeptEnabled)
{
    win::CWnd owner;
    ASSERT_TRUE(owner.Create("Owner", WS_OVERLAPPEDWINDOW, RECT { 0, 0, 300, 200 }, nullptr));
    {
        CProgressDlg progress;
        ASSERT_TRUE(progress.Create(&owner));
        EXPECT_FALSE(owner.IsWindowEnabled());
        progress.DestroyWindow();
        EXPECT_TRUE(owner.IsWindowEnabled());
        ASSERT_TRUE(progress.Create(&owner));
        EXPECT_FALSE(owner.IsWindowEnabled());
    }
    EXPECT_TRUE(owner.IsWindowEnabled()) << "the destructor gives the owner back";

    CProgressDlg kept;
    ASSERT_TRUE(kept.Create(&owner, TRUE));
    EXPECT_TRUE(owner.IsWindowEnabled());
}

} // namespace
