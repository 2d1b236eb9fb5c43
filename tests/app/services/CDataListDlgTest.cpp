// The data list over a filled data store, with the application's own column,
// cell and alarm services behind it.
#include "ui/frame/CDataListDlg.h"

#include "acquisition/files/CDataMem.h"
#include "acquisition/record/CGetBuffer.h"
#include "app/CEnvironmentSettings.h"
#include "app/CRegistryProfile.h"
#include "app/shared/CAlarmLevelServices.h"
#include "app/shared/CDataListServices.h"
#include "core/TextUtility.h"
#include "model/CAlarmInfo.h"
#include "model/CConditionInfoAll.h"
#include "model/ScanChannels.h"
#include "support/CaseNames.h"
#include "support/ClipboardText.h"
#include "support/TestEnvironment.h"
#include "ui/frame/CDataListHost.h"
#include "ui/frame/CVexa95View.h"
#include "win/io/FileSystem.h"
#include "win/kernel/CWinApp.h"
#include "win/kernel/DialogResults.h"
#include "win/kernel/Keyboard.h"
#include "win/kernel/MouseMessages.h"
#include "win/kernel/SysColor.h"
#include "win/system/Clipboard.h"
#include "win/testing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr int kChannels = 3;
constexpr int kAlarmChannel = 0;
constexpr double kAlarmLimit = 50.0;

class DataListApp : public win::CWinApp, public CDataListHost {
public:
    DataListApp()
        : win::CWinApp("DataListTest")
        , m_profile("Kavrent", "DataListTest")
    {
    }

    CConditionInfoAll* GetCurrentCondition() override { return &Condition; }
    CDataMem* GetDataStore() override { return &Store; }
    CEnvironmentSettings& Settings() override { return EnvironmentSettings; }
    CRegistryProfile& Profile() override { return m_profile; }
    std::string GetProgramTitle() const override { return "Zelmora"; }
    int SetDataListColumns(BOOL elapsed, CListCtrlEx& list) override
    {
        return ListServices.SetDataListColumns(elapsed, list);
    }
    std::string GetDataListCellText(
        int column, BOOL elapsed, INT64 record, int fixedColumns, const std::vector<int>& channels) override
    {
        return ListServices.GetDataListCellText(column, elapsed, record, fixedColumns, channels);
    }
    BOOL IsRecordedValueInAlarm(int channel, double value, CGetBuffer* recorded) override
    {
        return AlarmServices.IsRecordedValueInAlarm(channel, value, recorded);
    }

    CConditionInfoAll Condition;
    CDataMem Store;
    CEnvironmentSettings EnvironmentSettings;
    CDataListServices ListServices;
    CAlarmLevelServices AlarmServices;

private:
    CRegistryProfile m_profile;
};

class DataListDialog : public ::testing::Test {
protected:
    // Records 0 .. count - 1, one per interval; channel 0 reaches the alarm
    // limit only in the records listed.
    void Fill(int interval, int count, const std::vector<int>& alarmRecords = {}, INT64 held = -1)
    {
        app.Condition.SetChannelCounts(kChannels, 0);
        app.Condition.GetCondition()->Interval = interval;
        app.Condition.StartTime = start;
        for (int i = 0; i < kChannels; ++i)
            app.Condition.GetChannel(i)->SetDecimals(1);
        app.Condition.GetChannel(0)->Title = "温度,上";
        app.Condition.GetChannel(0)->TagNo = "T,0";
        app.Condition.GetChannel(1)->Title = "圧力";
        CDispChannelInfo& alarmed = *app.Condition.GetChannel(kAlarmChannel);
        alarmed.AlarmKind[0] = kAlarmUpper;
        alarmed.AlarmValue[0] = kAlarmLimit;
        alarmed.Min = 0;
        alarmed.Max = 100;
        CGetBuffer scan(ScanChannelsOf(app.Condition));
        ASSERT_EQ(app.Store.Init(100, kChannels, 0, app.Condition.GetChannelList(), scan.GetScanRecordSize()), 0);
        if (held > 0)
            app.Store.SetMaxRecords(held);
        for (int record = 0; record < count; ++record) {
            const INT64 ms = start * 1000 + INT64(record) * interval;
            scan.SetTimeMs(ms);
            const bool alarm = std::find(alarmRecords.begin(), alarmRecords.end(), record) != alarmRecords.end();
            scan.SetChannelValue(kAlarmChannel, alarm ? kAlarmLimit + 10 : 10.0);
            scan.SetChannelValue(1, 1.5);
            scan.SetChannelValue(2, 2.5);
            ASSERT_EQ(app.Store.AppendRecord(scan), INT64(record));
        }
        app.ListServices.SetCurrentCondition(&app.Condition);
        app.ListServices.SetDataStore(&app.Store);
        app.AlarmServices.SetCurrentCondition(&app.Condition);
        app.EnvironmentSettings.DataPath = zmotest::TestFolder();
    }

