/*
 * Drives COperatorLock with a settable clock and a scripted password answer, so no time passes and
 * no dialog opens. Each test sets a password through the lock, moves the fixture's clock or
 * changes its answer, and then compares the lock's replies with the number of questions asked so
 * far. That running count separates a grant that needed a question from one given within a running
 * period.
 */
#include "app/COperatorLock.h"

#include <gtest/gtest.h>

namespace {

class OperatorLock : public testing::Test {
protected:
    // The clock callback reads the member at each call, so adding to it in a test moves the lock's
    // time at once.
    OperatorLock()
        : lock([this] { return now; })
    {
        // Counting before answering makes a refused question count as well.
        lock.SetPasswordQuestion([this] {
            ++questions;
            return answer;
        });
    }

    INT64 now = 1700000000;
    int questions = 0;
    BOOL answer = TRUE;
    COperatorLock lock;
};

} // namespace

TEST_F(OperatorLock, WithoutAPasswordNothingIsLocked)
{
    EXPECT_TRUE(lock.CheckAdminMode(FALSE));
    EXPECT_TRUE(lock.CheckAdminMode(TRUE));
    EXPECT_FALSE(lock.IsAdminModeCommandEnabled());
    EXPECT_EQ(0, questions);
}

TEST_F(OperatorLock, OneQuestionPerAdministratorPeriod)
{
    lock.SetPassword("pass");
    EXPECT_TRUE(lock.IsAdminModeCommandEnabled());
    EXPECT_FALSE(lock.CheckAdminMode(TRUE)) << "a query never asks";
    EXPECT_EQ(0, questions);

    EXPECT_TRUE(lock.CheckAdminMode(FALSE));
    EXPECT_EQ(1, questions);
    // The default period is 10 minutes: 600 seconds after the grant the mode still holds, and
    // second 601 ends it.
    now += 10 * 60; // the last second of the period
    EXPECT_TRUE(lock.CheckAdminMode(FALSE));
    EXPECT_TRUE(lock.CheckAdminMode(TRUE));
    EXPECT_EQ(1, questions);

    now += 1;
    EXPECT_FALSE(lock.CheckAdminMode(TRUE)) << "the period lapsed";
    // A refused answer still raises the count to 2 but starts no new period.
    answer = FALSE;
    EXPECT_FALSE(lock.CheckAdminMode(FALSE)) << "cancelled";
    EXPECT_EQ(2, questions);
    EXPECT_FALSE(lock.IsAdminMode());
}

TEST_F(OperatorLock, PeriodOfZeroEndsWhenTheSecondPasses)
{
    lock.SetPassword("pass");
    lock.SetTimeOutMinutes(0);
    EXPECT_TRUE(lock.CheckAdminMode(FALSE));
    EXPECT_TRUE(lock.CheckAdminMode(FALSE));
    EXPECT_EQ(1, questions);
    // With zero minutes the expiry equals the second of the grant, so a second check in that same
    // second passes without a question, and one second later the lock asks again.
    now += 1;
    EXPECT_TRUE(lock.CheckAdminMode(FALSE));
    EXPECT_EQ(2, questions);
}

TEST_F(OperatorLock, AdministratorCommandAsksWhenOffAndEndsTheModeWhenOn)
{
    lock.SetPassword("pass");
    lock.OnAdminMode();
    EXPECT_TRUE(lock.IsAdminMode());
    EXPECT_EQ(1, questions);
    lock.OnAdminMode();
    EXPECT_FALSE(lock.IsAdminMode());
    EXPECT_EQ(1, questions);
    EXPECT_FALSE(lock.CheckAdminMode(TRUE));
}

TEST_F(OperatorLock, PasswordDialogComparesExactly)
{
    lock.SetPassword("Pass");
    EXPECT_TRUE(lock.PasswordMatches("Pass"));
    EXPECT_FALSE(lock.PasswordMatches("pass"));
    EXPECT_FALSE(lock.PasswordMatches(""));
    EXPECT_TRUE(lock.PasswordMatches("other", "other"));
    EXPECT_FALSE(lock.PasswordMatches("Pass", "other"));
}

TEST_F(OperatorLock, PasswordSettingNeedsTheCurrentPasswordAndAConfirmation)
{
    using Result = COperatorLock::SettingResult;
    lock.SetPassword("old");
    EXPECT_TRUE(lock.CheckAdminMode(FALSE));
    int emptyQuestions = 0;
    BOOL removeLock = FALSE;
    auto confirmEmpty = [&] {
        ++emptyQuestions;
        return removeLock;
    };
    // The rows run in order on one lock, so each starts from the password the previous row left:
    // row four sets "new", which row five must give as current. The refused rows carry 99 minutes,
    // so a time-out taken from them would show in the final check for 5.
    const struct {
        const char* current;
        const char* next;
        const char* confirmation;
        BOOL yes;
        int timeOut;
        Result result;
        const char* password;
    } cases[] = {
        { "wrong", "new", "new", FALSE, 99, Result::WrongCurrentPassword, "old" },
        { "old", "new", "New", FALSE, 99, Result::ConfirmationDiffers, "old" },
        { "old", "", "", FALSE, 99, Result::EmptyPasswordDeclined, "old" },
        { "old", "new", "new", FALSE, 7, Result::Applied, "new" },
        { "new", "", "", TRUE, 5, Result::Applied, "" },
        { "", "x", "y", FALSE, 99, Result::ConfirmationDiffers, "" },
    };
    for (const auto& c : cases) {
        removeLock = c.yes;
        EXPECT_EQ(c.result, lock.ApplyPasswordSetting(c.current, c.next, c.confirmation, c.timeOut, confirmEmpty))
            << c.current << " -> " << c.next;
        EXPECT_EQ(c.password, lock.GetPassword());
    }
    // Rows three and five alone reach the confirmation; a wrong current password or a differing
    // confirmation is refused before it.
    EXPECT_EQ(2, emptyQuestions);
    EXPECT_EQ(5, lock.GetTimeOutMinutes()) << "only an applied setting changes the time-out";
    EXPECT_FALSE(lock.IsAdminModeCommandEnabled()) << "an empty password removes the lock";
}
