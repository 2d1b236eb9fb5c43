// The viewer's forms of the history dialogs: the alarm list chooses the time
// of an alarm, the message history is edited on its copy and the edits are
// accepted or dropped on leaving.

#include "app/shared/CAlarmListDlg.h"
#include "app/shared/CHisMsgDispDlg.h"

#include "model/CConditionInfo.h"
#include "model/CConditionInfoAll.h"
#include "model/CHisMsgDat.h"
#include "model/CHisMsgFreeDlg.h"
#include "ui/controls/CListCtrlEx.h"
#include "ViewerFixture.h"
#include "win/kernel/DialogResults.h"
#include "win/testing.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace viewer_fixture;

// 2010/01/01 18:04:05 UTC.
constexpr long long kJanuary2 = 1262369045;

class ViewerHistoryDialogs : public ViewerFixture {
protected:
    void SetUp() override
    {
        ViewerFixture::SetUp();
        m_condition.SetChannelCounts(1, 0);
        m_condition.GetCondition()->Interval = 1000;
    }

    template <class Dialog> INT_PTR Run(Dialog& dialog, const std::function<void(Dialog&)>& script)
    {
        // A dialog its script leaves open is cancelled by the layer.
        win::testing::ScriptNextDialog([&](win::CDialog& shown) { script(static_cast<Dialog&>(shown)); });
        return dialog.DoModal();
    }
    void AddMessages(int count)
    {
        for (int k = 0; k < count; ++k) {
            CHisMsgDat record;
            record.TimeMil = (kMay1 + k) * 1000 + 250;
            record.Message = "m" + std::to_string(k);
            m_condition.GetCondition()->HisMsg.AddCopy(record);
        }
    }
    static std::vector<std::string> Texts(CHisMsgInfo& history)
    {
        std::vector<std::string> texts;
        for (int i = 0; i < history.GetCount(); ++i)
            texts.push_back(history.GetAt(i)->Message);
        return texts;
    }

    CConditionInfoAll m_condition;
};

TEST_F(ViewerHistoryDialogs, AlarmOkReadsTheFirstSelectedRowsTime)
{
    struct Case {
        const char* time;
        long long seconds;
        short milliseconds;
        const char* warning;
    };
    const Case cases[] = {
        { "2010/01/02 03:04:05.678", kJanuary2, 678, nullptr },
        { "2010/01/02 03:04:05", kJanuary2, 0, nullptr },
        { "2010/01/02 03:04:05,678", kJanuary2, 0, nullptr },
        { "2010/01/02 03:04:05.6", 0, 0, "時刻情報取得に失敗しました。" },
        { "1969/12/31 00:00:00", 0, 0, "" },
    };
    for (const Case& c : cases) {
        // The older row sorts below the row of the case.
        CAlarmListDlg dialog(&m_condition, { { "1960/01/01 00:00:00", "1" }, { c.time, "1" } });
        const std::size_t before = win::testing::MessageBoxes().size();
        const INT_PTR result = Run<CAlarmListDlg>(dialog, [&](CAlarmListDlg& shown) {
            SelectRows(shown, IDC_ALARM_LIST, { 0, 1 });
            win::testing::Click(shown, IDOK);
        });
        short milliseconds = -1;
        const long long seconds = dialog.GetSelectedTime(&milliseconds);
        const auto& boxes = win::testing::MessageBoxes();
        if (c.warning == nullptr) {
            EXPECT_EQ(result, IDOK) << c.time;
            EXPECT_EQ(seconds, c.seconds) << c.time;
            EXPECT_EQ(milliseconds, c.milliseconds) << c.time;
            EXPECT_EQ(boxes.size(), before) << c.time;
            continue;
        }
        EXPECT_EQ(result, IDCANCEL) << "left open; " << c.time;
        EXPECT_EQ(seconds, 0) << c.time;
        if (*c.warning == '\0') {
            EXPECT_EQ(boxes.size(), before) << "a time before 1970 keeps the dialog silently";
        } else {
            ASSERT_EQ(boxes.size(), before + 1) << c.time;
            EXPECT_EQ(boxes.back().text, c.warning);
            EXPECT_EQ(boxes.back().caption, "警告");
        }
    }
}

TEST_F(ViewerHistoryDialogs, AlarmRowsShowNewestFirstAndOkWithoutSelectionWarns)
{
    CAlarmListDlg dialog(&m_condition,
        { { "2010/01/02 03:04:05", "1" }, { "2010/01/03 00:00:00", "2" }, { "2010/01/01 00:00:00", "3" } });
    std::vector<std::string> levels;
    Run<CAlarmListDlg>(dialog, [&](CAlarmListDlg& shown) {
        auto& list = dynamic_cast<CListCtrlEx&>(*shown.GetDlgItem(IDC_ALARM_LIST));
        for (int row = 0; row < list.GetItemCount(); ++row)
            levels.push_back(list.GetItemText(row, 1));
        win::testing::Click(shown, IDOK);
    });
    EXPECT_EQ(levels, (std::vector<std::string> { "2", "1", "3" }));
    ASSERT_FALSE(win::testing::MessageBoxes().empty());
    EXPECT_EQ(win::testing::MessageBoxes().back().text, "履歴が選択されていません。");
}

