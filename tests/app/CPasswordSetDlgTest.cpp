/*
 * Checks the password setting dialog by filling its four fields from a script and comparing the
 * lock's password and time-out before and after. Run handles one dialog with one or more attempts
 * and records the lock after each OK, so a test can tell whether a rejected attempt changed the
 * lock while the dialog was still open. Message box answers have to be queued before the dialog
 * runs, since the boxes appear during the OK click.
 */
#include "app/CPasswordSetDlg.h"
#include "app/COperatorLock.h"
#include "win/testing.h"
#include "win/kernel/DialogResults.h"
#include "win/kernel/WindowStyles.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using win::testing::MessageBoxes;

class PasswordSetting : public testing::Test {
protected:
    PasswordSetting()
        : lock([this] { return now; })
    {
        // Neither value is a default: 25 differs from the lock's own 10 minutes, so a dialog
        // showing 25 must have read it from the lock.
        lock.SetPassword("old1");
        lock.SetTimeOutMinutes(25);
    }

    struct Entries {
        std::string current;
        std::string newPassword;
        std::string confirmation;
        std::string minutes;
    };
    // Password and minutes are compared as a pair, so a setting applied by half fails the
    // comparison.
    struct LockState {
        std::string password;
        int minutes;
        bool operator==(const LockState&) const = default;
    };

    // Fills the dialog and presses OK once per attempt, noting the lock after each.
    // A dialog left open after the attempts is cancelled and noted as unanswered.
    INT_PTR Run(const std::vector<Entries>& attempts)
    {
        // A test may call Run twice; clearing keeps the second result free of the first run's
        // entries.
        afterAttempts.clear();
        CPasswordSetDlg dialog(lock);
        win::testing::ScriptNextDialog([&](win::CDialog& shown) {
            for (const Entries& entries : attempts) {
                win::testing::SetText(shown, IDC_CURRENT_PASSWORD, entries.current);
                win::testing::SetText(shown, IDC_NEW_PASSWORD, entries.newPassword);
                win::testing::SetText(shown, IDC_CONFIRM_PASSWORD, entries.confirmation);
                win::testing::SetText(shown, IDC_ADMIN_TIMEOUT, entries.minutes);
                win::testing::Click(shown, IDOK);
                // Taken inside the script, right after the click, so it shows the effect of OK
                // itself and not of the later cancel.
                afterAttempts.push_back({ lock.GetPassword(), lock.GetTimeOutMinutes() });
            }
        });
        return dialog.DoModal();
    }

    const LockState unchanged { "old1", 25 };
    std::vector<LockState> afterAttempts;
    INT64 now = 1700000000;
    COperatorLock lock;
};

