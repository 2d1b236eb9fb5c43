#include "app/shared/CTeisuSetDlg.h"

#include "app/services/CVexa95App.h"
#include "app/services/ChannelDriverFixture.h"
#include "RefrigerantApp.h"
#include "calc/refprop/RefrigerantStartup.h"
#include "core/PathUtility.h"
#include "support/TestFiles.h"
#include "win/controls/CListBox.h"
#include "win/kernel/DialogResults.h"
#include "win/system/Clipboard.h"
#include "win/testing.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

using channel_fixture::ChannelCondition;

class ExpressionEditor : public testing::Test {
protected:
    void SetUp() override
    {
        win::testing::Reset();
        condition.Channel(0).Title = "Volt";
        condition.Channel(1).Title = "Amp";
        condition.Channel(1).TagNo = "T1";
        condition.Channel(2).Title = "Power";
    }

    INT_PTR Run(const std::function<void(CTeisuSetDlg&)>& script)
    {
        CTeisuSetDlg dialog(&condition.set, &text);
        win::testing::ScriptNextDialog([&](win::CDialog& shown) { script(static_cast<CTeisuSetDlg&>(shown)); });
        return dialog.DoModal();
    }

    static win::CListBox& List(CTeisuSetDlg& shown)
    {
        return dynamic_cast<win::CListBox&>(*shown.GetDlgItem(IDC_TEISU_CHANNELS));
    }

    static std::string EditText(CTeisuSetDlg& shown) { return win::testing::GetText(shown, IDC_TEISU_TEXT); }

    CVexa95App app;
    ChannelCondition condition { { 2 }, 2 };
    std::string text;
};

TEST_F(ExpressionEditor, ListsTheChannelsAndInsertsTheirReferencesAtTheCaret)
{
    text = "A=1\r\nB=2 \r\n\r\n";
    std::string clipboard;
    Run([&](CTeisuSetDlg& shown) {
        win::CListBox& list = List(shown);
        ASSERT_EQ(list.GetCount(), 4);
        EXPECT_EQ(list.GetText(0), "001:@001:Volt");
        EXPECT_EQ(list.GetText(1), "002:@002:Amp(T1)");
        EXPECT_EQ(list.GetText(2), "003:CH1 :Power");
        EXPECT_EQ(list.GetItemData(3), 3u);
        EXPECT_EQ(EditText(shown), "A=1\r\nB=2\r\n") << "trailing blanks dropped, one line end added";
        auto& edit = dynamic_cast<win::CEdit&>(*shown.GetDlgItem(IDC_TEISU_TEXT));
        edit.SetSel(3, 3);
        for (int item : { 0, 1, 2 })
            list.SetSel(item, TRUE);
        win::testing::Click(shown, IDC_TEISU_TRANSFER);
        EXPECT_EQ(EditText(shown), "A=1@1,T1,CH1\r\nB=2\r\n");
        EXPECT_EQ(list.GetSelCount(), 0);
        ASSERT_TRUE(win::GetClipboardData(CF_TEXT, clipboard));
        win::testing::Click(shown, IDC_TEISU_TRANSFER);
        EXPECT_EQ(EditText(shown), "A=1@1,T1,CH1\r\nB=2\r\n") << "nothing selected: nothing inserted";
        win::testing::Click(shown, IDCANCEL);
    });
    EXPECT_EQ(clipboard, "@1,T1,CH1");
}

TEST_F(ExpressionEditor, AFailingLineIsReportedByNumberAndTheDialogStaysOpen)
{
    text = "keep";
    bool open = false;
    Run([&](CTeisuSetDlg& shown) {
        win::testing::SetText(shown, IDC_TEISU_TEXT, "A=1\r\nCH1=@1+A\r\nD=BAR(2)\r\n");
        win::testing::Click(shown, IDOK);
        open = shown.GetSafeHwnd() != nullptr;
        EXPECT_EQ(text, "A=1\r\nCH1=@1+A\r\nD=BAR(2)") << "the caller holds the refused text while open";
        win::testing::Click(shown, IDCANCEL);
    });
    EXPECT_TRUE(open);
    ASSERT_EQ(win::testing::MessageBoxes().size(), 1u);
    EXPECT_EQ(win::testing::MessageBoxes()[0].text, "3目行にエラーがあります。 D=BAR(2)");
    EXPECT_EQ(win::testing::MessageBoxes()[0].caption, "エラー");
    EXPECT_EQ(win::testing::MessageBoxes()[0].type & MB_ICONMASK, MB_ICONERROR);
    EXPECT_EQ(text, "keep") << "cancel gives the caller's text back";
}

