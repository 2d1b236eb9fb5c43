// The section statistics window over a small data store, driven as its
// owner and its user drive it.
#include "objects/trend/CTrendV4SectionDlg.h"

#include "FakeDataStore.h"
#include "TrendTestApp.h"
#include "app/CEnvironmentSettings.h"
#include "app/CRegistryProfile.h"
#include "core/TextUtility.h"
#include "model/CConditionInfoAll.h"
#include "support/CaseNames.h"
#include "support/TestEnvironment.h"
#include "support/TestFiles.h"
#include "ui/frame/CTrendSectionHost.h"
#include "win/io/FileSystem.h"
#include "win/kernel/CWinApp.h"
#include "win/kernel/DialogResults.h"
#include "win/kernel/Keyboard.h"
#include "win/kernel/LifeMessages.h"
#include "win/kernel/WindowStyles.h"
#include "win/testing.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Indices past the records answer for the newest record, as the real store's do.
class SectionStore : public trendtest::FakeDataStore {
public:
    double GetValue(INT64 index, int channel) override { return FakeDataStore::GetValue(Held(index), channel); }
    int GetStatus(INT64 index, int channel) override { return FakeDataStore::GetStatus(Held(index), channel); }
    int GetRecordTime(INT64 index, int* milliseconds) override
    {
        return FakeDataStore::GetRecordTime(Held(index), milliseconds);
    }

private:
    // Five records and index 1000000 give 4, the newest. Only the upper end is held: a negative
    // index passes through, and an empty store gives -1.
    INT64 Held(INT64 index) const { return index < GetRecordCount() ? index : GetRecordCount() - 1; }
};

// The dialog is created without being handed any data. It reaches the condition, store, settings
// and profile through the application object, which therefore has to be the section host as well.
class SectionApp : public win::CWinApp, public CTrendSectionHost {
public:
    SectionApp()
        : win::CWinApp("TrendSectionTest")
        , m_profile("Kavrent", "TrendSectionTest")
    {
    }

    CConditionInfoAll* GetCurrentCondition() override { return &Condition; }
    CDataMem* GetDataStore() override { return &Store; }
    CEnvironmentSettings& Settings() override { return EnvironmentSettings; }
    CRegistryProfile& Profile() override { return m_profile; }

    CConditionInfoAll Condition;
    SectionStore Store;
    CEnvironmentSettings EnvironmentSettings;

private:
    CRegistryProfile m_profile;
};

struct ChannelSetup {
    std::string title;
    std::string tag;
    int decimals;
};

// Columns of a row without name and tag columns.
enum Column { kNumber, kValueA, kValueB, kDifference, kMinimum, kMaximum, kPeakToPeak, kMean, kRms, kDeviation };

// A test fills the store, opens the window, sets a section and reads the table back as text. The
// helpers read the controls and not the dialog's own fields, so what is compared is what a user
// sees.
class SectionWindow : public ::testing::Test {
protected:
    // The three channels differ in decimals, so the number format alone tells their rows apart:
    // 1.000, 10.0 and -2. The data path points to the test folder, which keeps the CSV folder out
    // of real data.
    void SetUp() override
    {
        Channels({ { "温度", "T1", 3 }, { "圧力", "", 1 }, { "流量", "F3", 0 } });
        app.EnvironmentSettings.DataPath = zmotest::TestFolder();
    }

    void Channels(const std::vector<ChannelSetup>& setups)
    {
        // The counts come first, because GetChannel is dereferenced below for every index set up
        // here. The interval of 1000 ms keeps milliseconds out of the times shown.
        app.Condition.SetChannelCounts(static_cast<int>(setups.size()), 0);
        app.Condition.GetCondition()->Interval = 1000;
        for (std::size_t i = 0; i < setups.size(); ++i) {
            CDispChannelInfo& channel = *app.Condition.GetChannel(static_cast<int>(i));
            channel.Title = setups[i].title;
            channel.TagNo = setups[i].tag;
            channel.SetDecimals(setups[i].decimals);
            channel.SequenceChannelNo = static_cast<int>(i);
        }
    }

