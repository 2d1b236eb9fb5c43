// The trend in the viewer: the time axis and its bar counted in records, the
// painting from the axis' start record with the cursors over the plot, and
// the read-out of the cursor record.

#include "ViewerTrendFixture.h"
#include "core/TextUtility.h"
#include "objects/trend/CTrendV4TScaleSetDlg.h"
#include "objects/trend/TrendObjectTypes.h"
#include "ui/frame/DisplayObjectHook.h"
#include "win/controls/CDateTimeCtrl.h"
#include "win/kernel/DialogResults.h"
#include "win/testing.h"
#include "win/kernel/ScrollBars.h"
#include "win/testing/TextRecorder.h"

#include <algorithm>
#include <ctime>

namespace {

constexpr int kViewerStart = trendtest::kViewerStart;

class ViewerTrend : public trendtest::ViewerTrendFixture {
protected:
    // The range is read back from the control itself, not from the trend's fields. Both ends are
    // inclusive, so 1000 records read as 0 to 999.
    std::pair<int, int> BarRange()
    {
        SCROLLINFO info;
        info.fMask = SIF_ALL;
        trend->TimeScrollBar().GetScrollInfo(SB_CTL, &info, SIF_ALL);
        return { info.nMin, info.nMax };
    }
};

} // namespace

TEST_F(ViewerTrend, AxisStartsAtTheFirstRecordAndStaysWhereTheBarLeavesIt)
{
    Fill(1000, 1000);
    Prepare();
    EXPECT_EQ(0, trend->ScrollRecord);
    EXPECT_DOUBLE_EQ(kViewerStart, AxisStart());
    EXPECT_EQ(1000, trend->ScrollMax);
    EXPECT_EQ(30, trend->ScrollPage) << "the record a quarter of the width after the first";
    EXPECT_EQ(std::make_pair(0, 999), BarRange());
    EXPECT_EQ(0, trend->CursorRecord) << "the cursor stands on the first record";

    // Each step counts records, not pixels: a page adds ScrollPage, 0 + 30 = 30, and a line adds
    // one, 31. With records one second apart the axis then starts 31 s after the first.
    EXPECT_EQ(1, Bar(SB_PAGERIGHT));
    EXPECT_EQ(30, trend->ScrollRecord);
    EXPECT_EQ(1, Bar(SB_LINERIGHT));
    EXPECT_EQ(31, trend->ScrollRecord);
    EXPECT_EQ(31, trend->TimeScrollBar().GetScrollPos(SB_CTL));
    EXPECT_DOUBLE_EQ(kViewerStart + 31, AxisStart());
    EXPECT_EQ(0, trend->CursorRecord) << "the bar leaves the cursor's record alone";

    Prepare();
    EXPECT_EQ(31, trend->ScrollRecord) << "a new layout keeps the axis";
    EXPECT_DOUBLE_EQ(kViewerStart + 31, AxisStart());

    // The last position is 1000 - 1 = 999 with no page taken off, so the axis can start at the
    // newest record.
    Bar(SB_RIGHT);
    EXPECT_EQ(999, trend->ScrollRecord) << "the last position is the last record";
    Bar(SB_LEFT);
    EXPECT_EQ(0, trend->ScrollRecord);
    EXPECT_FALSE(trend->ScrollTimeAxis(SB_THUMBTRACK, 0, &trend->TimeScrollBar()))
        << "tracking to the position shown moves nothing";
}

TEST_F(ViewerTrend, AnEmptyStoreGivesABarThatDoesNothing)
{
    Prepare();
    EXPECT_EQ(0, trend->ScrollMax);
    EXPECT_EQ(std::make_pair(0, 0), BarRange());
    // The scroll message still counts as handled and returns 1, although there is no record to
    // move to. A cursor record of -1 stands for no record.
    EXPECT_EQ(1, Bar(SB_LINERIGHT));
    EXPECT_EQ(0, trend->ScrollRecord);
    EXPECT_EQ(-1, trend->CursorRecord);
    // The record number is read out in brackets, as in "[     1]", so with this item switched on a
    // text starting with '[' would betray a read-out from the empty store.
    trend->ItemPntFlag = 1;
    win::testing::TextRecorder recorder;
    trend->Draw(&dc, nullptr, CTrendV4Object::kPaintWhole);
    for (const auto& drawn : recorder.Texts())
        EXPECT_TRUE(drawn.text.empty() || drawn.text[0] != '[') << "no record is read out";
}