TEST_F(ExpressionEditor, AnAcceptedTextReplacesTheCallersTextThroughEditConstants)
{
    condition.Channel(3).TagNo = "OUT";
    text = "old";
    win::testing::ScriptNextDialog([](win::CDialog& shown) {
        win::testing::SetText(shown, IDC_TEISU_TEXT, "CH1=@1*2\r\nOUT=T1+CH1  \r\n\r\n");
        win::testing::Click(shown, IDOK);
    });
    EXPECT_TRUE(app.EditConstants(&condition.set, &text));
    EXPECT_TRUE(win::testing::MessageBoxes().empty());
    EXPECT_EQ(text, "CH1=@1*2\r\nOUT=T1+CH1");
}

TEST(ExpressionEditorOfARefrigerantBuild, TheCheckKnowsTheRefrigerantFunctions)
{
    win::testing::Reset();
    RefrigerantApp app(kRefrigerantLibraryOption);
    ChannelCondition condition { { 2 }, 2 };
    std::string text;
    win::testing::ScriptNextDialog([](win::CDialog& shown) {
        win::testing::SetText(
            shown, IDC_TEISU_TEXT, "REFPROPSETUP(\"R134A\",\"E\")\r\nCH1=TEMPERATURE(\"PH\",@1,400)\r\n");
        win::testing::Click(shown, IDOK);
    });
    EXPECT_TRUE(app.EditConstants(&condition.set, &text));
    EXPECT_TRUE(win::testing::MessageBoxes().empty());
    EXPECT_EQ(text, "REFPROPSETUP(\"R134A\",\"E\")\r\nCH1=TEMPERATURE(\"PH\",@1,400)");
}

TEST_F(ExpressionEditor, SavedFilesEndEveryLineWithCrLfAndLoadBackUnchanged)
{
    const std::string folder = GetProgramFolder();
    const std::string saved = folder + "/exprs";
    const std::string lone = folder + "/lone.txt";
    WriteFileBytes(lone, "X=1\nY=2\n");
    std::string loaded;
    std::string fromLone;
    win::testing::AnswerNextFileDialog(true, { saved });
    win::testing::AnswerNextFileDialog(true, { saved + ".txt" });
    win::testing::AnswerNextFileDialog(true, { lone });
    Run([&](CTeisuSetDlg& shown) {
        win::testing::SetText(shown, IDC_TEISU_TEXT, "A=1\r\nB=2\r\n");
        win::testing::Click(shown, IDC_TEISU_SAVE);
        win::testing::SetText(shown, IDC_TEISU_TEXT, "");
        win::testing::Click(shown, IDC_TEISU_LOAD);
        loaded = EditText(shown);
        win::testing::Click(shown, IDC_TEISU_LOAD);
        fromLone = EditText(shown);
        win::testing::Click(shown, IDCANCEL);
    });
    EXPECT_EQ(ReadFileBytes(saved + ".txt"), "A=1\r\nB=2\r\n");
    EXPECT_EQ(loaded, "A=1\r\nB=2\r\n");
    EXPECT_EQ(fromLone, "X=1\r\nY=2\r\n");
    const auto& dialogs = win::testing::FileDialogs();
    ASSERT_EQ(dialogs.size(), 3u);
    EXPECT_FALSE(dialogs[0].open);
    EXPECT_EQ(dialogs[0].title, "名前を付けて保存");
    EXPECT_EQ(dialogs[0].initialFolder, folder);
    EXPECT_NE(dialogs[0].filter.find("テキストファイル(*.txt)"), std::string::npos);
    EXPECT_TRUE(dialogs[1].open);
    EXPECT_EQ(dialogs[1].title, "開く");
    EXPECT_NE(dialogs[1].filter.find("全てのファイル(*.*)"), std::string::npos);
}

