/*
 * Runs the password dialog against a real COperatorLock, with scripts typing and clicking in place
 * of an operator. Most of the work goes through CheckAdminMode, which reaches the dialog by way of
 * the installed question; the last test opens the dialog directly. Scripts and message box answers
 * must be queued before the call that shows the dialog, because that call returns only when the
 * dialog is closed.
 */
#include "app/CPassInputDlg.h"
#include "app/COperatorLock.h"
#include "app/PasswordQuestion.h"
#include "win/testing.h"
#include "win/kernel/DialogResults.h"
#include "win/kernel/WindowStyles.h"

#include <gtest/gtest.h>

namespace {

using win::testing::MessageBoxes;

class PasswordQuestion : public testing::Test {
protected:
    PasswordQuestion()
        : lock([this] { return now; })
    {
        lock.SetPassword("Ab3");
        InstallPasswordQuestion(lock);
    }

    INT64 now = 1700000000;
    COperatorLock lock;
};

TEST_F(PasswordQuestion, RightPasswordOpensAdministratorModeWithoutFurtherQuestions)
{
    DWORD editStyle = 0;
    win::testing::ScriptNextDialog([&](win::CDialog& shown) {
        // The style has to be copied out while the dialog is up; the check on it comes after the
        // call has returned.
        editStyle = shown.GetDlgItem(IDC_PASS_INPUT_PASSWORD)->GetStyle();
        win::testing::SetText(shown, IDC_PASS_INPUT_PASSWORD, "Ab3");
        win::testing::Click(shown, IDOK);
    });
    EXPECT_TRUE(lock.CheckAdminMode(FALSE));
    EXPECT_TRUE(lock.IsAdminMode());
    // No time-out was set, so the default of 10 minutes applies: 1700000000 + 600.
    EXPECT_EQ(lock.GetAdminExpiry(), now + 10 * 60);
    EXPECT_TRUE(editStyle & ES_PASSWORD);
    EXPECT_TRUE(MessageBoxes().empty());

    now += 60;
    EXPECT_TRUE(lock.CheckAdminMode(FALSE)) << "no dialog within the time-out";
    EXPECT_TRUE(win::testing::Unanswered().empty());
}

TEST_F(PasswordQuestion, WrongPasswordKeepsTheDialogOpenAndTheLockClosed)
{
    // The four entries differ from the password by case, by a missing last character, by an extra
    // one, and by being empty.
    for (const char* wrong : { "ab3", "Ab", "Ab34", "" }) {
        // Starting each pass from a reset lets the counts of one unanswered dialog and one message
        // box belong to this entry alone.
        win::testing::Reset();
        win::testing::AnswerNextMessageBox(IDOK);
        win::testing::ScriptNextDialog([&](win::CDialog& shown) {
            win::testing::SetText(shown, IDC_PASS_INPUT_PASSWORD, wrong);
            win::testing::Click(shown, IDOK);
        });
        EXPECT_FALSE(lock.CheckAdminMode(FALSE)) << wrong;
        EXPECT_FALSE(lock.IsAdminMode()) << wrong;
        EXPECT_EQ(win::testing::Unanswered().size(), 1u) << "left open by the wrong entry: " << wrong;
        ASSERT_EQ(MessageBoxes().size(), 1u) << wrong;
        EXPECT_EQ(MessageBoxes()[0].text, "パスワードが違います");
        EXPECT_EQ(MessageBoxes()[0].caption, "エラー");
        EXPECT_EQ(MessageBoxes()[0].type & MB_ICONMASK, MB_ICONERROR);
    }
}

TEST_F(PasswordQuestion, ExpectedTextReplacesTheOperatorPasswordAndEntriesStopAtEightCharacters)
{
    CPassInputDlg dialog(lock, "12345678");
    std::string shownEntry;
    win::testing::AnswerNextMessageBox(IDOK);
    win::testing::ScriptNextDialog([&](win::CDialog& shown) {
        win::testing::SetText(shown, IDC_PASS_INPUT_PASSWORD, "Ab3");
        win::testing::Click(shown, IDOK);
        // Nine characters are cut to eight, which then equal the expected text, so this second OK
        // closes the dialog. The first entry, the lock's own password, accounts for the single
        // message box.
        win::testing::SetText(shown, IDC_PASS_INPUT_PASSWORD, "123456789");
        shownEntry = win::testing::GetText(shown, IDC_PASS_INPUT_PASSWORD);
        win::testing::Click(shown, IDOK);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(shownEntry, "12345678");
    ASSERT_EQ(MessageBoxes().size(), 1u) << "the operator password is not the expected text";
    EXPECT_FALSE(lock.IsAdminMode()) << "the dialog alone opens nothing";
}

} // namespace
