#include "ui/controls/CNumEdit.h"
#include "ui/controls/CLineNum.h"

#include "win/dialogs/CDataExchange.h"
#include "win/dialogs/CDialog.h"
#include "win/kernel/MouseMessages.h"
#include "win/kernel/WindowStyles.h"
#include "win/testing.h"
#include "win/testing/ControlInput.h"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr int IDC_FIRST = 10;
constexpr int IDC_NUMBERED = 2111;
constexpr int IDC_PLAIN = 12;

class ExpressionPanel : public win::CDialog {
public:
    CNumEdit edit;

    ExpressionPanel()
        : CDialog(Template())
    {
    }

    void DoDataExchange(win::CDataExchange* pDX) override { win::DDX_Control(pDX, IDC_NUMBERED, edit); }

    CLineNum& Gutter() { return *edit.GetGutter(); }

private:
    static win::DialogTemplate Template()
    {
        constexpr DWORD kMultiLine = ES_MULTILINE | ES_WANTRETURN | WS_VSCROLL | WS_TABSTOP;
        win::DialogTemplate t;
        t.cx = 260;
        t.cy = 180;
        t.items = {
            { IDC_FIRST, win::ControlKind::Edit, "", win::Units(5, 5, 100, 12), WS_TABSTOP },
            { IDC_NUMBERED, win::ControlKind::Edit, "", win::Units(5, 20, 200, 60), kMultiLine },
            { IDC_PLAIN, win::ControlKind::Edit, "", win::Units(5, 90, 200, 60), kMultiLine },
        };
        return t;
    }
};

// The numbers in the gutter's image: bands of rows with black ink, apart by at least two blank rows.
int NumberLines(const win::Image& image)
{
    int lines = 0;
    int blank = 2;
    for (int y = 0; y < image.Height(); ++y) {
        bool ink = false;
        for (int x = 0; x < image.Width() && !ink; ++x) {
            const COLORREF c = image.GetPixel(x, y);
            ink = GetRValue(c) < 100 && GetGValue(c) < 100 && GetBValue(c) < 100;
        }
        lines += ink && blank >= 2 ? 1 : 0;
        blank = ink ? 0 : blank + 1;
    }
    return lines;
}

bool SameImage(const win::Image& a, const win::Image& b)
{
    if (a.Width() != b.Width() || a.Height() != b.Height())
        return false;
    for (int y = 0; y < a.Height(); ++y)
        for (int x = 0; x < a.Width(); ++x)
            if (a.GetPixel(x, y) != b.GetPixel(x, y))
                return false;
    return true;
}

class NumberedEdit : public ::testing::Test {
protected:
    void SetUp() override
    {
        win::testing::Reset();
        ASSERT_TRUE(panel.Create());
        ASSERT_NE(panel.edit.GetGutter(), nullptr);
        win::testing::DrainMessages();
    }

    void FillLines(int count)
    {
        std::string text;
        for (int line = 1; line <= count; ++line)
            text += "x = " + std::to_string(line) + (line < count ? "\r\n" : "");
        panel.edit.SetWindowText(text);
        win::testing::DrainMessages();
        panel.Gutter().UpdateWindow();
    }

    ExpressionPanel panel;
};

TEST_F(NumberedEdit, TheGutterSitsLeftOfTheTextAndAnEmptyEditShowsOneNumber)
{
    RECT gutter;
    panel.Gutter().GetClientRect(&gutter);
    EXPECT_EQ(gutter.right, CLineNum::kWidth);
    EXPECT_EQ(LOWORD(panel.edit.GetMargins()), CNumEdit::kLeftMargin);
    const win::Image image = win::testing::RenderWindow(panel.Gutter());
    EXPECT_EQ(image.GetPixel(1, image.Height() - 2), CLineNum::kBackground);
    EXPECT_EQ(NumberLines(image), 1);
    // "%4d": three blanks before the digit.
    int firstInk = image.Width();
    for (int y = 0; y < image.Height(); ++y)
        for (int x = 0; x < image.Width(); ++x) {
            const COLORREF c = image.GetPixel(x, y);
            if (GetRValue(c) < 100 && GetGValue(c) < 100 && GetBValue(c) < 100)
                firstInk = std::min(firstInk, x);
        }
    EXPECT_GT(firstInk, CLineNum::kNumberLeft + 6);
}

TEST_F(NumberedEdit, EnterRenumbersTheGutterAtOnce)
{
    panel.edit.SetFocus();
    win::testing::Type(panel, IDC_NUMBERED, "a\nb\nc");
    EXPECT_EQ(panel.edit.GetLineCount(), 3) << panel.edit.GetWindowText();
    EXPECT_EQ(NumberLines(panel.Gutter().GetPaintImage()), 3) << "drawn when the key was handled";
}

TEST_F(NumberedEdit, TheWheelAndTheScrollBarMoveTheGutterAtOnce)
{
    FillLines(60);
    const win::Image top = panel.Gutter().GetPaintImage();
    ASSERT_EQ(panel.edit.GetFirstVisibleLine(), 0);

    win::testing::SendWheel(panel.edit, -WHEEL_DELTA);
    const int afterWheel = panel.edit.GetFirstVisibleLine();
    EXPECT_GT(afterWheel, 0);
    const win::Image wheeled = panel.Gutter().GetPaintImage();
    EXPECT_FALSE(SameImage(wheeled, top)) << "redrawn when the wheel was handled";
    EXPECT_TRUE(SameImage(wheeled, win::testing::RenderWindow(panel.Gutter())));

    win::testing::ScrollBarAction(panel.edit, SB_VERT, SB_PAGEDOWN);
    EXPECT_GT(panel.edit.GetFirstVisibleLine(), afterWheel);
    const win::Image scrolled = panel.Gutter().GetPaintImage();
    EXPECT_FALSE(SameImage(scrolled, wheeled)) << "redrawn when the scroll was handled";
    EXPECT_TRUE(SameImage(scrolled, win::testing::RenderWindow(panel.Gutter())));
}

TEST_F(NumberedEdit, TabIntoTheEditSelectsNoText)
{
    FillLines(3);
    panel.SetDlgItemText(IDC_PLAIN, "abc");
    int start = -1;
    int end = -1;
    win::testing::FocusByTab(*panel.GetDlgItem(IDC_PLAIN));
    static_cast<win::CEdit*>(panel.GetDlgItem(IDC_PLAIN))->GetSel(start, end);
    EXPECT_EQ(end - start, 3) << "a plain multi-line edit selects its text";

    win::testing::FocusByTab(panel.edit);
    panel.edit.GetSel(start, end);
    EXPECT_EQ(start, end);
}

} // namespace
