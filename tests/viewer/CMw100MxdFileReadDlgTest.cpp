// The MW100 import: the dialog's conditions, positions and file list, the
// conversion of a recorder's kind-1 and kind-2 files at position 0, a later
// recorder's channels added by time, the checks of the convert button, and
// the document the converted records become through the menu command.

#include "viewer/CMw100MxdFileReadDlg.h"

#include "acquisition/record/ScanValues.h"
#include "core/OperationLog.h"
#include "support/MxdFileBytes.h"
#include "ui/frame/CGraphLayout.h"
#include "ui/frame/CVexa95View.h"
#include "viewer/CViewerFrame.h"
#include "viewer/ViewerFixture.h"
#include "win/controls/CSliderCtrl.h"
#include "win/kernel/CommandMessages.h"
#include "win/kernel/DialogResults.h"
#include "win/kernel/Keyboard.h"

#include <ctime>
#include <functional>
#include <string>
#include <vector>

namespace {

using namespace viewer_fixture;
using zmotest::MxdFile;

// Seconds since the epoch. The store keeps its record times in milliseconds, which is why the
// tests multiply by 1000.
constexpr std::uint32_t kStart = 1714557600;

// Channel c of record n reads 100 n + 10 c + tag + 0.5 (one decimal).
MxdFile Recorder(int channels, int records, int tag, std::uint32_t start = kStart)
{
    MxdFile file;
    file.decimals.assign(static_cast<std::size_t>(channels), 1);
    for (int n = 0; n < records; ++n) {
        // Raw values are ten times the reading: record 1, channel 2, tag 3 gives 1000 + 200 + 30 +
        // 5 = 1235 and reads 123.5. Record, channel and tag each have a digit of their own, so a
        // misplaced value shows where it came from. Channels and tags must stay below 10 for that.
        std::vector<std::int32_t> row;
        for (int c = 0; c < channels; ++c)
            row.push_back(1000 * n + 100 * c + 10 * tag + 5);
        file.raw.push_back(row);
    }
    file.startSeconds = start;
    return file;
}

// The reading that Recorder writes for the same record, channel and tag; the two formulas must
// change together. Halves are exact in binary floating point, so the tests can compare with
// EXPECT_EQ.
double ValueOf(int record, int channel, int tag)
{
    return 100 * record + 10 * channel + tag + 0.5;
}

// Condition "Mw": recorders of 4 and 3 channels and one calculation channel.
class MxdImport : public ViewerFixture {
protected:
    void SetUp() override
    {
        ViewerFixture::SetUp();
        WriteCondition("Mw");
        m_cards = m_data + "/cf";
        ASSERT_TRUE(win::CreateFolders(m_cards));
    }

    static void WriteCondition(const std::string& name)
    {
        CConditionInfoAll set;
        set.EnsureCondition();
        // Seven measured channels, numbered 0 to 6, and one calculation channel, number 7. The
        // seven are the 4 and 3 of the two recorders below, so recorder 1 begins at channel 4.
        set.SetChannelCounts(7, 1);
        CConditionInfo& header = *set.GetCondition();
        // 1000 ms, the same pace as the records of the test files, which are one second apart.
        header.Interval = 1000;
        header.SaveInterval = 1000;
        header.RecorderMax = 2;
        header.RecorderType = { 10, 10 };
        header.RecorderChannelMax = { 4, 3 };
        // Covers the calculation channel too. Floating-point channels keep the half in each
        // reading.
        for (int c = 0; c < 8; ++c)
            set.GetChannel(c)->DataType = kScanFloat;
        ASSERT_TRUE(set.Save(name, nullptr));
    }

    void Write(const std::string& name, const MxdFile& file, const std::string& folder = std::string()) const
    {
        // Without a folder the file goes to the card folder that SetUp makes.
        WriteFileBytes((folder.empty() ? m_cards : folder) + "/" + name, file.Bytes());
    }

    // The answer has to be queued before the click, because the folder dialog opens and ends
    // within it.
    static void Browse(win::CDialog& dialog, const std::string& folder)
    {
        win::testing::AnswerNextFolderDialog(true, folder);
        win::testing::Click(dialog, IDC_MXD_READ_BROWSE);
    }