TEST_F(PasswordSetting, StartsEmptyWithTheTimeOutAndAppliesBoth)
{
    CPasswordSetDlg dialog(lock);
    // Texts and styles are collected before the script types anything, so they show the dialog as
    // it opened.
    std::vector<std::string> initial;
    std::vector<DWORD> styles;
    win::testing::ScriptNextDialog([&](win::CDialog& shown) {
        for (int id : { IDC_CURRENT_PASSWORD, IDC_NEW_PASSWORD, IDC_CONFIRM_PASSWORD, IDC_ADMIN_TIMEOUT })
            initial.push_back(win::testing::GetText(shown, id));
        for (int id : { IDC_CURRENT_PASSWORD, IDC_NEW_PASSWORD, IDC_CONFIRM_PASSWORD })
            styles.push_back(shown.GetDlgItem(id)->GetStyle());
        win::testing::SetText(shown, IDC_CURRENT_PASSWORD, "old1");
        // Nine characters are entered in both fields; each is cut to "NewPass9", so the two still
        // agree and the shortened text becomes the password.
        win::testing::SetText(shown, IDC_NEW_PASSWORD, "NewPass99");
        win::testing::SetText(shown, IDC_CONFIRM_PASSWORD, "NewPass99");
        win::testing::SetText(shown, IDC_ADMIN_TIMEOUT, "3");
        win::testing::Click(shown, IDOK);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(initial, (std::vector<std::string> { "", "", "", "25" }));
    for (DWORD style : styles)
        EXPECT_TRUE(style & ES_PASSWORD);
    EXPECT_EQ(lock.GetPassword(), "NewPass9") << "entries stop at eight characters";
    EXPECT_EQ(lock.GetTimeOutMinutes(), 3);
    EXPECT_TRUE(MessageBoxes().empty());

    // The question is answered with yes directly, so entering administrator mode here needs no
    // second dialog. The expiry then lies 3 * 60 = 180 seconds ahead, not 25 minutes.
    lock.SetPasswordQuestion([] { return TRUE; });
    ASSERT_TRUE(lock.CheckAdminMode(FALSE));
    EXPECT_EQ(lock.GetAdminExpiry(), now + 3 * 60) << "the new time-out holds at once";
}

TEST_F(PasswordSetting, RejectedEntriesKeepTheDialogOpenAndChangeNothing)
{
    // The current password is asked for even in administrator mode.
    lock.SetPasswordQuestion([] { return TRUE; });
    ASSERT_TRUE(lock.CheckAdminMode(FALSE));
    struct Case {
        const char* current;
        const char* newPassword;
        const char* confirmation;
        const char* minutes;
        const char* message;
        UINT icon;
    };
    // Each row has a single reason for refusal. The first four carry a valid 5 minutes, which
    // would show up against the unchanged 25 if the time-out were stored before the passwords were
    // checked. The last has correct passwords and fails on the minutes alone: a leading digit is
    // not enough, the whole text must be a number.
    const Case cases[] = {
        { "Old1", "new", "new", "5", "パスワードが違います", MB_ICONERROR },
        { "", "new", "new", "5", "パスワードが違います", MB_ICONERROR },
        { "old1", "new", "neW", "5", "新しいパスワードと確認パスワードが違います", MB_ICONERROR },
        { "old1", "new", "", "5", "新しいパスワードと確認パスワードが違います", MB_ICONERROR },
        { "old1", "new", "new", "5分", "整数を入力してください。", MB_ICONEXCLAMATION },
    };
    for (const Case& c : cases) {
        win::testing::Reset();
        win::testing::AnswerNextMessageBox(IDOK);
        // IDCANCEL comes from cancelling the dialog that the refused attempt left open, which is
        // also why one unanswered dialog is expected below.
        EXPECT_EQ(Run({ { c.current, c.newPassword, c.confirmation, c.minutes } }), IDCANCEL) << c.message;
        EXPECT_EQ(win::testing::Unanswered().size(), 1u) << "left open: " << c.message;
        EXPECT_EQ(afterAttempts, std::vector<LockState> { unchanged }) << c.message;
        ASSERT_EQ(MessageBoxes().size(), 1u) << c.message;
        EXPECT_EQ(MessageBoxes()[0].text, c.message);
        EXPECT_EQ(MessageBoxes()[0].type & MB_ICONMASK, c.icon);
        // The caption is checked for the password errors only; the row about the number uses the
        // exclamation icon and is skipped.
        if (c.icon == MB_ICONERROR) {
            EXPECT_EQ(MessageBoxes()[0].caption, "エラー");
        }
    }
}

TEST_F(PasswordSetting, EmptyNewPasswordAsksBeforeRemovingTheLock)
{
    // The 7 minutes differ from the stored 25, so declining must leave 25 and accepting must store
    // 7 along with the empty password.
    const Entries empty { "old1", "", "", "7" };
    win::testing::AnswerNextMessageBox(IDNO);
    EXPECT_EQ(Run({ empty }), IDCANCEL);
    EXPECT_EQ(win::testing::Unanswered().size(), 1u) << "left open";
    EXPECT_EQ(afterAttempts, std::vector<LockState> { unchanged });
    win::testing::AnswerNextMessageBox(IDYES);
    EXPECT_EQ(Run({ empty }), IDOK);
    // There is no reset between the two runs, so this is still the one dialog left open by the
    // first; the accepted run adds none. The message boxes add up in the same way, to two.
    EXPECT_EQ(win::testing::Unanswered().size(), 1u);
    EXPECT_EQ(afterAttempts, (std::vector<LockState> { { "", 7 } }));
    ASSERT_EQ(MessageBoxes().size(), 2u);
    EXPECT_EQ(MessageBoxes()[0].text,
        "新しいパスワードが入力されていません。\nパスワード設定が解除されます。\n\nよろしいですか？(y/n)");
    EXPECT_EQ(MessageBoxes()[0].caption, "確認");
    // Comparing the whole type, not just the icon, also pins the second button, No, as the
    // default, so pressing Enter does not remove the lock.
    EXPECT_EQ(MessageBoxes()[0].type, UINT(MB_YESNO | MB_DEFBUTTON2 | MB_ICONQUESTION));
    EXPECT_EQ(MessageBoxes()[1].text, MessageBoxes()[0].text);
    EXPECT_TRUE(lock.CheckAdminMode(TRUE)) << "nothing is locked any more";
}

} // namespace