    void Open(INT64 selectionStart = 0, INT64 selectionEnd = 0, std::vector<int> channels = { 0, 1, 2 })
    {
        ASSERT_TRUE(dialog.Create(channels, selectionStart, selectionEnd, nullptr));
    }

    CListCtrlExDataList& List() { return dialog.GetList(); }

    std::vector<std::string> Headings()
    {
        std::vector<std::string> headings;
        for (int column = 0; column < List().GetColumnCount(); ++column)
            headings.push_back(List().GetColumnText(column));
        return headings;
    }

    std::vector<int> Selected()
    {
        std::vector<int> rows;
        List().GetSelectedItems(rows);
        return rows;
    }

    std::string WriteCsv(const std::string& name, int yesNo = 0)
    {
        const std::string path = zmotest::TestFolder() + "/" + name;
        win::testing::AnswerNextFileDialog(true, { path });
        if (yesNo != 0)
            win::testing::AnswerNextMessageBox(yesNo);
        win::testing::Click(dialog, IDC_DATA_LIST_CSV);
        return path;
    }

    static std::string ReadFile(const std::string& path)
    {
        std::ifstream file(path, std::ios::binary);
        std::ostringstream text;
        text << file.rdbuf();
        return text.str();
    }

    static std::vector<std::string> Lines(const std::string& text)
    {
        std::vector<std::string> lines;
        std::size_t from = 0;
        for (std::size_t end; (end = text.find("\r\n", from)) != std::string::npos; from = end + 2)
            lines.push_back(text.substr(from, end - from));
        EXPECT_EQ(from, text.size()) << "every line ends with CR LF";
        return lines;
    }

    void TearDown() override
    {
        if (dialog.GetSafeHwnd() != nullptr)
            dialog.DestroyWindow();
    }

    const INT64 start = MakeTime64(2024, 1, 2, 12, 0, 0);
    DataListApp app;
    CDataListDlg dialog;
};

struct ColumnCase {
    const char* name;
    int interval;
    int timeType;
    std::vector<std::string> timeHeadings;
    std::string tagLine;
    friend void PrintTo(const ColumnCase& c, std::ostream* os) { *os << c.name; }
};

class DataListColumns : public DataListDialog, public ::testing::WithParamInterface<ColumnCase> { };

TEST_P(DataListColumns, TimeColumnsThenChannelsInTheListAndTheCsv)
{
    const ColumnCase& c = GetParam();
    Fill(c.interval, 5);
    app.EnvironmentSettings.DataListTimeType = c.timeType;
    app.EnvironmentSettings.DataListColumnType = 2;
    Open(1, 2);
    std::vector<std::string> expected = c.timeHeadings;
    expected.insert(expected.end(), { "T,0", "", "" });
    EXPECT_EQ(Headings(), expected);

    const std::vector<std::string> lines = Lines(ReadFile(WriteCsv("columns.csv")));
    ASSERT_EQ(lines.size(), 4u);
    std::string heading;
    for (std::size_t i = 1; i < c.timeHeadings.size(); ++i)
        heading += c.timeHeadings[i] + ",";
    EXPECT_EQ(lines[0], heading + "T，0,,");
    EXPECT_EQ(lines[1], c.tagLine);
    std::string row = List().GetCellText(1, 1);
    for (int column = 2; column < List().GetColumnCount(); ++column)
        row += "," + List().GetCellText(1, column);
    EXPECT_EQ(lines[2], row);
    EXPECT_NE(List().GetCellText(1, List().GetColumnCount() - 1), "");
}

