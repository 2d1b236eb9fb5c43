// Channel information on a copy of the loaded condition: edits that keep
// the channels go back into the data set; a change of the calculation
// channels' count rewrites the file and opens it again.

#include "ViewerFixture.h"

#include "app/shared/CChannelSetListDlgBase.h"
#include "model/CDispChannelInfo.h"
#include "ui/controls/CStringInput.h"
#include "win/controls/CListCtrl.h"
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
    // The count typed after a click on the list's count button; what the list then shows is noted.
    struct CountShown {
        std::string caption;
        std::string proposed;
        int rows = 0;
        bool expressions = false;
    };
    static void TypeCalculationCount(win::CDialog& list, const std::string& typed, CountShown& shown)
    {
        win::testing::ScriptNextDialog([&typed, &shown](win::CDialog& input) {
            shown.caption = input.GetWindowText();
            shown.proposed = win::testing::GetText(input, IDC_STRING_INPUT_TEXT);
            win::testing::SetText(input, IDC_STRING_INPUT_TEXT, typed);
            win::testing::Click(input, IDOK);
        });
        win::testing::Click(list, CViewerChannelSetListDlg::kCalculationCountId);
        shown.rows = dynamic_cast<win::CListCtrl&>(*list.GetDlgItem(IDC_CHANNEL_LIST_GRID)).GetItemCount();
        shown.expressions = list.GetDlgItem(IDC_CHANNEL_LIST_EXPRESSIONS)->IsWindowVisible() != FALSE;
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

// The list's count button sets the calculation channels of the copy to the
// typed number; a text that is no such number is refused with a warning.
TEST_F(ViewerChannelInfo, TheCountButtonGivesTheCopyTheTypedNumberOfCalculationChannels)
{
    struct Case {
        const char* typed;
        int count;
        bool warned;
    };
    Open();
    for (const Case& c : { Case { "3", 3, false }, Case { " 2 ", 2, false }, Case { "0", 0, false },
             Case { "x", 1, true }, Case { "-1", 1, true }, Case { "2999", 1, true }, Case { "", 1, true } }) {
        SCOPED_TRACE(c.typed);
        const std::size_t boxes = win::testing::MessageBoxes().size();
        if (c.warned)
            win::testing::AnswerNextMessageBox(IDOK);
        CountShown shown;
        int count = -1;
        bool buttonShown = false;
        win::testing::ScriptNextDialog([&](win::CDialog& list) {
            buttonShown = list.GetDlgItem(CViewerChannelSetListDlg::kCalculationCountId)->IsWindowVisible() != FALSE;
            EXPECT_EQ("演算ﾁｬﾈﾙ数更新", list.GetDlgItem(CViewerChannelSetListDlg::kCalculationCountId)->GetWindowText());
            TypeCalculationCount(list, c.typed, shown);
            count = dynamic_cast<CViewerChannelSetListDlg&>(list).GetCondition()->GetChannelCount(
                CConditionInfoAll::kCalculationChannels);
            win::testing::Click(list, IDCANCEL);
        });
        Frame()->SendMessage(WM_COMMAND, CViewerFrame::kChannelInfoCommand);
        EXPECT_TRUE(buttonShown);
        EXPECT_EQ("演算用ﾁｬﾈﾙのﾁｬﾈﾙ数を指定してください", shown.caption);
        EXPECT_EQ("1", shown.proposed);
        EXPECT_EQ(c.count, count);
        EXPECT_EQ(2 + c.count, shown.rows);
        EXPECT_EQ(c.count > 0, shown.expressions);
        const auto& all = win::testing::MessageBoxes();
        ASSERT_EQ(boxes + (c.warned ? 1u : 0u), all.size());
        if (c.warned) {
            EXPECT_EQ("演算チャネル数は 0～2998 の整数で指定してください", all.back().text);
        }
        EXPECT_EQ(1, Loaded().GetChannelCount(CConditionInfoAll::kCalculationChannels)) << "Cancel keeps the data set";
    }
}

// The typed count reaches the file as the frame rewrites it after OK.
TEST_F(ViewerChannelInfo, ACountTypedInTheListRewritesTheFileWithThatManyCalculationChannels)
{
    Open();
    win::testing::ScriptNextDialog([](win::CDialog& list) {
        CountShown shown;
        TypeCalculationCount(list, "3", shown);
        win::testing::Click(list, IDOK);
    });
    win::testing::AnswerNextMessageBox(IDOK);
    Frame()->SendMessage(WM_COMMAND, CViewerFrame::kChannelInfoCommand);
    ASSERT_EQ(1u, NewMessageBoxes().size());
    EXPECT_EQ("演算チャネル数が変更されています。データファイルを上書きしますか？", NewMessageBoxes()[0].text);
    EXPECT_EQ(3, Loaded().GetChannelCount(CConditionInfoAll::kCalculationChannels));
    ASSERT_EQ(20, Store().GetRecordCount());
    EXPECT_EQ(191, Store().GetValue(19, 1)) << "the measured values stay";
    CZmDataFile file;
    ASSERT_TRUE(file.Open(DataPath("info.SBD"), CZmDataFile::kModeRead));
    EXPECT_EQ(5u, file.GetChannelList().size());
}

} // namespace
