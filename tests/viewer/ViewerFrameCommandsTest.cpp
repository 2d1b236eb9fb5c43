// The viewer frame's commands: enabled exactly while a file is loaded (the
// environment always, the expressions also behind the rights), each reaching
// its dialog from the menu and from the tool bar, and the text conversion of
// the loaded records.

#include "ViewerFixture.h"

#include "app/COperatorLock.h"
#include "ui/frame/CTextConvV4Dlg.h"
#include "viewer/CViewerFrame.h"
#include "win/dialogs/CDialog.h"
#include "win/kernel/DialogResults.h"
#include "win/kernel/MouseMessages.h"
#include "win/testing/MenuBar.h"

#include <functional>
#include <optional>

namespace {

using namespace viewer_fixture;

// What a command shows first: a dialog of a template, a message box, or a file dialog.
struct Shown {
    UINT dialog = 0;
    const char* box = nullptr;
    bool fileDialog = false;
};

class ViewerFrameCommands : public ViewerFixture {
protected:
    CViewerFrame* Frame() const { return dynamic_cast<CViewerFrame*>(m_app.m_pMainWnd); }
    void Open()
    {
        Record(DataPath("cmd.SBD"), Recording().Start(kMay1).Records(30).Calculated(1).Formulas({ "CH1=@1" }));
        WriteFileBytes(DataPath("cmdALM-000.csv"), "2024/05/01 10:00:03.000,1,Channel1,,1,上限,30,℃\r\n");
        ASSERT_NE(nullptr, m_app.OpenDocumentFile(DataPath("cmd.SBD").c_str()));
    }
    // Scripts the first thing the command shows to be cancelled; the template of a dialog shown.
    UINT CancelFirstDialog()
    {
        m_shownTemplate = 0;
        win::testing::ScriptNextDialog([this](win::CDialog& dialog) {
            m_shownTemplate = dialog.GetTemplate().id;
            win::testing::Click(dialog, IDCANCEL);
        });
        win::testing::AnswerNextMessageBox(IDCANCEL);
        win::testing::AnswerNextFileDialog(false);
        return 0;
    }
    void ClickToolBarButton(UINT id)
    {
        CToolBar2& bar = *Frame()->GetToolBar();
        RECT rect;
        bar.GetItemRect(bar.CommandToIndex(id), &rect);
        const int x = (rect.left + rect.right) / 2;
        const int y = (rect.top + rect.bottom) / 2;
        win::testing::SendMouse(bar, WM_LBUTTONDOWN, x, y, MK_LBUTTON);
        win::testing::SendMouse(bar, WM_LBUTTONUP, x, y);
    }

    UINT m_shownTemplate = 0;
};

TEST_F(ViewerFrameCommands, EachCommandIsOfferedExactlyWhileAFileIsLoadedAndReachesItsDialog)
{
    const struct {
        UINT id;
        Shown shown;
    } commands[] = {
        { 32801, { 0, "保持している演算結果を破棄し、再度計算しますか？" } },
        { 32802, { 581 } },
        { 32803, { 590 } },
        { 32841, { 0, "Recorded の計測側の表示設定を表示処理側にコピーします。" } },
        { 32842, { 0, nullptr, true } },
        { 32843, { 0, nullptr, true } },
        { 32848, { 591 } },
        { 32860, { 682 } },
        { 32861, { 683 } },
        { 32800, { 588 } },
        { 32775, { 655 } },
    };
    for (const bool loaded : { false, true }) {
        if (loaded)
            Open();
        for (const auto& c : commands) {
            SCOPED_TRACE(testing::Message() << c.id << (loaded ? " loaded" : " not loaded"));
            win::testing::Reset();
            CancelFirstDialog();
            const bool offered = loaded || c.id == 32775;
            ASSERT_EQ(offered, bool(win::testing::ChooseMenuCommand(*Frame(), c.id)));
            if (!offered)
                continue;
            EXPECT_EQ(c.shown.dialog, m_shownTemplate);
            const auto& boxes = win::testing::MessageBoxes();
            if (c.shown.box != nullptr) {
                ASSERT_EQ(1u, boxes.size());
                EXPECT_EQ(c.shown.box, boxes[0].text);
                EXPECT_EQ("確認", boxes[0].caption);
            } else {
                EXPECT_TRUE(boxes.empty());
            }
            EXPECT_EQ(c.shown.fileDialog, win::testing::FileDialogs().size() == 1u);
        }
    }
}

TEST_F(ViewerFrameCommands, TheToolBarReachesTheChannelListAndTheEnvironment)
{
    Open();
    for (const auto& [id, dialog] : { std::pair<UINT, UINT> { 32802, 581 }, { 32775, 655 } }) {
        CancelFirstDialog();
        Frame()->OnIdleUpdateCmdUI();
        ClickToolBarButton(id);
        EXPECT_EQ(dialog, m_shownTemplate) << id;
    }
}

TEST_F(ViewerFrameCommands, TheExpressionsNeedTheRightsWithoutAskingForThem)
{
    Open();
    m_app.OperatorLock().SetPassword("secret");
    int asked = 0;
    m_app.OperatorLock().SetPasswordQuestion([&asked] {
        ++asked;
        return TRUE;
    });
    CancelFirstDialog();
    EXPECT_FALSE(win::testing::ChooseMenuCommand(*Frame(), CViewerFrame::kExpressionCommand));
    Frame()->SendMessage(WM_COMMAND, CViewerFrame::kExpressionCommand);
    EXPECT_EQ(0u, m_shownTemplate) << "a greyed command that arrives anyway does nothing";
    EXPECT_EQ(0, asked);
    // The preset messages ask for them.
    EXPECT_TRUE(win::testing::ChooseMenuCommand(*Frame(), CViewerFrame::kPresetMessageCommand));
    EXPECT_EQ(1, asked);
    EXPECT_EQ(682u, m_shownTemplate);
    EXPECT_TRUE(win::testing::ChooseMenuCommand(*Frame(), CViewerFrame::kExpressionCommand)) << "rights granted";
}

TEST_F(ViewerFrameCommands, TextConversionWritesTheLoadedRecordsFromMemory)
{
    Open();
    // A value only the loaded data set holds: the file still has the old one.
    CGetBuffer scan;
    ASSERT_TRUE(Store().ReadRecord(0, scan));
    scan.SetChannelValue(0, 777);
    Store().ReplaceRecord(0, scan);
    const std::string folder = m_data + "/out";
    ASSERT_TRUE(win::CreateFolders(folder));
    std::string proposed;
    win::testing::ScriptNextDialog([&](win::CDialog& dialog) {
        proposed = win::testing::GetText(dialog, IDC_TEXT_CONV_NAME);
        win::testing::SetText(dialog, IDC_TEXT_CONV_FOLDER, folder);
        win::testing::SetCheck(dialog, IDC_TEXT_CONV_ELAPSED, true);
        win::testing::Click(dialog, IDOK);
    });
    ASSERT_TRUE(win::testing::ChooseMenuCommand(*Frame(), CMainFrame::kTextConvertCommand));
    EXPECT_EQ("cmd.CSV", proposed) << "the loaded file is the source";
    const std::string text = ReadFileBytes(folder + "/cmd.CSV");
    EXPECT_NE(std::string::npos, text.find("\r\n0:0:0,777,1,-1\r\n")) << text.substr(0, 300);
    EXPECT_NE(std::string::npos, text.find("\r\n0:0:29,290,291,-1\r\n"));
    EXPECT_TRUE(win::testing::Unanswered().empty());
}

} // namespace
