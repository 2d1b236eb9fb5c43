// The viewer's document: opening a recorded file, a merge of listed files or
// the day files of a range, and what each leaves loaded.

#include "ViewerFixture.h"

#include "core/TextUtility.h"
#include "ui/frame/CGraphLayout.h"
#include "win/frame/CRecentFileList.h"

namespace {

using namespace viewer_fixture;

class ViewerDocument : public ViewerFixture { };

} // namespace

TEST_F(ViewerDocument, LoadsTheRecordsOfTheSelectedRange)
{
    struct Case {
        const char* what;
        int records;
        INT64 start; // offsets from the file's start; 0 from its beginning
        INT64 end; // 0 to its end
        int firstRecord;
        int count;
    };
    const Case cases[] = {
        { "whole file", 6, 0, 0, 0, 6 },
        { "an end before the file's start", 6, 0, -100, 0, 6 },
        { "a start before the file's start", 6, -100, 0, 0, 6 },
        { "a range inside", 6, 2, 4, 2, 3 },
        { "one record", 1, 0, 0, 0, 1 },
    };
    for (const Case& c : cases) {
        const std::string path = DataPath("range.SBD");
        Record(path, Recording().Start(kMay1).Records(c.records));
        m_app.Selection().StartTime = c.start != 0 ? kMay1 + c.start : 0;
        m_app.Selection().EndTime = c.end != 0 ? kMay1 + c.end : 0;

        ASSERT_NE(nullptr, m_app.OpenDocumentFile(path.c_str())) << c.what;

        EXPECT_TRUE(m_app.IsMeasuring()) << c.what;
        EXPECT_TRUE(m_app.IsDataSetShown()) << c.what;
        ASSERT_EQ(c.count, Store().GetRecordCount()) << c.what;
        EXPECT_EQ(c.count, Document()->GetRecordCount()) << c.what;
        EXPECT_EQ(10 * c.firstRecord, Store().GetValue(0, 0)) << c.what;
        EXPECT_EQ(10 * (c.firstRecord + c.count - 1) + 1, Store().GetValue(c.count - 1, 1)) << c.what;
        EXPECT_FALSE(Store().IsModified()) << c.what;
        EXPECT_TRUE(Document()->IsModified()) << c.what;
        EXPECT_EQ(path, m_app.GetDataFilePath()) << c.what;
        EXPECT_EQ("range.SBD", Document()->GetTitle()) << c.what;
        EXPECT_EQ("Recorded", m_app.Settings().ActiveTitle) << c.what;
        EXPECT_EQ(0, m_app.Selection().StartTime) << c.what;
        EXPECT_EQ(0, m_app.Selection().EndTime) << c.what;
        EXPECT_TRUE(NewMessageBoxes().empty()) << c.what;
    }
}

// Long runs are copied as they lie in the file; what they take is what a
// record-by-record load takes, also where the recorder's clock went back.
TEST_F(ViewerDocument, ALongRangeTakesTheSameRecordsAsOneByOne)
{
    const std::string path = DataPath("long.SBD");
    {
        auto condition = MakeCondition(1, 0, "Recorded");
        const DispChannelList channels = MakeChannels({ ChannelSpec { 1 } });
        CZmDataFile file;
        ASSERT_TRUE(file.Open(path, CZmDataFile::kModeCreate, condition.get(), &channels));
        file.SetStartTime(kMay1);
        CGetBuffer scan(ScanChannelsOf(channels));
        for (int i = 0; i < 10000; ++i) {
            const bool clockWentBack = i >= 5000 && i < 5100;
            scan.SetTime(kMay1 + i - (clockWentBack ? 200 : 0), 0);
            scan.SetChannelValue(0, i);
            ASSERT_GT(file.AppendRecord(scan, CZmDataFile::kSkipTimeCheck), 0);
        }
        ASSERT_TRUE(file.Close());
    }
    m_app.Selection().StartTime = kMay1 + 100;
    m_app.Selection().EndTime = kMay1 + 9000;

    ASSERT_NE(nullptr, m_app.OpenDocumentFile(path.c_str()));

    ASSERT_EQ(4900 + 3901, Store().GetRecordCount());
    EXPECT_EQ(100, Store().GetValue(0, 0));
    EXPECT_EQ(4999, Store().GetValue(4899, 0));
    EXPECT_EQ(5100, Store().GetValue(4900, 0));
    EXPECT_EQ(9000, Store().GetValue(Store().GetRecordCount() - 1, 0));
    EXPECT_EQ(kMay1 + 9000, Store().GetRecordTime(Store().GetRecordCount() - 1));
}

