// The colour box: eight named colours, drawn as swatches with their names in
// the right half when names are shown.
#include "objects/shapes/HLineColorCb.h"

#include "win/dialogs/CDialog.h"
#include "win/dialogs/CDataExchange.h"
#include "win/kernel/EditorMessages.h"
#include "win/kernel/WindowStyles.h"
#include "win/painting/CDC.h"
#include "win/painting/GdiTypes.h"
#include "win/painting/Image.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr int IDC_COLOURS = 2210;
constexpr int kWidth = 120;
constexpr int kHeight = 16;
constexpr COLORREF kBack = RGB(250, 250, 250);
constexpr COLORREF kOutside = RGB(1, 2, 3);

win::DialogTemplate ColourTemplate()
{
    win::DialogTemplate t;
    t.id = 905;
    t.caption = "色";
    t.items = { { IDC_COLOURS, win::ControlKind::ComboBox, "", win::Units(7, 7, 80, 100),
        CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS | WS_VSCROLL } };
    return t;
}

class ColourDialog : public win::CDialog {
public:
    ColourDialog()
        : CDialog(ColourTemplate())
    {
    }

    HLineColorCb combo;

protected:
    void DoDataExchange(win::CDataExchange* pDX) override { win::DDX_Control(pDX, IDC_COLOURS, combo); }
};

class ColourBox : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dialog.Create()); }
    void TearDown() override { dialog.DestroyWindow(); }

    win::Image Draw(int item)
    {
        win::Image image(kWidth, kHeight, kOutside);
        win::CDC dc(image);
        dc.SetBkColor(kBack);
        win::DRAWITEMSTRUCT draw;
        draw.itemID = UINT(item);
        draw.pDC = &dc;
        draw.rcItem = RECT { 0, 0, kWidth, kHeight };
        dialog.combo.DrawItem(&draw);
        return image;
    }
    // Pixels of the right half that are not the background.
    static int Marks(const win::Image& image)
    {
        int marks = 0;
        for (int y = 0; y < kHeight; ++y)
            for (int x = kWidth / 2; x < kWidth; ++x)
                marks += image.GetPixel(x, y) != kBack ? 1 : 0;
        return marks;
    }

    ColourDialog dialog;
};

TEST_F(ColourBox, InitFillsTheEightNamedColoursAndTheSelectionFollowsKnownColoursOnly)
{
    dialog.combo.Init(1, 18);
    EXPECT_EQ(18, dialog.combo.GetItemHeight(-1));
    EXPECT_EQ(18, dialog.combo.GetItemHeight(0));
    const std::vector<std::string> names { "黒", "灰", "赤", "黄", "緑", "水", "青", "白" };
    ASSERT_EQ(8, dialog.combo.GetCount());
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(names[std::size_t(i)], dialog.combo.GetLBText(i)) << i;

    COLORREF colour = 7;
    HLineColorCb::Entry entry;
    EXPECT_EQ(-1, dialog.combo.GetSelectedColor(&colour));
    EXPECT_EQ(-1, dialog.combo.GetSelectedEntry(&entry));
    EXPECT_EQ(7u, colour) << "nothing written without a selection";

    dialog.combo.SelectColor(RGB(0, 255, 255));
    EXPECT_EQ(5, dialog.combo.GetSelectedColor(&colour));
    EXPECT_EQ(RGB(0, 255, 255), colour);
    dialog.combo.SelectColor(RGB(1, 2, 3));
    EXPECT_EQ(5, dialog.combo.GetCurSel()) << "an unknown colour keeps the selection";
    EXPECT_EQ(5, dialog.combo.GetSelectedEntry(&entry));
    EXPECT_EQ("水", std::string(entry.Name));
    EXPECT_EQ(RGB(0, 255, 255), entry.Color);
}

TEST_F(ColourBox, AnItemIsASwatchWithItsNameOnlyWhileNamesAreShown)
{
    dialog.combo.FillColors(1);
    const win::Image named = Draw(2);
    EXPECT_EQ(RGB(255, 0, 0), named.GetPixel(kWidth / 4, kHeight / 2)) << "the swatch in the left half";
    EXPECT_EQ(RGB(0, 0, 0), named.GetPixel(2, 2)) << "framed";
    EXPECT_EQ(kBack, named.GetPixel(1, 1));
    EXPECT_EQ(kBack, named.GetPixel(kWidth / 2 - 1, kHeight / 2)) << "the swatch ends before the names";
    EXPECT_GT(Marks(named), 0) << "the name";

    dialog.combo.FillColors(0);
    const win::Image plain = Draw(2);
    EXPECT_EQ(RGB(255, 0, 0), plain.GetPixel(kWidth * 3 / 4, kHeight / 2)) << "the swatch across the item";
    EXPECT_EQ(RGB(0, 0, 0), plain.GetPixel(kWidth - 2, kHeight / 2));

    for (const int none : { -1, 8 }) {
        const win::Image background = Draw(none);
        EXPECT_EQ(kBack, background.GetPixel(0, 0)) << none;
        EXPECT_EQ(kBack, background.GetPixel(kWidth / 4, kHeight / 2)) << "the background only";
        EXPECT_EQ(0, Marks(background));
    }
}

} // namespace
