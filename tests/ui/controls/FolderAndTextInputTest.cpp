/*
 * Runs the folder chooser and the text input dialog without a user. An answer or a script is
 * queued first, then the blocking call (BrowseFrom, BrowseFromSpecial or DoModal) consumes it, and
 * afterwards the tests look at the results and at the recorded dialogs. The order matters, because
 * once the call has started the test gets no further turn outside the script.
 */
#include "ui/controls/CSelectFolderDialog.h"
#include "ui/controls/CStringInput.h"

#include "win/kernel/DialogResults.h"
#include "win/testing.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

using win::testing::AnswerNextFolderDialog;
using win::testing::FolderDialogs;

class FolderChooser : public ::testing::Test {
protected:
    // Clears what earlier tests recorded, as the tests count the dialogs and expect exactly one.
    void SetUp() override { win::testing::Reset(); }

    CSelectFolderDialog chooser { nullptr, BIF_NEWDIALOGSTYLE | BIF_EDITBOX, nullptr, 0 };
};

TEST_F(FolderChooser, CancelledLeavesNothingChosen)
{
    AnswerNextFolderDialog(false);
    // The browse calls give 1 for a confirmed folder, 2 for a cancelled one and -1 on failure.
    EXPECT_EQ(chooser.BrowseFrom("/data/測定"), 2);
    char buffer[MAX_PATH] = "untouched";
    // After a cancel the buffer is not even terminated, so callers must look at the length 0. The
    // string version below empties its target instead.
    EXPECT_EQ(chooser.GetSelection(buffer, MAX_PATH - 1, 1), 0);
    EXPECT_STREQ(buffer, "untouched");
    std::string chosen = "x";
    chooser.GetSelectionString(chosen, 1);
    EXPECT_TRUE(chosen.empty());
    ASSERT_EQ(FolderDialogs().size(), 1u);
    EXPECT_EQ(FolderDialogs()[0].initialFolder, "/data/測定") << "the typed folder is where browsing starts";
}

TEST_F(FolderChooser, ConfirmedGivesTheFolderAndItsName)
{
    AnswerNextFolderDialog(true, "/data/測定/結果");
    EXPECT_EQ(chooser.BrowseFrom("/data"), 1);
    char buffer[MAX_PATH];
    const std::string path = "/data/測定/結果";
    // The last argument chooses between the full path (1) and the folder's own name (0). The
    // length is in bytes, without the terminator.
    EXPECT_EQ(chooser.GetSelection(buffer, MAX_PATH - 1, 1), int(path.size()));
    EXPECT_EQ(std::string(buffer), path);
    EXPECT_EQ(chooser.GetSelection(buffer, MAX_PATH - 1, 0), int(std::strlen("結果")));
    EXPECT_STREQ(buffer, "結果");
    // A short buffer is cut before a half character and terminated after what was copied.
    EXPECT_EQ(chooser.GetSelection(buffer, 7, 1), 6);
    // "/data/" is six bytes, and the seventh would be the first byte of a multi-byte character, so
    // it is left out.
    EXPECT_STREQ(buffer, "/data/");
}

TEST_F(FolderChooser, HooksHearTheBrowserAndASpecialFolderStartsIt)
{
    struct Hooked : CSelectFolderDialog {
        Hooked()
            : CSelectFolderDialog(nullptr, 0x250, "保存先", 0)
        {
        }
        int initialized = 0;
        std::string changedTo;
        // Counts the calls and returns a nonzero value at the same time.
        BOOL OnInitialized() override { return ++initialized; }
        // The path is taken out of the item list during the call, so the check after browsing does
        // not depend on the list.
        void OnSelChanged(win::HWND, win::LPCITEMIDLIST list) override
        {
            char path[MAX_PATH];
            win::SHGetPathFromIDListA(list, path);
            changedTo = path;
        }
    } hooked;
    AnswerNextFolderDialog(true, "/home/x");
    EXPECT_EQ(hooked.BrowseFromSpecial(CSIDL_PERSONAL), 1);
    EXPECT_EQ(hooked.initialized, 1);
    EXPECT_EQ(hooked.changedTo, "/home/x");
    ASSERT_EQ(FolderDialogs().size(), 1u);
    EXPECT_EQ(FolderDialogs()[0].title, "保存先");
    // Browsing starts in the home directory, although the queued answer is another folder.
    EXPECT_EQ(FolderDialogs()[0].initialFolder, std::getenv("HOME"));
    EXPECT_EQ(hooked.BrowseFromSpecial(0x7FFF), -1) << "an unknown special folder fails";
}

class TextInput : public ::testing::Test {
protected:
    void SetUp() override { win::testing::Reset(); }
};

TEST_F(TextInput, ANullTextShowsAnEmptyEditThatTakesAtMost80Characters)
{
    CStringInput input(nullptr);
    input.SetCaption("演算用ﾁｬﾈﾙのﾁｬﾈﾙ数を指定してください");
    std::string shown = "x";
    std::string caption;
    // The script runs inside DoModal, while the edit field exists; the captured locals carry what
    // it saw to the checks afterwards.
    win::testing::ScriptNextDialog([&](win::CDialog& dialog) {
        shown = win::testing::GetText(dialog, IDC_STRING_INPUT_TEXT);
        caption = dialog.GetWindowText();
        // Typing obeys the edit's limit, so 80 of the 100 characters arrive.
        win::testing::Type(dialog, IDC_STRING_INPUT_TEXT, std::string(100, '7'));
        win::testing::Click(dialog, IDOK);
    });
    EXPECT_EQ(input.DoModal(), IDOK);
    EXPECT_EQ(shown, "");
    EXPECT_EQ(caption, "演算用ﾁｬﾈﾙのﾁｬﾈﾙ数を指定してください");
    EXPECT_EQ(input.GetText(), std::string(CStringInput::kMaxChars, '7'));
}

TEST_F(TextInput, ALongerTextIsRefusedAndTheDialogStaysOpen)
{
    CStringInput input("前");
    bool stayedOpen = false;
    win::testing::ScriptNextDialog([&](win::CDialog& dialog) {
        // Text set by the program is not held back by an edit's typing limit, so 81 characters get
        // in and the check on OK has to catch them.
        dialog.SetDlgItemText(IDC_STRING_INPUT_TEXT, std::string(81, 'a'));
        // Must be queued before the click, because the click itself opens the message box.
        win::testing::AnswerNextMessageBox(IDOK);
        win::testing::Click(dialog, IDOK);
        stayedOpen = dialog.GetSafeHwnd() != nullptr && dialog.IsWindowVisible();
        win::testing::Click(dialog, IDCANCEL);
    });
    EXPECT_EQ(input.DoModal(), IDCANCEL);
    EXPECT_TRUE(stayedOpen);
    ASSERT_EQ(win::testing::MessageBoxes().size(), 1u);
    EXPECT_EQ(win::testing::MessageBoxes()[0].text, "80 文字以内で入力してください。");
}

} // namespace