    // Five records a second apart: channel 0 counts 1 to 5, channel 1 10 to
    // 50 with an over-range status at record 2, channel 2 -2 to 2.
    void FillFiveRecords()
    {
        for (int r = 0; r < 5; ++r)
            app.Store.Add(
                static_cast<int>(start) + r, 0, { 1.0 + r, 10.0 * (r + 1), r - 2.0 }, 0, { 0, r == 2 ? 1 : 0, 0 });
    }

    // Shown as its owner shows it, so that the user can act on it.
    void Open(const std::vector<int>& channels = { 0, 1, 2 })
    {
        ASSERT_TRUE(dialog.Create(nullptr));
        dialog.SetChannels(channels, TRUE);
        dialog.ShowWindowCmd(SW_SHOW);
    }

    std::vector<std::string> Row(int row)
    {
        std::vector<std::string> cells;
        for (int column = 0; column < dialog.GetList().GetColumnCount(); ++column)
            cells.push_back(dialog.GetList().GetItemText(row, column));
        return cells;
    }

    // Returns the six cells from the minimum to the deviation. The offset holds only while the
    // name and tag columns are hidden, since each of them shifts the values by one.
    std::vector<std::string> Statistics(int row)
    {
        const std::vector<std::string> cells = Row(row);
        return std::vector<std::string>(cells.begin() + kMinimum, cells.end());
    }

    std::vector<std::string> Headings()
    {
        std::vector<std::string> headings;
        for (int column = 0; column < dialog.GetList().GetColumnCount(); ++column)
            headings.push_back(dialog.GetList().GetColumnText(column));
        return headings;
    }

    std::vector<std::string> FirstHeadings(std::size_t count)
    {
        std::vector<std::string> headings = Headings();
        // If there are too few headings, resize pads with empty texts and the comparison fails on
        // them.
        headings.resize(count);
        return headings;
    }

    std::vector<std::string> Times()
    {
        return { win::testing::GetText(dialog, IDC_TREND_SECTION_TIME_A),
            win::testing::GetText(dialog, IDC_TREND_SECTION_TIME_B),
            win::testing::GetText(dialog, IDC_TREND_SECTION_ELAPSED) };
    }

    // The answer is queued before the click, because the file dialog runs inside it. The path
    // returned is the one given to that dialog; when the name has no extension, the file written
    // has ".csv" added to it.
    std::string WriteCsv(const std::string& name)
    {
        const std::string path = zmotest::TestFolder() + "/" + name;
        win::testing::AnswerNextFileDialog(true, { path });
        win::testing::Click(dialog, IDC_TREND_SECTION_CSV);
        return path;
    }

    const INT64 start = MakeTime64(2024, 1, 2, 12, 0, 0);
    // The application object is declared before the dialog, so it exists when the dialog is
    // constructed and is destroyed after it.
    SectionApp app;
    CTrendV4SectionDlg dialog;
};

const std::vector<std::string> kNoStatistics(6, "-----");

TEST_F(SectionWindow, ColumnsInTheirOrderWithChannelNumberCentredFirst)
{
    FillFiveRecords();
    Open();
    EXPECT_EQ(Headings(),
        (std::vector<std::string> {
            "ChNo", "A 値", "B 値", "B - A", "最小", "最大", "P - P", "平均値", "実効値", "標準偏差" }));
    win::LVCOLUMN column;
    column.mask = LVCF_FMT;
    ASSERT_TRUE(dialog.GetList().GetColumn(0, &column));
    // The two lowest bits of the format hold the alignment; other format bits are masked out.
    EXPECT_EQ(column.fmt & 0x3, LVCFMT_CENTER);
    ASSERT_TRUE(dialog.GetList().GetColumn(kMean, &column));
    EXPECT_EQ(column.fmt & 0x3, LVCFMT_RIGHT);
    EXPECT_EQ(dialog.GetList().GetExtendedStyle() & (LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES),
        DWORD(LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES));
    EXPECT_EQ(dialog.GetList().GetItemCount(), 3);
    // The number column counts channels from one in three digits, so channel index 1 reads "002".
    EXPECT_EQ(Row(1)[kNumber], "002");
}

