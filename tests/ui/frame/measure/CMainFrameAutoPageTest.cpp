/*
 * Drives the main frame through a measurement and checks which page the view shows after each
 * hand-over of a scan. The fixture stores a condition and a six-page layout, Start puts the
 * page-change settings into the running condition, and HandOverAt queues a scan and lets the frame
 * process it. From there the cycle chooses a page by elapsed scan time and the alarm rules choose
 * one by the first channel in alarm. The last test goes through the settings dialog instead and
 * compares the running condition with the stored one.
 */
#include "MeasurementFixture.h"

#include "model/CAlarmInfo.h"
#include "model/CDispChannelInfo.h"
#include "ui/frame/CAutoPageChangeSetDlg.h"
#include "ui/frame/CDisplayObjectInfo.h"
#include "ui/frame/CDisplayObjectPageInfo.h"
#include "ui/frame/CGraphLayout.h"
#include "ui/frame/CVexa95View.h"
#include "win/kernel/DialogResults.h"

using zmotest::MeasurementTest;
using zmotest::SteppedClock;

namespace {

constexpr int kChannels = 4;
constexpr double kAlarmLimit = 50.0;

// A condition "Line" of four channels, each with an upper alarm at 50, and a
// layout of pages "p0" to "p5".
class AutoPageChange : public MeasurementTest {
protected:
    void SetUp() override
    {
        MeasurementTest::SetUp();
        WriteCondition("Line", kChannels, 1000, 1000);
        // The condition written above is loaded again to add the alarms, and saved below together
        // with the layout. The measurement finds both under the name "Line".
        CConditionInfoAll set;
        ASSERT_TRUE(set.Load("Line", false, nullptr));
        for (int i = 0; i < kChannels; ++i) {
            set.GetChannel(i)->AlarmKind[0] = kAlarmUpper;
            set.GetChannel(i)->AlarmValue[0] = kAlarmLimit;
        }
        CGraphLayout& layout = *app.GetCurrentLayout();
        for (int i = 0; i < 6; ++i) {
            CDisplayObjectPageInfo page;
            page.AppendObject(std::make_unique<CDisplayObjectInfo>());
            layout.Pages.push_back(std::move(page));
            layout.SetPageTitle(i, "p" + std::to_string(i));
        }
        ASSERT_TRUE(set.Save("Line", &layout));
    }
    void TearDown() override
    {
        // Layout-change mode is switched off here too, so a test that stops early while it is on
        // does not tear down in that mode.
        app.SetLayoutChangeMode(FALSE);
        MeasurementTest::TearDown();
    }

