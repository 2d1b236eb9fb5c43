// The date and time picker shows its time in the format it was given.
#include "win/controls/CDateTimeCtrl.h"
#include "win/dialogs/CDialog.h"
#include "win/kernel/CommandMessages.h"
#include "win/kernel/WindowStyles.h"

#include <gtest/gtest.h>

namespace {

constexpr int kPicker = 1001;

win::DialogTemplate PickerTemplate()
{
    win::DialogTemplate dialog;
    dialog.id = 901;
    dialog.caption = "日時";
    dialog.cx = 160;
    dialog.cy = 40;
    dialog.items = { { kPicker, win::ControlKind::DateTime, "", win::Units(7, 7, 120, 12), DTS_UPDOWN } };
    return dialog;
}

SYSTEMTIME Time(WORD year, WORD month, WORD day, WORD hour, WORD minute, WORD second)
{
    SYSTEMTIME time {};
    time.wYear = year;
    time.wMonth = month;
    time.wDay = day;
    time.wHour = hour;
    time.wMinute = minute;
    time.wSecond = second;
    return time;
}

TEST(DateTimePicker, ItsTextIsTheTimeInItsDisplayFormat)
{
    win::CDialog dialog(PickerTemplate());
    ASSERT_TRUE(dialog.Create());
    auto* picker = dynamic_cast<win::CDateTimeCtrl*>(dialog.GetDlgItem(kPicker));
    ASSERT_NE(picker, nullptr);
    ASSERT_TRUE(picker->SetTime(Time(2026, 3, 4, 5, 6, 7)));
    EXPECT_EQ(picker->GetWindowText(), "2026/03/04") << "the short date of the style";

    ASSERT_TRUE(picker->SetFormat("yyyy/MM/dd HH:mm:ss"));
    EXPECT_EQ(picker->GetWindowText(), "2026/03/04 05:06:07");
    SYSTEMTIME back {};
    ASSERT_EQ(picker->GetTime(back), DWORD(GDT_VALID));
    EXPECT_EQ(back.wHour, 5);
    EXPECT_EQ(back.wSecond, 7);
    dialog.DestroyWindow();
}

} // namespace
