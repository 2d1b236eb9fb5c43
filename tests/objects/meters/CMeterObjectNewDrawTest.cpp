#include "objects/meters/CMeterObjectNew.h"

#include "core/RectGeometry.h"
#include "MeterTestApp.h"
#include "support/ImageProbes.h"
#include "support/StraightLineObject.h"
#include "support/TestEnvironment.h"
#include "ui/frame/CGraphLayout.h"
#include "win/painting/CDC.h"
#include "win/painting/CPdfDocument.h"
#include "win/painting/CPen.h"
#include "win/painting/Image.h"
#include "win/testing/TextRecorder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <numbers>

using metertest::MeterTestApp;
using namespace round_meter;

namespace {

const RECT kNewDrawPlace { 10, 10, 310, 310 };
constexpr COLORREF kSentinel = RGB(255, 0, 255);
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kNewDrawNeedle = RGB(0, 0, 200);
constexpr COLORREF kLineColor = RGB(1, 2, 3);
constexpr BYTE kNewDrawFull = 0;
constexpr BYTE kRefresh = 1;
// Setting angles of the default scale's ends and middle.
constexpr double kAngleOfZero = -30;
constexpr double kAngleOfFifty = 90;
constexpr double kAngleOfHundred = 210;

bool Inside(const RECT& r, POINT p)
{
    return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}


// A layout whose view is scrolled.
class ScrolledLayout : public CGraphLayout {
public:
    POINT GetScrollPosition() const override { return scroll; }
    POINT scroll {};
};

// One meter of channel 1 on the first page of the current layout, over a target pre-filled with a sentinel.
class RoundMeterDrawing : public ::testing::Test {
protected:
    explicit RoundMeterDrawing(bool doubleValues = false)
        : app({ "T1", "T2", "T3" }, doubleValues)
        , image(330, 330, kSentinel)
        , dc(image)
    {
        app.layout = &layout;
        layout.Pages.emplace_back();
        layout.SetCurrentPage(0);
        auto placed = std::make_unique<CMeterObjectNew>();
        meter = placed.get();
        meter->SetTypeName("メーター２");
        meter->Channel = 0;
        meter->Touka = 0;
        meter->NeedleColor = kNewDrawNeedle;
        layout.GetPage(0)->AppendObject(std::move(placed));
        app.SetValue(0, 12.34);
    }
    ~RoundMeterDrawing() override { app.layout = nullptr; }

    void Prepare() { meter->Prepare(&kNewDrawPlace, &dc); }
    void FullPaintAt(double value)
    {
        app.SetValue(0, value);
        meter->Draw(&dc, nullptr, kNewDrawFull);
    }
    void RefreshAt(double value)
    {
        app.SetValue(0, value);
        meter->Draw(&dc, nullptr, kRefresh);
    }
    // The pixel at the radius along a setting angle from the dial's centre.
    POINT Along(double settingAngle, double radius) const
    {
        const double t = (180 - settingAngle) * std::numbers::pi / 180;
        const POINT c = meter->GetCentre();
        return POINT { static_cast<LONG>(std::lround(c.x + std::cos(t) * radius)),
            static_cast<LONG>(std::lround(c.y - std::sin(t) * radius)) };
    }
    bool NeedleAlong(double settingAngle) const
    {
        const POINT p = Along(settingAngle, 70);
        return image.GetPixel(p.x, p.y) == kNewDrawNeedle;
    }
    std::vector<POINT> ChangedSince(const win::Image& before) const { return zmotest::DifferingPoints(image, before); }
    void AddLine(const RECT& rect)
    {
        auto line = std::make_unique<zmotest::StraightLineObject>(rect, kLineColor);
        line->ObjectIndex = layout.GetObjectCount(0);
        layout.GetPage(0)->AppendObject(std::move(line));
    }
    static const win::testing::DrawnText* Drawn(
        const std::vector<win::testing::DrawnText>& texts, const std::string& text)
    {
        for (const auto& drawn : texts)
            if (drawn.text == text)
                return &drawn;
        return nullptr;
    }

    MeterTestApp app;
    ScrolledLayout layout;
    win::Image image;
    win::CDC dc;
    CMeterObjectNew* meter = nullptr;
};

class RoundMeterOfDoubles : public RoundMeterDrawing {
protected:
    RoundMeterOfDoubles()
        : RoundMeterDrawing(true)
    {
    }
};

} // namespace

