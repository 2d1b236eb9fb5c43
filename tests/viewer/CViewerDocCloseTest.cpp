// Closing the viewer's data set: the layout and data questions, what Cancel
// keeps, the save of a merged set under a chosen name, the unload, and the
// close and save commands that only a loaded data set enables.

#include "ViewerFixture.h"

#include "support/MenuStates.h"
#include "ui/frame/CGraphLayout.h"
#include "viewer/CDataLinkBar.h"
#include "viewer/CViewerFrame.h"
#include "viewer/CViewerView.h"
#include "win/controls/CSliderCtrl.h"
#include "win/frame/CMenu.h"
#include "win/kernel/DialogResults.h"

namespace {

using namespace viewer_fixture;

constexpr char kLayoutQuestion[] = "表示情報が変更されています。この情報を保存しますか？";

class ViewerClose : public ViewerFixture {
protected:
    CViewerFrame* Frame() const { return dynamic_cast<CViewerFrame*>(m_app.m_pMainWnd); }
    CViewerView* View() const { return dynamic_cast<CViewerView*>(Document()->GetFirstView()); }

    void Open(const std::string& name = "shown.SBD")
    {
        Record(DataPath(name), Recording().Start(kMay1).Records(5));
        ASSERT_NE(nullptr, m_app.OpenDocumentFile(DataPath(name).c_str()));
        m_boxes = win::testing::MessageBoxes().size();
    }
    void ChangeData()
    {
        Store().SetValue(2, 0, 123);
        Store().SetModified(TRUE);
    }
    void ExpectUnloaded()
    {
        EXPECT_FALSE(m_app.IsMeasuring());
        EXPECT_FALSE(m_app.IsDataSetShown());
        EXPECT_EQ(m_app.GetBootLayout(), View()->GetShownLayout());
        EXPECT_EQ(0, View()->GetDisplayPoint());
        EXPECT_EQ(0, m_app.GetDisplayPoint());
        EXPECT_EQ(0, Frame()->GetDataLinkBar()->GetSlider()->GetRangeMax());
        EXPECT_EQ(0, Store().GetRecordCount());
        EXPECT_EQ(CViewerDoc::kDataSetUnloaded, WPARAM(Frame()->GetProgramState()));
    }
};

} // namespace

TEST_F(ViewerClose, UnchangedDataIsClosedWithoutAQuestionAboutTheData)
{
    struct Case {
        bool layoutChanged;
        std::vector<std::string> questions;
    };
    for (const Case& c : { Case { false, {} }, Case { true, { kLayoutQuestion } } }) {
        Open();
        View()->SetLayoutChanged(c.layoutChanged);
        if (c.layoutChanged)
            win::testing::AnswerNextMessageBox(IDNO);

        Frame()->SendMessage(WM_COMMAND, 57602, 0);

        std::vector<std::string> questions;
        for (const auto& box : NewMessageBoxes())
            questions.push_back(box.text);
        EXPECT_EQ(c.questions, questions) << c.layoutChanged;
        ExpectUnloaded();
        EXPECT_NE(nullptr, Document()) << "the document stays";
    }
}

TEST_F(ViewerClose, CancelKeepsTheChangedDataSetLoadedAsItWas)
{
    Open("kept.SBD");
    ChangeData();
    m_app.SetDisplayPoint(3);
    win::testing::AnswerNextMessageBox(IDCANCEL);

    EXPECT_FALSE(Document()->SaveModified());

    const auto boxes = NewMessageBoxes();
    ASSERT_EQ(1u, boxes.size());
    EXPECT_EQ("データが更新されています。データファイルを上書き保存しますか？", boxes[0].text);
    EXPECT_EQ("確認", boxes[0].caption);
    EXPECT_EQ(UINT(MB_YESNOCANCEL | MB_ICONQUESTION), boxes[0].type);
    EXPECT_TRUE(m_app.IsMeasuring());
    EXPECT_EQ(5, Store().GetRecordCount());
    EXPECT_EQ(123, Store().GetValue(2, 0));
    EXPECT_TRUE(Store().IsModified());
    EXPECT_EQ(3, m_app.GetDisplayPoint());

    win::testing::AnswerNextMessageBox(IDCANCEL);
    EXPECT_EQ(nullptr, m_app.OpenDocumentFile(DataPath("kept.SBD").c_str())) << "another open is refused as well";
    EXPECT_EQ(123, Store().GetValue(2, 0));
}

