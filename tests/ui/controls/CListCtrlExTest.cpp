#include "ui/controls/CListCtrlEx.h"

#include "support/ListColumns.h"
#include "win/dialogs/CDialog.h"
#include "win/kernel/WindowStyles.h"

#include <gtest/gtest.h>

namespace {

class ListEx : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(host.Create());
        ASSERT_TRUE(list.Create("", WS_CHILD | WS_VISIBLE, RECT { 0, 0, 400, 200 }, &host, 1));
    }

    win::CDialog host { win::DialogTemplate {} };
    CListCtrlEx list;
};

TEST_F(ListEx, ColumnsWithoutWidthFitTheirHeadingAndKeepTheirFormat)
{
    EXPECT_EQ(list.AddColumn("No", 0, 0, LVCFMT_RIGHT), 0);
    EXPECT_EQ(list.AddColumn("チャネル名称", -3, 1, LVCFMT_CENTER), 1);
    EXPECT_EQ(list.AddColumn("値", 70, 2), 2);
    ExpectColumnFitsText(list, 0, "No");
    ExpectColumnFitsText(list, 1, "チャネル名称");
    EXPECT_GT(list.GetColumnWidth(1), list.GetColumnWidth(0));
    EXPECT_EQ(list.GetColumnWidth(2), 70);
    EXPECT_EQ(list.GetColumnFormat(0), LVCFMT_RIGHT);
    EXPECT_EQ(list.GetColumnFormat(1), LVCFMT_CENTER);
    EXPECT_EQ(list.GetColumnFormat(3), -1);

    list.DeleteAllColumns();
    EXPECT_EQ(list.GetColumnCount(), 0);
    EXPECT_EQ(list.GetColumnFormat(0), -1);
}

TEST_F(ListEx, CellsOfAMissingRowNeedColumnZeroFirst)
{
    list.AddColumn("A", 50, 0);
    list.AddColumn("B", 50, 1);
    EXPECT_FALSE(list.SetCellText(0, 1, "b0"));
    EXPECT_EQ(list.GetItemCount(), 0);
    EXPECT_TRUE(list.SetCellText(0, 0, "a0"));
    EXPECT_TRUE(list.SetCellText(0, 1, "b0"));
    EXPECT_TRUE(list.SetCellText(0, 0, "a0'"));
    EXPECT_EQ(list.GetItemCount(), 1);
    EXPECT_EQ(list.GetItemText(0, 0), "a0'");
    EXPECT_EQ(list.GetItemText(0, 1), "b0");
}

} // namespace
