#include "app/shared/CAlarmListDlg.h"
#include "app/shared/CHisMsgDispDlg.h"

#include "app/services/CVexa95App.h"
#include "core/PathUtility.h"
#include "model/CConditionInfo.h"
#include "model/CConditionInfoAll.h"
#include "model/CHisMsgDat.h"
#include "support/ClipboardText.h"
#include "win/dialogs/CDialog.h"
#include "win/io/FileSystem.h"
#include "win/kernel/DialogResults.h"
#include "win/kernel/Keyboard.h"
#include "win/testing.h"

#include <gtest/gtest.h>

#include <ctime>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

using Rows = std::vector<std::vector<std::string>>;

// Alarm files and their rows as the test gives them.
class HistoryApp : public CVexa95App {
public:
    int ListAlarmFiles(std::vector<std::string>& list) override
    {
        list = files;
        return static_cast<int>(list.size());
    }
    BOOL ReadAlarmFile(const std::string& path, Rows& rows) override
    {
        rows = contents[path];
        return TRUE;
    }
    std::vector<std::string> files;
    std::map<std::string, Rows> contents;
};

template <class Dialog> void PressCopy(Dialog& shown, int listId)
{
    win::testing::HeldKeys control { VK_CONTROL };
    win::testing::PressKey(*shown.GetDlgItem(listId), 'C');
}

class HistoryDialogs : public ::testing::Test {
protected:
    void SetUp() override
    {
        win::testing::Reset();
        condition.SetChannelCounts(1, 0);
        condition.GetCondition()->Interval = 1000;
    }

    template <class Dialog> INT_PTR Run(Dialog& dialog, const std::function<void(Dialog&)>& script)
    {
        win::testing::ScriptNextDialog([&](win::CDialog& shown) {
            script(static_cast<Dialog&>(shown));
            if (shown.IsModal())
                win::testing::Click(shown, IDCANCEL);
        });
        return dialog.DoModal();
    }

    static std::vector<std::string> Column(win::CWnd& shown, int listId, int column)
    {
        auto& list = dynamic_cast<CListCtrlEx&>(*shown.GetDlgItem(listId));
        std::vector<std::string> texts;
        for (int row = 0; row < list.GetItemCount(); ++row)
            texts.push_back(list.GetItemText(row, column));
        return texts;
    }

    static std::string LocalTime(int year, int month, int day, int hour, int minute, int second, INT64* seconds)
    {
        std::tm parts {};
        parts.tm_year = year - 1900;
        parts.tm_mon = month - 1;
        parts.tm_mday = day;
        parts.tm_hour = hour;
        parts.tm_min = minute;
        parts.tm_sec = second;
        parts.tm_isdst = -1;
        *seconds = static_cast<INT64>(std::mktime(&parts));
        char text[32];
        std::strftime(text, sizeof text, "%Y/%m/%d %H:%M:%S", &parts);
        return text;
    }

    void AddMessage(INT64 seconds, int milliseconds, const std::string& text)
    {
        CHisMsgDat record;
        record.TimeMil = seconds * 1000 + milliseconds;
        record.Message = text;
        condition.GetCondition()->HisMsg.AddCopy(record);
    }

    HistoryApp app;
    CConditionInfoAll condition;
};

TEST_F(HistoryDialogs, WithoutAlarmFilesTheAlarmListSaysSoAndEnds)
{
    CAlarmListDlg dialog(&condition);
    win::testing::AnswerNextMessageBox(IDOK);
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    ASSERT_EQ(win::testing::MessageBoxes().size(), 1u);
    EXPECT_EQ(win::testing::MessageBoxes()[0].text, "警報履歴はありません。");
    EXPECT_EQ(win::testing::MessageBoxes()[0].caption, "警告");
}