// Bar position and axis record can differ. Record 1 lies at 1.250 s, the axis starts at its whole
// second, 1.000 s, and the record found for that time is still record 0 at 0.250 s. So ScrollPos
// is 1 while ScrollRecord is 0.
TEST_F(ViewerTrend, RecordsWithMillisecondsStartTheAxisAtTheirWholeSecond)
{
    Fill(100, 1000, 250);
    Prepare();
    EXPECT_DOUBLE_EQ(kViewerStart, AxisStart());
    Bar(SB_LINERIGHT);
    EXPECT_DOUBLE_EQ(kViewerStart + 1, AxisStart());
    EXPECT_EQ(0, trend->ScrollRecord) << "the record found at that whole second";
    EXPECT_EQ(1, trend->ScrollPos);
}

TEST_F(ViewerTrend, PaintsFromTheStartRecordWithTheCursorOnItsRecord)
{
    Fill(1000, 1000);
    Prepare();
    Bar(SB_PAGERIGHT);
    trend->CursorRecord = 43;
    trend->Draw(&dc, nullptr, CTrendV4Object::kPaintWhole);
    const int x = trend->DisplayCursor().ValueToX(13.0);
    EXPECT_EQ(x, trend->DisplayCursor().GetX()) << "record 43 is 13 s after the axis' start record 30";
    EXPECT_EQ(43, trend->DisplayCursor().GetRecord());
    // The copy keeps the picture with the cursor in it. Drawing the cursors a second time then
    // takes them out of the image, because the line is mixed in by an inverted exclusive or, which
    // undoes itself: ~(~(u ^ c) ^ c) = u.
    const win::Image painted = image;
    trend->DrawCursors(&dc, FALSE);
    const RECT plot = trend->PlotRect;
    // Here image holds the pixels under the line and painted the mixed ones. Over white the mix
    // gives the pen colour itself, over black its inverse. The pixel three to the right must be
    // equal in both, so the redraw touches nothing beside the line.
    for (int y = plot.top + 2; y < plot.bottom - 2; y += 5) {
        const COLORREF under = image.GetPixel(x, y);
        ASSERT_EQ(~(under ^ trend->LC_ColorB) & 0xFFFFFF, painted.GetPixel(x, y)) << "the line mixes in at " << y;
        ASSERT_EQ(image.GetPixel(x + 3, y), painted.GetPixel(x + 3, y));
    }
    EXPECT_NE(painted.GetPixel(x, plot.top - 3), image.GetPixel(x, plot.top - 3)) << "its handle above the plot";
}

TEST_F(ViewerTrend, ReadsOutTheCursorRecord)
{
    // The interval is in milliseconds, and one below 1000 adds milliseconds to the time. A status
    // of 5 replaces the value by dashes. For an elapsed case the time is the literal expected
    // text; otherwise it is a strftime pattern, in which ".000" passes through unchanged.
    struct Case {
        const char* what;
        int interval;
        int offset;
        double value;
        int status;
        int indexMode;
        int elapsed;
        const char* time;
        const char* data;
    };
    const Case cases[] = {
        { "whole seconds", 1000, 5, 12.5, 0, 0, 0, "%H:%M:%S", "12.5" },
        { "tenths", 100, 5, 12.5, 0, 0, 0, "%H:%M:%S.000", "12.5" },
        { "exponent", 1000, 5, 12340, 0, 1, 0, "%H:%M:%S", "1.234E+04" },
        { "no data", 1000, 5, 1, 5, 0, 0, "%H:%M:%S", "  --  " },
        { "before the start", 1000, -5, 1, 0, 0, 1, "-0:00:05", "1.0" },
    };
    // One decimal gives "12.5" and "1.0". The exponent case takes its three digits from IndexFlp
    // instead: 12340 reads 1.234E+04.
    app.condition.GetChannel(0)->SetDecimals(1);
    trend->ItemTimFlag = trend->ItemPntFlag = 1;
    trend->IndexFlp = 3;
    for (const Case& c : cases) {
        store.records.clear();
        store.Add(kViewerStart + c.offset, 0, { c.value, 2 }, 0, { c.status, 0 });
        // A second record with quite different values makes a read-out of the wrong record show up
        // as 99.0.
        store.Add(kViewerStart + c.offset + 1, 0, { 99, 98 });
        app.Header().Interval = c.interval;
        trend->IndexMode = c.indexMode;
        trend->KeikaDispFlag = c.elapsed;
        // Prepare keeps an axis it finds, so the one left by the case before is reset first.
        trend->ScrollTime = 0;
        Prepare();
        trend->CursorRecord = 0;
        win::testing::TextRecorder recorder;
        trend->Draw(&dc, nullptr, CTrendV4Object::kPaintUpdate);
        std::vector<std::string> texts;
        for (const auto& drawn : recorder.Texts())
            texts.push_back(drawn.text);
        std::string time = c.time;
        if (!c.elapsed) {
            const std::tm local = LocalTimeOf(kViewerStart + c.offset);
            char text[32] = {};
            std::strftime(text, sizeof text, c.time, &local);
            time = text;
        }
        // Only the time, the record number and the first channel's value are compared. Taking the
        // smaller size keeps a missing text from being padded with an empty one. Record 0 is read
        // out as 1, right-aligned in six places.
        texts.resize(std::min<std::size_t>(texts.size(), 3));
        const std::vector<std::string> expected { time, "[     1]", c.data };
        EXPECT_EQ(expected, texts) << c.what;
    }
}