    // Rows are numbers in the list as shown, where kind-1 names come before kind-2 names, and not
    // in the order the files were written. The choice must be complete before the click, which
    // converts at once.
    static void Convert(win::CDialog& dialog, int position, std::initializer_list<int> rows)
    {
        win::testing::ChooseComboItem(dialog, IDC_MXD_READ_POSITION, position);
        SelectRows(dialog, IDC_MXD_READ_LIST, rows);
        win::testing::Click(dialog, IDC_MXD_READ_CONVERT);
    }

    // Casting to a reference throws if the control is of another class, so a wrong control cannot
    // pass unnoticed.
    static CListCtrlEx& List(win::CDialog& dialog)
    {
        return dynamic_cast<CListCtrlEx&>(*dialog.GetDlgItem(IDC_MXD_READ_LIST));
    }

    // Opens the dialog directly, without the menu command and the document it opens afterwards.
    // The script is registered first because DoModal does not return until the dialog ends; each
    // script therefore finishes by closing it.
    INT_PTR Run(const std::function<void(win::CDialog&)>& script)
    {
        win::testing::ScriptNextDialog(script);
        CMw100MxdFileReadDlg dialog(m_app.m_pMainWnd);
        return dialog.DoModal();
    }

    // Through the menu, as the user imports.
    void RunCommand(const std::function<void(win::CDialog&)>& script)
    {
        win::testing::ScriptNextDialog(script);
        auto* frame = dynamic_cast<win::CFrameWnd*>(m_app.m_pMainWnd);
        // An ASSERT here leaves only this helper; the test that called it goes on.
        ASSERT_NE(nullptr, frame);
        ASSERT_TRUE(win::testing::ChooseMenuCommand(*frame, CViewerApp::kReadCompactFlashCommand));
    }

    std::vector<std::string> RowNames(win::CDialog& dialog) const
    {
        std::vector<std::string> names;
        for (int row = 0; row < List(dialog).GetItemCount(); ++row)
            names.push_back(List(dialog).GetItemText(row, 0));
        return names;
    }

