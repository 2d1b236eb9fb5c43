#include "objects/meters/CBarGraphOneObject.h"

#include "MeterTestApp.h"
#include "model/CDispChannelInfo.h"
#include "support/TestEnvironment.h"
#include "ui/frame/CGraphLayout.h"
#include "ui/frame/DisplayDrawContext.h"
#include "win/painting/CDC.h"
#include "win/painting/CPdfDocument.h"
#include "win/painting/Image.h"
#include "win/testing/TextRecorder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

using metertest::MeterTestApp;
using win::testing::DrawnText;
using win::testing::TextRecorder;

namespace {

// Without scale and texts (margin 0) and 14-pixel fonts: upright, the bar area is (10, 71, 210, 310), 239
// pixels high, the digital box (17, 43, 203, 64); lying, the area is (10, 45, 310, 130), 1/3 unit a pixel, the
// digital box (208, 26, 306, 42).
const RECT kUpright { 10, 10, 210, 310 };
const RECT kLying { 10, 10, 310, 130 };
constexpr COLORREF kSentinel = RGB(255, 0, 255);
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kBarColour = RGB(0, 160, 0);
constexpr COLORREF kRed = RGB(200, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 200);
constexpr COLORREF kScaleColour = RGB(0, 90, 180);
constexpr COLORREF kPage = RGB(200, 220, 240);
constexpr COLORREF kMarker = RGB(90, 40, 10);
constexpr BYTE kFull = 0;
constexpr BYTE kUpdate = 1;
constexpr WORD kOverRange = 0x7FFF;
constexpr WORD kUnderRange = 0x8001;
constexpr WORD kSkipped = 0x8002;
constexpr WORD kError = 0x8004;
constexpr WORD kNoData = 0x8005;

bool IsRect(const RECT& r, LONG left, LONG top, LONG right, LONG bottom)
{
    return r.left == left && r.top == top && r.right == right && r.bottom == bottom;
}

class BarGraphOneDrawing : public ::testing::Test {
protected:
    BarGraphOneDrawing()
        : app({ "T1", "T2" })
        , image(330, 330, kSentinel)
        , dc(image)
    {
        app.layout = &layout;
        layout.Pages.emplace_back();
        layout.SetCurrentPage(0);
        auto placed = std::make_unique<CBarGraphOneObject>();
        bar = placed.get();
        bar->SetTypeName("単一棒グラフ");
        layout.GetPage(0)->AppendObject(std::move(placed));
        bar->BarColor = kBarColour;
        bar->Gradation = 0;
        bar->ScaleNoneDisp = 1;
        bar->SclColor = kScaleColour;
        app.SetValue(0, 50);
    }
    ~BarGraphOneDrawing() override { app.layout = nullptr; }

    const RECT& Place() const { return bar->Horizon ? kLying : kUpright; }
    void Render(BYTE flag = kFull)
    {
        bar->Prepare(&Place(), &dc);
        bar->Draw(&dc, &context, flag);
    }
    COLORREF At(int x, int y) const { return image.GetPixel(x, y); }
    int CountInRow(int y, COLORREF colour) const { return metertest::CountInRow(image, y, colour); }
    int CountInColumn(int x, COLORREF colour) const { return metertest::CountInColumn(image, x, colour); }
    int CountInArea(COLORREF colour) const
    {
        const RECT& a = bar->GetBarArea();
        int count = 0;
        for (int y = a.top; y < a.bottom; ++y)
            for (int x = a.left; x < a.right; ++x)
                count += At(x, y) == colour ? 1 : 0;
        return count;
    }
    // The bar's end on the probe line, x = 100 upwards or y = 80 to the right: the outermost pixel inside the
    // area's frame that is not the background; the base edge when there is none.
    int BarEnd() const
    {
        const RECT& a = bar->GetBarArea();
        int end = bar->Horizon ? a.left : a.bottom - 1;
        if (bar->Horizon) {
            for (int x = a.left + 1; x < a.right - 1; ++x)
                end = At(x, 80) != kWhite ? x : end;
        } else {
            for (int y = a.bottom - 2; y > a.top; --y)
                end = At(100, y) != kWhite ? y : end;
        }
        return end;
    }
    static std::vector<std::string> Strings(const std::vector<DrawnText>& texts)
    {
        std::vector<std::string> strings;
        for (const DrawnText& text : texts)
            strings.push_back(text.text);
        return strings;
    }

