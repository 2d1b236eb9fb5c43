#pragma once
// The unit picture of the MW100 and MX100 unit dialogs: the family's bitmap,
// shown whole by a disabled control at the right of the first slot's button.

#include "drivers/common/UnitDialogLayout.h"
#include "support/ImageProbes.h"
#include "win/dialogs/CDialog.h"
#include "win/system/Resources.h"
#include "win/testing.h"

#include <gtest/gtest.h>

namespace zmotest {

inline void ExpectUnitPicture(win::CDialog& dialog, UINT bitmap)
{
    const win::ResourceBlock block = win::FindResource(RT_BITMAP, bitmap);
    ASSERT_NE(nullptr, block.bytes) << "the family registers its picture";
    win::CWnd& picture = *dialog.GetDlgItem(UnitDialogLayout::kPictureId);
    EXPECT_FALSE(picture.IsWindowEnabled());
    EXPECT_EQ("", BitmapMismatch(win::testing::RenderWindow(picture), block.bytes));
    RECT shown;
    picture.GetWindowRect(&shown);
    RECT slot;
    dialog.GetDlgItem(UnitDialogLayout::SlotButtonId(0))->GetWindowRect(&slot);
    RECT list;
    dialog.GetDlgItem(UnitDialogLayout::PeriodListId(0))->GetWindowRect(&list);
    EXPECT_GE(shown.left, slot.right);
    EXPECT_LT(shown.right, list.left) << "between the first slot and the period lists";
    EXPECT_LT(shown.top, slot.bottom);
}

} // namespace zmotest
