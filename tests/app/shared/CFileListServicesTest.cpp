/*
 * Checks the file list from its header through its rows to the comparison that sorts them. Entries
 * of the file table are turned into rows of five texts, and each row checked for it keeps a
 * pointer to the entry it came from. The sort works on those texts alone, so sizes compare
 * character by character and not as numbers.
 */
#include "app/shared/CFileListServices.h"

#include "acquisition/files/CZmdTbl2Data.h"
#include "app/shared/CFileSelectV4Sort.h"
#include "core/TextUtility.h"
#include "support/ListColumns.h"
#include "ui/controls/CListCtrlEx.h"
#include "win/dialogs/CDialog.h"
#include "win/kernel/WindowStyles.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Takes the start in seconds and stores it in milliseconds. The extra 250 ms must not show up in
// the date text, which ends at the seconds.
CZmdTbl2Data Entry(const std::string& path, INT64 start, INT64 size, const std::string& condition)
{
    CZmdTbl2Data entry;
    entry.FilePath = path;
    entry.StartTime = start * 1000 + 250;
    entry.FileSize = size;
    entry.Condition = condition;
    entry.Comment = "remark of " + condition;
    return entry;
}

CFileSelectV4Data Row(std::vector<std::string> cells)
{
    CFileSelectV4Data row;
    row.Cells = std::move(cells);
    return row;
}

TEST(FileList, HeaderColumnsFitTheirSamples)
{
    win::CDialog host { win::DialogTemplate {} };
    ASSERT_TRUE(host.Create());
    CListCtrlEx list;
    ASSERT_TRUE(list.Create("", WS_CHILD, RECT { 0, 0, 600, 200 }, &host, 1));
    CFileListServices::GetFileListHeader(list);
    ASSERT_EQ(list.GetColumnCount(), 5);
    ExpectColumnFitsText(list, 0, "XXXXXXXXXXXXXXXX");
    ExpectColumnFitsText(list, 1, "XXXX/XX/XX XX:XX:XX");
    ExpectColumnFitsText(list, 2, "XXXXXXXXXXXXXXXXXXXX");
    ExpectColumnFitsText(list, 3, "XXXX.X KB");
    EXPECT_EQ(list.GetColumnWidth(4), 300);
    EXPECT_EQ(list.GetColumnFormat(3), LVCFMT_RIGHT);
    EXPECT_EQ(list.GetColumnFormat(0), LVCFMT_LEFT);
}

TEST(FileList, RowsShowTheEntriesNewestStartFirst)
{
    // The newest start is in the middle, so neither the given order nor its reverse passes. The
    // rows point into this vector, which therefore has to outlive them unchanged.
    const std::vector<CZmdTbl2Data> entries {
        Entry("/data/Run1.SBD", MakeTime64(2024, 5, 1, 9, 0, 0), 2048, "温度"),
        Entry("/data/Run3.SBD", MakeTime64(2024, 5, 3, 9, 0, 0), 1536, "圧力"),
        Entry("/data/Run2.SBD", MakeTime64(2024, 5, 2, 23, 59, 59), 10, "流量"),
    };
    // The old row must be gone afterwards, as the result replaces the content instead of adding to
    // it.
    std::vector<CFileSelectV4Data> rows { Row({ "stale" }) };
    int sortColumn = -1;
    CFileListServices::GetFileListRow(entries, rows, &sortColumn);
    EXPECT_EQ(sortColumn, 1);
    ASSERT_EQ(rows.size(), 3u);
    // 1536 bytes are 1.5 KB and show as 2 KB, while 10 bytes show as 0 KB: sizes are rounded, not
    // raised to the next KB.
    EXPECT_EQ(
        rows[0].Cells, (std::vector<std::string> { "Run3", "2024/05/03 09:00:00", "圧力", "2 KB", "remark of 圧力" }));
    EXPECT_EQ(rows[0].Entry, &entries[1]);
    EXPECT_EQ(rows[1].Cells[1], "2024/05/02 23:59:59");
    EXPECT_EQ(rows[1].Cells[3], "0 KB");
    EXPECT_EQ(rows[2].Entry, &entries[0]);
}

TEST(FileListSort, ColumnsCompareAsTextsAndMissingCellsAsEqual)
{
    const CFileSelectV4Data a = Row({ "10 KB", "B" });
    const CFileSelectV4Data b = Row({ "9 KB", "a" });
    const CFileSelectV4Data shortRow = Row({ "1 KB" });
    EXPECT_TRUE(CFileSelectV4Sort(0, FALSE)(a, b)) << "\"10\" before \"9\" as text";
    EXPECT_TRUE(CFileSelectV4Sort(0, TRUE)(b, a));
    EXPECT_TRUE(CFileSelectV4Sort(1, FALSE)(a, b)) << "exact: capitals first";
    EXPECT_TRUE(CFileSelectV4Sort(-1, FALSE)(a, b)) << "the column is taken without sign";
    // False in both directions means that neither row goes before the other.
    EXPECT_FALSE(CFileSelectV4Sort(1, FALSE)(a, shortRow));
    EXPECT_FALSE(CFileSelectV4Sort(1, FALSE)(shortRow, a));
    // A comparison for std::sort must never put an element before itself.
    EXPECT_FALSE(CFileSelectV4Sort(0, FALSE)(a, a));
}

} // namespace