INSTANTIATE_TEST_SUITE_P(IntervalAndTimeType, DataListColumns,
    ::testing::Values(
        ColumnCase { "DateTimeAndMilliseconds", 500, 0, { "  No  ", "   Date   ", "  Time  ", "ms" }, ",,,T，0,," },
        ColumnCase { "ElapsedTime", 1000, 1, { "  No  ", "  Time " }, ",T，0,," },
        ColumnCase { "DateAndTime", 1000, 0, { "  No  ", "   Date   ", "  Time " }, ",,T，0,," }),
    zmotest::CaseName());

TEST_F(DataListDialog, ChannelHeadingsFollowTheColumnTypeRadios)
{
    Fill(1000, 3);
    Open();
    EXPECT_EQ(Headings()[3], app.Condition.GetChannelLabel(0));
    win::testing::Click(dialog, IDC_DATA_LIST_CHANNEL_NAME);
    EXPECT_EQ(Headings()[3], "温度,上");
    EXPECT_EQ(Headings()[4], "圧力");
    win::testing::Click(dialog, IDC_DATA_LIST_TAG_NO);
    EXPECT_EQ(Headings()[4], "") << "no fall-back to the name";
    win::testing::Click(dialog, IDC_DATA_LIST_ELAPSED);
    EXPECT_EQ(Headings()[1], "  Time ");
}

TEST_F(DataListDialog, OnlyCloseStoresTheTimeAndColumnTypes)
{
    Fill(1000, 3);
    Open();
    win::testing::Click(dialog, IDC_DATA_LIST_ELAPSED);
    win::testing::Click(dialog, IDC_DATA_LIST_TAG_NO);
    win::testing::PressKey(dialog, VK_ESCAPE);
    EXPECT_EQ(dialog.GetSafeHwnd(), nullptr);
    EXPECT_EQ(app.EnvironmentSettings.DataListTimeType, 0);
    EXPECT_NE(app.Profile().GetProfileInt(CDataListDlg::kPlacementSection, "Window.Right", -1), -1);

    Open();
    win::testing::Click(dialog, IDC_DATA_LIST_ELAPSED);
    win::testing::Click(dialog, IDC_DATA_LIST_TAG_NO);
    win::testing::Click(dialog, IDOK);
    EXPECT_EQ(dialog.GetSafeHwnd(), nullptr);
    EXPECT_EQ(app.EnvironmentSettings.DataListTimeType, 1);
    EXPECT_EQ(app.EnvironmentSettings.DataListColumnType, 2);
}

TEST_F(DataListDialog, RowsAreTheHeldRecordsFromTheTopRecord)
{
    Fill(1000, 30, {}, 20);
    ASSERT_EQ(app.Store.GetHeldCount(), 20);
    Open(25, 27);
    EXPECT_EQ(List().GetItemCount(), 20);
    EXPECT_EQ(List().GetTopRecord(), 10);
    EXPECT_EQ(List().GetCellText(0, 0), "11 ");
    EXPECT_EQ(Selected(), (std::vector<int> { 15, 16, 17 }));
    EXPECT_EQ(List().GetNextItem(-1, LVNI_FOCUSED), 15);
}

TEST_F(DataListDialog, SelectionEndBeforeItsStartSelectsTheStartRow)
{
    Fill(1000, 10);
    Open(6, 2);
    EXPECT_EQ(Selected(), (std::vector<int> { 6 }));
}

TEST_F(DataListDialog, OpeningScrollsTheSelectionHalfAPageDown)
{
    Fill(500, 3000);
    Open(2000);
    const int half = List().GetCountPerPage() / 2;
    ASSERT_GT(half, 2);
    EXPECT_EQ(List().GetTopIndex(), 2000 - half);
}

TEST_F(DataListDialog, RefreshWithLessThanAPageSelectsTheLastRowWithoutScrolling)
{
    Fill(1000, 5);
    Open(1, 3);
    win::testing::Click(dialog, IDC_DATA_LIST_REFRESH);
    EXPECT_EQ(List().GetTopIndex(), 0);
    EXPECT_EQ(Selected(), (std::vector<int> { 4 }));
}

TEST_F(DataListDialog, RefreshMovesToTheNewestRecords)
{
    Fill(1000, 400);
    Open(0);
    win::testing::Click(dialog, IDC_DATA_LIST_REFRESH);
    EXPECT_EQ(List().GetTopIndex(), 400 - List().GetCountPerPage());
    EXPECT_EQ(Selected(), (std::vector<int> { 399 }));
}