TEST_F(SectionWindow, MadeHiddenAndDisabledAndShownByItsOwner)
{
    ASSERT_TRUE(dialog.Create(nullptr));
    EXPECT_FALSE(dialog.IsWindowVisible());
    EXPECT_FALSE(dialog.IsWindowEnabled());
    // One call switches visibility and enabling together, in both directions.
    dialog.ShowWindowCmd(SW_SHOW);
    EXPECT_TRUE(dialog.IsWindowVisible());
    EXPECT_TRUE(dialog.IsWindowEnabled());
    dialog.ShowWindowCmd(SW_HIDE);
    EXPECT_FALSE(dialog.IsWindowVisible());
    EXPECT_FALSE(dialog.IsWindowEnabled());
}

// The points are record indices and the row is the position in the table, which equals the channel
// index here. The count is the number of records that entered the statistics, which the table
// itself does not show.
struct StatisticsCase {
    const char* name;
    INT64 pointA;
    INT64 pointB;
    int row;
    std::vector<std::string> expected;
    int count;
    // GoogleTest finds this function by argument lookup and prints the case name in a failure
    // instead of the raw bytes of the struct.
    friend void PrintTo(const StatisticsCase& c, std::ostream* os) { *os << c.name; }
};

class SectionStatisticsTable : public SectionWindow, public ::testing::WithParamInterface<StatisticsCase> { };

TEST_P(SectionStatisticsTable, MinimumMaximumPeakMeanRmsAndDeviation)
{
    const StatisticsCase& c = GetParam();
    FillFiveRecords();
    Open();
    dialog.SetSection(c.pointA, c.pointB, TRUE);
    EXPECT_EQ(Statistics(c.row), c.expected);
    EXPECT_EQ(dialog.GetStatistics().GetCount(c.row), c.count);
}

// Values 1, 2, 3 have the mean 2, the RMS sqrt(14/3) = 2.160 and the deviation sqrt(2/3) = 0.816,
// so the division is by n, not by n - 1. With the bad 30 left out, 20 and 40 give 30.0, sqrt(1000)
// = 31.6 and 10.0. A section past the end counts records 3 and 4 once each, so the newest record
// is not repeated up to the index asked for.
INSTANTIATE_TEST_SUITE_P(Sections, SectionStatisticsTable,
    ::testing::Values(
        StatisticsCase { "OneTwoThree", 0, 2, 0, { "1.000", "3.000", "2.000", "2.000", "2.160", "0.816" }, 3 },
        StatisticsCase { "AAfterB", 2, 0, 0, { "1.000", "3.000", "2.000", "2.000", "2.160", "0.816" }, 3 },
        StatisticsCase { "OneRecord", 3, 3, 0, { "4.000", "4.000", "0.000", "4.000", "4.000", "0.000" }, 1 },
        StatisticsCase { "BadStatusLeftOut", 1, 3, 1, { "20.0", "40.0", "20.0", "30.0", "31.6", "10.0" }, 2 },
        StatisticsCase { "OnlyABadRecord", 2, 2, 1, kNoStatistics, 0 },
        StatisticsCase { "PastTheStoreEndsAtTheNewest", 3, 1000000, 0,
            { "4.000", "5.000", "1.000", "4.500", "4.528", "0.500" }, 2 }),
    zmotest::CaseName());

