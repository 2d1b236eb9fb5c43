/*
 * Gives a spin control the range 5 to 0 and checks that the ends are kept as given, that positions
 * are held between them, and that a step up moves towards the upper end, which is the smaller
 * number.
 */
#include "win/controls/CSpinButtonCtrl.h"
#include "win/kernel/WindowStyles.h"

#include <gtest/gtest.h>

// A range whose lower end is above its upper end, as the trend's item spin has.
TEST(CSpinButtonCtrl, ReversedRangeHoldsItsPositionsAndCountsDownWithTheUpArrow)
{
    win::CWnd parent;
    ASSERT_TRUE(parent.Create("parent", WS_OVERLAPPED, RECT { 0, 0, 100, 100 }, nullptr));
    win::CSpinButtonCtrl spin;
    ASSERT_TRUE(spin.Create("", WS_CHILD, RECT { 0, 0, 16, 32 }, &parent, 109));
    spin.SetRange32(5, 0);
    int lower = 0;
    int upper = 0;
    spin.GetRange32(lower, upper);
    EXPECT_EQ(5, lower);
    EXPECT_EQ(0, upper);
    spin.SetPos32(3);
    EXPECT_EQ(3, spin.GetPos32());
    // 9 lies beyond the lower end, so the position becomes 5.
    spin.SetPos32(9);
    EXPECT_EQ(5, spin.GetPos32());
    spin.Step(+1);
    EXPECT_EQ(4, spin.GetPos32());
    spin.SetPos32(0);
    // Already at the upper end, it stays at 0 and does not wrap to 5.
    spin.Step(+1);
    EXPECT_EQ(0, spin.GetPos32());
    spin.Step(-1);
    EXPECT_EQ(1, spin.GetPos32());
}