TEST_F(RoundMeterDrawing, TheDefaultDialShowsItsElevenNumbersCentredInTheirBoxes)
{
    Prepare();
    win::testing::TextRecorder recorder;
    FullPaintAt(50);
    const auto texts = recorder.Texts();
    ASSERT_EQ(11u, texts.size()) << "no other text is enabled";
    for (std::size_t i = 0; i < texts.size(); ++i) {
        EXPECT_EQ(std::to_string(i * 10), texts[i].text);
        EXPECT_EQ(DT_CENTER | DT_VCENTER | DT_WORDBREAK, texts[i].format) << i;
        EXPECT_EQ(meter->GetNumberBoxes()[i].left, texts[i].rect.left) << i;
        EXPECT_EQ(meter->GetNumberBoxes()[i].bottom, texts[i].rect.bottom) << i;
        EXPECT_EQ(-16, texts[i].font.lfHeight) << i;
    }
    // The scale arc's band at the top, the background inside, and nothing outside the object.
    EXPECT_EQ(RGB(0, 0, 0), image.GetPixel(160, meter->GetDialRect().top + 1));
    EXPECT_EQ(kWhite, image.GetPixel(30, 30));
    EXPECT_EQ(kSentinel, image.GetPixel(kNewDrawPlace.right + 1, kNewDrawPlace.bottom + 1));
}

TEST_F(RoundMeterDrawing, TheNeedleMovesClockwiseOverTheTopAndStopsAtTheEndsWithTheEndValue)
{
    meter->Texts[kValue].Enable = 1;
    const struct {
        double value;
        const char* shown;
        double angle;
    } cases[] = {
        { 0, " 0.00", kAngleOfZero },
        { 50, " 50.00", kAngleOfFifty },
        { 100, " 100.00", kAngleOfHundred },
        { 150, " 100.00", kAngleOfHundred },
        { -20, " 0.00", kAngleOfZero },
    };
    for (const auto& c : cases) {
        image.Fill(kSentinel);
        Prepare();
        win::testing::TextRecorder recorder;
        FullPaintAt(c.value);
        for (const double angle : { kAngleOfZero, kAngleOfFifty, kAngleOfHundred })
            EXPECT_EQ(angle == c.angle, NeedleAlong(angle)) << c.value << " at " << angle;
        const auto* value = Drawn(recorder.Texts(), c.shown);
        ASSERT_NE(nullptr, value) << c.value;
        EXPECT_EQ(DT_RIGHT | DT_VCENTER | DT_WORDBREAK, value->format);
    }
}

TEST_F(RoundMeterDrawing, ARefreshChangesOnlyTheOldAndNewNeedleBoxesAndTheValueBox)
{
    meter->Texts[kValue].Enable = 1;
    Prepare();
    FullPaintAt(20);
    const RECT before = *meter->GetLastNeedleBox();
    image.Fill(kSentinel);
    const win::Image sentinel = image;
    RefreshAt(60);
    const RECT after = *meter->GetLastNeedleBox();
    const RECT& value = meter->GetTextBox(kValue);
    const RECT update { std::min(before.left, after.left), std::min(before.top, after.top),
        std::max(before.right, after.right), std::max(before.bottom, after.bottom) };
    const auto changed = ChangedSince(sentinel);
    bool inOld = false;
    bool inNew = false;
    for (const POINT& p : changed) {
        ASSERT_TRUE(Inside(update, p) || Inside(value, p)) << p.x << "," << p.y;
        inOld = inOld || Inside(before, p);
        inNew = inNew || Inside(after, p);
    }
    EXPECT_TRUE(inOld && inNew);
    EXPECT_TRUE(NeedleAlong(-30 + 60 * 2.4));

    // What it drew there is what a full paint draws.
    const win::Image refreshed = image;
    Prepare();
    FullPaintAt(60);
    for (const POINT& p : changed)
        ASSERT_EQ(image.GetPixel(p.x, p.y), refreshed.GetPixel(p.x, p.y)) << p.x << "," << p.y;
}