// The sign follows the order of the points: B at record 1 minus A at record 3 is -2 s and 2 - 4 =
// -2. The statistics, by contrast, do not depend on that order.
TEST_F(SectionWindow, BBeforeAShowsNegativeDistances)
{
    FillFiveRecords();
    Open();
    dialog.SetSection(3, 1, TRUE);
    EXPECT_EQ(Times(), (std::vector<std::string> { "2024/01/02 12:00:03", "2024/01/02 12:00:01", "-0:00:02" }));
    const std::vector<std::string> row = Row(0);
    EXPECT_EQ(row[kValueA], "4.000");
    EXPECT_EQ(row[kValueB], "2.000");
    EXPECT_EQ(row[kDifference], "-2.000");
}

// Asterisks stand for a point whose record has a bad status, dashes for a point that is not set.
// One bad end is enough to make the difference unusable, even though B reads 40.0.
TEST_F(SectionWindow, ABadValueAtAPointShowsAsterisks)
{
    FillFiveRecords();
    Open();
    dialog.SetSection(2, 3, TRUE);
    const std::vector<std::string> row = Row(1);
    EXPECT_EQ(row[kValueA], "*****");
    EXPECT_EQ(row[kValueB], "40.0");
    EXPECT_EQ(row[kDifference], "*****");
}

TEST_F(SectionWindow, ANewWindowHoldsBothPointsAtRecordZeroUntilCleared)
{
    FillFiveRecords();
    Open();
    EXPECT_EQ(dialog.GetPointA(), 0);
    EXPECT_EQ(dialog.GetPointB(), 0);
    // Record 0 is a valid point, so a refresh shows its value though no section was ever set. The
    // statistics stay at dashes because only a section computes them.
    dialog.Refresh();
    EXPECT_EQ(Row(0)[kValueA], "1.000");
    EXPECT_EQ(Statistics(0), kNoStatistics);

    dialog.SetSection(0, 4, TRUE);
    dialog.ClearSection(TRUE);
    EXPECT_EQ(Times(), (std::vector<std::string> { "****/**/** **:**:**", "****/**/** **:**:**", "****:**:**" }));
    const std::vector<std::string> row = Row(0);
    EXPECT_EQ(row[kValueA], "-----");
    EXPECT_EQ(row[kDifference], "-----");
    EXPECT_EQ(Statistics(0), kNoStatistics);
}

// SetSection moves the points and computes; SetPoints only moves them. Had the statistics followed
// to records 3 and 4, the mean would read 4.500 and not 2.000.
TEST_F(SectionWindow, SetPointsMovesTheValuesAndKeepsTheStatistics)
{
    FillFiveRecords();
    Open();
    dialog.SetSection(0, 2, TRUE);
    dialog.SetPoints(3, 4, TRUE);
    const std::vector<std::string> row = Row(0);
    EXPECT_EQ(row[kValueA], "4.000");
    EXPECT_EQ(row[kValueB], "5.000");
    EXPECT_EQ(Statistics(0), (std::vector<std::string> { "1.000", "3.000", "2.000", "2.000", "2.160", "0.816" }));
    dialog.Refresh();
    EXPECT_EQ(Statistics(0)[3], "2.000") << "a refresh shows the statistics last computed";
}

TEST_F(SectionWindow, AChannelAppendedAfterTheComputationWaitsForTheNextSection)
{
    FillFiveRecords();
    Open({ 0, 1 });
    dialog.SetSection(0, 2, TRUE);
    // The longer channel list gets its row and number at once, but the statistics were computed
    // for two channels, so row 2 has none. Setting the same section again computes all three; the
    // minimum of -2, -1, 0 then reads "-2" with no decimals.
    dialog.SetChannels({ 0, 1, 2 }, TRUE);
    dialog.Refresh();
    ASSERT_EQ(dialog.GetList().GetItemCount(), 3);
    EXPECT_EQ(Row(2)[kNumber], "003");
    EXPECT_EQ(Statistics(2), kNoStatistics);
    dialog.SetSection(0, 2, TRUE);
    EXPECT_EQ(Statistics(2)[0], "-2");
}