    MeterTestApp app;
    CGraphLayout layout;
    win::Image image;
    win::CDC dc;
    DisplayDrawContext context;
    CBarGraphOneObject* bar = nullptr;
};

} // namespace

TEST_F(BarGraphOneDrawing, TheBarAndTheDigitalValueFollowTheValueAndItsStatus)
{
    const struct {
        const char* what;
        int horizontal;
        bool raw;
        double value;
        WORD code;
        int barEnd;
        int filled;
        const char* text;
    } cases[] = {
        { "upright at 50", 0, false, 50, 0, 190, 118, "50.00" },
        { "upright at the minimum: one pixel", 0, false, 0, 0, 309, 0, "0.00" },
        { "upright below the minimum: one pixel", 0, false, -10, 0, 309, 0, "-10.00" },
        { "upright over range: full", 0, true, 0, kOverRange, 72, 237, "*****" },
        { "upright under range: empty", 0, true, 0, kUnderRange, 309, 0, "*****" },
        { "upright skipped: empty", 0, true, 0, kSkipped, 309, 0, "SKIP" },
        { "upright error: empty", 0, true, 0, kError, 309, 0, "XXXX" },
        { "upright no data: none", 0, true, 0, kNoData, 309, 0, " -- " },
        { "lying at 50", 1, false, 50, 0, 159, 148, "50.00 U1" },
        { "lying at the minimum: none", 1, false, 0, 0, 10, 0, "0.00 U1" },
        { "lying below the minimum: none", 1, false, -10, 0, 10, 0, "-10.00 U1" },
        { "lying over range: full", 1, true, 0, kOverRange, 308, 298, "***** U1" },
        { "lying error: empty", 1, true, 0, kError, 10, 0, "XXXX U1" },
        { "lying no data: none", 1, true, 0, kNoData, 10, 0, " --  U1" },
    };
    for (const auto& c : cases) {
        image.Fill(kSentinel);
        bar->Horizon = c.horizontal;
        if (c.raw)
            app.SetRaw(0, c.code);
        else
            app.SetValue(0, c.value);
        TextRecorder recorder;
        Render();
        EXPECT_EQ(c.barEnd, BarEnd()) << c.what;
        EXPECT_EQ(c.filled, c.horizontal ? CountInRow(80, kBarColour) : CountInColumn(100, kBarColour)) << c.what;
        const RECT& a = bar->GetBarArea();
        EXPECT_EQ(kBlack, At(a.left, a.bottom - 1)) << c.what << ": the area's outline";
        EXPECT_EQ(kBlack, At(a.right - 1, a.top)) << c.what << ": the area's outline";
        const auto texts = recorder.Texts();
        ASSERT_EQ(1u, texts.size()) << c.what << ": the value alone without scale";
        EXPECT_EQ(c.text, texts[0].text) << c.what;
        EXPECT_TRUE(c.horizontal ? IsRect(texts[0].rect, 208, 26, 306, 42) : IsRect(texts[0].rect, 17, 43, 203, 64))
            << c.what;
        EXPECT_EQ(
            UINT((c.horizontal ? DT_RIGHT : DT_CENTER) | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX), texts[0].format)
            << c.what;
        EXPECT_EQ(kSentinel, At(Place().right, Place().top)) << c.what << ": only the draw rectangle is copied";
    }
}

