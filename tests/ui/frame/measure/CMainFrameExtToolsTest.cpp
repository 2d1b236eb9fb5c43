// The frame's alarm, expression and layout commands with their enable rules.

#include "MeasurementFixture.h"

#include "app/shared/CFileSelectSimpleDlg.h"
#include "app/shared/CTeisuSetDlg.h"
#include "model/CAlarmInfo.h"
#include "ui/controls/CListCtrlEx.h"
#include "ui/frame/CGraphLayout.h"
#include "ui/frame/CVexa95View.h"
#include "win/frame/CCmdUI.h"
#include "win/kernel/DialogResults.h"

using zmotest::MeasurementTest;
using zmotest::SteppedClock;
using zmotest::TestFolder;

namespace {

class FrameTools : public MeasurementTest {
protected:
    BOOL Enabled(UINT id)
    {
        win::CCmdUI ui(id);
        frame->UpdateCommandUI(ui);
        EXPECT_TRUE(ui.IsAnswered()) << id;
        return ui.IsEnabled();
    }
    CVexa95View& View() { return *dynamic_cast<CVexa95View*>(frame->GetActiveView()); }
};

TEST_F(FrameTools, TheAlarmCommandsActOnTheAlarmTableOnlyWhileMeasuring)
{
    SteppedClock clock(At(2026, 12, 15, 10, 0, 0));
    WriteCondition("Line", 2, 1000, 1000);
    OpenFrame();
    CAlarmInfo& alarms = *app.GetAlarmTable();
    alarms.StartAlarmSound();
    EXPECT_FALSE(Enabled(CMainFrame::kBuzzerStopCommand));
    EXPECT_FALSE(Enabled(CMainFrame::kAlarmResetCommand));
    frame->SendMessage(WM_COMMAND, CMainFrame::kBuzzerStopCommand);
    frame->SendMessage(WM_COMMAND, CMainFrame::kAlarmResetCommand);
    EXPECT_TRUE(alarms.IsSounding()) << "disabled while stopped";
    EXPECT_EQ(0, engine->alarmAcks);

    StartUnattended("Line");
    EXPECT_TRUE(Enabled(CMainFrame::kBuzzerStopCommand));
    EXPECT_TRUE(Enabled(CMainFrame::kAlarmResetCommand));
    const int acknowledged = engine->alarmAcks;
    alarms.StartAlarmSound();
    frame->SendMessage(WM_COMMAND, CMainFrame::kBuzzerStopCommand);
    EXPECT_FALSE(alarms.IsSounding());
    EXPECT_EQ(acknowledged, engine->alarmAcks) << "the buzzer stop acknowledges nothing";
    frame->SendMessage(WM_COMMAND, CMainFrame::kAlarmResetCommand);
    EXPECT_EQ(acknowledged + 1, engine->alarmAcks);
}

TEST_F(FrameTools, EditedExpressionsReachTheRunningAndTheStoredConditionWithoutTrailingBlanks)
{
    SteppedClock clock(At(2026, 12, 15, 10, 0, 0));
    WriteCondition("Line", 2, 1000, 1000, 2);
    OpenFrame();
    EXPECT_FALSE(Enabled(CMainFrameExt::kExpressionCommand));
    StartUnattended("Line");
    ASSERT_TRUE(app.IsMeasuring());
    EXPECT_TRUE(Enabled(CMainFrameExt::kExpressionCommand));
    const std::vector<std::string> original = app.GetCurrentCondition()->GetFormulas();

    win::testing::ScriptNextDialog([](win::CDialog& shown) { win::testing::Click(shown, IDCANCEL); });
    frame->SendMessage(WM_COMMAND, CMainFrameExt::kExpressionCommand);
    EXPECT_EQ(app.GetCurrentCondition()->GetFormulas(), original);

    std::string offered;
    win::testing::ScriptNextDialog([&](win::CDialog& shown) {
        EXPECT_EQ(shown.GetWindowText(), "演算式入力");
        offered = win::testing::GetText(shown, IDC_TEISU_TEXT);
        win::testing::SetText(shown, IDC_TEISU_TEXT, "CH1=CH1+2  \t\r\nCH2=CH2*2\r\n");
        win::testing::Click(shown, IDOK);
    });
    frame->SendMessage(WM_COMMAND, CMainFrameExt::kExpressionCommand);
    EXPECT_EQ(offered, "CH1=CH1+1\r\nCH2=CH2+1\r\n");
    const std::vector<std::string> edited = { "CH1=CH1+2", "CH2=CH2*2" };
    EXPECT_EQ(app.GetCurrentCondition()->GetFormulas(), edited);
    CConditionInfoAll stored;
    ASSERT_TRUE(stored.Load("Line", false, nullptr));
    EXPECT_EQ(stored.GetFormulas(), edited);
    EXPECT_TRUE(win::testing::Unanswered().empty());
}

TEST_F(FrameTools, TheChangedLayoutIsSavedUnderItsNameOutsideLayoutChangeMode)
{
    SteppedClock clock(At(2026, 12, 15, 10, 0, 0));
    WriteCondition("Line", 2, 1000, 1000);
    OpenFrame();
    StartUnattended("Line");
    CGraphLayout& layout = *app.GetCurrentLayout();
    layout.Pages.resize(1);
    const std::string file = TestFolder() + "/" + layout.GetLayoutName() + ".dpg";
    win::DeleteFile(file);
    EXPECT_FALSE(Enabled(CMainFrame::kSaveLayoutCommand)) << "nothing changed";
    View().SetLayoutChanged(TRUE);
    app.SetLayoutChangeMode(TRUE);
    EXPECT_FALSE(Enabled(CMainFrame::kSaveLayoutCommand));
    frame->SendMessage(WM_COMMAND, CMainFrame::kSaveLayoutCommand);
    EXPECT_FALSE(win::FileExists(file));
    app.SetLayoutChangeMode(FALSE);
    EXPECT_TRUE(Enabled(CMainFrame::kSaveLayoutCommand));
    frame->SendMessage(WM_COMMAND, CMainFrame::kSaveLayoutCommand);
    EXPECT_TRUE(win::FileExists(file));
    EXPECT_FALSE(View().IsLayoutChanged());
    EXPECT_FALSE(Enabled(CMainFrame::kSaveLayoutCommand));
}

TEST_F(FrameTools, TheLastValueCommandIsOnlyOfferedWhileMeasuringAndTheViewerAlways)
{
    SteppedClock clock(At(2026, 12, 15, 10, 0, 0));
    WriteCondition("Line", 2, 1000, 1000);
    OpenFrame();
    EXPECT_FALSE(Enabled(CMainFrameExt::kLastValueCommand));
    EXPECT_TRUE(Enabled(CMainFrameExt::kViewerCommand));
    StartUnattended("Line");
    EXPECT_TRUE(Enabled(CMainFrameExt::kLastValueCommand));
    EXPECT_TRUE(Enabled(CMainFrameExt::kViewerCommand));
}

TEST_F(FrameTools, ADataFileChosenWhileMeasuringBecomesTheLastValues)
{
    SteppedClock clock(At(2026, 12, 15, 10, 0, 0));
    WriteCondition("Line", 2, 1000, 1000);
    OpenFrame();
    RecordFile("Line", "old", At(2026, 12, 15, 9, 0, 0) * 1000, 3, 1000);
    StartWithFile("Line", "new");
    ASSERT_TRUE(app.IsMeasuring());
    win::testing::ScriptNextDialog([](win::CDialog& shown) { win::testing::Click(shown, IDCANCEL); });
    frame->SendMessage(WM_COMMAND, CMainFrameExt::kLastValueCommand);
    EXPECT_FALSE(app.HasLastValueFile());
    win::testing::ScriptNextDialog([](win::CDialog& shown) {
        win::testing::PumpMessages(20);
        auto& list = dynamic_cast<CListCtrlEx&>(*shown.GetDlgItem(IDC_FILE_SELECT_LIST));
        list.SetItemState(-1, 0, LVIS_SELECTED);
        for (int row = 0; row < list.GetItemCount(); ++row) {
            if (list.GetItemText(row, 0) == "old")
                list.SetItemState(row, LVIS_SELECTED, LVIS_SELECTED);
        }
        win::testing::Click(shown, IDOK);
    });
    frame->SendMessage(WM_COMMAND, CMainFrameExt::kLastValueCommand);
    ASSERT_TRUE(app.HasLastValueFile());
    EXPECT_EQ(app.GetLastValueStore()->GetRecordCount(), 3);
    EXPECT_TRUE(win::testing::Unanswered().empty());
}

} // namespace
