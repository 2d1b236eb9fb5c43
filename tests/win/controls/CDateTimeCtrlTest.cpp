// The date and time picker: its fields shown in the format it was given,
// chosen with the mouse and the arrow keys and stepped, typed or moved by its
// up-down arrows, and callback fields shown and edited by their owner.
#include "win/controls/CDateTimeCtrl.h"
#include "win/controls/CSpinButtonCtrl.h"
#include "win/controls/DateTimeMessages.h"
#include "win/dialogs/CDialog.h"
#include "win/kernel/CommandMessages.h"
#include "win/kernel/KeyMessages.h"
#include "win/kernel/Keyboard.h"
#include "win/kernel/MouseMessages.h"
#include "win/kernel/SysColor.h"
#include "win/kernel/WindowStyles.h"
#include "win/painting/GdiTypes.h"
#include "win/testing.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr int kPicker = 1001;

win::DialogTemplate PickerTemplate()
{
    win::DialogTemplate dialog;
    dialog.id = 901;
    dialog.caption = "日時";
    dialog.cx = 200;
    dialog.cy = 40;
    // DTS_UPDOWN gives the picker a child up-down control, which the arrows test later finds under
    // kUpDownId.
    dialog.items = { { kPicker, win::ControlKind::DateTime, "", win::Units(7, 7, 180, 12), DTS_UPDOWN } };
    return dialog;
}

// Fills only the six fields it is given, so wDayOfWeek and wMilliseconds stay zero. The first test
// relies on that: it passes weekday 0 for 4 March 2026 and reads back 3, worked out by the picker.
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

// Answers the picker's callback fields: "XX" shows the minutes as "<mm>"
// four characters wide, and Up in it adds ten minutes. It keeps what it heard.
class PickerHost : public win::CDialog {
public:
    PickerHost()
        : CDialog(PickerTemplate())
    {
    }

    // Codes are kept in order of arrival, including those that OnNotify then declines.
    std::vector<UINT> codes;
    // Holds the field text from both the size query and the format request, so one callback field
    // can appear here more than once.
    std::vector<std::string> formats;
    std::vector<SYSTEMTIME> changes;
    std::vector<int> keys;

protected:
    BOOL OnNotify(WPARAM, LPARAM lParam, LRESULT* result) override
    {
        auto* header = reinterpret_cast<win::NMHDR*>(lParam);
        codes.push_back(header->code);
        *result = 0;
        switch (header->code) {
        case DTN_FORMATQUERY: {
            auto* query = reinterpret_cast<win::NMDATETIMEFORMATQUERY*>(lParam);
            formats.push_back(query->pszFormat);
            // The size is answered separately from the text, because the picker asks for it before
            // it has any text to show.
            query->szMax = SIZE { 40, 12 };
            return TRUE;
        }
        case DTN_FORMAT: {
            auto* format = reinterpret_cast<win::NMDATETIMEFORMAT*>(lParam);
            formats.push_back(format->pszFormat);
            // The length is bounded by the buffer inside the notification. Minute 6 gives "<06>".
            std::snprintf(format->szDisplay, sizeof format->szDisplay, "<%02d>", format->st.wMinute);
            return TRUE;
        }
        case DTN_WMKEYDOWN: {
            auto* key = reinterpret_cast<win::NMDATETIMEWMKEYDOWN*>(lParam);
            keys.push_back(key->nVirtKey);
            // Editing means changing the time inside the notification, which the picker then takes
            // over. Other keys leave it as it came, and the picker sees no change. The minutes
            // wrap without touching the hour: 6 becomes 16, and 56 becomes 66 % 60 = 6.
            if (key->nVirtKey == int(VK_UP))
                key->st.wMinute = WORD((key->st.wMinute + 10) % 60);
            return TRUE;
        }
        case DTN_DATETIMECHANGE:
            changes.push_back(reinterpret_cast<win::NMDATETIMECHANGE*>(lParam)->st);
            return TRUE;
        default:
            return FALSE;
        }
    }
};