TEST_F(HistoryDialogs, TheAlarmFilesAreShownNewestFileFirstAndEachNewestEventFirst)
{
    app.files = { "/d/RunALM-000.csv", "/d/RunALM-002.csv", "/d/RunALM-001.csv" };
    app.contents["/d/RunALM-002.csv"]
        = { { "t1", "1", "001", "a", "上限", "1.0" }, { "t2", "2", "002", "b", "下限", "2.0" } };
    app.contents["/d/RunALM-001.csv"] = { { "t0", "1", "003", "c", "上限", "3.0" } };
    CAlarmListDlg dialog(&condition);
    EXPECT_EQ(
        dialog.Files(), (std::vector<std::string> { "/d/RunALM-002.csv", "/d/RunALM-001.csv", "/d/RunALM-000.csv" }));
    std::vector<std::vector<std::string>> shownTimes;
    Run<CAlarmListDlg>(dialog, [&](CAlarmListDlg& shown) {
        EXPECT_TRUE(shown.GetDlgItem(IDC_ALARM_LIST_NEXT)->IsWindowEnabled());
        EXPECT_FALSE(shown.GetDlgItem(IDOK)->IsWindowVisible());
        shownTimes.push_back(Column(shown, IDC_ALARM_LIST, 0));
        win::testing::Click(shown, IDC_ALARM_LIST_PREVIOUS);
        EXPECT_EQ(shown.GetCurrentFile(), 0) << "the first file has none before it";
        win::testing::Click(shown, IDC_ALARM_LIST_NEXT);
        shownTimes.push_back(Column(shown, IDC_ALARM_LIST, 0));
        win::testing::Click(shown, IDC_ALARM_LIST_NEXT);
        win::testing::Click(shown, IDC_ALARM_LIST_NEXT);
        EXPECT_EQ(shown.GetCurrentFile(), 2) << "the last file has none after it";
    });
    EXPECT_EQ(shownTimes, (std::vector<std::vector<std::string>> { { "t2", "t1" }, { "t0" } }));
    short milliseconds = 1;
    EXPECT_EQ(dialog.GetSelectedTime(&milliseconds), 0);
    EXPECT_EQ(milliseconds, 0);
}

TEST_F(HistoryDialogs, OneAlarmFileShortRowsLongNamesCopyAndPrint)
{
    const std::string longName = std::string(31, 'N') + "漢字";
    app.files = { "/d/OneALM-000.csv" };
    app.contents["/d/OneALM-000.csv"] = { { "2024/01/02 03:04:05", "1", "001", "Temp" },
        { "2024/01/02 03:04:06", "2", "002", longName, "上限", "81.2" } };
    CAlarmListDlg dialog(&condition);
    std::vector<std::string> printed;
    Run<CAlarmListDlg>(dialog, [&](CAlarmListDlg& shown) {
        EXPECT_FALSE(shown.GetDlgItem(IDC_ALARM_LIST_PREVIOUS)->IsWindowEnabled());
        EXPECT_FALSE(shown.GetDlgItem(IDC_ALARM_LIST_NEXT)->IsWindowEnabled());
        EXPECT_EQ(Column(shown, IDC_ALARM_LIST, 4), (std::vector<std::string> { "上限", "" }));
        EXPECT_EQ(Column(shown, IDC_ALARM_LIST, 5), (std::vector<std::string> { "81.2", "" }));
        EXPECT_EQ(Column(shown, IDC_ALARM_LIST, 3)[0], longName) << "shown whole";
        auto& list = dynamic_cast<CListCtrlEx&>(*shown.GetDlgItem(IDC_ALARM_LIST));
        list.SetItemSelected(1, TRUE);
        PressCopy(shown, IDC_ALARM_LIST);
        EXPECT_EQ(zmotest::ClipboardText(), "2024/01/02 03:04:05\t1\t001\tTemp\t\t\r\n");
        EXPECT_EQ(list.GetFirstSelectedItem(), -1);
        printed = shown.PrintLines();
        win::testing::TextRecorder recorder;
        win::testing::AnswerNextPrintDialog(win::testing::PrintDialogAnswer(true));
        win::testing::Click(shown, IDC_ALARM_LIST_PRINT);
        std::vector<std::string> onPaper;
        for (const auto& text : recorder.Texts())
            if (text.printing && !text.text.empty())
                onPaper.push_back(text.text);
        std::vector<std::string> written;
        for (const std::string& line : printed)
            if (!line.empty())
                written.push_back(line);
        EXPECT_EQ(onPaper, written) << "the temporary file's lines reach the printer";
        EXPECT_FALSE(win::testing::PrintDialogs().empty());
    });
    EXPECT_EQ(printed,
        (std::vector<std::string> { "＊＊＊＊＊＊＊　ア　ラ　ー　ム　履　歴　＊＊＊＊＊＊＊", "",
            "    2024/01/02 03:04:06 2 002: " + std::string(31, 'N') + "         上限       81.2",
            "    2024/01/02 03:04:05 1 001:" + std::string(28, ' ') + "Temp" + std::string(24, ' ') }))
        << "the name is cut at 32 bytes without splitting a double-byte character";
    EXPECT_FALSE(win::FileExists(GetProgramFolder() + "/HisAlmPrint.tmp"));
}

