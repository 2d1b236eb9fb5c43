/*
 * Checks the helpers for combo boxes, list boxes and rectangles, and the CWait timer. Boxes is a
 * small dialog whose list and combo entries carry known data values, so a selection made by data
 * can be checked by index. SteppedWait replaces the clock of CWait with a field the test sets,
 * which makes the wrap of the tick counter testable without waiting. The two pumping tests use the
 * real clock and message queue.
 */
#include "core/ControlUtility.h"
#include "core/CWait.h"
#include "win/controls/CComboBox.h"
#include "win/controls/CListBox.h"
#include "win/dialogs/CDialog.h"
#include "win/kernel/MessageQueue.h"
#include "win/kernel/WindowStyles.h"

#include <gtest/gtest.h>

namespace {

constexpr int IDC_LIST = 10;
constexpr int IDC_COMBO = 11;

class Boxes : public win::CDialog {
public:
    // Gives indexes 0 to 2 the data 100 to 102 in the combo and 200 to 202 in the list. The data
    // is set at the index AddString returns, so it stays with its text.
    Boxes()
        : CDialog(Template())
    {
        Create();
        for (int i = 0; i < 3; ++i) {
            const int at = Combo().AddString("item " + std::to_string(i));
            Combo().SetItemData(at, DWORD_PTR(100 + i));
            List().SetItemData(List().AddString("line " + std::to_string(i)), DWORD_PTR(200 + i));
        }
    }
    win::CComboBox& Combo() { return *static_cast<win::CComboBox*>(GetDlgItem(IDC_COMBO)); }
    win::CListBox& List() { return *static_cast<win::CListBox*>(GetDlgItem(IDC_LIST)); }

private:
    static win::DialogTemplate Template()
    {
        win::DialogTemplate t;
        t.cx = 200;
        t.cy = 120;
        t.items = { { IDC_LIST, win::ControlKind::ListBox, "", win::Units(5, 5, 60, 80) },
            { IDC_COMBO, win::ControlKind::ComboBox, "", win::Units(80, 5, 80, 80), CBS_DROPDOWNLIST } };
        return t;
    }
};

TEST(ControlUtility, SelectsComboAndListItemsByTheirData)
{
    Boxes boxes;
    DWORD_PTR data = 0;
    // Nothing is selected yet, which is reported as -1.
    EXPECT_EQ(GetComboSelectedData(&boxes.Combo(), &data), -1);
    EXPECT_EQ(SelectComboByData(&boxes.Combo(), 102), 2);
    EXPECT_EQ(GetComboSelectedData(&boxes.Combo(), &data), 2);
    EXPECT_EQ(data, 102u);
    EXPECT_EQ(SelectComboByDataOr(&boxes.Combo(), 999, 101), 1);
    // Neither 999 nor the fallback 998 exists, so the result is -1 and the selection made by the
    // line before, index 1, stays.
    EXPECT_EQ(SelectComboByDataOr(&boxes.Combo(), 999, 998), -1);
    EXPECT_EQ(boxes.Combo().GetCurSel(), 1);

    EXPECT_EQ(SelectListByDataOr(&boxes.List(), 201, 200), 1);
    data = 7;
    EXPECT_EQ(GetListSelectedData(&boxes.List(), &data), 1);
    EXPECT_EQ(data, 201u);
    EXPECT_EQ(SelectListByData(&boxes.List(), 5), -1);
    EXPECT_EQ(boxes.List().GetCurSel(), 1);
}

TEST(ControlUtility, HorizontalExtentIsTheWidestTextPlusFour)
{
    Boxes boxes;
    const std::string wide = "とても長い項目の名前がここにあります";
    boxes.List().AddString(wide);
    SetListBoxHorizontalExtent(&boxes.List());
    EXPECT_EQ(boxes.List().GetHorizontalExtent(), boxes.List().MeasureText(wide).cx + 4);
}

TEST(ControlUtility, RectContainsRectCountsRightAndBottomEdgesOutside)
{
    struct Case {
        RECT outer;
        RECT inner;
        BOOL expected;
    };
    // The right and bottom edges are exclusive even for the inner rectangle's own corner: 10
    // against 10 fails while 9 passes. The third case shows that an outer rectangle with swapped
    // corners is put in order first.
    const Case cases[] = {
        { { 0, 0, 10, 10 }, { 0, 0, 10, 10 }, FALSE },
        { { 0, 0, 10, 10 }, { 0, 0, 9, 9 }, TRUE },
        { { 10, 10, 0, 0 }, { 1, 1, 9, 9 }, TRUE },
        { { 0, 0, 10, 10 }, { -1, 2, 5, 5 }, FALSE },
        { { 0, 0, 10, 10 }, { 2, 2, 5, 10 }, FALSE },
    };
    for (const Case& c : cases)
        EXPECT_EQ(RectContainsRect(c.outer, c.inner), c.expected) << c.inner.left << "," << c.inner.right;
}

// A wait on a counter that the test moves.
class SteppedWait : public CWait {
public:
    SteppedWait(DWORD duration, DWORD start)
        : CWait(duration, FALSE)
        , now(start)
    {
    }
    DWORD now;

protected:
    DWORD Now() const override { return now; }
};

TEST(CWait, WaitsItsFullDurationAcrossTheCounterWrap)
{
    // The start lies 16 ticks before the wrap, so 100 ticks end at 84, which is 0x54. At 0x50 only
    // 96 have passed; comparing against a plain end time would go wrong here.
    SteppedWait wait(100, 0xFFFFFFF0u);
    EXPECT_TRUE(wait.KeepWaiting());
    wait.now = 0x00000050u;
    EXPECT_TRUE(wait.KeepWaiting());
    wait.now = 0x00000054u;
    EXPECT_FALSE(wait.KeepWaiting());
    wait.Restart();
    EXPECT_TRUE(wait.KeepWaiting());
}

// With nothing to handle a step rests for a slice of the time; a spinning
// wait would take thousands of steps.
TEST(CWait, PumpingWaitRestsWhileNothingComes)
{
    CWait wait(100, TRUE);
    int steps = 0;
    while (wait.KeepWaiting())
        ++steps;
    // 20 steps in 100 ms mean an average rest of at least 5 ms a step.
    EXPECT_LE(steps, 20);
}

TEST(CWait, PumpingWaitEndsWhenTheProgramIsToEnd)
{
    CWait wait(5000, TRUE);
    EXPECT_TRUE(wait.KeepWaiting());
    // The quit message has to end the wait at the next step, although nearly all of the 5000 ms
    // remain.
    win::PostQuitMessage(0);
    EXPECT_FALSE(wait.KeepWaiting());
}

} // namespace
