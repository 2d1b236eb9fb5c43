/*
 * Checks that the arrow alone can be replaced, that a refused call leaves it as it was, and that a
 * reload brings back the cursor it had at the start.
 */
#include "win/kernel/SystemCursors.h"

#include "win/kernel/QtApplication_p.h"

#include <gtest/gtest.h>

namespace {

TEST(SystemCursors, OnlyTheArrowIsReplacedUntilTheCursorsAreLoadedAgain)
{
    win::EnsureQtApplication();
    const win::HCURSOR arrow = win::LoadStandardCursor(win::IDC_ARROW);
    const win::HCURSOR cross = win::LoadStandardCursor(win::IDC_CROSS);
    EXPECT_EQ(arrow, win::GetSystemArrowCursor());
    EXPECT_FALSE(win::SetSystemCursor(cross, OCR_NORMAL + 1));
    EXPECT_FALSE(win::SetSystemCursor(nullptr, OCR_NORMAL));
    EXPECT_EQ(arrow, win::GetSystemArrowCursor());

    ASSERT_TRUE(win::SetSystemCursor(cross, OCR_NORMAL));
    ASSERT_TRUE(win::SetSystemCursor(win::LoadStandardCursor(win::IDC_HAND), OCR_NORMAL));
    EXPECT_EQ(win::LoadStandardCursor(win::IDC_HAND), win::GetSystemArrowCursor());
    // The arrow was replaced twice, so the reload must return to the original and not to the cross
    // set before the hand.
    win::ReloadSystemCursors();
    EXPECT_EQ(arrow, win::GetSystemArrowCursor());
    win::ReloadSystemCursors();
    EXPECT_EQ(arrow, win::GetSystemArrowCursor());
}

} // namespace
