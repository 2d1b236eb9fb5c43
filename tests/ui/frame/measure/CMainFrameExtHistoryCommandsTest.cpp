// The frame's history, message and alarm change commands over the real dialogs.

#include "MeasurementFixture.h"

#include "app/services/CAlarmChangeListDlg.h"
#include "app/shared/CMessageServices.h"
#include "ui/frame/CDisplayObjectInfo.h"
#include "ui/frame/CGraphLayout.h"
#include "win/kernel/DialogResults.h"

using zmotest::MeasurementTest;
using zmotest::SteppedClock;
using zmotest::TestFolder;

namespace {

using FrameHistoryCommands = MeasurementTest;

} // namespace

TEST_F(FrameHistoryCommands, ThePresetMessagesReachTheRunningAndTheStoredConditionAndTheFreeMessageTheHistory)
{
    const INT64 now = At(2026, 12, 15, 10, 0, 0);
    SteppedClock clock(now);
    WriteCondition("Line", 2, 1000, 1000);
    OpenFrame();
    StartUnattended("Line");
    win::testing::ScriptNextDialog([](win::CDialog& shown) {
        EXPECT_EQ(shown.GetWindowText(), "メッセージ設定");
        win::testing::SetText(shown, 3291, "P1");
        win::testing::Click(shown, IDOK);
    });
    frame->SendMessage(WM_COMMAND, CMainFrameExt::kPresetMessageCommand);
    EXPECT_EQ(app.GetCurrentCondition()->GetCondition()->PresetMessages[0], "P1");
    CConditionInfoAll stored;
    ASSERT_TRUE(stored.Load("Line", false, nullptr));
    EXPECT_EQ(stored.GetCondition()->PresetMessages[0], "P1");

    const int before = app.GetCurrentCondition()->GetCondition()->HisMsg.GetCount();
    win::testing::ScriptNextDialog([](win::CDialog& shown) {
        win::testing::SetText(shown, 3296, "自由");
        win::testing::Click(shown, IDOK);
    });
    frame->SendMessage(WM_COMMAND, CMainFrameExt::kFreeMessageCommand);
    EXPECT_EQ(app.MessageServices().GetPresetMessages()[0], "自由");
    const CHisMsgInfo& history = app.GetCurrentCondition()->GetCondition()->HisMsg;
    ASSERT_EQ(history.GetCount(), before + 1);
    EXPECT_EQ(history.GetAt(before)->Message, "自由");

    const std::string path = TestFolder() + "/Line.chn";
    win::DeleteFile(path);
    win::testing::ScriptNextDialog([](win::CDialog& shown) { win::testing::Click(shown, IDOK); });
    frame->SendMessage(WM_COMMAND, CMainFrameExt::kPresetMessageCommand);
    EXPECT_FALSE(win::FileExists(path)) << "no empty condition is left behind";
    EXPECT_TRUE(win::testing::Unanswered().empty());
}

TEST_F(FrameHistoryCommands, TheHistoryCommandsOpenTheirListsOnlyWhileMeasuring)
{
    OpenFrame();
    std::vector<std::string> shown;
    for (UINT id : { CMainFrameExt::kAlarmHistoryCommand, CMainFrameExt::kMessageHistoryCommand })
        frame->SendMessage(WM_COMMAND, id);
    EXPECT_TRUE(win::testing::Unanswered().empty()) << "disabled while stopped";
    app.SetMeasuring(TRUE);
    win::testing::AnswerNextMessageBox(IDOK);
    frame->SendMessage(WM_COMMAND, CMainFrameExt::kAlarmHistoryCommand);
    win::testing::ScriptNextDialog([&](win::CDialog& dialog) {
        shown.push_back(dialog.GetWindowText());
        win::testing::Click(dialog, IDCANCEL);
    });
    frame->SendMessage(WM_COMMAND, CMainFrameExt::kMessageHistoryCommand);
    app.SetMeasuring(FALSE);
    ASSERT_FALSE(win::testing::MessageBoxes().empty());
    EXPECT_EQ(win::testing::MessageBoxes().back().text, "警報履歴はありません。");
    EXPECT_EQ(shown, std::vector<std::string> { "メッセージ履歴" });
}

namespace {

// A page object that counts how often it is prepared.
class CountedObject : public CDisplayObjectInfo {
public:
    void Prepare(const RECT* rect, win::CDC* dc) override
    {
        ++prepared;
        CDisplayObjectInfo::Prepare(rect, dc);
    }
    int prepared = 0;
};

} // namespace

TEST_F(FrameHistoryCommands, AnAlarmChangePreparesTheBarGraphsAgainAndReachesTheRunningEvaluation)
{
    const INT64 now = At(2026, 12, 15, 10, 0, 0);
    SteppedClock clock(now);
    WriteCondition("Line", 2, 1000, 1000);
    OpenFrame();
    StartUnattended("Line");
    CGraphLayout& layout = *app.GetCurrentLayout();
    if (layout.GetPageCount() == 0)
        layout.Pages.emplace_back();
    CountedObject* counted[3] = {};
    const char* types[3] = { "単一棒グラフ", "複数棒グラフ", "トレンドグラフ" };
    for (int i = 0; i < 3; ++i) {
        auto object = std::make_unique<CountedObject>();
        object->SetTypeName(types[i]);
        object->Attach(layout.GetView(), nullptr, 0);
        counted[i] = object.get();
        layout.Pages[0].InsertObjectAt(layout.Pages[0].GetObjectCount(), std::move(object));
    }
    const auto change = [&](double value) {
        win::testing::ScriptNextDialog([value](win::CDialog& shown) {
            static_cast<CAlarmChangeListDlg&>(shown).WorkingCopy()[0].value[0] = value;
            static_cast<CAlarmChangeListDlg&>(shown).WorkingCopy()[0].kind[0] = 1;
            win::testing::Click(shown, IDOK);
        });
        frame->SendMessage(WM_COMMAND, CMainFrameExt::kAlarmChangeCommand);
    };
    change(5);
    EXPECT_EQ(app.GetCurrentCondition()->GetChannel(0)->AlarmValue[0], 5);
    EXPECT_EQ(counted[0]->prepared, 1);
    EXPECT_EQ(counted[1]->prepared, 1);
    EXPECT_EQ(counted[2]->prepared, 0);
    change(5);
    EXPECT_EQ(counted[0]->prepared, 1) << "nothing changed, nothing redrawn";
    EXPECT_TRUE(win::testing::Unanswered().empty());
}