// With a lamp of 16 the upright area ends at y = 294, "H" centred at (60, 302) and "L" at (160, 302); lying, the
// area starts at y = 47, "H" at (278, 28) and "L" at (298, 28). Probes lie beside the letters.
TEST_F(BarGraphOneDrawing, AlarmsColourTheWholeBarAndLightTheLampOfTheirSide)
{
    bar->LampOn = 1;
    bar->BarAlarmColorType = CBarGraphOneObject::kWholeBarInAlarmColour;
    app.SetUpperAlarm(0, 80, kRed);
    CDispChannelInfo& channel = *app.condition.GetChannel(0);
    channel.AlarmKind[1] = 2;
    channel.AlarmValue[1] = 20;
    channel.AlarmColor[1] = kBlue;
    const struct {
        const char* what;
        bool raw;
        double value;
        COLORREF barColour;
        COLORREF high;
        COLORREF low;
    } cases[] = {
        { "within the limits", false, 50, kBarColour, kWhite, kWhite },
        { "over the upper limit", false, 90, kRed, kRed, kWhite },
        { "under the lower limit", false, 10, kBlue, kWhite, kBlue },
        { "over range", true, 0, kRed, kRed, kWhite },
    };
    for (const int horizontal : { 0, 1 }) {
        bar->Horizon = horizontal;
        for (const auto& c : cases) {
            if (c.raw)
                app.SetRaw(0, kOverRange);
            else
                app.SetValue(0, c.value);
            TextRecorder recorder;
            Render();
            const std::string what = std::string(c.what) + (horizontal ? ", lying" : ", upright");
            EXPECT_EQ(c.barColour, horizontal ? At(15, 80) : At(100, 290)) << what;
            EXPECT_EQ(c.high, horizontal ? At(272, 28) : At(54, 302)) << what;
            EXPECT_EQ(c.low, horizontal ? At(292, 28) : At(154, 302)) << what;
            const auto texts = recorder.Texts();
            ASSERT_EQ(3u, texts.size()) << what;
            EXPECT_EQ("H", texts[1].text) << what;
            EXPECT_EQ("L", texts[2].text) << what;
            EXPECT_EQ(10, texts[1].font.lfHeight) << what << ": the lamp's height / 1.5";
        }
    }

    app.SetRaw(0, kNoData);
    bar->Horizon = 0;
    Render();
    EXPECT_EQ(bar->PanelColor, At(54, 302)) << "no lamp without data";
    EXPECT_EQ(bar->PanelColor, At(154, 302));
}

// A transparent panel keeps the page of the update before: a lamp lit then goes out when the channel loses its
// data, at once and not at the next full paint.
TEST_F(BarGraphOneDrawing, OnATransparentPanelALitLampGoesOutWhenTheDataStops)
{
    bar->LampOn = 1;
    bar->NoneDrawPanel = 1;
    bar->BarAlarmColorType = CBarGraphOneObject::kWholeBarInAlarmColour;
    app.SetUpperAlarm(0, 80, kRed);
    app.SetValue(0, 90);
    image.Fill(kPage);
    Render(kFull);
    ASSERT_EQ(kRed, At(54, 302)) << "H lit";
    app.SetRaw(0, kNoData);
    bar->Draw(&dc, &context, kUpdate);
    EXPECT_EQ(kWhite, At(54, 302)) << "H out";
    EXPECT_EQ(kWhite, At(154, 302)) << "L out";
}

// The lamps' letters are written in the value's colour.
TEST_F(BarGraphOneDrawing, TheLampLettersTakeTheValuesColour)
{
    bar->LampOn = 1;
    bar->DigitalColor = RGB(0, 128, 0);
    app.SetValue(0, 50);
    TextRecorder recorder;
    Render();
    const auto texts = recorder.Texts();
    ASSERT_EQ(3u, texts.size());
    EXPECT_EQ("H", texts[1].text);
    EXPECT_EQ(RGB(0, 128, 0), texts[1].textColor);
    EXPECT_EQ(RGB(0, 128, 0), texts[2].textColor);
}