TEST_F(ViewerDocument, AFileThatCannotBeReadSaysSoAndLeavesNothingLoaded)
{
    Record(DataPath("good.SBD"), Recording().Start(kMay1));
    WriteFileBytes(DataPath("garbage.SBD"), "not a data file at all, just some text");
    for (const char* name : { "missing.SBD", "garbage.SBD" }) {
        ASSERT_NE(nullptr, m_app.OpenDocumentFile(DataPath("good.SBD").c_str()));
        m_boxes = win::testing::MessageBoxes().size();

        EXPECT_EQ(nullptr, m_app.OpenDocumentFile(DataPath(name).c_str())) << name;

        EXPECT_FALSE(m_app.IsMeasuring()) << name;
        EXPECT_FALSE(m_app.IsDataSetShown()) << name;
        const auto boxes = NewMessageBoxes();
        ASSERT_EQ(1u, boxes.size()) << name;
        EXPECT_EQ(
            FormatText("指定されたファイルの読み込みができません。\n\n%s\n", DataPath(name).c_str()), boxes[0].text);
        EXPECT_EQ("エラー", boxes[0].caption);
    }
}

TEST_F(ViewerDocument, APictureOutsideLayoutChangeModeIsRefusedAndChangesNothing)
{
    Record(DataPath("good.SBD"), Recording().Start(kMay1));
    ASSERT_NE(nullptr, m_app.OpenDocumentFile(DataPath("good.SBD").c_str()));
    WriteFileBytes(DataPath("picture.bmp"), "BM");

    EXPECT_EQ(nullptr, m_app.OpenDocumentFile(DataPath("picture.bmp").c_str()));
    EXPECT_FALSE(Document()->OnOpenDocument(DataPath("picture.bmp").c_str()));
    EXPECT_FALSE(Document()->InsertPicture(DataPath("picture.bmp")));

    EXPECT_TRUE(m_app.IsMeasuring()) << "the loaded data set stays";
    EXPECT_TRUE(NewMessageBoxes().empty());
    for (const auto& [path, picture] : std::vector<std::pair<std::string, BOOL>> { { "a.bmp", TRUE }, { "a.WMF", TRUE },
             { "a.Emf", TRUE }, { "a.sbd", FALSE }, { "a.SBD", FALSE }, { "a.jpg", FALSE }, { "bmp", FALSE } })
        EXPECT_EQ(picture, CViewerDoc::IsPicturePath(path)) << path;
}

TEST_F(ViewerDocument, AFileTheUserNamedLikeAMergeFileIsShownUntitledButNeverDeleted)
{
    const std::string path = DataPath("ZELMORATEMP6285XX-1.SBD");
    Record(path, Recording().Start(kMay1));
    ASSERT_NE(nullptr, m_app.GetRecentFileList());
    const int recent = m_app.GetRecentFileList()->GetCount();

    ASSERT_NE(nullptr, m_app.OpenDocumentFile(path.c_str()));

    EXPECT_TRUE(win::FileExists(path));
    EXPECT_EQ("Untitle", Document()->GetTitle());
    EXPECT_EQ(path, Document()->GetFilePath());
    EXPECT_EQ(5, Store().GetRecordCount());
    EXPECT_EQ(recent, m_app.GetRecentFileList()->GetCount()) << "a merge file's name is never offered again";

    const std::string plain = DataPath("plain.SBD");
    Record(plain, Recording().Start(kMay1));
    ASSERT_NE(nullptr, m_app.OpenDocumentFile(plain.c_str()));
    EXPECT_EQ("plain.SBD", Document()->GetTitle());
    ASSERT_LT(0, m_app.GetRecentFileList()->GetCount());
    EXPECT_EQ(plain, (*m_app.GetRecentFileList())[0]);
}

