// The display-setting files of the viewer: a ".dpe" loaded as the current
// layout (kept for the data set when the user says so), the layout saved
// under another name, and the measurement's ".dpg" taken over.

#include "ViewerFixture.h"

#include "ui/frame/CGraphLayout.h"
#include "viewer/CViewerFrame.h"
#include "win/kernel/DialogResults.h"

namespace {

using namespace viewer_fixture;

// A layout file of pages with the titles, without objects.
std::string LayoutText(std::initializer_list<const char*> titles)
{
    std::string counts;
    for (std::size_t i = 0; i < titles.size(); ++i)
        counts += i == 0 ? "0" : ",0";
    std::string text = "[共通情報]\r\nModuleMax=" + counts + "\r\n";
    int page = 1;
    for (const char* title : titles)
        text += FormatText("[ページ情報_%03d]\r\nPageSize=300,200\r\nPageTitle=%s\r\n", page++, title);
    return text;
}

class ViewerDisplaySettings : public ViewerFixture {
protected:
    CViewerFrame* Frame() const { return dynamic_cast<CViewerFrame*>(m_app.m_pMainWnd); }
    CGraphLayout& Layout() { return *m_app.GetCurrentLayout(); }
    void Open()
    {
        WriteFileBytes(Path("Recorded.dpe"), LayoutText({ "記録" }));
        Record(DataPath("set.SBD"), Recording().Start(kMay1).Records(5));
        ASSERT_NE(nullptr, m_app.OpenDocumentFile(DataPath("set.SBD").c_str()));
        ASSERT_EQ("記録", Layout().GetPageTitle(0));
        m_boxes = win::testing::MessageBoxes().size();
    }
    void Load(const char* fileName)
    {
        win::testing::AnswerNextFileDialog(true, { Path(fileName) });
        Frame()->SendMessage(WM_COMMAND, CViewerFrame::kLoadDisplaySettingsCommand);
    }
};

TEST_F(ViewerDisplaySettings, ALayoutOfTheSameNameInAnotherCaseAsksNothing)
{
    Open();
    WriteFileBytes(Path("RECORDED.dpe"), LayoutText({ "大文字" }));
    Load("RECORDED.dpe");
    EXPECT_TRUE(NewMessageBoxes().empty());
    EXPECT_FALSE(Store().IsModified());
    ASSERT_FALSE(win::testing::FileDialogs().empty());
    const auto& dialog = win::testing::FileDialogs().back();
    EXPECT_TRUE(dialog.open);
    EXPECT_EQ(std::string("Zelmora(*.dpe)") + '\0' + "*.dpe" + '\0', dialog.filter);
    EXPECT_EQ(zmotest::TestFolder(), dialog.initialFolder);
}

TEST_F(ViewerDisplaySettings, AnotherLayoutIsShownAndKeptForTheDataSetOnYes)
{
    Open();
    WriteFileBytes(Path("Other.dpe"), LayoutText({ "別1", "別2" }));
    WriteFileBytes(Path("Third.dpe"), LayoutText({ "三" }));
    win::testing::AnswerNextMessageBox(IDNO);
    Load("Other.dpe");
    EXPECT_EQ(2, Layout().GetPageCount());
    EXPECT_EQ("別2", Layout().GetPageTitle(1));
    EXPECT_FALSE(Store().IsModified());
    EXPECT_EQ("", m_app.GetCurrentCondition()->GetCondition()->DisplayTitle);
    win::testing::AnswerNextMessageBox(IDYES);
    Load("Third.dpe");
    EXPECT_EQ("三", Layout().GetPageTitle(0));
    EXPECT_TRUE(Store().IsModified()) << "saving writes the name into the file";
    EXPECT_EQ("Third", m_app.GetCurrentCondition()->GetCondition()->DisplayTitle);
    const auto boxes = NewMessageBoxes();
    ASSERT_EQ(2u, boxes.size());
    EXPECT_EQ("次回から現在表示中のデータを読み込むときは、この表示情報を使用しますか？", boxes[0].text);
    EXPECT_EQ(UINT(MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2), boxes[0].type);
}

TEST_F(ViewerDisplaySettings, TheMeasurementsLayoutReplacesTheViewersAndThePagesShowIt)
{
    Open();
    WriteFileBytes(Path("Recorded.dpg"), LayoutText({ "計測1", "計測2", "計測3" }));
    win::testing::AnswerNextMessageBox(IDOK);
    Frame()->SendMessage(WM_COMMAND, CViewerFrame::kImportMeasurementDisplayCommand);
    EXPECT_EQ(ReadFileBytes(Path("Recorded.dpg")), ReadFileBytes(Path("Recorded.dpe")));
    ASSERT_EQ(3, Layout().GetPageCount());
    EXPECT_EQ("計測3", Layout().GetPageTitle(2));
    ASSERT_EQ(1u, NewMessageBoxes().size());
    EXPECT_EQ("Recorded の計測側の表示設定を表示処理側にコピーします。", NewMessageBoxes()[0].text);

    // Without a ".dpg" nothing changes and nothing more is said.
    win::DeleteFile(Path("Recorded.dpg"));
    win::testing::AnswerNextMessageBox(IDOK);
    Frame()->SendMessage(WM_COMMAND, CViewerFrame::kImportMeasurementDisplayCommand);
    EXPECT_EQ(3, Layout().GetPageCount());
    EXPECT_EQ(2u, NewMessageBoxes().size());
}

TEST_F(ViewerDisplaySettings, SaveAsWritesTheLayoutUnderTheChosenName)
{
    Open();
    win::testing::AnswerNextFileDialog(true, { Path("Copy.dpe") });
    Frame()->SendMessage(WM_COMMAND, CViewerFrame::kSaveDisplaySettingsAsCommand);
    const auto& dialog = win::testing::FileDialogs().back();
    EXPECT_FALSE(dialog.open);
    EXPECT_EQ(Path("新規.dpe"), dialog.initialName);
    CGraphLayout copy;
    copy.SetFileType(CViewerApp::kViewerLayoutFileType);
    ASSERT_TRUE(copy.LoadLayout(std::string("Copy"), -1));
    EXPECT_EQ("記録", copy.GetPageTitle(0));
}

} // namespace