TEST_F(SectionWindow, RowsBeyondAShorterListAreDeleted)
{
    FillFiveRecords();
    Open();
    dialog.SetChannels({ 2 }, TRUE);
    ASSERT_EQ(dialog.GetList().GetItemCount(), 1);
    // The row is a position in the list given, the number belongs to the channel: channel index 2
    // now stands in row 0 and still reads "003".
    EXPECT_EQ(Row(0)[kNumber], "003");
}

// The expected texts are the time of A, the time of B and the elapsed time, once with a section
// set and once after it is cleared.
struct TimeCase {
    const char* name;
    int interval;
    std::vector<std::string> set;
    std::vector<std::string> unset;
    friend void PrintTo(const TimeCase& c, std::ostream* os) { *os << c.name; }
};

class SectionTimes : public SectionWindow, public ::testing::WithParamInterface<TimeCase> { };

// Records half a second apart.
TEST_P(SectionTimes, MillisecondsOnlyBelowOneSecond)
{
    const TimeCase& c = GetParam();
    app.Condition.GetCondition()->Interval = c.interval;
    // Record 1 lies at 0.500 s and record 4 at 2.000 s. The interval setting alone decides the
    // format, not the record times: at 1000 ms the distance of 1.5 s is cut to 0:00:01, at 500 ms
    // it reads 0:00:01.500.
    for (int r = 0; r < 5; ++r)
        app.Store.Add(static_cast<int>(start) + r / 2, (r % 2) * 500, { 1.0, 2.0, 3.0 });
    Open();
    dialog.SetSection(1, 4, TRUE);
    EXPECT_EQ(Times(), c.set);
    dialog.ClearSection(TRUE);
    EXPECT_EQ(Times(), c.unset);
}

INSTANTIATE_TEST_SUITE_P(Intervals, SectionTimes,
    ::testing::Values(TimeCase { "OneSecond", 1000, { "2024/01/02 12:00:00", "2024/01/02 12:00:02", "0:00:01" },
                          { "****/**/** **:**:**", "****/**/** **:**:**", "****:**:**" } },
        TimeCase { "HalfASecond", 500, { "2024/01/02 12:00:00.500", "2024/01/02 12:00:02.000", "0:00:01.500" },
            { "****/**/** **:**:**.***", "****/**/** **:**:**.***", "****:**:**.***" } }),
    zmotest::CaseName());

TEST_F(SectionWindow, TagColumnGoesAfterTheNameColumn)
{
    FillFiveRecords();
    Open();
    win::testing::SetCheck(dialog, IDC_TREND_SECTION_NAME, true);
    EXPECT_EQ(Headings()[1], "チャネル名称");
    EXPECT_EQ(Row(0)[1], "温度");

    win::testing::SetCheck(dialog, IDC_TREND_SECTION_TAG, true);
    EXPECT_EQ(FirstHeadings(4), (std::vector<std::string> { "ChNo", "チャネル名称", "TagNo", "A 値" }));
    EXPECT_EQ(Row(2)[2], "F3");

    // Column 0 is the number, 1 the name and 2 the tag, so value A moves from column 1 to 3.
    dialog.SetSection(0, 2, TRUE);
    EXPECT_EQ(Row(0)[3], "1.000") << "the values start after the name and tag columns";

    win::testing::SetCheck(dialog, IDC_TREND_SECTION_TAG, false);
    EXPECT_EQ(FirstHeadings(3), (std::vector<std::string> { "ChNo", "チャネル名称", "A 値" }));
    win::testing::SetCheck(dialog, IDC_TREND_SECTION_NAME, false);
    win::testing::SetCheck(dialog, IDC_TREND_SECTION_TAG, true);
    EXPECT_EQ(FirstHeadings(3), (std::vector<std::string> { "ChNo", "TagNo", "A 値" }));
    EXPECT_EQ(Row(0)[1], "T1");
    // The ten fixed columns plus the tag column, the name column being switched off again.
    EXPECT_EQ(dialog.GetList().GetColumnCount(), 11);
}

