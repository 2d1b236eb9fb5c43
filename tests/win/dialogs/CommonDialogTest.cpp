/*
 * Checks that message boxes and folder choosers can run in tests without a user. Answers are
 * queued before the call that uses them, and the toolkit records what was shown. A message box
 * without a queued answer returns a default at once and is listed as unanswered.
 */
#include "win/dialogs/FolderDialog.h"
#include "win/dialogs/MessageBox.h"
#include "win/testing.h"

#include <gtest/gtest.h>

namespace {

TEST(MessageBox, UnansweredBoxesAreRecordedAndNeverWait)
{
    struct Case {
        UINT type;
        int answer;
    };
    const Case cases[]
        = { { MB_OK, IDOK }, { MB_OKCANCEL, IDCANCEL }, { MB_YESNO, IDNO }, { MB_YESNOCANCEL, IDCANCEL } };
    // The icon flag is added to each type and must not affect the default. That is the negative or
    // cancelling choice where there is one: a yes/no box gives IDNO, and OK is left for the box
    // with no other button.
    for (const Case& c : cases)
        EXPECT_EQ(win::MessageBox(nullptr, "測定を停止しますか?", "", c.type | MB_ICONQUESTION), c.answer);
    ASSERT_EQ(win::testing::MessageBoxes().size(), 4u);
    // The boxes were given an empty caption, and this is the title recorded in its place.
    EXPECT_EQ(win::testing::MessageBoxes()[0].caption, "エラー");
    EXPECT_FALSE(win::testing::MessageBoxes()[0].scripted);
    EXPECT_EQ(win::testing::Unanswered().size(), 4u);

    win::testing::AnswerNextMessageBox(IDYES);
    EXPECT_EQ(win::AfxMessageBox("続けますか?", MB_YESNO), IDYES);
    EXPECT_TRUE(win::testing::MessageBoxes().back().scripted);
    // The scripted box is recorded but not counted as unanswered, so the number stays at 4.
    EXPECT_EQ(win::testing::Unanswered().size(), 4u);
}

TEST(FolderDialog, GivesTheChosenFolderOrNothing)
{
    // The answers are used in the order they are queued: first the chosen folder, then the cancel.
    win::testing::AnswerNextFolderDialog(true, "/d/データ");
    win::testing::AnswerNextFolderDialog(false);
    std::string folder = "unchanged";
    EXPECT_TRUE(win::BrowseForFolder(nullptr, "保存先", "/d", folder));
    EXPECT_EQ(folder, "/d/データ");
    // The text is reset so that a cancelled call that wrote to it would be noticed.
    folder = "unchanged";
    EXPECT_FALSE(win::BrowseForFolder(nullptr, "保存先", "/d", folder));
    EXPECT_EQ(folder, "unchanged");
    ASSERT_EQ(win::testing::FolderDialogs().size(), 2u);
    EXPECT_EQ(win::testing::FolderDialogs()[0].title, "保存先");
    EXPECT_EQ(win::testing::FolderDialogs()[0].initialFolder, "/d");
}

} // namespace