TEST_F(ViewerClose, YesWritesOverTheFileAndThenUnloads)
{
    Open("over.SBD");
    ChangeData();
    win::testing::AnswerNextMessageBox(IDYES);

    EXPECT_TRUE(Document()->SaveModified());

    ExpectUnloaded();
    CZmDataFile file;
    ASSERT_TRUE(file.Open(DataPath("over.SBD"), CZmDataFile::kModeRead));
    EXPECT_EQ(123, file.ReadChannelValue(2, 0));
    file.Close();
    EXPECT_TRUE(win::FileExists(DataPath("Backup/over-1.SBD")));
}

TEST_F(ViewerClose, AChangedMergedDataSetIsSavedWhereTheUserChooses)
{
    Record(DataPath("part1.SBD"), Recording().Start(kMay1).Records(2));
    Record(DataPath("part2.SBD"), Recording().Start(kMay1 + 10).Records(3));
    m_app.Selection().Files = { DataPath("part1.SBD"), DataPath("part2.SBD") };
    m_app.Selection().Text = m_data;
    ASSERT_NE(nullptr, m_app.OpenDocumentFile(DataPath("part1.SBD").c_str()));
    m_boxes = win::testing::MessageBoxes().size();
    ChangeData();
    const std::string chosen = DataPath("joined.SBD");
    win::testing::AnswerNextMessageBox(IDYES);
    win::testing::AnswerNextFileDialog(true, { chosen });

    EXPECT_TRUE(Document()->SaveModified());

    const auto boxes = NewMessageBoxes();
    ASSERT_EQ(1u, boxes.size());
    EXPECT_EQ("データが更新されています。名前を付けて保存しますか？", boxes[0].text);
    const win::testing::FileDialogRecord& dialog = win::testing::FileDialogs().back();
    EXPECT_FALSE(dialog.open);
    EXPECT_EQ(m_data + "/Untitle.SBD", dialog.initialName);
    EXPECT_EQ(std::string("Zelmora(*.sbd)") + '\0' + "*.sbd" + '\0', dialog.filter);
    CZmDataFile file;
    ASSERT_TRUE(file.Open(chosen, CZmDataFile::kModeRead));
    EXPECT_EQ(5, file.GetRecordCount());
    EXPECT_EQ(123, file.ReadChannelValue(2, 0));
    file.Close();
    ExpectUnloaded();
}

TEST_F(ViewerClose, ACancelledSaveDialogKeepsTheDataSet)
{
    m_app.Selection().Files = { DataPath("only.SBD") };
    Record(DataPath("only.SBD"), Recording().Start(kMay1).Records(2));
    ASSERT_NE(nullptr, m_app.OpenDocumentFile(DataPath("only.SBD").c_str()));
    ChangeData();
    win::testing::AnswerNextMessageBox(IDYES);
    win::testing::AnswerNextFileDialog(false);

    EXPECT_FALSE(Document()->SaveModified());

    EXPECT_TRUE(m_app.IsMeasuring());
    EXPECT_TRUE(Store().IsModified());
}

TEST_F(ViewerClose, CloseAndSaveCommandsAreEnabledOnlyWhileAFileIsLoaded)
{
    for (const bool loaded : { false, true, false }) {
        if (loaded)
            Open();
        else if (m_app.IsMeasuring())
            Document()->SaveModified();
        for (const UINT id : { 57602u, 57603u, 57604u })
            EXPECT_EQ(loaded ? 0u : UINT(MF_GRAYED), zmotest::MenuStateOf(*Frame(), id) & MF_GRAYED)
                << id << " loaded " << loaded;
    }
}