// Handles its own callback fields, reflected to it, so its parent never hears of them.
class SelfFormattingPicker : public win::CDateTimeCtrl {
protected:
    // Answers only the reflected DTN_FORMAT, and returning TRUE ends its journey there. Anything
    // else, the size query included, goes to the base class, which lets it travel on to the
    // parent.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_REFLECT_BASE + WM_NOTIFY && reinterpret_cast<win::NMHDR*>(lParam)->code == DTN_FORMAT) {
            auto* format = reinterpret_cast<win::NMDATETIMEFORMAT*>(lParam);
            std::strcpy(format->szDisplay, "self");
            return TRUE;
        }
        return CDateTimeCtrl::WindowProc(message, wParam, lParam);
    }
};

// Gives each test a created host dialog and its picker, set to 5:06:07 on 4 March 2026. The picker
// belongs to the dialog's template, so the pointer is looked up only after Create and is of use
// only until TearDown destroys the window. Tests act on the picker through Key and Click and read
// the outcome from its text or from what the host recorded.
class DateTimePicker : public testing::Test {
protected:
    void SetUp() override
    {
        win::testing::Reset();
        ASSERT_TRUE(m_host.Create());
        m_picker = dynamic_cast<win::CDateTimeCtrl*>(m_host.GetDlgItem(kPicker));
        ASSERT_NE(m_picker, nullptr);
        ASSERT_TRUE(m_picker->SetTime(Time(2026, 3, 4, 5, 6, 7)));
    }
    void TearDown() override { m_host.DestroyWindow(); }

    // Sends the key straight to the picker, so the tests that type need neither an active window
    // nor the focus. Digits can be given as characters, since their virtual key codes are the same
    // as '0' to '9'.
    void Key(UINT vk) { m_picker->SendMessage(WM_KEYDOWN, vk, 1); }
    void Click(int x) { win::testing::SendMouse(*m_picker, WM_LBUTTONDOWN, x, 5, MK_LBUTTON); }
    // Gives a point 5 past the width of the text before it, which lands inside the character that
    // follows. The argument must match what is shown at that moment.
    int XOf(const std::string& before) { return int(m_picker->MeasureText(before).cx) + 5; }

    PickerHost m_host;
    win::CDateTimeCtrl* m_picker = nullptr;
};

TEST_F(DateTimePicker, ShowsItsTimeInTheFormatWithQuotedTextAsItIs)
{
    EXPECT_EQ(m_picker->GetWindowText(), "2026/03/04") << "the short date of the style";
    struct Case {
        const char* format;
        const char* shown;
    };
    // Letters inside quotes are text, so 'ymd' is not read as fields. A doubled quote shows one
    // apostrophe, both inside quoted text (o'clock) and outside it (the last character of "5'"). A
    // single letter drops the leading zero.
    const Case cases[] = {
        { "yyyy/MM/dd HH:mm:ss", "2026/03/04 05:06:07" },
        { "d.M.yy H:m:s", "4.3.26 5:6:7" },
        { "hh:mm tt", "05:06 AM" },
        { "'day' d 'o''clock' H''", "day 4 o'clock 5'" },
        { "yyyy'年'M'月'd'日'", "2026年3月4日" },
        { "'ymd' HH", "ymd 05" },
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(m_picker->SetFormat(c.format));
        EXPECT_EQ(m_picker->GetWindowText(), c.shown) << c.format;
    }
    // The last format showed only the hour, yet the seconds are still 7: a format decides what is
    // shown and not what is kept.
    SYSTEMTIME back {};
    ASSERT_EQ(m_picker->GetTime(back), DWORD(GDT_VALID));
    EXPECT_EQ(back.wHour, 5);
    EXPECT_EQ(back.wSecond, 7);
    EXPECT_EQ(back.wDayOfWeek, 3) << "a Wednesday";
    // 2026 is not a leap year, so 29 February is refused.
    EXPECT_FALSE(m_picker->SetTime(Time(2026, 2, 29, 0, 0, 0)));
}

