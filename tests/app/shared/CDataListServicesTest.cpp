/*
 * Checks the fixed columns and the cell texts that the data list shows for stored scans. The
 * fixture fills a condition of six channels and a store of two records, then hands pointers to
 * both to the services, so a test can change the interval later and the next call works with the
 * new one. Cells are read through one helper that takes the number of fixed columns from the test;
 * that number has to match the interval and the elapsed flag.
 */
#include "app/shared/CDataListServices.h"
#include "model/ScanChannels.h"

#include "acquisition/files/CDataMem.h"
#include "acquisition/record/CGetBuffer.h"
#include "core/TextUtility.h"
#include "model/CConditionInfoAll.h"
#include "support/ListColumns.h"
#include "ui/controls/CListCtrlEx.h"
#include "win/dialogs/CDialog.h"
#include "win/kernel/WindowStyles.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr int kIntegerChannels = 5;
// The float channel comes right after integer channels 0 to 4, so its index equals their count.
constexpr int kFloatChannel = 5;

class DataList : public ::testing::Test {
protected:
    void SetUp() override
    {
        condition.SetChannelCounts(kIntegerChannels + 1, 0);
        for (int i = 0; i < kIntegerChannels; ++i)
            condition.GetChannel(i)->SetDecimals(1);
        condition.GetChannel(kFloatChannel)->DataType = 4;
        condition.GetChannel(kFloatChannel)->SetDecimals(2);
        condition.GetCondition()->Interval = 500;
        condition.StartTime = start;

        CGetBuffer scan(ScanChannelsOf(condition));
        ASSERT_EQ(store.Init(100, kIntegerChannels + 1, 0, condition.GetChannelList(), scan.GetScanRecordSize()), 0);
        // Record 0 lies at start - 2 s + 500 ms, 1.5 s before the start, to cover negative elapsed
        // times.
        scan.SetTime(static_cast<int>(start - 2), 500);
        // Raw values that stand for a status instead of a measurement.
        // ChannelCellsShowTheValueOrItsStatus expects their texts in this same order.
        const WORD statusCodes[kIntegerChannels] = { 0x7FFF, 0x8001, 0x8002, 0x7F7F, 0x8005 };
        for (int i = 0; i < kIntegerChannels; ++i)
            scan.SetChannelRaw16(i, statusCodes[i]);
        store.AppendRecord(scan);
        // 3723 s is 1 h 2 min 3 s, so with a start at noon this record reads 13:02:03 by the clock
        // and 1:02:03 elapsed.
        scan.SetTime(static_cast<int>(start + 3723), 250);
        scan.SetChannelValue(0, 12.3);
        scan.SetChannelValue(kFloatChannel, 2.5);
        store.AppendRecord(scan);

        services.SetCurrentCondition(&condition);
        services.SetDataStore(&store);
    }

    std::string Cell(int column, BOOL elapsed, INT64 record, int fixed, const std::vector<int>& channels = {}) const
    {
        return services.GetDataListCellText(column, elapsed, record, fixed, channels);
    }

    const INT64 start = MakeTime64(2024, 1, 2, 12, 0, 0);
    CConditionInfoAll condition;
    CDataMem store;
    // Declared after the condition and the store it points to, so it is destroyed before them.
    CDataListServices services;
};

TEST_F(DataList, FixedColumnsFollowTheIntervalAndTheElapsedFlag)
{
    win::CDialog host { win::DialogTemplate {} };
    ASSERT_TRUE(host.Create());
    const struct {
        int interval;
        BOOL elapsed;
        std::vector<std::string> headings;
    } cases[] = {
        { 500, FALSE, { "  No  ", "   Date   ", "  Time  ", "ms" } },
        { 1000, FALSE, { "  No  ", "   Date   ", "  Time " } },
        { 500, TRUE, { "  No  ", "  Time  ", "ms" } },
        { 1000, TRUE, { "  No  ", "  Time " } },
    };
    for (const auto& c : cases) {
        condition.GetCondition()->Interval = c.interval;
        CListCtrlEx list;
        ASSERT_TRUE(list.Create("", WS_CHILD, RECT { 0, 0, 400, 200 }, &host, 1));
        const int count = static_cast<int>(c.headings.size());
        EXPECT_EQ(services.SetDataListColumns(c.elapsed, list), count) << c.interval << " " << c.elapsed;
        ASSERT_EQ(list.GetColumnCount(), count);
        EXPECT_EQ(list.GetColumnFormat(0), LVCFMT_RIGHT);
        for (int i = 0; i < count; ++i) {
            const std::string& heading = c.headings[static_cast<std::size_t>(i)];
            // The width of the ms column is fixed, while the others must fit their heading text.
            if (heading == "ms")
                EXPECT_EQ(list.GetColumnWidth(i), 30);
            else
                ExpectColumnFitsText(list, i, heading);
            if (i > 0) {
                EXPECT_EQ(list.GetColumnFormat(i), LVCFMT_CENTER) << heading;
            }
        }
    }
}

TEST_F(DataList, TimeCellsWithDateOrElapsedTime)
{
    EXPECT_EQ(Cell(0, FALSE, 1, 4), "2 ");
    EXPECT_EQ(Cell(1, FALSE, 1, 4), "2024/01/02");
    EXPECT_EQ(Cell(2, FALSE, 1, 4), "13:02:03");
    EXPECT_EQ(Cell(3, FALSE, 1, 4), "250");

    // Without the date column the time moves to column 1 and the milliseconds to column 2, hence
    // three fixed columns.
    EXPECT_EQ(Cell(0, TRUE, 1, 3), "2 ");
    EXPECT_EQ(Cell(1, TRUE, 1, 3), "    1:02:03");
    EXPECT_EQ(Cell(2, TRUE, 1, 3), "250") << "the milliseconds of the elapsed time";
    // The elapsed -1.5 s is cut towards zero to -1 s, and the remaining 500 ms appear without a
    // sign.
    EXPECT_EQ(Cell(1, TRUE, 0, 3), "   -0:00:01") << "1.5 s before the start";
    EXPECT_EQ(Cell(2, TRUE, 0, 3), "500");

    condition.GetCondition()->Interval = 1000;
    EXPECT_EQ(Cell(2, FALSE, 1, 3), "13:02:03");
    EXPECT_EQ(Cell(1, TRUE, 1, 2), "    1:02:03");
}

TEST_F(DataList, ChannelCellsShowTheValueOrItsStatus)
{
    // Column minus fixed count is the index into this list: column 4 shows the float channel,
    // column 5 channel 0, and column 10 gives index 6, one past the six entries.
    const std::vector<int> channels { kFloatChannel, 0, 1, 2, 3, 4 };
    EXPECT_EQ(Cell(4, FALSE, 1, 4, channels), "2.50");
    EXPECT_EQ(Cell(5, FALSE, 1, 4, channels), "12.3");
    EXPECT_EQ(Cell(10, FALSE, 1, 4, channels), "") << "past the channel list";
    const char* statusTexts[] = { "*****", "-****", "SKIP", "XXXXX", " --  " };
    for (int i = 0; i < kIntegerChannels; ++i)
        EXPECT_EQ(Cell(5 + i, FALSE, 0, 4, channels), statusTexts[i]) << "channel " << i;
}

} // namespace
