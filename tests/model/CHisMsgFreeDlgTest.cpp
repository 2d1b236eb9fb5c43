#include "model/CHisMsgFreeDlg.h"

#include "core/TextUtility.h"
#include "win/kernel/DialogResults.h"
#include "win/testing.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct Shown {
    std::string title;
    std::string text;
    bool pickerVisible = false;
    SYSTEMTIME time {};
    int textTop = 0;
};

// Records what the dialog shows, lets the user type a text and, when given,
// a date and time, and ends it with the button.
void ScriptUser(Shown& shown, const std::string& typed, const SYSTEMTIME* chosen, int button)
{
    win::testing::ScriptNextDialog([&shown, typed, chosen, button](win::CDialog& dialog) {
        shown.title = dialog.GetWindowText();
        shown.text = win::testing::GetText(dialog, IDC_HIS_MSG_FREE_TEXT);
        auto* picker = dynamic_cast<win::CDateTimeCtrl*>(dialog.GetDlgItem(IDC_HIS_MSG_FREE_TIME));
        shown.pickerVisible = picker->IsWindowVisible();
        picker->GetTime(shown.time);
        RECT place {};
        dialog.GetDlgItem(IDC_HIS_MSG_FREE_TEXT)->GetWindowRect(&place);
        dialog.ScreenToClient(&place);
        shown.textTop = place.top;
        win::testing::SetText(dialog, IDC_HIS_MSG_FREE_TEXT, typed);
        if (chosen)
            picker->SetTime(*chosen);
        win::testing::Click(dialog, button);
    });
}

TEST(FreeMessageDialog, ShowsTheTimeAndTextAndGivesBackTheChosenOnes)
{
    const INT64 time = MakeTime64(2024, 3, 4, 12, 30, 45);
    CHisMsgFreeDlg dialog(time);
    dialog.SetTitle("メッセージ変更");
    dialog.SetMessage("line 1\r\nline 2");
    Shown shown;
    SYSTEMTIME chosen {};
    chosen.wYear = 2024;
    chosen.wMonth = 3;
    chosen.wDay = 5;
    chosen.wHour = 8;
    chosen.wMinute = 1;
    chosen.wSecond = 2;
    ScriptUser(shown, "changed\r\ntext", &chosen, IDOK);
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(shown.title, "メッセージ変更");
    EXPECT_EQ(shown.text, "line 1\r\nline 2");
    EXPECT_TRUE(shown.pickerVisible);
    EXPECT_EQ(shown.time.wDay, 4);
    EXPECT_EQ(shown.time.wHour, 12);
    EXPECT_EQ(shown.time.wSecond, 45);
    EXPECT_EQ(dialog.GetMessage(), "changed\r\ntext");
    EXPECT_EQ(dialog.GetTime(), MakeTime64(2024, 3, 5, 8, 1, 2));
}

TEST(FreeMessageDialog, WithoutTimeThePickerGoesAndTheTextMovesUp)
{
    CHisMsgFreeDlg timed(MakeTime64(2024, 3, 4, 12, 0, 0));
    Shown withTime;
    ScriptUser(withTime, "", nullptr, IDCANCEL);
    ASSERT_EQ(timed.DoModal(), IDCANCEL);

    CHisMsgFreeDlg dialog(0);
    Shown shown;
    ScriptUser(shown, "free text", nullptr, IDOK);
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(shown.title, "フリー メッセージ");
    EXPECT_FALSE(shown.pickerVisible);
    EXPECT_EQ(shown.textTop, withTime.textTop - 8);
    EXPECT_EQ(dialog.GetMessage(), "free text");
    EXPECT_EQ(dialog.GetTime(), 0);
}

TEST(FreeMessageDialog, CancelKeepsTheMessage)
{
    CHisMsgFreeDlg dialog(0);
    dialog.SetMessage("kept");
    Shown shown;
    ScriptUser(shown, "typed", nullptr, IDCANCEL);
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(dialog.GetMessage(), "kept");
}

} // namespace