TEST_F(ViewerDocument, MergedFilesMarkOnlyTheFirstRecordOfAFileThatDoesNotContinueItsPredecessor)
{
    struct Case {
        const char* what;
        INT64 secondStartMs; // after the first file's start
        int secondSaveInterval;
        bool marked;
    };
    const Case cases[] = {
        { "back to back", 5000, 1000, false },
        { "one record missing", 6000, 1000, true },
        { "another interval", 5000, 500, true },
    };
    for (const Case& c : cases) {
        Record(DataPath("a.SBD"), Recording().Start(kMay1));
        Record(DataPath("b.SBD"),
            Recording().Start(kMay1 + c.secondStartMs / 1000).SaveInterval(c.secondSaveInterval).Base(100));
        m_app.Selection().Files = { DataPath("a.SBD"), DataPath("b.SBD") };

        ASSERT_NE(nullptr, m_app.OpenDocumentFile("")) << c.what;

        ASSERT_EQ(10, Store().GetRecordCount()) << c.what;
        EXPECT_EQ(100, Store().GetValue(5, 0)) << c.what;
        for (int i = 0; i < 10; ++i)
            EXPECT_EQ(i == 5 && c.marked, (Store().GetStatusWord(i) & 0x8000) != 0) << c.what << " record " << i;
        EXPECT_EQ("Untitle", Document()->GetTitle()) << c.what;
        EXPECT_TRUE(FilesWithMarker().empty()) << c.what << ": the merge file is gone once read";
        EXPECT_EQ(m_data, m_app.GetLastViewFolder()) << c.what;
    }
}

TEST_F(ViewerDocument, AMergedFileTakesTheFirstFilesFormulasAndTheJoinedHistories)
{
    Record(DataPath("a.SBD"), Recording().Start(kMay1).Formulas({ "CH1=@1+@2", "CH2=@1*2" }).Messages({ "first" }));
    Record(DataPath("b.SBD"), Recording().Start(kMay1 + 5).Formulas({ "ignored" }).Messages({ "second", "third" }));
    WriteFileBytes(DataPath("ZELMORATEMP6285XX-1.sbd"), "the user's own file");

    const std::string merged
        = m_app.MergeListedDataFiles({ DataPath("a.SBD"), DataPath("b.SBD") }, CViewerApp::kMergeFileName, m_data);

    EXPECT_EQ(DataPath("ZELMORATEMP6285XX-2.sbd"), merged);
    EXPECT_EQ("the user's own file", ReadFileBytes(DataPath("ZELMORATEMP6285XX-1.sbd")));
    CZmDataFile file;
    ASSERT_TRUE(file.Open(merged, CZmDataFile::kModeRead));
    EXPECT_EQ((std::vector<std::string> { "CH1=@1+@2", "CH2=@1*2" }), file.GetFormulaList());
    EXPECT_EQ(10, file.GetRecordCount());
    EXPECT_EQ(kMay1, file.GetStartTime());
    const CHisMsgInfo& messages = file.GetCondition()->HisMsg;
    ASSERT_EQ(3, messages.GetCount());
    EXPECT_EQ("first", messages.GetAt(0)->Message);
    EXPECT_EQ("second", messages.GetAt(1)->Message);
    EXPECT_EQ("third", messages.GetAt(2)->Message);
    file.Close();
}

TEST_F(ViewerDocument, AMergeOfAFileThatCannotBeReadLeavesNoFileBehind)
{
    Record(DataPath("a.SBD"), Recording().Start(kMay1));

    EXPECT_EQ("",
        m_app.MergeListedDataFiles({ DataPath("a.SBD"), DataPath("missing.SBD") }, CViewerApp::kMergeFileName, m_data));
    EXPECT_EQ("", m_app.MergeListedDataFiles({ DataPath("missing.SBD") }, CViewerApp::kMergeFileName, m_data));

    EXPECT_TRUE(FilesWithMarker().empty());
}

TEST_F(ViewerDocument, TheDailyLoadTakesTheDayFilesInOrderWithTheListedChannels)
{
    const INT64 may2 = MakeTime64(2024, 5, 2, 9, 0, 0);
    Record(DataPath("20240501a.sbd"), Recording().Channels(3).Start(kMay1).Records(3));
    Record(DataPath("20240502.SBD"), Recording().Channels(2).Start(may2).Records(2).Base(100));
    Record(DataPath("20240503.SBD"), Recording().Channels(3).Start(may2 + 86400).Records(2));
    win::CreateFolders(DataPath("20240501z.SBD"));
    m_app.Selection().StartTime = MakeTime64(2024, 5, 1, 0, 0, 0);
    m_app.Selection().EndTime = MakeTime64(2024, 5, 2, 23, 0, 0);
    m_app.Selection().Channels = { 0, 2 };

    ASSERT_NE(nullptr, m_app.OpenDocumentFile(""));

    EXPECT_TRUE(m_app.IsMeasuring());
    ASSERT_EQ(5, Store().GetRecordCount());
    const double channel0[] = { 0, 10, 20, 100, 110 };
    const double channel1[] = { 2, 12, 22, 22, 22 };
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(channel0[i], Store().GetValue(i, 0)) << i;
        EXPECT_EQ(channel1[i], Store().GetValue(i, 1)) << i << ": the second day has no third channel";
    }
    EXPECT_EQ(kMay1, Store().GetRecordTime(0));
    EXPECT_EQ(may2 + 1, Store().GetRecordTime(4));
    EXPECT_EQ(2, m_app.GetCurrentCondition()->GetChannelCount(0));
    EXPECT_EQ(kMay1, m_app.GetCurrentCondition()->StartTime);
    EXPECT_TRUE(FilesWithMarker().empty()) << "the failed merge of no file left nothing";
}

