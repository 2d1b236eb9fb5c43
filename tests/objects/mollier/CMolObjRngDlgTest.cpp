#include "objects/mollier/CMolObjRngDlg.h"

#include "win/kernel/DialogResults.h"
#include "win/testing.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct Entered {
    std::string start;
    std::string end;
    std::string step;
};

// Types the three values and presses OK; a refusal is answered and the dialog cancelled.
int RunWith(CMolObjRngDlg& dialog, const Entered& typed, Entered* shown = nullptr)
{
    win::testing::ScriptNextDialog([typed, shown](win::CDialog& d) {
        if (shown != nullptr)
            *shown = { win::testing::GetText(d, IDC_MOL_RANGE_START), win::testing::GetText(d, IDC_MOL_RANGE_END),
                win::testing::GetText(d, IDC_MOL_RANGE_STEP) };
        win::testing::SetText(d, IDC_MOL_RANGE_START, typed.start);
        win::testing::SetText(d, IDC_MOL_RANGE_END, typed.end);
        win::testing::SetText(d, IDC_MOL_RANGE_STEP, typed.step);
        const std::size_t boxes = win::testing::MessageBoxes().size();
        win::testing::AnswerNextMessageBox(IDOK);
        win::testing::Click(d, IDOK);
        if (win::testing::MessageBoxes().size() > boxes)
            win::testing::Click(d, IDCANCEL);
    });
    return static_cast<int>(dialog.DoModal());
}

TEST(MolObjRangeDialog, ShowsTheValuesAndGivesBackWhatTheUserAccepts)
{
    CMolObjRngDlg dialog;
    dialog.SetStart(0.5);
    dialog.SetEnd(1e-7);
    dialog.SetStep(300);
    Entered shown;
    ASSERT_EQ(IDOK, RunWith(dialog, { "0", "10", "10" }, &shown));
    EXPECT_EQ("0.5", shown.start);
    EXPECT_EQ("1e-07", shown.end);
    EXPECT_EQ("300", shown.step);
    EXPECT_EQ(0, dialog.GetStart());
    EXPECT_EQ(10, dialog.GetEnd());
    EXPECT_EQ(10, dialog.GetStep());
    EXPECT_TRUE(win::testing::MessageBoxes().empty());

    ASSERT_EQ(IDOK, RunWith(dialog, { "abc", "2.5", "0.5" }));
    EXPECT_EQ(0, dialog.GetStart()) << "text that is no number reads as 0";
    EXPECT_EQ(2.5, dialog.GetEnd());
}

TEST(MolObjRangeDialog, RefusesAReversedRangeAndAnIncrementWithoutAWholeStep)
{
    const std::string order = "開始と終了の大小関係が反対です。";
    const std::string increment = "増分値の値を確認してください。";
    struct Case {
        Entered typed;
        std::string message;
    };
    const Case cases[] = {
        { { "10", "10", "1" }, order },
        { { "10", "5", "1" }, order },
        { { "0", "10", "0" }, increment },
        { { "0", "10", "-1" }, increment },
        { { "0", "10", "20" }, increment },
        { { "0", "10", "x" }, increment },
        // More lines than a family may have.
        { { "0", "10", "0.001" }, increment },
        { { "0", "999", "1" }, "" },
    };
    for (const Case& c : cases) {
        win::testing::Reset();
        CMolObjRngDlg dialog;
        const int result = RunWith(dialog, c.typed);
        const std::string what = c.typed.start + " " + c.typed.end + " " + c.typed.step;
        if (c.message.empty()) {
            EXPECT_EQ(IDOK, result) << what;
            EXPECT_TRUE(win::testing::MessageBoxes().empty()) << what;
            continue;
        }
        EXPECT_EQ(IDCANCEL, result) << "the dialog stayed open: " << what;
        ASSERT_EQ(1u, win::testing::MessageBoxes().size()) << what;
        const win::testing::MessageBoxRecord& box = win::testing::MessageBoxes().front();
        EXPECT_EQ(c.message, box.text) << what;
        EXPECT_EQ("警告", box.caption);
        EXPECT_EQ(static_cast<UINT>(MB_ICONWARNING), box.type & MB_ICONWARNING);
    }
}

} // namespace