// A meter with a background keeps its dial: full paints after the first start from it.
TEST_F(RoundMeterDrawing, AKeptDialPaintsWhatAFreshOneDoesAndALayoutChangeDrawsItAnew)
{
    meter->Texts[kValue].Enable = 1;
    meter->Zones[0].Enable = 1;
    meter->Zones[0].StartValue = 70;
    Prepare();
    FullPaintAt(20);
    RefreshAt(60);
    image.Fill(kSentinel);
    FullPaintAt(35);
    const win::Image kept = image;
    Prepare();
    image.Fill(kSentinel);
    FullPaintAt(35);
    EXPECT_TRUE(ChangedSince(kept).empty());

    constexpr COLORREF kRed = RGB(255, 0, 0);
    meter->ScaleLineColor = kRed;
    meter->ScaleLineWidth = 5;
    Prepare();
    FullPaintAt(35);
    const POINT onArc = Along(kAngleOfFifty, RectGeometry::Width(meter->GetDialRect()) / 2.0 - 1);
    EXPECT_EQ(kRed, image.GetPixel(onArc.x, onArc.y));
}

// The first full paint showed only the left half; a refresh that moves the needle to the right half restores
// the dial there, not what the hidden half never held.
TEST_F(RoundMeterDrawing, ARefreshAfterAPartlyHiddenFullPaintRestoresTheWholeDial)
{
    Prepare();
    const LONG middle = meter->GetCentre().x;
    dc.IntersectClipRect(0, 0, middle, image.Height());
    FullPaintAt(5);
    dc.SelectClipRgn(nullptr);
    RefreshAt(95);
    const win::Image refreshed = image;

    Prepare();
    image.Fill(kSentinel);
    FullPaintAt(95);
    const RECT& box = *meter->GetLastNeedleBox();
    for (LONG y = box.top; y < box.bottom; ++y)
        for (LONG x = std::max(box.left, middle); x < box.right; ++x)
            ASSERT_EQ(image.GetPixel(x, y), refreshed.GetPixel(x, y)) << x << "," << y;
}

TEST_F(RoundMeterDrawing, ARefreshWithoutCacheDrawsNothingUntilTheNextFullPaint)
{
    Prepare();
    RefreshAt(40);
    EXPECT_TRUE(ChangedSince(win::Image(330, 330, kSentinel)).empty());
    EXPECT_FALSE(meter->HasBackgroundCache());
    FullPaintAt(40);
    EXPECT_TRUE(meter->HasBackgroundCache());
    EXPECT_TRUE(NeedleAlong(-30 + 40 * 2.4));
    Prepare();
    EXPECT_FALSE(meter->HasBackgroundCache()) << "Prepare releases it";
    FullPaintAt(40);
    meter->DestroyChildWindows();
    EXPECT_FALSE(meter->HasBackgroundCache());
    EXPECT_FALSE(meter->GetLastNeedleBox().has_value());
}

TEST_F(RoundMeterDrawing, AMeterWithoutItsChannelIsAGreyOutline)
{
    meter->Channel = 3;
    Prepare();
    FullPaintAt(50);
    EXPECT_EQ(RGB(0xC0, 0xC0, 0xC0), image.GetPixel(kNewDrawPlace.left, 100));
    EXPECT_EQ(kSentinel, image.GetPixel(100, 100));
}

TEST_F(RoundMeterOfDoubles, WithoutAScaleOrANumberNoNeedleIsDrawn)
{
    meter->Texts[kValue].Enable = 1;
    const struct {
        const char* what;
        double max;
        int end;
        double value;
        const char* shown;
    } cases[] = {
        { "not a number", 100, 210, std::numeric_limits<double>::quiet_NaN(), "" },
        { "empty range", 0, 210, 50, " 0.00" },
        { "empty sweep", 100, -30, 50, " 50.00" },
    };
    for (const auto& c : cases) {
        meter->ScaleMax = c.max;
        meter->ScaleEnd = c.end;
        image.Fill(kSentinel);
        Prepare();
        win::testing::TextRecorder recorder;
        FullPaintAt(c.value);
        for (int angle = -30; angle <= 210; angle += 10)
            EXPECT_FALSE(NeedleAlong(angle)) << c.what << " at " << angle;
        EXPECT_NE(nullptr, Drawn(recorder.Texts(), c.shown)) << c.what;
        EXPECT_EQ(RGB(0, 0, 0), image.GetPixel(kNewDrawPlace.left, 100)) << c.what << ": the frame";
    }
}