TEST_F(SectionWindow, CsvEqualsTheExpectedFile)
{
    FillFiveRecords();
    Open();
    win::testing::SetCheck(dialog, IDC_TREND_SECTION_NAME, true);
    win::testing::SetCheck(dialog, IDC_TREND_SECTION_TAG, true);
    dialog.SetSection(1, 3, TRUE);
    const std::string path = WriteCsv("section");
    // The comparison is byte for byte, so encoding, line ends and quoting count too. The name was
    // given without an extension, and ".csv" was added on saving.
    EXPECT_EQ(ReadFileBytes(path + ".csv"), ReadFileBytes(FixturePath("TrendSection.csv")));

    ASSERT_FALSE(win::testing::FileDialogs().empty());
    const win::testing::FileDialogRecord& offered = win::testing::FileDialogs().back();
    const std::string folder = zmotest::TestFolder() + "/CSV";
    EXPECT_FALSE(offered.open);
    EXPECT_EQ(offered.title, "名前を付けて保存");
    // The filter contains null characters between its parts. It is put together from pieces,
    // because a single literal turned into a string would end at the first null.
    EXPECT_EQ(offered.filter, std::string("CSV(カンマ区切り)(*.csv)") + '\0' + "*.csv" + '\0');
    EXPECT_EQ(offered.initialName, folder + "/区間演算.csv");
    EXPECT_EQ(offered.initialFolder, folder);
    EXPECT_TRUE(win::FolderExists(zmotest::TestFolder() + "/CSV"));
}

TEST_F(SectionWindow, ATitleWithACommaKeepsTheColumnsInPlace)
{
    Channels({ { "A,B", "\"x\"", 1 } });
    app.Store.Add(static_cast<int>(start), 0, { 1.0 });
    Open({ 0 });
    win::testing::SetCheck(dialog, IDC_TREND_SECTION_NAME, true);
    win::testing::SetCheck(dialog, IDC_TREND_SECTION_TAG, true);
    dialog.SetSection(0, 0, TRUE);
    const std::string text = ReadFileBytes(WriteCsv("comma.csv"));
    // A field with a comma or a quote is put in quotes, and each quote inside is doubled, so "x"
    // becomes """x""". The nine numbers are those of a single record of 1.0: both points 1.0, the
    // difference, peak to peak and deviation 0.0, the rest 1.0.
    const std::string last = "001,\"A,B\",\"\"\"x\"\"\",1.0,1.0,0.0,1.0,1.0,0.0,1.0,1.0,0.0\r\n";
    ASSERT_GE(text.size(), last.size());
    EXPECT_EQ(text.substr(text.size() - last.size()), last);
}

TEST_F(SectionWindow, CsvFileAndFolderErrorsAreTold)
{
    FillFiveRecords();
    Open();
    // An ordinary file takes the place of a folder here, so neither a file nor a folder can be
    // created beneath it. The same path thus serves both failures.
    const std::string blocked = zmotest::TestFolder() + "/blocked";
    WriteFileBytes(blocked, "");
    // The recorded boxes are counted from here on, so ones recorded earlier do not matter.
    const std::size_t boxes = win::testing::MessageBoxes().size();
    win::testing::AnswerNextFileDialog(true, { blocked + "/inside.csv" });
    win::testing::AnswerNextMessageBox(IDOK);
    win::testing::Click(dialog, IDC_TREND_SECTION_CSV);
    ASSERT_EQ(win::testing::MessageBoxes().size(), boxes + 1);
    EXPECT_EQ(win::testing::MessageBoxes().back().text,
        "ファイルオープンに失敗しました。\n\nパス：" + blocked + "/inside.csv\n\n");
    EXPECT_EQ(win::testing::MessageBoxes().back().caption, "エラー");
    EXPECT_EQ(win::testing::MessageBoxes().back().type & MB_ICONMASK, UINT(MB_ICONERROR));

    // The default folder is now blocked/CSV. It is created before the file dialog opens, so its
    // failure ends the export with a message and the number of file dialogs stays the same.
    app.EnvironmentSettings.DataPath = blocked;
    const std::size_t fileDialogs = win::testing::FileDialogs().size();
    win::testing::AnswerNextMessageBox(IDOK);
    win::testing::Click(dialog, IDC_TREND_SECTION_CSV);
    ASSERT_EQ(win::testing::MessageBoxes().size(), boxes + 2);
    EXPECT_EQ(win::testing::MessageBoxes().back().text,
        "デフォルトCSVフォルダ作成に失敗しました。\n\nパス：" + blocked + "/CSV\n");
    EXPECT_EQ(win::testing::FileDialogs().size(), fileDialogs) << "no file dialog without a folder";
}