// The viewer has no alarm table: the shown record's first level in alarm decides.
TEST_F(BarGraphOneDrawing, InTheViewerTheShownRecordsAlarmLightsTheLampOfItsSide)
{
    app.viewer = true;
    bar->LampOn = 1;
    bar->BarAlarmColorType = CBarGraphOneObject::kWholeBarInAlarmColour;
    app.SetUpperAlarm(0, 80, kRed);
    app.SetValue(0, 50);
    Render();
    EXPECT_EQ(kBarColour, At(100, 290));
    EXPECT_EQ(kWhite, At(54, 302));
    app.SetValue(0, 90);
    Render();
    EXPECT_EQ(kRed, At(100, 290));
    EXPECT_EQ(kRed, At(54, 302));
    EXPECT_EQ(kWhite, At(154, 302));
}

// The viewer reads the status of the display scan: no data leaves the panel without a bar, over and under range
// draw the bar at +99999 and -99999.
TEST_F(BarGraphOneDrawing, InTheViewerTheDisplayScansStatusShapesTheBar)
{
    app.viewer = true;
    const struct {
        const char* what;
        WORD code;
        int barEnd;
        int filled;
    } cases[] = {
        { "no data", kNoData, 309, 0 },
        { "over range", kOverRange, 72, 237 },
        { "under range", kUnderRange, 309, 0 },
    };
    for (const auto& c : cases) {
        image.Fill(kSentinel);
        app.SetRaw(0, c.code);
        Render();
        EXPECT_EQ(c.barEnd, BarEnd()) << c.what;
        EXPECT_EQ(c.filled, CountInColumn(100, kBarColour)) << c.what;
        EXPECT_EQ(bar->PanelColor, At(100, 20)) << c.what << ": the panel";
    }
}

// Upper limits on levels 2 and 4 (red at 60, blue at 70), both passed by 90: the display scan's first level in
// the application's alarm-level order colours the bar and lights "H"; the table of the measurement program
// counts a failing value as every level in alarm, the shown record only the level it names.
TEST_F(BarGraphOneDrawing, InTheViewerOnlyTheFirstLevelInTheAlarmLevelOrderIsMarked)
{
    bar->LampOn = 1;
    bar->BarAlarmColorType = CBarGraphOneObject::kWholeBarInAlarmColour;
    CDispChannelInfo& channel = *app.condition.GetChannel(0);
    channel.AlarmKind = { 0, 1, 0, 1 };
    channel.AlarmValue = { 0, 60, 0, 70 };
    channel.AlarmColor = { kBlack, kRed, kBlack, kBlue };
    app.viewer = true;
    const struct {
        int order;
        COLORREF marked;
    } orders[] = { { 0, kRed }, { 1, kBlue } };
    for (const auto& o : orders) {
        app.AlarmLevelServices().InitAlarmLevelOrder(o.order);
        app.SetValue(0, 90);
        Render();
        EXPECT_EQ(o.marked, At(100, 290)) << "order " << o.order;
        EXPECT_EQ(o.marked, At(54, 302)) << "order " << o.order << ": H";
        EXPECT_EQ(kWhite, At(154, 302)) << "order " << o.order << ": L";
    }

    channel.AlarmKind = { 2, 0, 0, 0 };
    channel.AlarmValue = { 20, 0, 0, 0 };
    channel.AlarmColor = { kBlue, kBlack, kBlack, kBlack };
    app.SetRaw(0, kOverRange);
    Render();
    EXPECT_EQ(kBarColour, At(100, 290)) << "the viewer: no level named";
    app.viewer = false;
    Render();
    EXPECT_NE(kBarColour, At(100, 290)) << "the table: every level of a failing value";
}

