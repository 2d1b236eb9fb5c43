// The line-type combo: its items stand for the line-type codes, each drawn
// as a sample of its pen, and its item heights follow its font.
#include "objects/shapes/HLinePatternCb.h"

#include "objects/shapes/HLinePatternCb2.h"
#include "objects/shapes/LineTypeToPen.h"

#include "win/dialogs/CDataExchange.h"
#include "win/dialogs/CDialog.h"
#include "win/kernel/SysColor.h"
#include "win/kernel/WindowStyles.h"
#include "win/painting/CDC.h"
#include "win/painting/CFont.h"
#include "win/painting/GdiTypes.h"
#include "win/painting/Image.h"

#include <gtest/gtest.h>

namespace {

constexpr int IDC_LINE = 2203;
constexpr int kPatternCbWidth = 120;
constexpr int kPatternCbHeight = 16;
constexpr COLORREF kPatternCbBack = RGB(255, 255, 255);

win::DialogTemplate LineTemplate()
{
    win::DialogTemplate t;
    t.id = 904;
    t.caption = "線種";
    t.items = { { IDC_LINE, win::ControlKind::ComboBox, "", win::Units(7, 7, 80, 100),
        CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS | WS_VSCROLL } };
    return t;
}

template <class Box> class BoxDialog : public win::CDialog {
public:
    BoxDialog()
        : CDialog(LineTemplate())
    {
    }

    Box combo;

protected:
    void DoDataExchange(win::CDataExchange* pDX) override { win::DDX_Control(pDX, IDC_LINE, combo); }
};

using LineDialog = BoxDialog<HLinePatternCb>;

class LinePattern : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dialog.Create());
        dialog.combo.FillItems();
    }
    void TearDown() override { dialog.DestroyWindow(); }

    win::Image Draw(int item, UINT state)
    {
        win::Image image(kPatternCbWidth, kPatternCbHeight, RGB(1, 2, 3));
        win::CDC dc(image);
        dc.SetBkColor(kPatternCbBack);
        win::DRAWITEMSTRUCT draw;
        draw.itemID = UINT(item);
        draw.itemState = state;
        draw.pDC = &dc;
        draw.rcItem = RECT { 0, 0, kPatternCbWidth, kPatternCbHeight };
        draw.itemData = item >= 0 ? dialog.combo.GetItemData(item) : 0;
        dialog.combo.DrawItem(&draw);
        return image;
    }

    LineDialog dialog;
};

TEST_F(LinePattern, ItemsStandForTheLineTypeCodes)
{
    ASSERT_EQ(dialog.combo.GetCount(), 10);
    EXPECT_EQ(dialog.combo.GetLBText(0), "なし");
    const DWORD_PTR data[] = { 0, 0x20001, 0x20002, 0x20003, 0x20004, 0x20005, 0x10000 + PS_DOT, 0x10000 + PS_DASH,
        0x10000 + PS_DASHDOT, 0x10000 + PS_DASHDOTDOT };
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(dialog.combo.GetItemData(i), data[i]) << i;
        if (i > 0) {
            EXPECT_EQ(dialog.combo.GetLBText(i), "") << i;
        }
    }
}

TEST_F(LinePattern, ASolidItemDrawsALineOfItsWidthAcrossTheMiddle)
{
    const win::Image plain = Draw(3, 0);
    const int middle = kPatternCbHeight / 2;
    for (int y : { middle - 1, middle, middle + 1 })
        EXPECT_EQ(plain.GetPixel(kPatternCbWidth / 2, y), RGB(0, 0, 0)) << y;
    EXPECT_EQ(plain.GetPixel(kPatternCbWidth / 2, middle - 3), kPatternCbBack);
    EXPECT_EQ(plain.GetPixel(0, middle), RGB(0, 0, 0));

    const win::Image selected = Draw(3, ODS_SELECTED);
    EXPECT_EQ(selected.GetPixel(kPatternCbWidth / 2, middle), RGB(255, 255, 255));
    EXPECT_EQ(selected.GetPixel(kPatternCbWidth / 2, middle - 3), win::GetSysColor(COLOR_HIGHLIGHT));
}