TEST_F(RoundMeterDrawing, ATransparentMeterShowsThePageEvenWhereTheNeedleWas)
{
    for (int x = 0; x < image.Width(); x += 2)
        image.Fill(RECT { x, 0, x + 1, image.Height() }, RGB(0, 200, 0));
    const win::Image page = image;
    meter->Touka = 1;
    Prepare();
    RECT box;
    EXPECT_EQ(NULLREGION, meter->HitRegion.GetRgnBox(&box));
    FullPaintAt(50);
    for (const int x : { 30, 31 })
        EXPECT_EQ(page.GetPixel(x, 40), image.GetPixel(x, 40)) << x;
    const POINT old = Along(kAngleOfFifty, 70);
    EXPECT_EQ(kNewDrawNeedle, image.GetPixel(old.x, old.y));
    RefreshAt(0);
    EXPECT_TRUE(NeedleAlong(kAngleOfZero));
    for (const int dx : { 0, 1 })
        EXPECT_EQ(page.GetPixel(old.x + dx, old.y), image.GetPixel(old.x + dx, old.y)) << dx;
}

TEST_F(RoundMeterDrawing, ALineAboveTheMeterKeepsItsPixelsThroughEveryRefresh)
{
    const LONG y = 160 - 40;
    AddLine(RECT { 0, y, 320, y });
    for (const BOOL measuring : { TRUE, FALSE }) {
        app.SetMeasuring(measuring);
        image.Fill(kSentinel);
        Prepare();
        FullPaintAt(0);
        layout.GetObject(0, 1)->Draw(&dc, nullptr, kNewDrawFull);
        ASSERT_EQ(kLineColor, image.GetPixel(160, y));
        bool kept = true;
        for (const double value : { 50.0, 55.0, 45.0 }) {
            RefreshAt(value);
            for (LONG x = 150; x <= 170; ++x)
                kept = kept && image.GetPixel(x, y) == kLineColor;
        }
        EXPECT_EQ(measuring != FALSE, kept) << measuring;
        EXPECT_EQ(measuring != FALSE, !meter->OverlapList.empty()) << measuring;
    }
    app.SetMeasuring(FALSE);
}

TEST_F(RoundMeterDrawing, OnAScrolledPageARoundedMeterIsClippedToItsShape)
{
    layout.scroll = POINT { 30, 20 };
    dc.SetViewportOrg(-30, -20);
    const RECT place { 40, 30, 240, 230 };
    meter->WakuKadoR = 60;
    meter->BackColor = RGB(0, 200, 0);
    meter->Prepare(&place, &dc);
    FullPaintAt(50);
    // Device pixels: the page place moved up and left by the scroll.
    EXPECT_EQ(kSentinel, image.GetPixel(11, 11)) << "the rounded corner";
    EXPECT_EQ(kSentinel, image.GetPixel(209, 209)) << "the far corner";
    EXPECT_EQ(RGB(0, 200, 0), image.GetPixel(110, 13)) << "the top edge's middle";
    EXPECT_EQ(RGB(0, 200, 0), image.GetPixel(13, 110)) << "the left edge's middle";
    EXPECT_EQ(kSentinel, image.GetPixel(110, 8)) << "above it";
}

TEST_F(RoundMeterDrawing, PrintingDrawsACopyDirectlyWithScaledFontsAndWidths)
{
    meter->Texts[kValue].Enable = 1;
    app.SetPrintArea(RECT { 0, 0, 1600, 1200 });
    app.SetPrintPageRect(RECT { 0, 0, 800, 600 });
    Prepare();
    CMeterObjectNew copy;
    copy.CopyFrom(*meter);
    win::CPdfDocument page;
    ASSERT_GT(page.StartDoc(zmotest::TestFolder() + "/meter.pdf"), 0);
    ASSERT_GT(page.StartPage(), 0);
    const RECT printed { 40, 40, 640, 640 };
    copy.Prepare(&printed, &page);
    EXPECT_EQ(CDisplayObjectInfo::kPrinter, copy.DcKind);
    EXPECT_EQ(6u, copy.ScaleLineWidth);
    EXPECT_EQ(40u, copy.ScaleStepLineLen);
    EXPECT_EQ(6u, copy.NeedleFrontWidth);
    win::testing::TextRecorder recorder;
    copy.Draw(&page, nullptr, kNewDrawFull);
    EXPECT_FALSE(copy.HasBackgroundCache());
    const auto texts = recorder.Texts();
    ASSERT_EQ(12u, texts.size()) << "eleven numbers and the value";
    for (const auto& text : texts) {
        EXPECT_EQ(&page, text.dc);
        EXPECT_TRUE(text.printing);
        EXPECT_EQ(-32, text.font.lfHeight) << text.text;
    }
    EXPECT_EQ(-16, meter->ScaleFont.lfHeight) << "the screen's meter keeps its font";
    EXPECT_EQ(3u, meter->ScaleLineWidth);
    page.EndPage();
    page.EndDoc();
}
