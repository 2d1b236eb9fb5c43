#include "ui/controls/CWndResize.h"

#include "win/dialogs/CDialog.h"
#include "win/kernel/DialogResults.h"
#include "win/kernel/PlacementMessages.h"
#include "win/kernel/WindowStyles.h"
#include "win/testing/ControlInput.h"

#include <gtest/gtest.h>

#include <ostream>

// Rectangles compared and printed by the expectations.
static bool operator==(const RECT& a, const RECT& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

static std::ostream& operator<<(std::ostream& out, const RECT& r)
{
    return out << "(" << r.left << "," << r.top << "," << r.right << "," << r.bottom << ")";
}

namespace {

constexpr int IDC_LIST = 30;
constexpr int IDC_MISSING = 99;

// A resizable dialog whose OK button follows the right edge and whose list grows.
class Sizable : public win::CDialog {
public:
    CWndResize resizer;

    Sizable()
        : CDialog(Template())
    {
    }

    BOOL OnInitDialog() override
    {
        CDialog::OnInitDialog();
        resizer.Attach(this);
        resizer.AddControl(IDOK, 1, 0, 0, 0, false);
        resizer.AddControl(IDC_LIST, 0, 0, 0.5, 1, false);
        return TRUE;
    }

    RECT Place(int id) const
    {
        RECT rect;
        GetDlgItem(id)->GetWindowRect(&rect);
        ScreenToClient(&rect);
        return rect;
    }

    SIZE WindowSize() const
    {
        RECT rect;
        GetWindowRect(&rect);
        return SIZE { rect.right - rect.left, rect.bottom - rect.top };
    }

    void Resize(int cx, int cy)
    {
        SetWindowPos(nullptr, 0, 0, cx, cy, SWP_NOMOVE | SWP_NOZORDER);
        win::testing::DrainMessages();
    }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_SIZE)
            resizer.OnSize(UINT(wParam), LOWORD(std::uintptr_t(lParam)), HIWORD(std::uintptr_t(lParam)));
        if (message == WM_GETMINMAXINFO && resizer.IsAttached()) {
            const SIZE size = resizer.GetInitialWindowSize();
            reinterpret_cast<win::MINMAXINFO*>(lParam)->ptMinTrackSize = POINT { size.cx, size.cy };
        }
        return CDialog::WindowProc(message, wParam, lParam);
    }

private:
    static win::DialogTemplate Template()
    {
        win::DialogTemplate t;
        t.cx = 200;
        t.cy = 120;
        t.resizable = true;
        t.items = {
            { IDC_LIST, win::ControlKind::ListCtrl, "", win::Units(5, 5, 140, 100) },
            { IDOK, win::ControlKind::PushButton, "OK", win::Units(150, 5, 45, 14), BS_DEFPUSHBUTTON },
        };
        return t;
    }
};

class Resizer : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dialog.Create());
        win::testing::DrainMessages();
        ok = dialog.Place(IDOK);
        list = dialog.Place(IDC_LIST);
        size = dialog.WindowSize();
    }

    Sizable dialog;
    RECT ok;
    RECT list;
    SIZE size;
};

TEST_F(Resizer, ASecondRuleForAControlIsRefusedAndTheFirstKept)
{
    EXPECT_FALSE(dialog.resizer.AddControl(IDOK, 0, 1, 0, 0, true));
    EXPECT_FALSE(dialog.resizer.AddRule(*dialog.resizer.GetRule(0)));
    ASSERT_EQ(dialog.resizer.GetRuleCount(), 2);
    EXPECT_EQ(dialog.resizer.GetRule(0)->GetFlags(), CWndResizeInfo::kMoveX);
    EXPECT_EQ(dialog.resizer.GetRule(1)->GetFlags(), CWndResizeInfo::kGrowX | CWndResizeInfo::kGrowY);
    EXPECT_EQ(dialog.resizer.FindRule(IDC_LIST), 1);
    EXPECT_EQ(dialog.resizer.FindRule(IDC_MISSING), -1);
}

TEST_F(Resizer, GrowthMovesAndStretchesByTheFactorsFromTheDesignedSize)
{
    dialog.Resize(size.cx + 100, size.cy + 50);
    EXPECT_EQ(dialog.Place(IDOK), (RECT { ok.left + 100, ok.top, ok.right + 100, ok.bottom }));
    EXPECT_EQ(dialog.Place(IDC_LIST), (RECT { list.left, list.top, list.right + 50, list.bottom + 50 }));
    // Measured from the designed size, not from the previous one.
    dialog.Resize(size.cx + 40, size.cy + 50);
    EXPECT_EQ(dialog.Place(IDOK), (RECT { ok.left + 40, ok.top, ok.right + 40, ok.bottom }));
    EXPECT_EQ(dialog.Place(IDC_LIST), (RECT { list.left, list.top, list.right + 20, list.bottom + 50 }));
}

TEST_F(Resizer, MinimisingAndRestoringLeaveTheControlsWhereTheyWere)
{
    dialog.Resize(size.cx + 100, size.cy + 50);
    const RECT grownOk = dialog.Place(IDOK);
    const RECT grownList = dialog.Place(IDC_LIST);
    dialog.ShowWindow(SW_MINIMIZE);
    win::testing::DrainMessages();
    EXPECT_EQ(dialog.Place(IDOK), grownOk);
    EXPECT_EQ(dialog.Place(IDC_LIST), grownList);
    dialog.ShowWindow(SW_RESTORE);
    win::testing::DrainMessages();
    EXPECT_EQ(dialog.Place(IDOK), grownOk);
    EXPECT_EQ(dialog.Place(IDC_LIST), grownList);
}

TEST_F(Resizer, ARuleForAMissingControlIsSkipped)
{
    EXPECT_TRUE(dialog.resizer.AddControl(IDC_MISSING, 1, 1, 1, 1, true));
    EXPECT_EQ(dialog.resizer.GetRule(2)->GetControl(), nullptr);
    dialog.Resize(size.cx + 30, size.cy);
    EXPECT_EQ(dialog.Place(IDOK), (RECT { ok.left + 30, ok.top, ok.right + 30, ok.bottom }));
}

TEST_F(Resizer, TheDialogCannotBeMadeSmallerThanDesigned)
{
    dialog.Resize(size.cx - 80, size.cy - 40);
    const SIZE now = dialog.WindowSize();
    EXPECT_EQ(now.cx, size.cx);
    EXPECT_EQ(now.cy, size.cy);
    EXPECT_EQ(dialog.Place(IDOK), ok);
}

TEST(ResizerRule, OnlyGrowthCountsAndZeroFactorsTurnMovementsOff)
{
    CWndResizeInfo rule;
    rule.Init(nullptr, 1, 0, 1, 1, 1, 1);
    rule.SetMoveX(0.5, true);
    rule.SetMoveY(0, true);
    rule.SetGrowY(2, true);
    EXPECT_EQ(rule.GetFlags(), CWndResizeInfo::kMoveX | CWndResizeInfo::kGrowY);
    const RECT start { 10, 20, 30, 60 };
    EXPECT_EQ(rule.GrowRect(rule.MoveRect(start, 21, 5), 21, 5), (RECT { 20, 20, 40, 70 }));
    EXPECT_EQ(rule.GrowRect(rule.MoveRect(start, -40, -5), -40, -5), start);
    EXPECT_EQ(rule.GetCurrentRect(), RECT {});
}

} // namespace