TEST_F(LinePattern, NoLineDrawsItsTextOnlyAndNoSelectionDrawsNothing)
{
    const win::Image none = Draw(0, 0);
    EXPECT_EQ(none.GetPixel(kPatternCbWidth - 2, kPatternCbHeight / 2), kPatternCbBack);
    bool text = false;
    for (int x = 0; x < kPatternCbWidth / 2; ++x)
        text = text || none.GetPixel(x, kPatternCbHeight / 2) != kPatternCbBack;
    EXPECT_TRUE(text);

    const win::Image nothing = Draw(-1, 0);
    EXPECT_EQ(nothing.GetPixel(kPatternCbWidth / 2, kPatternCbHeight / 2), RGB(1, 2, 3));
    EXPECT_EQ(nothing.GetPixel(0, 0), RGB(1, 2, 3));
}

TEST_F(LinePattern, ANewFontMeasuresTheItemsAgain)
{
    LOGFONT logFont;
    win::SetFaceName(logFont, "ＭＳ Ｐゴシック");
    logFont.lfHeight = -12;
    win::CFont font;
    font.CreateFontIndirect(&logFont);
    dialog.combo.SetFont(&font);
    EXPECT_EQ(dialog.combo.GetItemHeight(-1), 14);
    EXPECT_EQ(dialog.combo.GetItemHeight(0), 10);

    logFont.lfHeight = 15;
    win::CFont cell;
    cell.CreateFontIndirect(&logFont);
    dialog.combo.SetFont(&cell);
    EXPECT_EQ(dialog.combo.GetItemHeight(-1), 17);
    EXPECT_EQ(dialog.combo.GetItemHeight(0), 17);
}

// The five-style box of the straight line: dash indexes, each a one-pixel sample.
TEST(LinePattern2, ItemsStandForTheDashIndexesAndDrawAsTheLineTypeBoxDraws)
{
    BoxDialog<HLinePatternCb2> dialog;
    ASSERT_TRUE(dialog.Create());
    dialog.combo.FillItems();
    ASSERT_EQ(5, dialog.combo.GetCount());
    const int styles[] = { PS_SOLID, PS_DOT, PS_DASH, PS_DASHDOT, PS_DASHDOTDOT };
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(DWORD_PTR(0x10000 + styles[i]), dialog.combo.GetItemData(i)) << i;
        EXPECT_EQ("", dialog.combo.GetLBText(i)) << i;
        EXPECT_EQ(styles[i], DashIndexToPenStyle(i)) << i;
    }
    for (const int outside : { -1, 5, 9 }) {
        int style = -7;
        EXPECT_EQ(PS_SOLID, DashIndexToPenStyle(outside, &style)) << outside;
        EXPECT_EQ(PS_SOLID, style);
    }

    win::Image image(kPatternCbWidth, kPatternCbHeight, RGB(1, 2, 3));
    win::CDC dc(image);
    dc.SetBkColor(kPatternCbBack);
    win::DRAWITEMSTRUCT draw;
    draw.itemID = 1;
    draw.pDC = &dc;
    draw.rcItem = RECT { 0, 0, kPatternCbWidth, kPatternCbHeight };
    draw.itemData = dialog.combo.GetItemData(1);
    dialog.combo.DrawItem(&draw);
    int dots = 0;
    for (int x = 0; x < kPatternCbWidth; ++x)
        dots += image.GetPixel(x, kPatternCbHeight / 2) == RGB(0, 0, 0) ? 1 : 0;
    EXPECT_GT(dots, kPatternCbWidth / 4) << "a dotted sample across the item";
    EXPECT_LT(dots, kPatternCbWidth * 3 / 4);
    EXPECT_EQ(kPatternCbBack, image.GetPixel(kPatternCbWidth / 2, kPatternCbHeight / 2 - 2)) << "one pixel wide";

    LOGFONT logFont;
    logFont.lfHeight = -12;
    win::CFont font;
    font.CreateFontIndirect(&logFont);
    dialog.combo.SetFont(&font);
    EXPECT_EQ(14, dialog.combo.GetItemHeight(-1)) << "measured again for a new font";
    dialog.DestroyWindow();
}

} // namespace