    // Starts "Line" with these settings in its running condition.
    void Start(const AUTO_PAGE_CHANGE& given)
    {
        OpenFrame();
        StartUnattended("Line");
        ASSERT_TRUE(app.IsMeasuring());
        ASSERT_EQ(6, app.GetCurrentLayout()->GetPageCount());
        // The settings go into the running condition only, after the start; the stored condition
        // keeps what SetUp saved. They have to be in place before the first hand-over.
        app.GetCurrentCondition()->GetCondition()->AutoPageChange = given;
    }
    // One hand-over of a scan at the second, channel values as given (others 10).
    void HandOverAt(INT64 second, const std::vector<double>& values = {})
    {
        // Seconds become the milliseconds that ScanAt takes. Channels beyond the given values keep
        // 10, which is below the alarm limit of 50.
        CGetBuffer scan = ScanAt(second * 1000, 10.0);
        for (std::size_t i = 0; i < values.size(); ++i)
            scan.SetChannelValue(static_cast<int>(i), values[i]);
        engine->queued.push_back(scan);
        frame->ProcessNewScans();
    }
    int Shown() const { return dynamic_cast<CVexa95View*>(frame->GetActiveView())->GetShownPage(); }
};

// With pages 1 to 3 and a time of 3, seconds 0 to 2 show page 1, 3 to 5 page 2, 6 to 8 page 3, and
// second 9 wraps to page 1. With first page 4 and end page 1 the view stays on page 4.
TEST_F(AutoPageChange, TheCycleShowsEachPageOfItsRangeForTheDisplayTime)
{
    struct Case {
        int firstPage;
        int endPage;
        int displayTime;
        // The page shown after the hand-over of each second from the start on.
        std::vector<int> shown;
    } cases[] = {
        { 1, 3, 3, { 1, 1, 1, 2, 2, 2, 3, 3, 3, 1, 1 } },
        { 2, 4, 1, { 2, 3, 4, 2, 3, 4, 2, 3, 4, 2, 3 } },
        // A display time below a second is taken as one second.
        { 0, 1, 0, { 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0 } },
        { 4, 1, -5, { 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4 } },
    };
    const INT64 now = At(2026, 12, 15, 10, 0, 0);
    SteppedClock clock(now);
    for (const Case& c : cases) {
        AUTO_PAGE_CHANGE given;
        given.APCAutoChangeEnable = 1;
        given.APCAutoFirstPage = c.firstPage;
        given.APCAutoEndPage = c.endPage;
        given.APCAutoDispTime = c.displayTime;
        Start(given);
        std::vector<int> shown;
        for (int second = 0; second < static_cast<int>(c.shown.size()); ++second) {
            // Two hand-overs within each second: a zero time would switch on both.
            HandOverAt(now + second);
            engine->queued.push_back(ScanAt((now + second) * 1000 + 500, 10.0));
            frame->ProcessNewScans();
            shown.push_back(Shown());
        }
        EXPECT_EQ(c.shown, shown) << c.firstPage << "-" << c.endPage << " every " << c.displayTime;
        // The one-second minimum applies to the cycle alone; the 0 and -5 given in the condition
        // must not be overwritten by it.
        EXPECT_EQ(c.displayTime, app.GetCurrentCondition()->GetCondition()->AutoPageChange.APCAutoDispTime)
            << "the stored value stays";
        frame->StopMeasurement();
        // Start opens a frame of its own for each case, so the old one is destroyed and the
        // pointer cleared first.
        frame->DestroyWindow();
        frame = nullptr;
    }
}

TEST_F(AutoPageChange, AnAlarmInARulesRangeSwitchesToItsPageOnceWhileTheChannelStaysFirst)
{
    const INT64 now = At(2026, 12, 15, 10, 0, 0);
    SteppedClock clock(now);
    AUTO_PAGE_CHANGE given;
    given.APCAlarmChangeEnable = 1;
    // Rule 1 covers all four channels but is disabled, so its page 5 must not appear in any step.
    // Rules 2 and 3 overlap on channels 1 and 2, where the earlier rule wins: channel 1 leads to
    // page 3, not 4.
    given.APCAlarm1Enable = 0;
    given.APCAlarmFirstChn_1 = 0;
    given.APCAlarmEndChn_1 = 3;
    given.APCAlarmDispPage_1 = 5;
    given.APCAlarm2Enable = 1;
    given.APCAlarmFirstChn_2 = 1;
    given.APCAlarmEndChn_2 = 2;
    given.APCAlarmDispPage_2 = 3;
    given.APCAlarm3Enable = 1;
    given.APCAlarmFirstChn_3 = 0;
    given.APCAlarmEndChn_3 = 3;
    given.APCAlarmDispPage_3 = 4;
    Start(given);
    // A pageBefore of 0 or more is a page the user picks before the hand-over, and -1 leaves the
    // page alone. In the fourth step channel 2 joins channel 1, but channel 1 is still the first
    // in alarm, so the page stays at 0.
    struct Step {
        std::vector<double> values;
        int pageBefore;
        int shown;
    } steps[] = {
        { { 10, 10, 10, 10 }, -1, 0 },
        { { 10, 60, 10, 10 }, -1, 3 },
        // The user goes back; the same first channel does not switch again.
        { { 10, 60, 10, 10 }, 0, 0 },
        { { 10, 60, 60, 10 }, -1, 0 },
        // Channel 0 comes first: rule 2 does not hold it, rule 3 does.
        { { 60, 60, 60, 10 }, -1, 4 },
        { { 10, 60, 10, 10 }, 1, 3 },
        { { 10, 10, 10, 10 }, -1, 3 },
        // Back in alarm after none at all: a new onset.
        { { 10, 60, 10, 10 }, 0, 3 },
        { { 10, 10, 10, 60 }, 4, 4 },
    };
    int second = 0;
    for (const Step& step : steps) {
        // The user's choice comes before the scan, so the page read afterwards tells whether the
        // alarm overrode it.
        if (step.pageBefore >= 0)
            frame->SendMessage(WM_COMMAND, 0xFE01 + step.pageBefore);
        HandOverAt(now + second++, step.values);
        EXPECT_EQ(step.shown, Shown()) << "step " << second;
    }
    frame->StopMeasurement();
}

TEST_F(AutoPageChange, NothingSwitchesInLayoutChangeMode)
{
    const INT64 now = At(2026, 12, 15, 10, 0, 0);
    SteppedClock clock(now);
    AUTO_PAGE_CHANGE given;
    given.APCAutoChangeEnable = 1;
    given.APCAutoFirstPage = 2;
    given.APCAutoEndPage = 4;
    given.APCAutoDispTime = 1;
    given.APCAlarmChangeEnable = 1;
    given.APCAlarm1Enable = 1;
    given.APCAlarmEndChn_1 = 3;
    given.APCAlarmDispPage_1 = 5;
    Start(given);
    HandOverAt(now);
    ASSERT_EQ(2, Shown());
    app.SetLayoutChangeMode(TRUE);
    // Four seconds pass with a display time of 1 and channel 0 in alarm, so both the cycle and
    // rule 1 would have reason to switch.
    for (int second = 1; second < 5; ++second)
        HandOverAt(now + second, { 60, 10, 10, 10 });
    EXPECT_EQ(2, Shown());
    app.SetLayoutChangeMode(FALSE);
    // The alarm seen during layout-change mode was not used up: the first hand-over after the mode
    // still switches to page 5.
    HandOverAt(now + 5, { 60, 10, 10, 10 });
    EXPECT_EQ(5, Shown()) << "the cycle went on to 3, then the alarm rule switched";
    frame->StopMeasurement();
}

// The cycle starts again at its first page with the next measurement.
TEST_F(AutoPageChange, ANewMeasurementStartsTheCycleAgain)
{
    const INT64 now = At(2026, 12, 15, 10, 0, 0);
    SteppedClock clock(now);
    AUTO_PAGE_CHANGE given;
    given.APCAutoChangeEnable = 1;
    given.APCAutoFirstPage = 1;
    given.APCAutoEndPage = 3;
    // The long display time tells a restart from a continued cycle. Page 2 appears at second 60,
    // so at second 61 a continued cycle would still show page 2, while a new one shows page 1.
    given.APCAutoDispTime = 60;
    Start(given);
    HandOverAt(now);
    HandOverAt(now + 60);
    ASSERT_EQ(2, Shown());
    frame->StopMeasurement();
    frame->GetActiveView()->SendMessage(CVexa95View::kTearDownRunningDisplay);
    StartUnattended("Line");
    // Start gave the settings to the earlier running condition only, so they are given again after
    // the new start.
    app.GetCurrentCondition()->GetCondition()->AutoPageChange = given;
    HandOverAt(now + 61);
    EXPECT_EQ(1, Shown());
    frame->StopMeasurement();
}

TEST_F(AutoPageChange, TheSettingsCommandOpensTheDialogOnTheRunningSettingsAndStoresItsChoice)
{
    const INT64 now = At(2026, 12, 15, 10, 0, 0);
    SteppedClock clock(now);
    AUTO_PAGE_CHANGE given;
    // Only the running condition holds first page 4. The script never touches that list, so
    // finding 4 in the stored condition later shows that the dialog began with the running
    // settings.
    given.APCAutoFirstPage = 4;
    Start(given);
    std::string caption;
    // GetCurSel returns -1 when nothing is selected, so -2 marks a script that did not run.
    int firstPage = -2;
    int channels = 0;
    win::testing::ScriptNextDialog([&](win::CDialog& dialog) {
        caption = dialog.GetWindowText();
        auto* list = dynamic_cast<win::CComboBox*>(dialog.GetDlgItem(IDC_APC_FIRST_PAGE));
        firstPage = list->GetCurSel();
        channels = dynamic_cast<win::CComboBox*>(dialog.GetDlgItem(IDC_APC_RULE_END_CHANNEL))->GetCount();
        win::testing::Click(dialog, IDC_APC_AUTO_ENABLE);
        win::testing::ChooseComboItem(dialog, IDC_APC_END_PAGE, 5);
        win::testing::SetText(dialog, IDC_APC_DISP_TIME, "15");
        win::testing::Click(dialog, IDOK);
    });
    frame->SendMessage(WM_COMMAND, CMainFrameExt::kAutoPageChangeCommand);
    EXPECT_EQ("自動画面切替設定", caption);
    EXPECT_EQ(4, firstPage);
    EXPECT_EQ(kChannels, channels);
    EXPECT_EQ(0, app.GetCurrentCondition()->GetCondition()->AutoPageChange.APCAutoChangeEnable)
        << "the running condition keeps its settings";
    // A fresh load shows what the dialog's OK wrote to the stored condition, apart from the
    // running one.
    CConditionInfoAll stored;
    ASSERT_TRUE(stored.Load("Line", false, nullptr));
    const AUTO_PAGE_CHANGE& s = stored.GetCondition()->AutoPageChange;
    EXPECT_EQ(1, s.APCAutoChangeEnable);
    EXPECT_EQ(4, s.APCAutoFirstPage);
    EXPECT_EQ(5, s.APCAutoEndPage);
    EXPECT_EQ(15, s.APCAutoDispTime);
    frame->StopMeasurement();
}

} // namespace