// Value 95 with high limits at 80 and 90 and a low one at 20: upright 80 lies at y = 118, 90 at 94 and 20 at
// 262, the bar's top at 82; lying 80 at x = 251, 90 at 281 and 20 at 71, the bar's end at 295. The zone of the
// outer high limit overlaps the inner's by a pixel.
TEST_F(BarGraphOneDrawing, AlarmZonesPaintTheBarBeyondItsLimits)
{
    bar->BarAlarmColorType = CBarGraphOneObject::kAlarmZones;
    const COLORREF high = RGB(250, 250, 0);
    const COLORREF higher = RGB(250, 0, 250);
    const COLORREF low = RGB(0, 250, 250);
    CDispChannelInfo& channel = *app.condition.GetChannel(0);
    channel.AlarmKind = { 1, 1, 2, 0 };
    channel.AlarmValue = { 90, 80, 20, 0 };
    channel.AlarmColor = { higher, high, low, kBlack };
    app.SetValue(0, 95);
    const struct {
        int horizontal;
        int x;
        int y;
        COLORREF colour;
    } cases[] = {
        { 0, 100, 117, high },
        { 0, 100, 94, high },
        { 0, 100, 93, higher },
        { 0, 100, 83, higher },
        { 0, 100, 150, kBarColour },
        { 0, 100, 261, kBarColour },
        { 0, 100, 262, low },
        { 0, 100, 308, low },
        { 1, 251, 80, high },
        { 1, 280, 80, high },
        { 1, 281, 80, higher },
        { 1, 293, 80, higher },
        { 1, 200, 80, kBarColour },
        { 1, 70, 80, low },
        { 1, 71, 80, kBarColour },
        { 1, 11, 80, low },
    };
    for (const int horizontal : { 0, 1 }) {
        bar->Horizon = horizontal;
        Render();
        for (const auto& c : cases) {
            if (c.horizontal == horizontal) {
                EXPECT_EQ(c.colour, At(c.x, c.y)) << horizontal << " at " << c.x << "," << c.y;
            }
        }
    }
}

// Fonts of 14 for the texts and 20 for the value, with the tag: upright the texts lie on the lines from y = 12
// and the value in the box (20, 62, 200, 92) just above the area's top at 102; lying the number and title share
// the first line, the tag follows down to the area's top at 65 less half a line, and the value's box is
// (166, 54, 306, 76).
TEST_F(BarGraphOneDrawing, ChannelTextsAndTheScaleAreDrawnOnlyWithTheScale)
{
    bar->ScaleNoneDisp = 0;
    bar->TagDisp = 1;
    bar->DigitalLogFont.lfHeight = 20;
    for (const int horizontal : { 0, 1 }) {
        bar->Horizon = horizontal;
        image.Fill(kSentinel);
        TextRecorder recorder;
        Render();
        const auto texts = recorder.Texts();
        if (horizontal) {
            ASSERT_LE(3u, texts.size());
            EXPECT_EQ("001:Name1", texts[0].text);
            EXPECT_TRUE(IsRect(texts[0].rect, 12, 12, 310, 26));
            EXPECT_EQ(UINT(DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX), texts[0].format);
            // The tag keeps the text rectangle as it moved down below the first line and takes its bottom half
            // a line above the bar area: it is centred in all the room between, not in a box one line high.
            EXPECT_EQ("T1", texts[1].text);
            EXPECT_TRUE(IsRect(texts[1].rect, 19, 28, 310, 58));
            EXPECT_EQ("50.00 U1", texts[2].text);
            EXPECT_TRUE(IsRect(texts[2].rect, 166, 54, 306, 76));
        } else {
            ASSERT_LE(4u, texts.size());
            const char* lines[] = { "001", "Name1", "T1" };
            for (int i = 0; i < 3; ++i) {
                EXPECT_EQ(lines[i], texts[i].text);
                EXPECT_TRUE(IsRect(texts[i].rect, 12, 12 + 14 * i, 210, 26 + 14 * i)) << lines[i];
                EXPECT_EQ(UINT(DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX), texts[i].format);
            }
            EXPECT_EQ("50.00", texts[3].text);
            EXPECT_TRUE(IsRect(texts[3].rect, 20, 62, 200, 92));
        }
        // The axis: upright at x = 168 right of the bar, lying at y = 95 below it.
        EXPECT_LT(0, CountInColumn(horizontal ? 30 : 168, kScaleColour)) << horizontal << ": the scale";

        bar->ScaleNoneDisp = 1;
        image.Fill(kSentinel);
        recorder.Clear();
        Render();
        EXPECT_EQ(std::vector<std::string> { horizontal ? "50.00 U1" : "50.00" }, Strings(recorder.Texts()));
        EXPECT_EQ(0, CountInColumn(horizontal ? 30 : 168, kScaleColour)) << horizontal;
        bar->ScaleNoneDisp = 0;
    }
}

