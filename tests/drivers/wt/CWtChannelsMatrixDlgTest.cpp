/*
 * Checks the dialogs that pick channels from a grid of check boxes, with measuring functions as
 * rows and elements as columns. On opening, the driver's channel list becomes ticks, and on OK the
 * ticks become a new list. The fixture's single driver is the state both sides share: tests fill
 * it, run a scripted dialog on it and read it back.
 */
#include "drivers/wt/CWt100ChannelsSetDlg.h"
#include "drivers/wt/CWt200ChannelsSetDlg.h"
#include "drivers/wt/CWtSeries.h"
#include "drivers/wt/CWtSeriesRangeInfo.h"
#include "win/controls/ControlMessages.h"
#include "win/kernel/DialogResults.h"
#include "win/testing.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace wttest {
namespace {

// Row numbers for BoxId(). The rebuilt list below shows that ticks in these rows produce the
// functions V and W.
constexpr int kRowV = 0;
constexpr int kRowW = 2;

class WtChannelMatrix : public ::testing::Test {
protected:
    void SetUp() override
    {
        win::testing::Reset();
        driver.SetEquipment("WT230");
        driver.SetNumOfElement(3);
    }
    // The record belongs to the driver, and OK rebuilds the list, so fetch it again after a dialog
    // instead of keeping the reference.
    CWtSeriesRangeInfo& Channel(int n) { return *static_cast<CWtSeriesRangeInfo*>(driver.GetRangeInfo(n)); }
    INT_PTR Run(CWtChannelsMatrixDlg& dialog, const std::function<void(win::CDialog&)>& script)
    {
        // Registered first, because DoModal() returns only once the script has closed the dialog.
        win::testing::ScriptNextDialog(script);
        return dialog.DoModal();
    }
    static void Tick(win::CDialog& dialog, int id) { dialog.CheckDlgButton(id, BST_CHECKED); }
    // Flattens each record to function, element and channel number, such as "V:1@1", so one
    // comparison covers content, order and numbering.
    static std::vector<std::string> Items(CWtSeries& driver)
    {
        std::vector<std::string> items;
        for (int n = 0; n < driver.GetNumOfItem(); ++n) {
            const auto& record = *static_cast<CWtSeriesRangeInfo*>(driver.GetRangeInfo(n));
            items.push_back(record.Function + ":" + record.Element + "@" + std::to_string(record.LoggerChannel));
        }
        return items;
    }

    CWtSeries driver;
};

TEST_F(WtChannelMatrix, ColumnsFollowTheModelAndElementCount)
{
    struct Case {
        const char* model;
        int elements;
        std::vector<bool> columns;
    };
    // The columns are elements 1, 2 and 3 and then the sum. A WT230 with two elements uses 1 and
    // 3, so its second column is the disabled one.
    for (const Case& c :
        { Case { "WT230", 2, { true, false, true, true } }, Case { "WT230", 3, { true, true, true, true } },
            Case { "WT210", 1, { true, false, false, false } }, Case { "WT230", 1, { false, false, false, false } },
            Case { "WT500", 3, { false, false, false, false } } }) {
        SCOPED_TRACE(std::string(c.model) + std::to_string(c.elements));
        driver.SetEquipment(c.model);
        driver.SetNumOfElement(c.elements);
        CWt200ChannelsSetDlg dialog(&driver);
        std::vector<bool> columns;
        bool timeEnabled = false;
        Run(dialog, [&](win::CDialog& d) {
            // Only row 16 is sampled for the column states.
            for (int column = 0; column < kWtMatrixColumns; ++column)
                columns.push_back(d.GetDlgItem(CWtChannelsMatrixDlg::BoxId(16, column))->IsWindowEnabled() != FALSE);
            timeEnabled = d.GetDlgItem(IDC_WT_MATRIX_TIME)->IsWindowEnabled() != FALSE;
            d.EndDialog(IDCANCEL);
        });
        EXPECT_EQ(columns, c.columns);
        EXPECT_TRUE(timeEnabled);
    }
}

TEST_F(WtChannelMatrix, OkRebuildsTheChannelsInTableOrderWithFreshRecords)
{
    driver.SetNumOfItem(1);
    Channel(0).Function = "V";
    Channel(0).Element = "2";
    // Lowered after element 2 was stored, so that its column is disabled when the dialog opens.
    // The tick has to appear and survive OK all the same.
    driver.SetNumOfElement(2);
    // Markers on the old record. They must be gone afterwards, as OK creates new records even for
    // a channel that stays selected.
    Channel(0).AlarmType[0] = 1;
    Channel(0).UnitPrefix = "k";
    CWt200ChannelsSetDlg dialog(&driver);
    bool shownTicked = false;
    ASSERT_EQ(IDOK, Run(dialog, [&](win::CDialog& d) {
        shownTicked = d.IsDlgButtonChecked(CWtChannelsMatrixDlg::BoxId(kRowV, 1)) == BST_CHECKED;
        // Ticked out of order on purpose: the result follows the grid row by row, with time last,
        // and channels are numbered from 1 in that order.
        Tick(d, CWtChannelsMatrixDlg::BoxId(kRowW, 3));
        Tick(d, CWtChannelsMatrixDlg::BoxId(kRowW, 0));
        Tick(d, CWtChannelsMatrixDlg::BoxId(kRowV, 0));
        Tick(d, IDC_WT_MATRIX_TIME);
        win::testing::Click(d, IDOK);
    }));
    EXPECT_TRUE(shownTicked) << "also in a disabled column";
    EXPECT_EQ(Items(driver), (std::vector<std::string> { "V:1@1", "V:2@2", "W:1@3", "W:SIGM@4", "TIME:1@5" }));
    EXPECT_EQ(Channel(1).AlarmType[0], 0) << "a fresh record";
    EXPECT_EQ(Channel(1).UnitPrefix, "");
    EXPECT_EQ(Channel(4).Unit, "sec");
    EXPECT_EQ(driver.GetChannelRangeMin(4), 0.0);
    // 86400 seconds are 24 hours, the range of the time channel.
    EXPECT_EQ(driver.GetChannelRangeMax(4), 86400.0) << "the doubles carry the function's range";
    EXPECT_EQ(Channel(4).RangeMax, 86400);
    EXPECT_EQ(Channel(0).Mode, driver.GetFunctionText("V") + ":" + driver.GetElementText("1"));
}

TEST_F(WtChannelMatrix, NothingTickedClearsTheListAndCancelChangesNothing)
{
    driver.SetNumOfItem(1);
    Channel(0).Function = "W";
    Channel(0).Element = "1";
    CWt100ChannelsSetDlg cancelled(&driver);
    Run(cancelled, [&](win::CDialog& d) {
        // The same box is cleared in both runs, so only the way of closing decides whether the
        // channel survives.
        d.CheckDlgButton(CWtChannelsMatrixDlg::BoxId(kRowW, 0), BST_UNCHECKED);
        d.EndDialog(IDCANCEL);
    });
    EXPECT_EQ(Items(driver), (std::vector<std::string> { "W:1@1" }));
    CWt100ChannelsSetDlg cleared(&driver);
    bool noMath = false;
    Run(cleared, [&](win::CDialog& d) {
        noMath = d.GetDlgItem(IDC_WT_MATRIX_MATH) == nullptr;
        d.CheckDlgButton(CWtChannelsMatrixDlg::BoxId(kRowW, 0), BST_UNCHECKED);
        win::testing::Click(d, IDOK);
    });
    EXPECT_TRUE(noMath);
    EXPECT_EQ(driver.GetNumOfItem(), 0);
}

} // namespace
} // namespace wttest