TEST_F(ExpressionEditor, AFileThatCannotBeOpenedIsReported)
{
    win::testing::AnswerNextFileDialog(true, { GetProgramFolder() + "/missing.txt" });
    Run([&](CTeisuSetDlg& shown) {
        win::testing::SetText(shown, IDC_TEISU_TEXT, "A=1");
        win::testing::Click(shown, IDC_TEISU_LOAD);
        EXPECT_EQ(EditText(shown), "A=1");
        win::testing::Click(shown, IDCANCEL);
    });
    ASSERT_EQ(win::testing::MessageBoxes().size(), 1u);
    EXPECT_EQ(win::testing::MessageBoxes()[0].text, "ファイルのオープンに失敗しました。");
    EXPECT_EQ(win::testing::MessageBoxes()[0].caption, "エラー");
}

TEST(ExpressionText, OnlyALoneLineFeedGetsACarriageReturn)
{
    EXPECT_EQ(CTeisuSetDlg::WithCrLf("a\nb\r\nc\n"), "a\r\nb\r\nc\r\n");
    EXPECT_EQ(CTeisuSetDlg::WithCrLf("\n\r\n"), "\r\n\r\n");
    EXPECT_EQ(CTeisuSetDlg::WithCrLf("no end"), "no end");
}

} // namespace

namespace {

RECT ClientRectOf(win::CWnd& dialog, int id)
{
    RECT rect;
    dialog.GetDlgItem(id)->GetWindowRect(&rect);
    dialog.ScreenToClient(&rect);
    return rect;
}

TEST_F(ExpressionEditor, TheTextTakesSeventyPercentOfTheGrowthAndThePlacementIsKept)
{
    RECT moved {};
    Run([&](CTeisuSetDlg& shown) {
        EXPECT_GT(List(shown).GetHorizontalExtent(), 0) << "as wide as the widest line";
        const RECT text = ClientRectOf(shown, IDC_TEISU_TEXT);
        const RECT list = ClientRectOf(shown, IDC_TEISU_CHANNELS);
        const RECT ok = ClientRectOf(shown, IDOK);
        const RECT load = ClientRectOf(shown, IDC_TEISU_LOAD);
        RECT window;
        shown.GetWindowRect(&window);
        shown.SetWindowPos(nullptr, window.left + 5, window.top + 7, window.right - window.left + 100,
            window.bottom - window.top + 50, SWP_NOZORDER);
        const RECT grownText = ClientRectOf(shown, IDC_TEISU_TEXT);
        const RECT grownList = ClientRectOf(shown, IDC_TEISU_CHANNELS);
        EXPECT_EQ(grownText.right - text.right, 70);
        EXPECT_EQ(grownText.bottom - text.bottom, 50);
        EXPECT_EQ(grownList.left - list.left, 70);
        EXPECT_EQ(grownList.right - list.right, 100);
        EXPECT_EQ(ClientRectOf(shown, IDOK).left - ok.left, 100);
        EXPECT_EQ(ClientRectOf(shown, IDOK).top, ok.top);
        EXPECT_EQ(ClientRectOf(shown, IDC_TEISU_LOAD).top - load.top, 50);
        shown.GetWindowRect(&moved);
        win::testing::Click(shown, IDCANCEL);
    });
    RECT reopened {};
    Run([&](CTeisuSetDlg& shown) {
        shown.GetWindowRect(&reopened);
        win::testing::Click(shown, IDCANCEL);
    });
    EXPECT_EQ(reopened.left, moved.left);
    EXPECT_EQ(reopened.top, moved.top);
    EXPECT_EQ(reopened.right, moved.right);
    EXPECT_EQ(reopened.bottom, moved.bottom);
}

} // namespace