enum CloseWay { kEnter, kEscape, kCloseBox };

class SectionClosing : public SectionWindow, public ::testing::WithParamInterface<CloseWay> {
protected:
    void Close(CloseWay how)
    {
        if (how == kEnter)
            win::testing::PressKey(dialog, VK_RETURN);
        else if (how == kEscape)
            win::testing::PressKey(dialog, VK_ESCAPE);
        else
            dialog.SendMessage(WM_CLOSE, 0, 0);
    }
};

// Enter, Escape and the close box must all end in the same way: state written to the profile,
// shown flag cleared, window hidden but not destroyed.
TEST_P(SectionClosing, SavesTheStateClearsTheShownFlagAndHides)
{
    FillFiveRecords();
    Open();
    // The flag is set by hand, so that closing has something to clear; it is kept apart from the
    // window's visibility.
    dialog.SetShown(TRUE);
    RECT window;
    dialog.GetWindowRect(&window);
    // The new size differs from the one the window opened with, so a second window that merely
    // took its default size would fail the check below.
    const int width = window.right - window.left + 40;
    const int height = window.bottom - window.top + 30;
    dialog.SetWindowPos(nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER);
    dialog.GetList().SetColumnWidth(kMean, 123);
    Close(GetParam());
    EXPECT_FALSE(dialog.IsShown());
    EXPECT_FALSE(dialog.IsWindowVisible());
    ASSERT_NE(dialog.GetSafeHwnd(), nullptr) << "closing only hides the window";

    // A second dialog object has none of the first one's fields, so the width and size it has
    // right after Create can only come from the saved state.
    CTrendV4SectionDlg next;
    ASSERT_TRUE(next.Create(nullptr));
    EXPECT_EQ(next.GetList().GetColumnWidth(kMean), 123);
    next.GetWindowRect(&window);
    EXPECT_EQ(window.right - window.left, width);
    EXPECT_EQ(window.bottom - window.top, height);
    EXPECT_EQ(app.Profile().GetProfileInt(CTrendV4SectionDlg::kStateSection, "Window.Width", 0), width);
}

std::string CloseWayName(const ::testing::TestParamInfo<CloseWay>& info)
{
    // The names are indexed by the enum value, so their order must follow CloseWay. GoogleTest
    // accepts only letters, digits and underscores in them.
    const char* const names[] = { "Enter", "Escape", "CloseBox" };
    return names[info.param];
}

INSTANTIATE_TEST_SUITE_P(
    EnterEscapeOrCloseBox, SectionClosing, ::testing::Values(kEnter, kEscape, kCloseBox), CloseWayName);

