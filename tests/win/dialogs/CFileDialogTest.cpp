/*
 * Checks the wording of the file dialog by running it with a scripted cancel and searching the
 * texts that the test toolkit recorded. One helper runs the dialog for opening or saving and
 * returns its texts, another looks for a word among them. The expected Japanese labels must be
 * there and their English counterparts absent.
 */
#include "win/dialogs/CFileDialog.h"
#include "win/kernel/DialogResults.h"
#include "win/testing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

bool ShowsWord(const std::vector<std::string>& shown, const std::string& word)
{
    // Whole texts are compared, so the ampersand of a shortcut and a closing colon must match too.
    return std::find(shown.begin(), shown.end(), word) != shown.end();
}

std::vector<std::string> WordsOfDialog(BOOL open)
{
    win::testing::AnswerNextFileDialog(false);
    // The length is given because the filter contains null characters: 11 for the name, 1 null, 5
    // for the pattern and 2 nulls make 19. Without it the string would end after the name.
    const std::string filter("CSV (*.csv)\0*.csv\0\0", 19);
    win::CFileDialog dialog(open, "csv", "a.csv", OFN_OVERWRITEPROMPT, filter, nullptr);
    EXPECT_EQ(IDCANCEL, dialog.DoModal());
    // If nothing was recorded, an empty list makes the word checks fail instead of reading past
    // the end.
    return win::testing::FileDialogs().empty() ? std::vector<std::string>() : win::testing::FileDialogs().back().shownTexts;
}

TEST(FileDialog, EveryWordTheToolkitGivesTheDialogIsJapanese)
{
    const std::vector<std::string> save = WordsOfDialog(FALSE);
    for (const char* word : { "ファイルの場所:", "ファイル名(&N):", "ファイルの種類:", "保存(&S)", "キャンセル", "戻る", "進む",
             "1 つ上のフォルダー", "新しいフォルダーの作成", "一覧", "詳細" })
        EXPECT_TRUE(ShowsWord(save, word)) << word;
    for (const char* english :
        { "Look in:", "File &name:", "Files of type:", "&Save", "Cancel", "Back", "Forward", "Detail View" })
        EXPECT_FALSE(ShowsWord(save, english)) << english;

    const std::vector<std::string> open = WordsOfDialog(TRUE);
    EXPECT_TRUE(ShowsWord(open, "開く(&O)"));
    EXPECT_FALSE(ShowsWord(open, "&Open"));
}

} // namespace