TEST_F(DateTimePicker, ArrowKeysChooseAndStepTheFieldsWithinTheirRanges)
{
    ASSERT_TRUE(m_picker->SetFormat("yyyy/MM/dd HH:mm:ss"));
    ASSERT_TRUE(m_picker->SetTime(Time(2024, 1, 31, 23, 59, 0)));
    struct Step {
        UINT key;
        const char* shown;
    };
    // The steps build on each other. Left on the first field stays there. January 31 stepped to
    // February becomes the 28th, and stepping back does not restore the 31st. A field wraps
    // without carrying: month 1 goes down to 12 in the same year, hour 23 goes up to 0 on the same
    // day, and minute 59 goes to 0 in the same hour. The second Right at the end stays on the
    // seconds.
    const Step steps[] = {
        { VK_LEFT, "2024/01/31 23:59:00" },
        { VK_UP, "2025/01/31 23:59:00" },
        { VK_RIGHT, "2025/01/31 23:59:00" },
        { VK_UP, "2025/02/28 23:59:00" },
        { VK_DOWN, "2025/01/28 23:59:00" },
        { VK_SUBTRACT, "2025/12/28 23:59:00" },
        { VK_RIGHT, "2025/12/28 23:59:00" },
        { VK_RIGHT, "2025/12/28 23:59:00" },
        { VK_ADD, "2025/12/28 00:59:00" },
        { VK_RIGHT, "2025/12/28 00:59:00" },
        { VK_UP, "2025/12/28 00:00:00" },
        { VK_RIGHT, "2025/12/28 00:00:00" },
        { VK_RIGHT, "2025/12/28 00:00:00" },
        { VK_DOWN, "2025/12/28 00:00:59" },
    };
    for (const Step& step : steps) {
        Key(step.key);
        EXPECT_EQ(m_picker->GetWindowText(), step.shown) << step.key;
    }
    ASSERT_FALSE(m_host.changes.empty());
    EXPECT_EQ(m_host.changes.back().wSecond, 59) << "each change is told to the parent";
    // Of the fourteen keys, seven only move between fields. The SetTime calls made by the test and
    // its fixture add nothing to the count either.
    EXPECT_EQ(m_host.changes.size(), 7u) << "moving between fields changes nothing";
}

TEST_F(DateTimePicker, DigitsTypeTheSelectedFieldAndTheMouseChoosesIt)
{
    ASSERT_TRUE(m_picker->SetFormat("yyyy/MM/dd HH:mm:ss"));
    // The point lies on the second digit of the month, but the whole field is chosen.
    Click(XOf("2026/0"));
    Key('1');
    Key('2');
    EXPECT_EQ(m_picker->GetWindowText(), "2026/12/04 05:06:07");
    // The month already has its two digits, so 4 replaces 12 instead of extending it.
    Key('4');
    EXPECT_EQ(m_picker->GetWindowText(), "2026/04/04 05:06:07") << "a third digit starts the field again";
    Click(XOf("2026/04/04 05:06:0"));
    // The keypad digit and the ordinary one that follows go into the same field: 5, then 59.
    Key(VK_NUMPAD0 + 5);
    Key('9');
    EXPECT_EQ(m_picker->GetWindowText(), "2026/04/04 05:06:59");
    Click(1);
    for (const UINT digit : { '1', '9', '9', '9' })
        Key(digit);
    EXPECT_EQ(m_picker->GetWindowText(), "1999/04/04 05:06:59") << "a year takes all its digits";
    // A point 40 beyond the text still chooses the seconds, and Up takes them from 59 to 0 with
    // the minutes left at 6.
    Click(XOf("1999/04/04 05:06:59") + 40);
    Key(VK_UP);
    EXPECT_EQ(m_picker->GetWindowText(), "1999/04/04 05:06:00") << "beyond the text: the last field";
}