TEST_F(HistoryDialogs, TheMessageListSortsByTimeOrTextAndShowsOneLinePerMessage)
{
    INT64 t1 = 0;
    INT64 t2 = 0;
    const std::string first = LocalTime(2024, 3, 1, 10, 0, 0, &t1);
    const std::string second = LocalTime(2024, 3, 1, 11, 0, 0, &t2);
    AddMessage(t1, 0, "beta\r\nline");
    AddMessage(t2, 0, "Alpha");
    CHisMsgDispDlg dialog(&condition, 1);
    std::vector<std::vector<std::string>> orders;
    std::vector<int> directions;
    Run<CHisMsgDispDlg>(dialog, [&](CHisMsgDispDlg& shown) {
        for (int id : { IDOK, IDC_HIS_MSG_CHANGE, IDC_HIS_MSG_DELETE })
            EXPECT_FALSE(shown.GetDlgItem(id)->IsWindowVisible()) << id;
        const auto click = [&](int column) {
            win::NMLISTVIEW header;
            header.hdr.idFrom = IDC_HIS_MSG_LIST;
            header.hdr.code = LVN_COLUMNCLICK;
            header.iSubItem = column;
            shown.SendMessage(WM_NOTIFY, IDC_HIS_MSG_LIST, reinterpret_cast<LPARAM>(&header));
            orders.push_back(Column(shown, IDC_HIS_MSG_LIST, 1));
            directions.push_back(shown.GetDirection());
        };
        orders.push_back(Column(shown, IDC_HIS_MSG_LIST, 1));
        EXPECT_EQ(Column(shown, IDC_HIS_MSG_LIST, 0), (std::vector<std::string> { second, first }));
        click(0);
        click(0);
        click(1);
    });
    EXPECT_EQ(orders,
        (std::vector<std::vector<std::string>> {
            { "Alpha", "beta line" }, { "beta line", "Alpha" }, { "Alpha", "beta line" }, { "beta line", "Alpha" } }))
        << "newest first, then oldest first, then newest again; the text key only breaks ties of time";
    EXPECT_EQ(directions, (std::vector<int> { 0, 1, 0 }));
    EXPECT_EQ(dialog.PrintLines(),
        (std::vector<std::string> { "＊＊＊＊＊＊＊　　メ ッ セ ー ジ 履 歴　　＊＊＊＊＊＊＊", "",
            "    " + first + " beta line", "    " + second + " Alpha" }));
    EXPECT_FALSE(dialog.IsModified());
    EXPECT_EQ(dialog.GetSelectedIndex(), -1);
    EXPECT_EQ(condition.GetCondition()->HisMsg.GetAt(0)->Message, "beta\r\nline") << "the condition's own history";
}

TEST_F(HistoryDialogs, SubSecondIntervalsShowMillisecondsAndEmptyHistoriesPrintNothing)
{
    condition.GetCondition()->Interval = 100;
    INT64 t = 0;
    const std::string time = LocalTime(2024, 3, 1, 10, 0, 0, &t);
    AddMessage(t, 7, "m");
    CHisMsgDispDlg dialog(&condition, 1);
    Run<CHisMsgDispDlg>(dialog, [&](CHisMsgDispDlg& shown) {
        EXPECT_EQ(Column(shown, IDC_HIS_MSG_LIST, 0), std::vector<std::string> { time + ".007" });
    });
    condition.GetCondition()->HisMsg.Clear();
    const std::size_t printDialogs = win::testing::PrintDialogs().size();
    CHisMsgDispDlg empty(&condition, 1);
    Run<CHisMsgDispDlg>(empty, [&](CHisMsgDispDlg& shown) {
        win::testing::AnswerNextMessageBox(IDOK);
        win::testing::Click(shown, IDC_HIS_MSG_PRINT);
    });
    ASSERT_EQ(win::testing::MessageBoxes().size(), 1u);
    EXPECT_EQ(win::testing::MessageBoxes()[0].text, "メッセージ履歴データはありません。");
    EXPECT_EQ(win::testing::PrintDialogs().size(), printDialogs);
}

} // namespace