TEST_F(ViewerDocument, ADailyRangeWithoutFilesSaysSo)
{
    m_app.Selection().StartTime = MakeTime64(2024, 5, 1, 0, 0, 0);
    m_app.Selection().EndTime = MakeTime64(2024, 5, 1, 12, 30, 5);

    EXPECT_EQ(nullptr, m_app.OpenDocumentFile(""));

    EXPECT_FALSE(m_app.IsMeasuring());
    const auto boxes = NewMessageBoxes();
    ASSERT_EQ(1u, boxes.size());
    EXPECT_EQ("指定された期間のデータがありません\n\n2024/05/01 00:00:00 - 2024/05/01 12:30:05\n", boxes[0].text);
    EXPECT_EQ("警告", boxes[0].caption);
}

TEST_F(ViewerDocument, TheFilesDisplaySettingComesWithItsConditionUnlessTheSelectionNamesAnother)
{
    WriteFileBytes(Path("Recorded.dpe"), "[共通情報]\r\nModuleMax=0\r\n[ページ情報_001]\r\nPageSize=300,200\r\n");
    WriteFileBytes(Path("Other.dpe"),
        "[共通情報]\r\nModuleMax=0,0\r\n[ページ情報_001]\r\nPageSize=300,200\r\n[ページ情報_002]\r\nPageSize=300,"
        "200\r\n");
    Record(DataPath("shown.SBD"), Recording().Start(kMay1));
    struct Case {
        int mode;
        const char* name;
        const char* layout;
        int pages;
    };
    const Case cases[] = {
        { 0, "", "Recorded", 1 },
        { 0, "Other", "Recorded", 1 },
        { 1, "Other", "Other", 2 },
    };
    for (const Case& c : cases) {
        m_app.Selection().Mode = c.mode;
        m_app.Selection().DisplaySettingName = c.name;

        ASSERT_NE(nullptr, m_app.OpenDocumentFile(DataPath("shown.SBD").c_str()));

        EXPECT_EQ(c.layout, m_app.GetCurrentLayout()->GetLayoutName()) << c.mode << c.name;
        EXPECT_EQ(c.pages, m_app.GetCurrentLayout()->GetPageCount()) << c.mode << c.name;
        EXPECT_EQ(m_app.GetMainView(), m_app.GetCurrentLayout()->GetView()) << c.mode << c.name;
    }
    std::remove(Path("Recorded.dpe").c_str());
    std::remove(Path("Other.dpe").c_str());
}

// A file dropped after a merge is loaded alone: the lists the merge was made of are not merged again.
TEST_F(ViewerDocument, AFileDroppedAfterAMergeIsLoadedWithoutTheMergedFiles)
{
    Record(DataPath("a.SBD"), Recording().Start(kMay1));
    Record(DataPath("b.SBD"), Recording().Start(kMay1 + 5).Base(100));
    Record(DataPath("dropped.SBD"), Recording().Start(kMay1 + 3600).Records(2));
    m_app.Selection().Files = { DataPath("a.SBD"), DataPath("b.SBD") };
    ASSERT_NE(nullptr, m_app.OpenDocumentFile(""));
    ASSERT_EQ(10, Store().GetRecordCount());
    ASSERT_NE(nullptr, m_app.m_pMainWnd);
    Document()->SetModifiedFlag(FALSE);
    Store().SetModified(FALSE);

    win::testing::DropFiles(*m_app.m_pMainWnd, { DataPath("dropped.SBD") }, 10, 10);

    EXPECT_EQ(2, Store().GetRecordCount());
    EXPECT_EQ(DataPath("dropped.SBD"), m_app.GetDataFilePath());
    EXPECT_TRUE(m_app.Selection().Files.empty());
    EXPECT_TRUE(m_app.Selection().Channels.empty());
}