TEST_F(DataListDialog, CopyLeavesOutTheRecordNumber)
{
    Fill(500, 5);
    Open(1, 2);
    dialog.SendMessage(WM_COMMAND, ID_DATA_LIST_COPY, 0);
    const std::string text = zmotest::ClipboardText();
    {
        ASSERT_TRUE(win::OpenClipboard());
        win::EmptyClipboard();
        win::CloseClipboard();
        win::testing::HeldKeys control { VK_CONTROL };
        win::testing::PressKey(List(), 'C');
    }
    EXPECT_EQ(zmotest::ClipboardText(), text) << "Ctrl+C in the list copies the same";
    const std::vector<std::string> lines = Lines(text);
    ASSERT_EQ(lines.size(), 2u);
    std::string expected = List().GetCellText(1, 1);
    for (int column = 2; column < List().GetColumnCount(); ++column)
        expected += "\t" + List().GetCellText(1, column);
    EXPECT_EQ(lines[0], expected);
    EXPECT_EQ(lines[1].substr(0, List().GetCellText(2, 1).size()), List().GetCellText(2, 1));
}

TEST_F(DataListDialog, ContextMenuOffersCopyAndAGreyedPaste)
{
    Fill(1000, 3);
    Open();
    win::testing::AnswerNextPopupMenu(0);
    dialog.SendMessage(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(List().GetSafeHwnd()), MAKELPARAM(10, 10));
    ASSERT_EQ(win::testing::PopupMenus().size(), 1u);
    const std::vector<win::MenuItem>& items = win::testing::PopupMenus().back().items;
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].id, ID_DATA_LIST_COPY);
    EXPECT_TRUE(items[0].enabled);
    EXPECT_EQ(items[1].id, ID_DATA_LIST_PASTE);
    EXPECT_EQ(items[1].text, "貼り付け");
    EXPECT_FALSE(items[1].enabled);
}

TEST_F(DataListDialog, CsvIsMadeInTheCsvFolderAndAppendedOnYes)
{
    Fill(1000, 5);
    Open(1, 2);
    const std::string first = ReadFile(WriteCsv("append.csv"));
    ASSERT_EQ(Lines(first).size(), 4u);
    const std::string path = WriteCsv("append.csv", IDYES);
    const std::string appended = ReadFile(path);
    EXPECT_EQ(appended.substr(0, first.size()), first);
    const std::vector<std::string> added = Lines(appended.substr(first.size()));
    ASSERT_EQ(added.size(), 2u) << "neither heading nor tag line";
    EXPECT_EQ(added[0], Lines(first)[2]);

    WriteCsv("append.csv", IDNO);
    EXPECT_EQ(ReadFile(path), first);

    EXPECT_TRUE(win::FolderExists(zmotest::TestFolder() + "/CSV"));
    const win::testing::FileDialogRecord& asked = win::testing::FileDialogs().back();
    EXPECT_EQ(asked.initialFolder, zmotest::TestFolder() + "/CSV");
    EXPECT_EQ(asked.title, "名前を付けて保存");
}

TEST_F(DataListDialog, CsvWithoutExtensionGetsOneAndNeedsASelection)
{
    Fill(1000, 5);
    Open(1);
    WriteCsv("plain");
    EXPECT_TRUE(win::FileExists(zmotest::TestFolder() + "/plain.csv"));

    List().SetItemState(-1, 0, LVIS_SELECTED);
    WriteCsv("none.csv");
    EXPECT_FALSE(win::FileExists(zmotest::TestFolder() + "/none.csv"));
    ASSERT_FALSE(win::testing::MessageBoxes().empty());
    EXPECT_EQ(win::testing::MessageBoxes().back().text, "データを選択してください。");
    EXPECT_EQ(win::testing::MessageBoxes().back().caption, "警告");
}

TEST_F(DataListDialog, CsvThatCannotBeOpenedIsReported)
{
    Fill(1000, 5);
    Open(1);
    const std::string path = WriteCsv("missing/x.csv");
    ASSERT_FALSE(win::testing::MessageBoxes().empty());
    EXPECT_EQ(win::testing::MessageBoxes().back().text, "ファイルオープンに失敗しました。" + path);
    EXPECT_EQ(win::testing::MessageBoxes().back().caption, "エラー");
}