TEST_F(ViewerTrend, AChannelInAlarmAtTheDisplayPointTakesItsColour)
{
    Fill(10, 1000);
    app.alarmChannel = 1;
    app.alarmColour = RGB(250, 10, 10);
    Prepare();
    trend->CursorRecord = 3;
    win::testing::TextRecorder recorder;
    trend->Draw(&dc, nullptr, CTrendV4Object::kPaintUpdate);
    const auto texts = recorder.Texts();
    // Two texts are the values of the two channels, without a time or record number before them.
    // Only the channel in alarm, index 1, changes colour; the other keeps the item colour.
    ASSERT_EQ(2u, texts.size());
    EXPECT_EQ(trend->ItemDataColor, texts[0].textColor);
    EXPECT_EQ(RGB(250, 10, 10), texts[1].textColor);
}

// The same point is asked for twice with no new layout between, so IsPointInPlot follows the
// application's viewer state at the time of the call.
TEST_F(ViewerTrend, TheMeasurementKeepsItsLiveAxis)
{
    app.viewer = false;
    Fill(1000, 1000);
    Prepare();
    EXPECT_GT(trend->ScrollRecord, 800) << "the newest window";
    EXPECT_FALSE(trend->IsPointInPlot(POINT { trend->PlotRect.left + 5, trend->PlotRect.top + 5 }));
    app.viewer = true;
    EXPECT_TRUE(trend->IsPointInPlot(POINT { trend->PlotRect.left + 5, trend->PlotRect.top + 5 }));
}

// A start picked in the time-axis dialog moves the axis to its record; one
// before the first record starts the axis at the first record.
TEST_F(ViewerTrend, ThePickedStartOfTheTimeAxisIsHeldToTheRecords)
{
    win::testing::Reset();
    RegisterTrendObjectTypes();
    SetDisplayObjectFactory(CreateDisplayObject);
    Fill(1000, 1000);
    Prepare();
    // The second case picks a time an hour before the first record. It runs while the axis still
    // stands at record 200, so the result 0 shows a real move back and not a start value.
    const struct {
        INT64 picked;
        INT64 time;
        INT64 record;
    } cases[] = {
        { kViewerStart + 200, kViewerStart + 200, 200 },
        { kViewerStart - 3600, kViewerStart, 0 },
    };
    for (const auto& c : cases) {
        // The script is set before the double click, because the dialog opens and closes inside
        // that one Send. Afterwards the time, the record, the bar and the painted axis must all
        // agree.
        win::testing::ScriptNextDialog([&](win::CDialog& shown) {
            ASSERT_TRUE(win::testing::ActivateWindow(shown));
            auto& picker = dynamic_cast<win::CDateTimeCtrl&>(*shown.GetDlgItem(IDC_TSCALE_SET_START_TIME));
            const SYSTEMTIME picked = LocalSystemTimeOf(c.picked);
            picker.SetTime(picked);
            win::testing::Click(shown, IDOK);
        });
        RECT labels {};
        trend->TimeScale.CalcLabelRect(labels);
        EXPECT_EQ(1, Send(Mouse(WM_LBUTTONDBLCLK, POINT { (labels.left + labels.right) / 2, (labels.top + labels.bottom) / 2 })));
        EXPECT_EQ(c.time, trend->ScrollTime) << c.picked - kViewerStart;
        EXPECT_EQ(c.record, trend->ScrollRecord) << c.picked - kViewerStart;
        EXPECT_EQ(c.record, trend->TimeScrollBar().GetScrollPos(SB_CTL)) << c.picked - kViewerStart;
        EXPECT_DOUBLE_EQ(double(c.time), AxisStart()) << c.picked - kViewerStart;
    }
    // The factory is set for the whole program, so it is taken back before other tests run.
    SetDisplayObjectFactory(nullptr);
}
