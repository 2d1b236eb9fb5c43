// Channel information on a copy of the loaded condition: edits that keep
// the channels go back into the data set; a change of the calculation
// channels' count rewrites the file and opens it again.

#include "ViewerFixture.h"

#include "model/CDispChannelInfo.h"
#include "viewer/CViewerChannelSetListDlg.h"
#include "viewer/CViewerFrame.h"
#include "win/dialogs/CDialog.h"
#include "win/kernel/DialogResults.h"

#include <functional>

namespace {

using namespace viewer_fixture;

class ViewerChannelInfo : public ViewerFixture {
protected:
    CViewerFrame* Frame() const { return dynamic_cast<CViewerFrame*>(m_app.m_pMainWnd); }
    CConditionInfoAll& Loaded() { return *m_app.GetCurrentCondition(); }
    void Open()
    {
        Record(DataPath("info.SBD"), Recording().Start(kMay1).Records(20).Calculated(1).Formulas({ "CH1=@1" }));
        ASSERT_NE(nullptr, m_app.OpenDocumentFile(DataPath("info.SBD").c_str()));
        m_boxes = win::testing::MessageBoxes().size();
    }
    // The edit made on the dialog's copy, then OK.
    void EditChannels(const std::function<void(CConditionInfoAll&)>& edit)
    {
        win::testing::ScriptNextDialog([edit](win::CDialog& dialog) {
            edit(*dynamic_cast<CViewerChannelSetListDlg&>(dialog).GetCondition());
            win::testing::Click(dialog, IDOK);
        });
        Frame()->SendMessage(WM_COMMAND, CViewerFrame::kChannelInfoCommand);
    }
    static void AddCalculationChannel(CConditionInfoAll& condition)
    {
        const int total = condition.GetChannelCount(0);
        // At the end the blank channel itself is the one added.
        condition.InsertChannels(total, 0, kScanFloat);
        condition.GetChannel(total)->Title = "Added";
    }
};

TEST_F(ViewerChannelInfo, TitlesAloneGoBackIntoTheDataSetAndMarkTheStore)
{
    Open();
    EditChannels([](CConditionInfoAll& copy) { copy.SetTitle(0, "温度"); });
    EXPECT_EQ("温度", Loaded().GetTitle(0));
    EXPECT_TRUE(Store().IsModified());
    EXPECT_EQ(20, Store().GetRecordCount()) << "the records stay";
    EXPECT_EQ(190, Store().GetValue(19, 0));
    EXPECT_TRUE(NewMessageBoxes().empty());
}

TEST_F(ViewerChannelInfo, CancelOrACancelledRewriteKeepsTheDataSet)
{
    Open();
    win::testing::ScriptNextDialog([](win::CDialog& dialog) {
        dynamic_cast<CViewerChannelSetListDlg&>(dialog).GetCondition()->SetTitle(0, "x");
        win::testing::Click(dialog, IDCANCEL);
    });
    Frame()->SendMessage(WM_COMMAND, CViewerFrame::kChannelInfoCommand);
    win::testing::AnswerNextMessageBox(IDCANCEL);
    EditChannels(AddCalculationChannel);
    EXPECT_EQ("Channel1", Loaded().GetTitle(0));
    EXPECT_EQ(1, Loaded().GetChannelCount(CConditionInfoAll::kCalculationChannels));
    EXPECT_FALSE(Store().IsModified());
    ASSERT_EQ(1u, NewMessageBoxes().size());
    EXPECT_EQ("演算チャネル数が変更されています。データファイルを上書きしますか？", NewMessageBoxes()[0].text);
    EXPECT_EQ(UINT(MB_OKCANCEL | MB_ICONQUESTION | MB_DEFBUTTON2), NewMessageBoxes()[0].type);
}

TEST_F(ViewerChannelInfo, AnAddedCalculationChannelRewritesAndReopensTheFile)
{
    Open();
    win::testing::AnswerNextMessageBox(IDOK);
    EditChannels(AddCalculationChannel);

    EXPECT_TRUE(m_app.IsMeasuring());
    EXPECT_TRUE(m_app.IsDataSetShown());
    EXPECT_EQ(2, Loaded().GetChannelCount(CConditionInfoAll::kCalculationChannels));
    EXPECT_EQ("Added", Loaded().GetTitle(3));
    ASSERT_EQ(20, Store().GetRecordCount());
    EXPECT_EQ(190, Store().GetValue(19, 0)) << "the recorded values are carried over";
    EXPECT_EQ(191, Store().GetValue(19, 1));
    EXPECT_EQ(-1, Store().GetValue(19, 2));
    EXPECT_FALSE(Store().IsModified());
    EXPECT_TRUE(win::FileExists(DataPath("Backup/info-1.SBD")));
    CZmDataFile file;
    ASSERT_TRUE(file.Open(DataPath("info.SBD"), CZmDataFile::kModeRead));
    EXPECT_EQ(4u, file.GetChannelList().size());
    EXPECT_EQ(20, file.GetRecordCount());
    EXPECT_EQ(m_app.GetWindowTitle(), Frame()->GetWindowText());
}

} // namespace