TEST_F(DateTimePicker, TheChosenFieldIsHighlightedWhileThePickerHasTheFocus)
{
    ASSERT_TRUE(m_picker->SetFormat("HH:mm:ss"));
    // The highlight is drawn only with the focus, so the host is made active first and the click
    // then brings the focus to the picker.
    ASSERT_TRUE(win::testing::ActivateWindow(m_host));
    const int minutes = XOf("05:");
    Click(minutes);
    ASSERT_EQ(win::CWnd::GetFocus(), m_picker);
    const COLORREF highlight = win::GetSysColor(COLOR_HIGHLIGHT);
    const win::Image shown = win::testing::RenderWindow(*m_picker);
    // The samples are taken near the top edge, a few pixels into each field: 4 for the minutes, 3
    // for the hours and 7 for the seconds.
    EXPECT_EQ(shown.GetPixel(minutes - 1, 2), highlight);
    EXPECT_NE(shown.GetPixel(XOf("") - 2, 2), highlight) << "the hours";
    EXPECT_NE(shown.GetPixel(XOf("05:06:") + 2, 2), highlight) << "the seconds";
}

TEST_F(DateTimePicker, ItsUpDownArrowsStepTheSelectedField)
{
    ASSERT_TRUE(m_picker->SetFormat("HH:mm"));
    auto* arrows = dynamic_cast<win::CSpinButtonCtrl*>(m_picker->GetDlgItem(win::CDateTimeCtrl::kUpDownId));
    ASSERT_NE(arrows, nullptr);
    // The arrows work on the field the keys have chosen. After SetFormat that is the first one, so
    // the hour goes from 5 to 6; after Right, the two steps down take the minutes from 6 to 4.
    arrows->Step(+1);
    EXPECT_EQ(m_picker->GetWindowText(), "06:06");
    Key(VK_RIGHT);
    arrows->Step(-1);
    arrows->Step(-1);
    EXPECT_EQ(m_picker->GetWindowText(), "06:04");
}

TEST_F(DateTimePicker, CallbackFieldsAreShownMeasuredAndEditedByTheirOwner)
{
    // X is no date or time letter, so the run "XX" becomes one callback field and reaches the
    // owner as it is written.
    ASSERT_TRUE(m_picker->SetFormat("HH' h 'XX"));
    EXPECT_EQ(m_picker->GetWindowText(), "05 h <06>");
    ASSERT_GE(m_host.formats.size(), 2u);
    EXPECT_EQ(m_host.formats[0], "XX") << "the size is asked first";
    EXPECT_EQ(m_host.codes[0], DTN_FORMATQUERY);

    Key(VK_RIGHT);
    Key(VK_UP);
    EXPECT_EQ(m_picker->GetWindowText(), "05 h <16>");
    Key('7');
    EXPECT_EQ(m_picker->GetWindowText(), "05 h <16>") << "a key the owner leaves changes nothing";
    EXPECT_EQ(m_host.keys, (std::vector<int> { int(VK_UP), '7' }));
    // Only Up altered the time. The 7 was heard by the owner, but no change was sent for it.
    ASSERT_EQ(m_host.changes.size(), 1u);
    EXPECT_EQ(m_host.changes[0].wMinute, 16);

    // The owner's edit has gone into the picker's own time and not just into the text.
    SYSTEMTIME back {};
    m_picker->GetTime(back);
    EXPECT_EQ(back.wMinute, 16);
}

TEST_F(DateTimePicker, ACallbackFieldTheControlAnswersItselfNeverReachesTheParent)
{
    SelfFormattingPicker own;
    ASSERT_TRUE(own.SubclassWindow(m_picker->GetSafeHwnd()));
    // The codes from the fixture's setup are dropped, so that the list compared below comes from
    // this SetFormat alone.
    m_host.codes.clear();
    ASSERT_TRUE(own.SetFormat("X mm"));
    EXPECT_EQ(own.GetWindowText(), "self 06");
    EXPECT_EQ(m_host.codes, std::vector<UINT> { DTN_FORMATQUERY }) << "the query it leaves goes on";
    // The window belongs to the host's dialog, so it is handed back before the local object goes
    // out of scope and TearDown destroys the window.
    own.UnsubclassWindow();
}

} // namespace
