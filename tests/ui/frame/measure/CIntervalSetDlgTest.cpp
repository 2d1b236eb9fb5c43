/*
 * Runs the interval dialog modally against scripted input and checks what it shows, what it
 * returns and when it refuses a value. Each script is registered before DoModal and acts on the
 * open dialog, so texts and focus are captured there and compared after it closes.
 */
#include "ui/frame/measure/CIntervalSetDlg.h"
#include "win/kernel/DialogResults.h"
#include "win/testing.h"

#include <gtest/gtest.h>

namespace {

using win::testing::Click;
using win::testing::MessageBoxes;
using win::testing::ScriptNextDialog;

class IntervalDialog : public testing::Test {
protected:
    void SetUp() override { win::testing::Reset(); }
};

TEST_F(IntervalDialog, ShowsTheSavingIntervalAsAMultipleOfTheSamplingInterval)
{
    // The multiple is the whole quotient, at least 1: 2500 / 1000 shows "2", and 500 / 1000 gives
    // 0 but shows "1". A typed "0" likewise counts as 1, so 1000 is saved.
    struct Case {
        int interval;
        int saveInterval;
        const char* shown;
        const char* typed;
        int saved;
    } cases[] = {
        { 1000, 2500, "2", "3", 3000 },
        { 1000, 500, "1", "0", 1000 },
        { 100, 100, "1", "86400", 8640000 },
        { 200, 200000, "1000", "1000", 200000 },
    };
    for (const Case& c : cases) {
        CIntervalSetDlg dialog(c.interval, c.saveInterval);
        std::string sampling;
        std::string multiple;
        ScriptNextDialog([&](win::CDialog& shown) {
            sampling = win::testing::GetText(shown, IDC_INTERVAL_SAMPLING);
            multiple = win::testing::GetText(shown, IDC_INTERVAL_MULTIPLE);
            win::testing::SetText(shown, IDC_INTERVAL_MULTIPLE, c.typed);
            Click(shown, IDOK);
        });
        EXPECT_EQ(dialog.DoModal(), IDOK) << c.saveInterval;
        EXPECT_EQ(sampling, std::to_string(c.interval));
        EXPECT_EQ(multiple, c.shown) << c.saveInterval;
        EXPECT_EQ(dialog.GetInterval(), c.interval);
        EXPECT_EQ(dialog.GetSaveInterval(), c.saved) << c.typed;
    }
    EXPECT_TRUE(MessageBoxes().empty());
}

TEST_F(IntervalDialog, AMultipleBeyondADayIsRefusedWithTheFrameworkMessage)
{
    CIntervalSetDlg dialog(1000, 1000);
    win::testing::AnswerNextMessageBox(IDOK);
    bool focused = false;
    ScriptNextDialog([&](win::CDialog& shown) {
        win::testing::SetText(shown, IDC_INTERVAL_MULTIPLE, "86401");
        Click(shown, IDOK);
        // Focus is read while the dialog is still open, since the control is gone afterwards.
        focused = win::CWnd::GetFocus() == shown.GetDlgItem(IDC_INTERVAL_MULTIPLE);
        // The refused OK leaves the dialog open, so the script has to cancel it for DoModal to
        // return.
        Click(shown, IDCANCEL);
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    ASSERT_EQ(MessageBoxes().size(), 1u);
    EXPECT_EQ(MessageBoxes()[0].text, "0 から 86400 までの整数を入力してください。");
    EXPECT_TRUE(focused);
}

} // namespace
