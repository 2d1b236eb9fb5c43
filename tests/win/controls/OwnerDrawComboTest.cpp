// An owner-drawn combo box: its owner measures the items and draws the
// selection field into the context it is given.
#include "win/controls/CComboBox.h"
#include "win/controls/ControlMessages.h"
#include "win/dialogs/CDialog.h"
#include "win/kernel/DialogResults.h"
#include "win/kernel/PlacementMessages.h"
#include "win/kernel/WindowPositions.h"
#include "win/kernel/WindowStyles.h"
#include "win/painting/CBrush.h"
#include "win/painting/CDC.h"
#include "win/testing.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr int IDC_PATTERN = 1001;
constexpr UINT kMeasuredHeight = 21;

// The box spans 7 to 87 in template units and the button starts at 30. They would overlap if the
// box took its full template height, which the last test relies on.
win::DialogTemplate ComboTemplate(DWORD style)
{
    win::DialogTemplate t;
    t.id = 901;
    t.caption = "線種";
    t.items = {
        { IDC_PATTERN, win::ControlKind::ComboBox, "", win::Units(7, 7, 100, 80), style },
        { IDOK, win::ControlKind::PushButton, "OK", win::Units(7, 30, 50, 14), BS_DEFPUSHBUTTON },
    };
    return t;
}

struct DrawnItem {
    UINT ctlType;
    UINT itemID;
    UINT itemState;
    DWORD_PTR itemData;
};

// Fills each item with its own colour: red for item 1, blue for any other.
class OwnerDialog : public win::CDialog {
public:
    explicit OwnerDialog(DWORD style = CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS)
        : CDialog(ComboTemplate(style))
    {
    }

    // The cast holds because the template creates this id as a combo box.
    win::CComboBox& Combo() { return *static_cast<win::CComboBox*>(GetDlgItem(IDC_PATTERN)); }

    std::vector<DrawnItem> drawn;
    // Counts measure messages from any control of the dialog. Creation may already raise it, so a
    // test compares it with an earlier value or expects zero for a plain box.
    int measured = 0;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_MEASUREITEM) {
            reinterpret_cast<win::MEASUREITEMSTRUCT*>(lParam)->itemHeight = kMeasuredHeight;
            ++measured;
            return TRUE;
        }
        if (message == WM_DRAWITEM) {
            const auto* item = reinterpret_cast<const win::DRAWITEMSTRUCT*>(lParam);
            drawn.push_back({ item->CtlType, item->itemID, item->itemState, item->itemData });
            // The item is read through a pointer to const, so the rectangle is copied before its
            // address is passed on.
            RECT rect = item->rcItem;
            item->pDC->FillSolidRect(&rect, item->itemID == 1 ? RGB(255, 0, 0) : RGB(0, 0, 255));
            return TRUE;
        }
        return CDialog::WindowProc(message, wParam, lParam);
    }
};

// Samples a third of the way across, to stay away from the drop-down button at the right end.
// Rendering also makes the box send its draw message, and some callers want just that and ignore
// the colour.
COLORREF FieldCentre(const win::CWnd& combo)
{
    const win::Image image = win::testing::RenderWindow(combo);
    return image.GetPixel(image.Width() / 3, image.Height() / 2);
}

TEST(OwnerDrawCombo, TheOwnerDrawsTheSelectedItemIntoTheField)
{
    OwnerDialog dialog;
    ASSERT_TRUE(dialog.Create());
    win::CComboBox& combo = dialog.Combo();
    // The strings are empty, so the item data is what tells the items apart: item 1 carries
    // 0x20001.
    for (int i = 0; i < 3; ++i)
        combo.SetItemData(combo.AddString(""), DWORD_PTR(0x20000 + i));
    combo.SetCurSel(1);
    EXPECT_EQ(FieldCentre(combo), RGB(255, 0, 0));
    ASSERT_FALSE(dialog.drawn.empty());
    // This refers into the vector, so it must not be used after the clear below.
    const DrawnItem& field = dialog.drawn.back();
    EXPECT_EQ(field.ctlType, ODT_COMBOBOX);
    EXPECT_EQ(field.itemID, 1u);
    EXPECT_EQ(field.itemData, DWORD_PTR(0x20001));
    // The flag marks a draw for the closed field, as opposed to a row of the open list.
    EXPECT_TRUE(field.itemState & ODS_COMBOBOXEDIT);

    combo.SetCurSel(-1);
    dialog.drawn.clear();
    FieldCentre(combo);
    ASSERT_FALSE(dialog.drawn.empty());
    // With nothing selected the owner is still asked to draw the field, and the missing item
    // arrives as -1 in an unsigned field. Owners must test for it before using it as an index.
    EXPECT_EQ(dialog.drawn.back().itemID, UINT(-1));
    dialog.DestroyWindow();
}

TEST(OwnerDrawCombo, ARepositioningNoticeMeasuresTheItemsAgain)
{
    OwnerDialog dialog;
    ASSERT_TRUE(dialog.Create());
    win::CComboBox& combo = dialog.Combo();
    combo.AddString("なし");
    const int before = dialog.measured;
    win::WINDOWPOS position;
    position.hwnd = combo.GetSafeHwnd();
    // The message is sent directly, without moving the box, so that the notice itself is shown to
    // cause exactly one new measurement.
    combo.SendMessage(WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&position));
    EXPECT_EQ(dialog.measured, before + 1);
    EXPECT_EQ(combo.GetItemHeight(0), int(kMeasuredHeight));

    // Index -1 means the closed field, whose height is kept apart from that of the items: the
    // field becomes 17 while the items stay at 21.
    EXPECT_EQ(combo.SetItemHeight(-1, 17), 0);
    EXPECT_EQ(combo.GetItemHeight(-1), 17);
    EXPECT_EQ(combo.GetItemHeight(0), int(kMeasuredHeight));
    // A height of 300 is refused with an error.
    EXPECT_EQ(combo.SetItemHeight(0, 300), CB_ERR);
    dialog.DestroyWindow();
}

TEST(OwnerDrawCombo, APlainBoxIsNeitherMeasuredNorDrawnByItsOwner)
{
    OwnerDialog dialog(CBS_DROPDOWNLIST);
    ASSERT_TRUE(dialog.Create());
    win::CComboBox& combo = dialog.Combo();
    combo.AddString("A");
    combo.SetCurSel(0);
    // Both triggers of the other tests, a render and a repositioning notice, are repeated here, so
    // the empty records come from the missing owner-draw style.
    FieldCentre(combo);
    win::WINDOWPOS position;
    combo.SendMessage(WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&position));
    EXPECT_TRUE(dialog.drawn.empty());
    EXPECT_EQ(dialog.measured, 0);
    dialog.DestroyWindow();
}

// The template's height is the open list's; the box itself keeps the height of its closed field.
TEST(OwnerDrawCombo, ADropDownBoxIsAsTallAsItsClosedFieldNotItsList)
{
    for (const DWORD style : { DWORD(CBS_DROPDOWNLIST), DWORD(CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS) }) {
        OwnerDialog dialog(style);
        ASSERT_TRUE(dialog.Create());
        RECT box {};
        dialog.Combo().GetWindowRect(&box);
        RECT button {};
        dialog.GetDlgItem(IDOK)->GetWindowRect(&button);
        EXPECT_GT(box.bottom - box.top, 0) << style;
        // The button's top is the yardstick: a box as tall as its template height would reach past
        // it.
        EXPECT_LT(box.bottom, button.top) << style << ": the box no longer covers the button below it";
        dialog.DestroyWindow();
    }
}

} // namespace
