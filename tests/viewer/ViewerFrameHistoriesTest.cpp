// The viewer frame's history, message, expression and environment commands:
// the edits land in the loaded data set and mark it, and a chosen message or
// alarm moves the display point to its record.

#include "ViewerFixture.h"

#include "app/shared/CAlarmListDlg.h"
#include "app/shared/CHisMsgDispDlg.h"
#include "app/shared/CHisMsgEnvDlg.h"
#include "app/shared/CTeisuSetDlg.h"
#include "model/CHisMsgDat.h"
#include "ui/controls/CListCtrlEx.h"
#include "ui/frame/CGraphLayout.h"
#include "viewer/CEnvSetAftDlg.h"
#include "viewer/CViewerFrame.h"
#include "viewer/CViewerView.h"
#include "win/dialogs/CDialog.h"
#include "win/kernel/DialogResults.h"

#include <ctime>
#include <initializer_list>

namespace {

using namespace viewer_fixture;

class ViewerFrameHistories : public ViewerFixture {
protected:
    CViewerFrame* Frame() const { return dynamic_cast<CViewerFrame*>(m_app.m_pMainWnd); }
    CViewerView* View() const { return dynamic_cast<CViewerView*>(Document()->GetFirstView()); }
    CConditionInfo& Header() { return *m_app.GetCurrentCondition()->GetCondition(); }
    void Open(const Recording& recording)
    {
        Record(DataPath("his.SBD"), recording);
        ASSERT_NE(nullptr, m_app.OpenDocumentFile(DataPath("his.SBD").c_str()));
        m_boxes = win::testing::MessageBoxes().size();
    }
    std::vector<std::string> Messages()
    {
        std::vector<std::string> texts;
        for (int i = 0; i < Header().HisMsg.GetCount(); ++i)
            texts.push_back(Header().HisMsg.GetAt(i)->Message);
        return texts;
    }
};

TEST_F(ViewerFrameHistories, AMessageChosenWithOkMovesThePointToItsRecord)
{
    Open(Recording().Start(kMay1).Records(20).Step(1000).Messages({ "m0", "m1", "m2", "m3" }));
    // Newest first: row 1 is "m2", at the third record.
    win::testing::ScriptNextDialog([](win::CDialog& dialog) {
        SelectRows(dialog, IDC_HIS_MSG_LIST, { 1 });
        win::testing::Click(dialog, IDOK);
    });
    Frame()->SendMessage(WM_COMMAND, CViewerFrame::kMessageHistoryCommand);
    EXPECT_EQ(2, View()->GetDisplayPoint());
    EXPECT_EQ(2, m_app.GetDisplayPoint());
    EXPECT_EQ(-1, m_app.GetCurrentLayout()->GetCurrentObject(View()->GetShownPage()));
    EXPECT_FALSE(Store().IsModified()) << "nothing was edited";
}

TEST_F(ViewerFrameHistories, AcceptedEditsReplaceTheLoadedHistoryAndMarkTheData)
{
    Open(Recording().Start(kMay1).Records(20).Messages({ "m0", "m1", "m2" }));
    win::testing::AnswerNextMessageBox(IDYES);
    win::testing::AnswerNextMessageBox(IDYES);
    win::testing::ScriptNextDialog([](win::CDialog& dialog) {
        SelectRows(dialog, IDC_HIS_MSG_LIST, { 0 });
        win::testing::Click(dialog, IDC_HIS_MSG_DELETE);
        win::testing::Click(dialog, IDCANCEL);
    });
    Frame()->SendMessage(WM_COMMAND, CViewerFrame::kMessageHistoryCommand);
    EXPECT_EQ((std::vector<std::string> { "m0", "m1" }), Messages());
    EXPECT_TRUE(Store().IsModified());
    EXPECT_NE(0, Header().IsChanged());
    EXPECT_EQ(0, View()->GetDisplayPoint()) << "Cancel moves nothing";
}

TEST_F(ViewerFrameHistories, AnAlarmChosenWithOkMovesThePointToItsRecord)
{
    Open(Recording().Start(kMay1).Records(20).Step(500));
    // The rows come from the file's alarm log beside it.
    const std::tm parts = LocalTimeOf(kMay1 + 3);
    char time[32] = {};
    std::strftime(time, sizeof time, "%Y/%m/%d %H:%M:%S", &parts);
    WriteFileBytes(DataPath("hisALM-000.csv"), std::string(time) + ".500,1,Channel1,,1,上限,30,℃\r\n");
    m_app.LoadAlarmRows();
    ASSERT_EQ(1u, m_app.GetAlarmRows().size());
    win::testing::ScriptNextDialog([](win::CDialog& dialog) {
        SelectRows(dialog, IDC_ALARM_LIST, { 0 });
        win::testing::Click(dialog, IDOK);
    });
    Frame()->SendMessage(WM_COMMAND, CViewerFrame::kAlarmHistoryCommand);
    EXPECT_EQ(7, View()->GetDisplayPoint()) << "3.5 s at records every 0.5 s";
}

TEST_F(ViewerFrameHistories, PresetMessagesGoToTheDataSetAndTheMessageBar)
{
    Open(Recording().Start(kMay1).Records(5).FirstPreset("始動"));
    std::string item;
    Frame()->GetMessageCombo()->GetLBText(1, item);
    EXPECT_EQ("始動", item) << "the list is refilled with the file's presets on loading";
    win::testing::ScriptNextDialog([](win::CDialog& dialog) {
        win::testing::SetText(dialog, IDC_HIS_MSG_ENV_FIRST + 2, "弁開");
        win::testing::Click(dialog, IDOK);
    });
    Frame()->SendMessage(WM_COMMAND, CViewerFrame::kPresetMessageCommand);
    EXPECT_EQ("弁開", Header().PresetMessages[2]);
    EXPECT_EQ("弁開", m_app.GetPresetMessages()[3]);
    Frame()->GetMessageCombo()->GetLBText(3, item);
    EXPECT_EQ("弁開", item);
    EXPECT_TRUE(Store().IsModified());
}

TEST_F(ViewerFrameHistories, EditedExpressionsAreSplitTrimmedAndKeptWithTheData)
{
    Open(Recording().Start(kMay1).Records(5).Calculated(1).Formulas({ "CH1=@1", "A=1" }));
    std::string shown;
    win::testing::ScriptNextDialog([&shown](win::CDialog& dialog) {
        shown = win::testing::GetText(dialog, IDC_TEISU_TEXT);
        win::testing::SetText(dialog, IDC_TEISU_TEXT, "CH1=@1*3  \r\nB=2\t\r\n");
        win::testing::Click(dialog, IDOK);
    });
    Frame()->SendMessage(WM_COMMAND, CViewerFrame::kExpressionCommand);
    EXPECT_EQ("CH1=@1\r\nA=1\r\n", shown);
    EXPECT_EQ((std::vector<std::string> { "CH1=@1*3", "B=2" }), m_app.GetCurrentCondition()->GetFormulas());
    EXPECT_TRUE(Store().IsModified()) << "closing asks to save the new lines";
    EXPECT_EQ(-1, Store().GetValue(0, 2)) << "nothing is recalculated";
}

TEST_F(ViewerFrameHistories, TheEnvironmentTakesTheDataFolderAndIsSaved)
{
    const std::string folder = m_data + "/elsewhere";
    ASSERT_TRUE(win::CreateFolders(folder));
    win::testing::ScriptNextDialog([&folder](win::CDialog& dialog) {
        win::testing::SetText(dialog, IDC_ENV_AFT_DATA_PATH, folder);
        win::testing::Click(dialog, IDOK);
    });
    Frame()->SendMessage(WM_COMMAND, CViewerFrame::kEnvironmentCommand);
    EXPECT_EQ(folder, m_app.Settings().DataPath);
    EXPECT_EQ(folder, m_app.GetLastViewFolder());
    EXPECT_NE(std::string::npos, ReadFileBytes(Path("ZelmoraViewer.ini")).find(folder));
}

} // namespace