TEST_F(ViewerHistoryDialogs, DeletingSelectedMessagesRemovesExactlyThose)
{
    AddMessages(6);
    CHisMsgDispDlg dialog(CHisMsgDispDlg::ViewerForm {}, &m_condition, 1);
    win::testing::AnswerNextMessageBox(IDYES);
    win::testing::AnswerNextMessageBox(IDYES);
    const INT_PTR result = Run<CHisMsgDispDlg>(dialog, [&](CHisMsgDispDlg& shown) {
        EXPECT_TRUE(shown.GetDlgItem(IDC_HIS_MSG_DELETE)->IsWindowVisible());
        // Newest first: rows 0, 2 and 5 are messages 5, 3 and 0.
        SelectRows(shown, IDC_HIS_MSG_LIST, { 5, 0, 2 });
        win::testing::Click(shown, IDC_HIS_MSG_DELETE);
        SelectRows(shown, IDC_HIS_MSG_LIST, { 1 });
        win::testing::Click(shown, IDOK);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(Texts(dialog.GetHistory()), (std::vector<std::string> { "m1", "m2", "m4" }));
    EXPECT_TRUE(dialog.IsModified());
    EXPECT_EQ(dialog.GetHistory().GetAt(dialog.GetSelectedIndex())->Message, "m2");
    EXPECT_EQ(m_condition.GetCondition()->HisMsg.GetCount(), 6) << "the condition keeps its history";
    const auto& boxes = win::testing::MessageBoxes();
    ASSERT_GE(boxes.size(), 2u);
    EXPECT_EQ(boxes[boxes.size() - 2].text, "メッセージを削除しますか？");
    EXPECT_EQ(boxes.back().text, "履歴が変更されました。表示更新しますか？");
}

TEST_F(ViewerHistoryDialogs, AChangeAnsweredNoOnClosingIsDropped)
{
    AddMessages(2);
    CHisMsgDispDlg dialog(CHisMsgDispDlg::ViewerForm {}, &m_condition, 0);
    std::string freeTitle;
    win::testing::AnswerNextMessageBox(IDNO);
    const INT_PTR result = Run<CHisMsgDispDlg>(dialog, [&](CHisMsgDispDlg& shown) {
        SelectRows(shown, IDC_HIS_MSG_LIST, { 1 });
        win::testing::ScriptNextDialog([&](win::CDialog& free) {
            freeTitle = free.GetWindowText();
            win::testing::SetText(free, IDC_HIS_MSG_FREE_TEXT, "changed");
            win::testing::Click(free, IDOK);
        });
        win::testing::Click(shown, IDC_HIS_MSG_CHANGE);
        win::testing::Click(shown, IDCANCEL);
    });
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_EQ(freeTitle, "メッセージ変更");
    EXPECT_EQ(Texts(dialog.GetHistory()), (std::vector<std::string> { "m0", "changed" }));
    EXPECT_EQ(dialog.GetHistory().GetAt(1)->TimeMil, (kMay1 + 1) * 1000) << "whole seconds";
    EXPECT_FALSE(dialog.IsModified());
    EXPECT_EQ(Texts(m_condition.GetCondition()->HisMsg), (std::vector<std::string> { "m0", "m1" }));
}

TEST_F(ViewerHistoryDialogs, OkAfterAnEditAsksAndStaysOnNoOrCancel)
{
    AddMessages(2);
    struct Case {
        int answer;
        bool open;
        const char* warning;
    };
    const Case cases[] = {
        { IDCANCEL, true, nullptr },
        { IDNO, true, "更新しないと、表示できません。" },
        { IDYES, false, nullptr },
    };
    for (const Case& c : cases) {
        CHisMsgDispDlg dialog(CHisMsgDispDlg::ViewerForm {}, &m_condition, 0);
        win::testing::AnswerNextMessageBox(IDYES);
        win::testing::AnswerNextMessageBox(c.answer);
        if (c.warning != nullptr)
            win::testing::AnswerNextMessageBox(IDOK);
        const INT_PTR result = Run<CHisMsgDispDlg>(dialog, [&](CHisMsgDispDlg& shown) {
            SelectRows(shown, IDC_HIS_MSG_LIST, { 0 });
            win::testing::Click(shown, IDC_HIS_MSG_DELETE);
            SelectRows(shown, IDC_HIS_MSG_LIST, { 0 });
            win::testing::Click(shown, IDOK);
            if (!shown.IsModified()) {
                win::testing::AnswerNextMessageBox(IDNO);
                win::testing::Click(shown, IDCANCEL);
            }
        });
        EXPECT_EQ(result == IDCANCEL, c.open) << c.answer;
        EXPECT_EQ(dialog.IsModified() != FALSE, c.answer == IDYES) << c.answer;
        if (c.warning != nullptr) {
            EXPECT_EQ(win::testing::MessageBoxes()[win::testing::MessageBoxes().size() - 2].text, c.warning);
        }
    }
}

} // namespace