TEST_F(BarGraphOneDrawing, ATransparentPanelKeepsThePageAndRedrawsOnlyWhatTheValueChanges)
{
    bar->ScaleNoneDisp = 0;
    bar->NoneDrawPanel = 1;
    image.Fill(kPage);
    Render(kFull);
    EXPECT_EQ(kPage, At(13, 306)) << "no panel";
    EXPECT_EQ(kBarColour, At(100, 200)) << "the bar at 50";
    EXPECT_LT(0, CountInArea(kBarColour));

    // Whatever the page holds under the texts stays through an update.
    image.Fill(RECT { 150, 12, 160, 20 }, kMarker);
    app.SetValue(0, 20);
    TextRecorder recorder;
    bar->Draw(&dc, &context, kUpdate);
    EXPECT_EQ(kMarker, At(155, 15));
    const auto updated = Strings(recorder.Texts());
    ASSERT_FALSE(updated.empty());
    EXPECT_EQ("20.00", updated[0]) << "no static text before the value";
    EXPECT_EQ(updated.end(), std::find(updated.begin(), updated.end(), "001"));
    EXPECT_EQ(kWhite, At(100, 200)) << "the bar fell";

    // Where the update draws no bar, none of the one before stays.
    app.SetRaw(0, kNoData);
    bar->Draw(&dc, &context, kUpdate);
    EXPECT_EQ(0, CountInArea(kBarColour)) << "no data";
    bar->Horizon = 1;
    app.SetValue(0, 50);
    image.Fill(kPage);
    Render(kFull);
    app.SetValue(0, -10);
    bar->Draw(&dc, &context, kUpdate);
    EXPECT_EQ(0, CountInArea(kBarColour)) << "lying below the minimum";

    // An opaque panel is drawn whole by every update.
    bar->NoneDrawPanel = 0;
    bar->Horizon = 0;
    Render(kFull);
    image.Fill(RECT { 150, 12, 160, 20 }, kMarker);
    recorder.Clear();
    bar->Draw(&dc, &context, kUpdate);
    EXPECT_NE(kMarker, At(155, 15));
    EXPECT_EQ("001", recorder.Texts().at(0).text);
}

// The scale beside the bar is kept from the page like the texts: a run of updates on a transparent panel leaves
// its labels as one full paint draws them, not darkened at their smoothed edges by draws over themselves.
TEST_F(BarGraphOneDrawing, UpdatesOnATransparentPanelLeaveTheScaleAsAFullPaintDrawsIt)
{
    bar->ScaleNoneDisp = 0;
    bar->NoneDrawPanel = 1;
    for (int lying : { 0, 1 }) {
        SCOPED_TRACE(lying);
        bar->Horizon = lying;
        image.Fill(kPage);
        app.SetValue(0, 50);
        Render(kFull);
        for (double value : { 80.0, 10.0, 95.0, 40.0, 60.0 }) {
            app.SetValue(0, value);
            bar->Draw(&dc, &context, kUpdate);
        }
        const win::Image updated = image;
        image.Fill(kPage);
        Render(kFull);
        int differing = 0;
        for (int y = 0; y < image.Height(); ++y)
            for (int x = 0; x < image.Width(); ++x)
                differing += image.GetPixel(x, y) != updated.GetPixel(x, y) ? 1 : 0;
        EXPECT_EQ(0, differing) << "pixels the updates left otherwise than a full paint draws them";
    }
}