TEST_F(DataListDialog, TheViewOpensItForTheConditionsChannelsOnly)
{
    Fill(1000, 5);
    CVexa95View view;
    EXPECT_FALSE(view.OpenDataList({ -1, kChannels }));
    EXPECT_EQ(view.GetDataList().GetSafeHwnd(), nullptr);
    ASSERT_TRUE(view.OpenDataList({ 2, -1, kChannels, 0 }));
    CListCtrlExDataList& list = view.GetDataList().GetList();
    ASSERT_EQ(list.GetColumnCount(), 3 + 2);
    EXPECT_EQ(list.GetColumnText(3), app.Condition.GetChannelLabel(2));
    EXPECT_EQ(list.GetColumnText(4), app.Condition.GetChannelLabel(0));
    ASSERT_TRUE(view.OpenDataList({ 1 }));
    EXPECT_EQ(view.GetDataList().GetList().GetColumnCount(), 3 + 1) << "the open one was closed first";
    view.GetDataList().DestroyWindow();
}

// Pixels of the rendered list.
class DataListDrawing : public DataListDialog {
protected:
    RECT CellInImage(int row, int column)
    {
        RECT cell;
        EXPECT_TRUE(List().GetSubItemRect(row, column, LVIR_LABEL, cell));
        RECT window;
        List().GetWindowRect(&window);
        POINT origin { 0, 0 };
        List().ClientToScreen(&origin);
        const int dx = origin.x - window.left;
        const int dy = origin.y - window.top;
        return RECT { cell.left + dx, cell.top + dy, cell.right + dx, cell.bottom + dy };
    }

    template <typename Test> static int Count(const win::Image& image, const RECT& area, Test test)
    {
        int count = 0;
        for (int y = area.top; y < area.bottom; ++y)
            for (int x = area.left; x < area.right; ++x)
                count += test(image.GetPixel(x, y)) ? 1 : 0;
        return count;
    }

    static bool Red(COLORREF c) { return GetRValue(c) > 150 && GetGValue(c) < 90 && GetBValue(c) < 90; }
    static bool Dark(COLORREF c) { return GetRValue(c) < 100 && GetGValue(c) < 100 && GetBValue(c) < 100; }
};

TEST_F(DataListDrawing, ValueInAlarmIsRedOnUnselectedRows)
{
    Fill(1000, 10, { 3, 5 });
    Open(5);
    const win::Image image = win::testing::RenderWindow(List());
    const int alarmColumn = 3;
    const RECT inAlarm = CellInImage(3, alarmColumn);
    EXPECT_GT(Count(image, inAlarm, Red), 0);
    EXPECT_EQ(Count(image, inAlarm, Dark), 0);
    const RECT normal = CellInImage(4, alarmColumn);
    EXPECT_EQ(Count(image, normal, Red), 0);
    EXPECT_GT(Count(image, normal, Dark), 0);
    const RECT other = CellInImage(3, alarmColumn + 1);
    EXPECT_EQ(Count(image, other, Red), 0);
    EXPECT_GT(Count(image, other, Dark), 0);

    // Row 5 is selected: the highlight colours, no red.
    const RECT selected = CellInImage(5, alarmColumn);
    const COLORREF highlight = win::GetSysColor(COLOR_HIGHLIGHT);
    EXPECT_EQ(image.GetPixel(selected.left + 1, (selected.top + selected.bottom) / 2), highlight);
    EXPECT_EQ(Count(image, selected, Red), 0);
    const COLORREF highlightText = win::GetSysColor(COLOR_HIGHLIGHTTEXT);
    EXPECT_GT(Count(image, selected, [&](COLORREF c) { return c == highlightText; }), 0);
}

TEST_F(DataListDrawing, TextStandsInsideTheInsets)
{
    Fill(1000, 3);
    Open(0);
    List().SetItemState(-1, 0, LVIS_SELECTED);
    const win::Image image = win::testing::RenderWindow(List());
    const RECT value = CellInImage(1, 3);
    int right = value.left;
    for (int y = value.top; y < value.bottom; ++y)
        for (int x = value.left; x < value.right; ++x)
            if (Dark(image.GetPixel(x, y)))
                right = std::max(right, x);
    EXPECT_LE(right, value.right - 1 - CListCtrlExDataList::kTextInsetRight);
    EXPECT_GE(right, value.right - 1 - CListCtrlExDataList::kTextInsetRight - 3) << "right-aligned at the inset";
}

} // namespace