    std::string m_cards;
};

TEST_F(MxdImport, WithoutConditionsSaysSoAndEndsWithCancel)
{
    // This is the one condition SetUp wrote, so none is left. No script is queued either: the
    // dialog has to end by itself.
    win::DeleteFile(Path("Mw.chn"));
    CMw100MxdFileReadDlg dialog(m_app.m_pMainWnd);

    EXPECT_EQ(IDCANCEL, dialog.DoModal());

    const auto boxes = NewMessageBoxes();
    ASSERT_EQ(1u, boxes.size());
    EXPECT_EQ("計測条件が登録されていません。", boxes[0].text);
    EXPECT_EQ("エラー", boxes[0].caption) << "the default of a box without a caption";
}

TEST_F(MxdImport, OffersConditionsAndPositionsAndListsKindOneFilesBeforeKindTwo)
{
    WriteCondition("Other");
    // The fourth character of the name decides the kind: an M or m there, as in 123M4 and abcm,
    // makes it kind 2, while the M of 12M34 stands third. The files are written out of order so
    // that the sorting within each kind shows too.
    Write("zzz1.mxd", Recorder(1, 1, 0));
    Write("123M4.mxd", Recorder(1, 1, 0));
    // 200 records make this file larger than one kilobyte, so the size column has something to
    // count.
    Write("12334.mxd", Recorder(2, 200, 0));
    Write("12M34.mxd", Recorder(1, 1, 0));
    Write("abcm.mxd", Recorder(1, 1, 0));
    // Neither another extension nor a folder with the right one may reach the list.
    WriteFileBytes(m_cards + "/note.txt", "");
    ASSERT_TRUE(win::CreateFolders(m_cards + "/folder.mxd"));
    Run([&](win::CDialog& dialog) {
        auto& conditions = dynamic_cast<win::CComboBox&>(*dialog.GetDlgItem(IDC_MXD_READ_CONDITION));
        auto& positions = dynamic_cast<win::CComboBox&>(*dialog.GetDlgItem(IDC_MXD_READ_POSITION));
        // "Mw" from SetUp and "Other" from above.
        EXPECT_EQ(2, conditions.GetCount());
        EXPECT_EQ(0, conditions.GetCurSel());
        // Positions run from 0 to 19, with one-digit numbers padded by a blank to keep the entries
        // aligned.
        ASSERT_EQ(20, positions.GetCount());
        EXPECT_EQ(" 0台目", positions.GetLBText(0));
        EXPECT_EQ("19台目", positions.GetLBText(19));
        EXPECT_EQ(0, positions.GetCurSel());
        EXPECT_EQ(0, List(dialog).GetItemCount()) << "empty until a folder is browsed";

        Browse(dialog, m_cards);

        EXPECT_EQ(m_cards, win::testing::GetText(dialog, IDC_MXD_READ_FOLDER));
        EXPECT_EQ((std::vector<std::string> { "12334.mxd", "12M34.mxd", "zzz1.mxd", "123M4.mxd", "abcm.mxd" }),
            RowNames(dialog));
        const std::string path = m_cards + "/12334.mxd";
        win::FileEntry entry;
        ASSERT_TRUE(win::GetFileEntry(path, entry));
        EXPECT_EQ("     3KB", List(dialog).GetItemText(0, 1)) << entry.size << " bytes";
        const std::tm local = LocalTimeOf(entry.modified);
        char date[16] = {};
        std::strftime(date, sizeof date, "%Y/%m/%d", &local);
        char clock[16] = {};
        std::strftime(clock, sizeof clock, "%M:%S", &local);
        // The hour is padded with a blank while minutes and seconds keep their zeros, as in "
        // 9:05:07". It is put together by hand because standard strftime has no blank-padded hour.
        const std::string hour = (local.tm_hour < 10 ? " " : "") + std::to_string(local.tm_hour);
        EXPECT_EQ(std::string(date) + " " + hour + ":" + clock, List(dialog).GetItemText(0, 2));

        // The data folder holds the card folder but no recorder file of its own, and folders below
        // it are not searched.
        win::testing::AnswerNextFolderDialog(true, m_data);
        win::testing::Click(dialog, IDC_MXD_READ_BROWSE);
        EXPECT_EQ(5, List(dialog).GetItemCount()) << "a folder without files keeps the list";
        win::testing::PressKey(dialog, VK_ESCAPE);
    });
}

TEST_F(MxdImport, ReadingWithoutAChosenRowAsksForOne)
{
    Write("00001.mxd", Recorder(2, 3, 0));
    Run([&](win::CDialog& dialog) {
        Browse(dialog, m_cards);
        // Clears any selection explicitly, so the test does not depend on what browsing leaves
        // chosen.
        SelectRows(dialog, IDC_MXD_READ_LIST, {});
        win::testing::Click(dialog, IDC_MXD_READ_CONVERT);
        win::testing::PressKey(dialog, VK_ESCAPE);
    });

    const auto boxes = NewMessageBoxes();
    ASSERT_EQ(1u, boxes.size());
    EXPECT_EQ("変換するファイルを選択してください", boxes[0].text);
    EXPECT_EQ("エラー", boxes[0].caption) << "the default of a box without a caption";
    EXPECT_EQ(0, Store().GetRecordCount());
}

// A kind-1 file of three channels, another of two, a kind-2 file of one
// channel and a file of kind 5, all chosen at position 0.
TEST_F(MxdImport, PositionZeroTakesTheKindOneRecordsAndPutsKindTwoChannelsAfterTheWidest)
{
    MxdFile wide = Recorder(3, 3, 1);
    // Only the first block is converted. The second is mentioned in the log and adds no records.
    wide.extraBlocks = 1;
    Write("12334.mxd", wide);
    // Two channels against three, and ten seconds later: its records follow those of the first
    // file, and the place of the kind-2 channel must come from the wider file.
    Write("12335.mxd", Recorder(2, 2, 2, kStart + 10));
    Write("123M4.mxd", Recorder(1, 3, 3));
    MxdFile other = Recorder(3, 3, 4, kStart + 20);
    other.kind = 5;
    Write("12336.mxd", other);
    Run([&](win::CDialog& dialog) {
        Browse(dialog, m_cards);
        // The rows are 12334, 12335, 12336 and then 123M4, since the kind-2 name is listed last.
        Convert(dialog, 0, { 0, 1, 2, 3 });
        win::testing::PressKey(dialog, VK_ESCAPE);
    });

    EXPECT_TRUE(NewMessageBoxes().empty());
    // Three records of the first file and two of the second. The kind-2 file adds a channel to
    // records already there, and the file of kind 5 adds nothing.
    ASSERT_EQ(5, Store().GetRecordCount());
    for (int n = 0; n < 3; ++n) {
        SCOPED_TRACE(n);
        EXPECT_EQ((INT64(kStart) + n) * 1000, Store().GetRecordTimeMs(n));
        for (int c = 0; c < 3; ++c)
            EXPECT_EQ(ValueOf(n, c, 1), Store().GetValue(n, c)) << c;
        EXPECT_EQ(ValueOf(n, 0, 3), Store().GetValue(n, 3)) << "the kind-2 channel";
    }
    // Record 4 is the second record of the second file: 10 seconds of offset plus 1.
    EXPECT_EQ((INT64(kStart) + 11) * 1000, Store().GetRecordTimeMs(4));
    EXPECT_EQ(ValueOf(1, 1, 2), Store().GetValue(4, 1));
    EXPECT_EQ(m_data + "/12334.sbd", m_app.GetDataFilePath());
    // Files left out wholly or in part are reported in the log and not in a message box, so a long
    // conversion is not interrupted.
    const std::string log = ReadFileBytes(GetLogFilePath());
    EXPECT_NE(std::string::npos, log.find("[" + m_cards + "/12334.mxd]")) << "its second block is left out";
    EXPECT_NE(std::string::npos, log.find("[" + m_cards + "/12336.mxd]")) << "the file of kind 5";
}

TEST_F(MxdImport, ValuesGoOnlyIntoMeasuredChannels)
{
    // Nine channels for seven measured ones. Channel 6 is still filled although recorder 0 has
    // only four, so the limit is the measured channels as a whole; the file's channels 7 and 8 are
    // dropped.
    Write("00001.mxd", Recorder(9, 2, 1));
    Run([&](win::CDialog& dialog) {
        Browse(dialog, m_cards);
        Convert(dialog, 0, { 0 });
        win::testing::PressKey(dialog, VK_ESCAPE);
    });

    ASSERT_EQ(2, Store().GetRecordCount());
    EXPECT_EQ(ValueOf(1, 6, 1), Store().GetValue(1, 6));
    EXPECT_EQ(0.0, Store().GetValue(1, 7)) << "the calculation channel";
}

// Recorder 1's cards in a folder of their own: its records start two seconds
// after recorder 0's, and its five channels meet the calculation channel.
TEST_F(MxdImport, ALaterPositionAddsItsChannelsToTheRecordsOfPositionZeroByTime)
{
    Write("00001.mxd", Recorder(4, 5, 1));
    const std::string second = m_data + "/cf2";
    ASSERT_TRUE(win::CreateFolders(second));
    // Placed from channel 4 on, its first three channels fill 4 to 6; the fourth would land on the
    // calculation channel and the fifth beyond the condition.
    Write("00001.mxd", Recorder(5, 4, 2, kStart + 2), second);
    Run([&](win::CDialog& dialog) {
        Browse(dialog, m_cards);
        Convert(dialog, 0, { 0 });
        Browse(dialog, second);
        Convert(dialog, 1, { 0 });
        win::testing::PressKey(dialog, VK_ESCAPE);
    });

    EXPECT_TRUE(NewMessageBoxes().empty());
    // Position 1 adds no records. Its fourth one lies at second 2 + 3 = 5, past the last record of
    // position 0 at second 4, and finds no partner.
    ASSERT_EQ(5, Store().GetRecordCount());
    for (int n = 0; n < 5; ++n) {
        SCOPED_TRACE(n);
        for (int c = 0; c < 4; ++c)
            EXPECT_EQ(ValueOf(n, c, 1), Store().GetValue(n, c)) << c;
        // Store record n meets record n - 2 of the second file, as that one starts two seconds
        // later. Records 0 and 1 have no partner and keep 0 in these channels.
        for (int c = 0; c < 3; ++c)
            EXPECT_EQ(n < 2 ? 0.0 : ValueOf(n - 2, c, 2), Store().GetValue(n, 4 + c)) << c;
        EXPECT_EQ(0.0, Store().GetValue(n, 7));
    }
}

// A store that takes three records and then cannot grow.
class FullStore : public CDataMem {
public:
    // A result of -1 tells the caller that the record was not taken. The records already stored
    // stay readable.
    INT64 AppendRecord(const CGetBuffer& scan) override
    {
        return GetRecordCount() < 3 ? CDataMem::AppendRecord(scan) : -1;
    }
};

CDataMem* NewFullStore()
{
    return new FullStore;
}

class MxdImportFullStore : public MxdImport {
protected:
    void SetUp() override
    {
        // Set before the base SetUp, so that a store created there already comes from this
        // factory.
        SetDataStoreFactory(NewFullStore);
        MxdImport::SetUp();
    }
    void TearDown() override
    {
        MxdImport::TearDown();
        // Taken back last, so that later tests do not get a store that stops at three records.
        SetDataStoreFactory(nullptr);
    }
};

TEST_F(MxdImportFullStore, AStoreThatCannotGrowSaysSoAndKeepsWhatItTook)
{
    Write("00001.mxd", Recorder(2, 5, 1));
    // This file would meet the same full store; the single message box shows that the conversion
    // gave up before trying it.
    Write("00002.mxd", Recorder(2, 5, 2, kStart + 60));
    Run([&](win::CDialog& dialog) {
        Browse(dialog, m_cards);
        Convert(dialog, 0, { 0, 1 });
        win::testing::PressKey(dialog, VK_ESCAPE);
    });

    const auto boxes = NewMessageBoxes();
    ASSERT_EQ(1u, boxes.size()) << "once, the conversion ends";
    EXPECT_EQ(CViewerDoc::kNoMoreMemory, boxes[0].text);
    EXPECT_EQ(3, Store().GetRecordCount());
    // Record 2 is the last one that fitted, and it is complete.
    EXPECT_EQ(ValueOf(2, 1, 1), Store().GetValue(2, 1));
}

// Later positions only fill channels of records that exist, matched by time, so without position 0
// there is nothing to add to.
TEST_F(MxdImport, ALaterPositionBeforeAnyOfPositionZeroSaysSo)
{
    Write("00001.mxd", Recorder(3, 3, 1));
    Run([&](win::CDialog& dialog) {
        Browse(dialog, m_cards);
        Convert(dialog, 1, { 0 });
        win::testing::PressKey(dialog, VK_ESCAPE);
    });

    const auto boxes = NewMessageBoxes();
    ASSERT_EQ(1u, boxes.size());
    EXPECT_EQ("０台目のデータが読み込まれていません", boxes[0].text);
    EXPECT_EQ("確認", boxes[0].caption);
    EXPECT_EQ(0, Store().GetRecordCount());
}

TEST_F(MxdImport, PositionZeroConvertsAgainEveryFileChosenForItSoFar)
{
    Write("00001.mxd", Recorder(2, 3, 1));
    Write("00002.mxd", Recorder(2, 2, 2, kStart + 60));
    Run([&](win::CDialog& dialog) {
        Browse(dialog, m_cards);
        Convert(dialog, 0, { 0 });
        EXPECT_EQ(3, Store().GetRecordCount());
        // Only row 1 is selected now, yet the first file is converted again with it: the store is
        // rebuilt from 3 + 2 = 5 records, not left with 2.
        Convert(dialog, 0, { 1 });
        win::testing::PressKey(dialog, VK_ESCAPE);
    });

    ASSERT_EQ(5, Store().GetRecordCount());
    EXPECT_EQ(ValueOf(2, 1, 1), Store().GetValue(2, 1));
    // Record 3 of the store is the first record of the second file.
    EXPECT_EQ(ValueOf(0, 1, 2), Store().GetValue(3, 1));
    EXPECT_EQ((INT64(kStart) + 61) * 1000, Store().GetRecordTimeMs(4));
    EXPECT_EQ(m_data + "/00001.sbd", m_app.GetDataFilePath()) << "named after the first kind-1 file chosen";
}

class MxdImportDocument : public MxdImport {
protected:
    void SetUp() override
    {
        MxdImport::SetUp();
        // A page file of the same name as the condition. Its two pages are what the layout shows
        // after the import.
        WriteFileBytes(Path("Mw.dpe"),
            "[共通情報]\r\nModuleMax=0,0\r\n[ページ情報_001]\r\nPageSize=300,200\r\nPageTitle=一\r\n"
            "[ページ情報_002]\r\nPageSize=300,200\r\nPageTitle=二\r\n");
        Write("00001.mxd", Recorder(4, 6, 1));
    }
    // Null if the main window is of another class.
    CViewerFrame* Frame() const { return dynamic_cast<CViewerFrame*>(m_app.m_pMainWnd); }
};

TEST_F(MxdImportDocument, ClosingShowsTheConvertedRecordsWithTheConditionsPages)
{
    RunCommand([&](win::CDialog& dialog) {
        Browse(dialog, m_cards);
        Convert(dialog, 0, { 0 });
        // OK, unlike Escape, is what turns the converted records into a document.
        win::testing::Click(dialog, IDOK);
    });

    EXPECT_TRUE(m_app.IsMeasuring());
    EXPECT_TRUE(m_app.IsDataSetShown());
    EXPECT_EQ(6, Document()->GetRecordCount());
    CGraphLayout& layout = *m_app.GetCurrentLayout();
    EXPECT_EQ("Mw", layout.GetLayoutName());
    ASSERT_EQ(2, layout.GetPageCount());
    EXPECT_EQ("二", layout.GetPageTitle(1));
    const auto* view = dynamic_cast<CVexa95View*>(Document()->GetFirstView());
    ASSERT_NE(nullptr, view);
    // The view must show the very layout object the application holds, not one of equal content.
    EXPECT_EQ(&layout, view->GetShownLayout());
    EXPECT_EQ("Mw", m_app.Settings().ActiveTitle);
    EXPECT_EQ(m_data + "/00001.sbd", Document()->GetPathName());
    EXPECT_EQ(INT64(kStart), m_app.GetCurrentCondition()->StartTime);
    // Freshly converted data counts as unchanged, so closing it would not ask about saving.
    EXPECT_FALSE(Store().IsModified());
    // The slider runs over record numbers, so six records end at 5.
    EXPECT_EQ(5, Frame()->GetDataLinkBar()->GetSlider()->GetRangeMax());
    EXPECT_EQ(m_app.GetWindowTitle(), Frame()->GetWindowText());
}

TEST_F(MxdImportDocument, EscapeOrClosingWithoutAConversionOpensNoDocument)
{
    RunCommand([&](win::CDialog& dialog) {
        Browse(dialog, m_cards);
        Convert(dialog, 0, { 0 });
        // The conversion itself went through; leaving with Escape gives up its result.
        win::testing::PressKey(dialog, VK_ESCAPE);
    });
    EXPECT_FALSE(m_app.IsMeasuring());
    EXPECT_FALSE(m_app.IsDataSetShown());
    EXPECT_EQ(0, Document()->GetRecordCount());

    // Ends with OK but converts nothing. It also shows that the conversion given up above is not
    // carried over into the next dialog.
    RunCommand([&](win::CDialog& dialog) { win::testing::Click(dialog, IDOK); });
    EXPECT_FALSE(m_app.IsMeasuring());
    EXPECT_FALSE(m_app.IsDataSetShown());
}

// Converting replaces the store, so a changed data set is asked about first.
TEST_F(MxdImportDocument, AChangedLoadedDataSetIsAskedAboutBeforeItIsReplaced)
{
    // Three records here against six in the file to import, so the count tells which data set is
    // in the store.
    Record(DataPath("set.SBD"), Recording().Start(kMay1).Records(3));
    ASSERT_NE(nullptr, m_app.OpenDocumentFile(DataPath("set.SBD").c_str()));
    Store().SetModified(TRUE);
    // Moves the mark past the boxes shown so far, so that NewMessageBoxes returns only those of
    // the import.
    m_boxes = win::testing::MessageBoxes().size();

    RunCommand([&](win::CDialog& dialog) {
        Browse(dialog, m_cards);
        // Cancel stops the conversion before the store is touched. The answer is queued first
        // because the box opens inside the click.
        win::testing::AnswerNextMessageBox(IDCANCEL);
        Convert(dialog, 0, { 0 });
        EXPECT_TRUE(m_app.IsMeasuring());
        EXPECT_EQ(3, Store().GetRecordCount()) << "kept";
        // No goes on without saving the changes, and the import replaces the data set.
        win::testing::AnswerNextMessageBox(IDNO);
        Convert(dialog, 0, { 0 });
        win::testing::Click(dialog, IDOK);
    });

    const auto boxes = NewMessageBoxes();
    // One question for each press of the convert button; closing with OK does not ask again.
    ASSERT_EQ(2u, boxes.size());
    EXPECT_EQ(boxes[0].text, boxes[1].text);
    EXPECT_EQ(6, Store().GetRecordCount());
    EXPECT_EQ(6, Document()->GetRecordCount());
}

} // namespace
