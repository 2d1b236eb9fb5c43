#include "core/FileDialog.h"
#include "core/CFileDialogViewSet.h"
#include "core/CZmColorDialog.h"
#include "core/CustomColors.h"
#include "core/PathUtility.h"
#include "support/TestEnvironment.h"
#include "win/testing.h"
#include "win/kernel/DialogResults.h"

#include <gtest/gtest.h>

namespace {

using win::testing::FileDialogs;

const char kFilter[] = "データファイル(*.sbd)\0*.sbd\0全てのファイル\0*.*\0";

TEST(ShowFileDialog, MultipleSelectionGivesPathsSeparatedByTabs)
{
    win::testing::AnswerNextFileDialog(true, { "/d/a.sbd", "/d/b.sbd", "/d/c.sbd" });
    std::string path = "start.sbd";
    ASSERT_TRUE(ShowFileDialog(path, kFilter, 2, 61440, OFN_ALLOWMULTISELECT, TRUE));
    EXPECT_EQ(path, "/d/a.sbd\t/d/b.sbd\t/d/c.sbd");
    ASSERT_EQ(FileDialogs().size(), 1u);
    const win::testing::FileDialogRecord& shown = FileDialogs()[0];
    EXPECT_TRUE(shown.open);
    EXPECT_EQ(shown.title, "開く");
    EXPECT_EQ(shown.filter, std::string(kFilter, sizeof kFilter - 1));
    EXPECT_EQ(shown.initialName, "start.sbd");
    EXPECT_EQ(shown.initialFolder, GetProgramFolder());
    EXPECT_EQ(shown.flags & (OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | OFN_ALLOWMULTISELECT),
        OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | OFN_ALLOWMULTISELECT);
}

TEST(ShowFileDialog, SaveUsesItsTitleAndCancelLeavesThePath)
{
    win::testing::AnswerNextFileDialog(true, { "/d/out.csv" });
    win::testing::AnswerNextFileDialog(false);
    std::string path = "x.csv";
    ASSERT_TRUE(ShowFileDialog(path, kFilter, 1, 61441, 0, FALSE, "/data"));
    EXPECT_EQ(path, "/d/out.csv");
    EXPECT_FALSE(ShowFileDialog(path, kFilter, 1, 61441, 0, FALSE, "/data"));
    EXPECT_EQ(path, "/d/out.csv");
    ASSERT_EQ(FileDialogs().size(), 2u);
    EXPECT_FALSE(FileDialogs()[0].open);
    EXPECT_EQ(FileDialogs()[0].title, "名前を付けて保存");
    EXPECT_EQ(FileDialogs()[0].initialFolder, "/data");
    EXPECT_EQ(FileDialogs()[0].filter, std::string("データファイル(*.sbd)\0*.sbd\0", 28));
}

TEST(CFileDialogViewSet, OpensInTheDetailView)
{
    win::testing::AnswerNextFileDialog(true, { "/d/a.txt" });
    win::testing::AnswerNextFileDialog(true, { "/d/a.txt" });
    CFileDialogViewSet detailed(TRUE);
    EXPECT_EQ(detailed.DoModal(), IDOK);
    EXPECT_EQ(detailed.GetPathName(), "/d/a.txt");
    win::CFileDialog plain(TRUE);
    EXPECT_EQ(plain.DoModal(), IDOK);
    ASSERT_EQ(FileDialogs().size(), 2u);
    EXPECT_TRUE(FileDialogs()[0].detailView);
    EXPECT_FALSE(FileDialogs()[1].detailView);
}

TEST(CZmColorDialog, CustomColoursConfirmedWithOkAreOfferedEverywhereLater)
{
    CustomColorList& colors = ApplicationCustomColors();
    EXPECT_EQ(colors[5], RGB(255, 255, 255));
    colors[0] = RGB(1, 2, 3);
    std::array<COLORREF, 16> mixed = colors;
    mixed[1] = RGB(4, 5, 6);
    win::testing::AnswerNextColorDialog(true, RGB(9, 9, 9), mixed);
    CZmColorDialog first(RGB(7, 7, 7));
    ASSERT_EQ(first.DoModal(), IDOK);
    EXPECT_EQ(first.GetColor(), RGB(9, 9, 9));
    EXPECT_EQ(colors[1], RGB(4, 5, 6));

    std::array<COLORREF, 16> dropped = colors;
    dropped[2] = RGB(8, 8, 8);
    win::testing::AnswerNextColorDialog(false, 0, dropped);
    CZmColorDialog second;
    EXPECT_EQ(second.DoModal(), IDCANCEL);
    EXPECT_EQ(colors[2], RGB(255, 255, 255));

    win::testing::AnswerNextColorDialog(false, 0);
    CZmColorDialog third;
    third.DoModal();
    const auto& shown = win::testing::ColorDialogs();
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[0].initial, RGB(7, 7, 7));
    EXPECT_EQ(shown[0].offeredCustomColors[0], RGB(1, 2, 3));
    EXPECT_TRUE(shown[0].flags & CC_FULLOPEN);
    EXPECT_EQ(shown[2].offeredCustomColors[1], RGB(4, 5, 6));
    EXPECT_EQ(shown[2].offeredCustomColors[2], RGB(255, 255, 255));
}

} // namespace