TEST_F(BarGraphOneDrawing, AnEmptyRangeDrawsNoBarNoZoneAndNoFontDivides)
{
    bar->Max = 40;
    bar->Min = 40;
    bar->BarAlarmColorType = CBarGraphOneObject::kAlarmZones;
    app.SetUpperAlarm(0, 20, kRed);
    app.SetValue(0, 90);
    for (const int horizontal : { 0, 1 }) {
        bar->Horizon = horizontal;
        TextRecorder recorder;
        Render();
        EXPECT_EQ(0, CountInArea(kBarColour) + CountInArea(kRed)) << horizontal;
        EXPECT_EQ(horizontal ? "90.00 U1" : "90.00", recorder.Texts().at(0).text);
    }

    // Fonts without height: three divisions are wanted, which give steps of 50.
    bar->Max = 100;
    bar->Min = 0;
    bar->Horizon = 0;
    bar->ScaleNoneDisp = 0;
    bar->SclLogFont.lfHeight = 0;
    bar->ChnLogFont.lfHeight = 0;
    bar->DigitalLogFont.lfHeight = 0;
    TextRecorder recorder;
    Render();
    const auto texts = Strings(recorder.Texts());
    EXPECT_EQ((std::vector<std::string> { "0", "50", "100" }),
        std::vector<std::string>(texts.end() - std::min<std::ptrdiff_t>(3, texts.size()), texts.end()));
}

TEST_F(BarGraphOneDrawing, AnObjectWithoutRoomForItsBarShowsItsFrameAlone)
{
    const RECT small { 20, 20, 40, 60 };
    bar->ScaleNoneDisp = 0;
    bar->Prepare(&small, &dc);
    bar->Draw(&dc, &context, kFull);
    EXPECT_EQ(kBlack, At(20, 20));
    EXPECT_EQ(kBlack, At(40, 40));
    EXPECT_EQ(kSentinel, At(30, 40));
}

TEST_F(BarGraphOneDrawing, PrintingScalesFontsMarginMarkOffsetAndLampsOfThePrintedCopyOnly)
{
    app.SetPrintArea(RECT { 0, 0, 1600, 1200 });
    app.SetPrintPageRect(RECT { 0, 0, 800, 600 });
    app.SetUpperAlarm(0, 80, kRed);
    bar->ScaleNoneDisp = 0;
    bar->LampOn = 1;
    bar->Prepare(&kUpright, &dc);
    CBarGraphOneObject copy;
    copy.CopyFrom(*bar);
    win::CPdfDocument page;
    ASSERT_GT(page.StartDoc(zmotest::TestFolder() + "/bar.pdf"), 0);
    ASSERT_GT(page.StartPage(), 0);
    const RECT printed { 20, 20, 420, 620 };
    copy.Prepare(&printed, &page);
    for (const LOGFONT* font : { &copy.SclLogFont, &copy.ChnLogFont, &copy.DigitalLogFont })
        EXPECT_EQ(28, font->lfHeight);
    EXPECT_EQ(12, copy.GetMargin());
    EXPECT_EQ(12, copy.GetMarkOffset());
    EXPECT_EQ(32, copy.GetLampSize());
    TextRecorder recorder;
    copy.Draw(&page, &context, kFull);
    bool numbered = false;
    for (const DrawnText& text : recorder.Texts()) {
        EXPECT_EQ(&page, text.dc) << text.text;
        if (text.text == "001")
            numbered = text.font.lfHeight == 28;
        if (text.text == "H") {
            EXPECT_EQ(21, text.font.lfHeight);
        }
    }
    EXPECT_TRUE(numbered);
    for (const LOGFONT* font : { &bar->SclLogFont, &bar->ChnLogFont, &bar->DigitalLogFont })
        EXPECT_EQ(14, font->lfHeight);
    EXPECT_EQ(6, bar->GetMargin());
    EXPECT_EQ(16, bar->GetLampSize());
    page.EndPage();
    page.EndDoc();
}
