// The elapsed-time control: hours past a day in the callback field, padded
// to the hour width, edited by keys and by the picker's up-down arrows.

#include "viewer/CElapsedTimeCtrl.h"
#include "win/controls/CSpinButtonCtrl.h"
#include "win/controls/DateTimeMessages.h"
#include "win/dialogs/CDialog.h"
#include "win/kernel/KeyMessages.h"
#include "win/kernel/Keyboard.h"
#include "win/kernel/WindowStyles.h"
#include "win/testing.h"
#include "win/testing/ControlInput.h"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr int kControl = 3346;
constexpr INT64 kHour = 3600;

win::DialogTemplate HostTemplate()
{
    win::DialogTemplate dialog;
    dialog.id = 902;
    dialog.caption = "経過時間";
    dialog.cx = 160;
    dialog.cy = 40;
    dialog.items = { { kControl, win::ControlKind::DateTime, "", win::Units(7, 7, 120, 12), DTS_UPDOWN } };
    return dialog;
}

class ElapsedTimeControl : public testing::Test {
protected:
    void SetUp() override
    {
        win::testing::Reset();
        ASSERT_TRUE(m_host.Create());
        ASSERT_TRUE(m_control.SubclassDlgItem(kControl, &m_host));
        ASSERT_TRUE(m_control.SetFormat(4, "X':'mm':'ss"));
    }
    void TearDown() override { m_host.DestroyWindow(); }

    std::string Shown(INT64 seconds)
    {
        EXPECT_TRUE(m_control.SetElapsedSeconds(seconds));
        return m_control.GetWindowText();
    }
    void Key(UINT vk) { m_control.SendMessage(WM_KEYDOWN, vk, 1); }
    SIZE HourFieldSize(const char* field)
    {
        win::NMDATETIMEFORMATQUERY query;
        query.nmhdr.code = DTN_FORMATQUERY;
        query.pszFormat = field;
        m_control.SendMessage(WM_REFLECT_BASE + WM_NOTIFY, kControl, reinterpret_cast<LPARAM>(&query));
        return query.szMax;
    }

    win::CDialog m_host { HostTemplate() };
    CElapsedTimeCtrl m_control;
};

TEST_F(ElapsedTimeControl, PadsTheHoursToTheHourWidth)
{
    EXPECT_EQ(m_control.GetHourWidth(), 4);
    EXPECT_EQ(Shown(0), "   0:00:00");
    EXPECT_EQ(Shown(15 * 60 + 30), "   0:15:30");
    EXPECT_EQ(Shown(25 * kHour + 61), "  25:01:01");
    EXPECT_EQ(Shown(100000 * kHour), "100000:00:00");
    EXPECT_EQ(m_control.GetElapsedSeconds(), 100000 * kHour);
    EXPECT_FALSE(m_control.SetElapsedSeconds(-1));
    EXPECT_EQ(m_control.GetElapsedSeconds(), 100000 * kHour) << "a refused value keeps the shown one";
}

TEST_F(ElapsedTimeControl, TheHourFieldIsAsWideAsItsWidthInEights)
{
    const SIZE four = HourFieldSize("X");
    m_control.SetHourWidth(2);
    const SIZE two = HourFieldSize("X");
    EXPECT_GT(two.cx, 0);
    EXPECT_EQ(four.cx, 2 * two.cx);
    EXPECT_EQ(HourFieldSize("XX").cx, 0) << "another callback field is left alone";
}

TEST_F(ElapsedTimeControl, KeysInTheHourFieldEditTheHours)
{
    Shown(15 * 60 + 30);
    struct Step {
        UINT key;
        const char* shown;
    };
    const Step steps[] = {
        { '1', "   1:15:30" },
        { '2', "  12:15:30" },
        { VK_NUMPAD0 + 3, " 123:15:30" },
        { VK_BACK, "  12:15:30" },
        { VK_UP, "  13:15:30" },
        { VK_SUBTRACT, "  12:15:30" },
        { VK_ADD, "  13:15:30" },
        { 'A', "  13:15:30" },
        { VK_DELETE, "   0:15:30" },
        { VK_DOWN, "   0:15:30" },
        { VK_SUBTRACT, "   0:15:30" },
        { '4', "   4:15:30" },
        { VK_CLEAR, "   0:15:30" },
    };
    for (const Step& step : steps) {
        Key(step.key);
        EXPECT_EQ(m_control.GetWindowText(), step.shown) << step.key;
    }
}

TEST_F(ElapsedTimeControl, DigitsPastTheLimitsStartTheHoursAgain)
{
    Shown(CElapsedTimeCtrl::kLargestHours * kHour + 930);
    Key('1');
    EXPECT_EQ(m_control.GetElapsedSeconds(), kHour + 930);

    Shown(903755 * kHour + 3599);
    Key('8');
    EXPECT_EQ(m_control.GetElapsedSeconds(), CElapsedTimeCtrl::kLargestValue) << "the largest the keys enter";

    // The local-time conversion takes one more hour, and no more.
    Key(VK_UP);
    EXPECT_EQ(m_control.GetElapsedSeconds(), CElapsedTimeCtrl::kLargestValue + kHour);
    Key(VK_UP);
    EXPECT_EQ(m_control.GetElapsedSeconds(), CElapsedTimeCtrl::kLargestValue + kHour);
}

TEST_F(ElapsedTimeControl, TheUpDownArrowsStepTheSelectedField)
{
    Shown(kHour + 15 * 60 + 30);
    auto* arrows = dynamic_cast<win::CSpinButtonCtrl*>(m_control.GetDlgItem(win::CDateTimeCtrl::kUpDownId));
    ASSERT_NE(arrows, nullptr);
    arrows->Step(+1);
    arrows->Step(+1);
    win::testing::DrainMessages();
    EXPECT_EQ(m_control.GetWindowText(), "   3:15:30") << "the hours";
    arrows->Step(-1);
    win::testing::DrainMessages();
    EXPECT_EQ(m_control.GetWindowText(), "   2:15:30");

    Key(VK_RIGHT);
    arrows->Step(+1);
    win::testing::DrainMessages();
    EXPECT_EQ(m_control.GetWindowText(), "   2:16:30") << "the minutes, stepped by the picker";
}

} // namespace