TEST_F(SectionWindow, EveryColumnWidthComesBackToItsOwnColumn)
{
    FillFiveRecords();
    Open();
    win::testing::SetCheck(dialog, IDC_TREND_SECTION_NAME, true);
    win::testing::SetCheck(dialog, IDC_TREND_SECTION_TAG, true);
    dialog.GetList().SetColumnWidth(1, 201);
    dialog.GetList().SetColumnWidth(2, 77);
    // With name and tag shown the mean stands at 7 + 2 = 9. The next window opens without both,
    // and its mean at column 7 must have the width 123, so widths are saved per column and not per
    // position.
    dialog.GetList().SetColumnWidth(kMean + 2, 123);
    win::testing::PressKey(dialog, VK_ESCAPE);

    CTrendV4SectionDlg next;
    ASSERT_TRUE(next.Create(nullptr));
    next.ShowWindowCmd(SW_SHOW);
    EXPECT_EQ(next.GetList().GetColumnWidth(kMean), 123);
    // With the tag alone shown, column 1 is the tag and has 77. Once the name is shown too, it
    // takes column 1 with its own 201.
    win::testing::SetCheck(next, IDC_TREND_SECTION_TAG, true);
    EXPECT_EQ(next.GetList().GetColumnWidth(1), 77);
    win::testing::SetCheck(next, IDC_TREND_SECTION_NAME, true);
    EXPECT_EQ(next.GetList().GetColumnWidth(1), 201);

    // A hidden column keeps the width it had when shown.
    next.GetList().SetColumnWidth(1, 150);
    // The width of 150 has to survive the hiding, the saving and the loading into a third window.
    // There only the name is shown, so the mean is found one column further, at 8.
    win::testing::SetCheck(next, IDC_TREND_SECTION_NAME, false);
    win::testing::PressKey(next, VK_ESCAPE);
    CTrendV4SectionDlg third;
    ASSERT_TRUE(third.Create(nullptr));
    third.ShowWindowCmd(SW_SHOW);
    win::testing::SetCheck(third, IDC_TREND_SECTION_NAME, true);
    EXPECT_EQ(third.GetList().GetColumnWidth(1), 150);
    EXPECT_EQ(third.GetList().GetColumnWidth(kMean + 1), 123);
}

TEST_F(SectionWindow, GrowingMovesTheButtonAndTheCheckBoxesAndStretchesTheTable)
{
    FillFiveRecords();
    Open();
    // The rectangles are in screen coordinates. The window is resized without being moved, so each
    // difference below is a shift made by the layout alone.
    auto rectOf = [this](int id) {
        RECT rect;
        dialog.GetDlgItem(id)->GetWindowRect(&rect);
        return rect;
    };
    const RECT button = rectOf(IDC_TREND_SECTION_CSV);
    const RECT list = rectOf(IDC_TREND_SECTION_LIST);
    const RECT check = rectOf(IDC_TREND_SECTION_TAG);
    RECT window;
    dialog.GetWindowRect(&window);
    dialog.SetWindowPos(
        nullptr, 0, 0, window.right - window.left + 50, window.bottom - window.top + 20, SWP_NOMOVE | SWP_NOZORDER);
    // The button follows the right edge and keeps its height, the check box follows the bottom
    // edge and keeps its left, and the table grows with both.
    EXPECT_EQ(rectOf(IDC_TREND_SECTION_CSV).left - button.left, 50);
    EXPECT_EQ(rectOf(IDC_TREND_SECTION_CSV).top - button.top, 0);
    EXPECT_EQ(rectOf(IDC_TREND_SECTION_LIST).right - list.right, 50);
    EXPECT_EQ(rectOf(IDC_TREND_SECTION_LIST).bottom - list.bottom, 20);
    EXPECT_EQ(rectOf(IDC_TREND_SECTION_TAG).top - check.top, 20);
    EXPECT_EQ(rectOf(IDC_TREND_SECTION_TAG).left - check.left, 0);

    dialog.SetWindowPos(nullptr, 0, 0, 10, 10, SWP_NOMOVE | SWP_NOZORDER);
    dialog.GetWindowRect(&window);
    EXPECT_GE(window.right - window.left, 100) << "the window keeps its minimum tracking size";
}

// A plain test without the fixture, whose own application object would be in the way. The
// addresses are compared, since the host has to be the very application object and not a copy with
// equal contents.
TEST(SectionWindowHost, IsTheApplicationObject)
{
    trendtest::TrendTestApp app;
    CTrendSectionHost* host = GetTrendSectionHost();
    ASSERT_NE(host, nullptr);
    EXPECT_EQ(host->GetCurrentCondition(), &app.condition);
    EXPECT_EQ(&host->Profile(), &app.Profile());
}

} // namespace
