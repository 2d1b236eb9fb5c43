#include "objects/meters/CMeterObject.h"

#include "MeterTestApp.h"
#include "core/OperationLog.h"
#include "support/ImageProbes.h"
#include "support/TestEnvironment.h"
#include "support/TestFiles.h"
#include "win/painting/CDC.h"
#include "win/painting/CFont.h"
#include "win/painting/CPdfDocument.h"
#include "win/painting/Image.h"
#include "win/testing/TextRecorder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

using metertest::MeterTestApp;
using win::testing::DrawnText;

namespace {

const RECT kPlace { 10, 10, 210, 210 };
constexpr int kDrawWidth = 200;
constexpr int kMargin = kDrawWidth / 20;
constexpr COLORREF kPage = RGB(200, 220, 240);
constexpr COLORREF kBack = RGB(255, 255, 230);
constexpr COLORREF kNeedle = RGB(0, 150, 0);
constexpr COLORREF kScale = RGB(0, 0, 200);
constexpr COLORREF kText = RGB(90, 0, 90);
constexpr COLORREF kLightGrey = RGB(0xC0, 0xC0, 0xC0);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr BYTE kFull = 0;
constexpr BYTE kUpdate = 1;

POINT At(POINT centre, double degrees, int radius)
{
    const double t = degrees * std::numbers::pi / 180.0;
    return POINT { static_cast<LONG>(std::trunc(centre.x + radius * std::cos(t))),
        static_cast<LONG>(std::trunc(centre.y - radius * std::sin(t))) };
}

class MeterDrawing : public ::testing::Test {
protected:
    MeterDrawing()
        : app({ "T1", "T2" }, true)
        , image(240, 260, kPage)
        , dc(image)
    {
        meter.Channel = 0;
        meter.BackColor = kBack;
        meter.LineColor = kNeedle;
        meter.ScaleStrColor = kScale;
        meter.StrColor = kText;
        app.SetValue(0, 50);
    }

    void Prepare() { meter.Prepare(&kPlace, &dc); }
    void DrawFull()
    {
        Prepare();
        meter.Draw(&dc, nullptr, kFull);
    }
    SIZE Extent(const std::string& text)
    {
        win::CFont font;
        font.CreateFontIndirect(&meter.ScaleLogFont);
        win::CFont* old = dc.SelectObject(&font);
        const SIZE size = dc.GetTextExtent(text);
        dc.SelectObject(old);
        return size;
    }
    // The colour shows at the point or one of its eight neighbours (lines are rasterised to the nearest pixel).
    bool Near(POINT p, COLORREF colour) const
    {
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (image.GetPixel(p.x + dx, p.y + dy) == colour)
                    return true;
        return false;
    }
    int CountPixels(COLORREF colour) const { return zmotest::CountOfColour(image, colour); }
    bool SameAs(const win::Image& other) const
    {
        for (int y = 0; y < image.Height(); ++y)
            for (int x = 0; x < image.Width(); ++x)
                if (image.GetPixel(x, y) != other.GetPixel(x, y))
                    return false;
        return true;
    }
    static std::vector<std::string> TextsOf(const std::vector<DrawnText>& drawn)
    {
        std::vector<std::string> texts;
        for (const DrawnText& d : drawn)
            texts.push_back(d.text);
        return texts;
    }

    // The panel's dial: the centre moved down by the longer limit text, the scale inside by the margin and its width.
    struct Panel {
        POINT centre;
        int width;
    };
    Panel PanelGeometry()
    {
        const SIZE label = Extent("100");
        const int inner = kDrawWidth - 2 - 2 * (kMargin + label.cx);
        return Panel { POINT { 110, 110 + label.cy }, inner };
    }

    MeterTestApp app;
    win::Image image;
    win::CDC dc;
    CMeterObject meter;
};

} // namespace

TEST_F(MeterDrawing, ThePanelScaleCoversTheTopHundredAndTwentyDegreesWithItsReadoutBelowTheCentre)
{
    win::testing::TextRecorder recorder;
    DrawFull();
    const Panel panel = PanelGeometry();
    const auto drawn = recorder.Texts();
    const std::vector<std::string> expected { "0", "20", "40", "60", "80", "100", "  50.00 U1" };
    ASSERT_EQ(expected, TextsOf(drawn));
    const int tickMiddle = panel.width / 2;
    for (int i = 0; i <= 5; ++i) {
        const double angle = 150 - i * 24;
        EXPECT_TRUE(Near(At(panel.centre, angle, tickMiddle), kScale)) << "major tick at " << angle;
        const SIZE size = Extent(drawn[i].text);
        const POINT anchor = At(panel.centre, angle, (panel.width + size.cx + 2 * kMargin) / 2);
        EXPECT_EQ(anchor.x - size.cx / 2, drawn[i].rect.left) << drawn[i].text;
        EXPECT_EQ(anchor.y - size.cy / 2, drawn[i].rect.top) << drawn[i].text;
        EXPECT_EQ(size.cx, drawn[i].rect.right - drawn[i].rect.left) << drawn[i].text;
        EXPECT_EQ(DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX, drawn[i].format);
        EXPECT_EQ(kScale, drawn[i].textColor);
        EXPECT_EQ(TRANSPARENT, drawn[i].backMode);
    }
    for (double outside : { 170.0, 10.0, 270.0 })
        EXPECT_FALSE(Near(At(panel.centre, outside, tickMiddle), kScale)) << "no tick at " << outside;

    const DrawnText& readout = drawn.back();
    const int top = panel.centre.y + kMargin + kDrawWidth / 20;
    EXPECT_EQ(10, readout.rect.left);
    EXPECT_EQ(210, readout.rect.right);
    EXPECT_EQ(top, readout.rect.top);
    EXPECT_EQ(top + 24, readout.rect.bottom) << "one and a half times the font's height";
    EXPECT_EQ(UINT(DT_CENTER | DT_SINGLELINE | DT_VCENTER), readout.format);
    EXPECT_EQ(OPAQUE, readout.backMode);
    EXPECT_EQ(kBack, readout.backColor);
    EXPECT_EQ(kText, readout.textColor);

    EXPECT_EQ(kNeedle, image.GetPixel(panel.centre.x, panel.centre.y - 40)) << "50 points straight up";
    EXPECT_EQ(kLightGrey, image.GetPixel(panel.centre.x, panel.centre.y)) << "the hub";
    EXPECT_EQ(kBack, image.GetPixel(15, top + 30)) << "the panel's box ends below the read-out";
    EXPECT_EQ(kPage, image.GetPixel(15, top + 60));
}

TEST_F(MeterDrawing, TheCompassIgnoresTheRangeAndRedZoneAndPointsEastForFourHundredFifty)
{
    meter.MeterType = CMeterObject::kCompass;
    meter.Min = 20;
    meter.Max = 40;
    meter.RedZoneDisp = 1;
    meter.RedZoneValu = 25;
    app.SetValue(0, 450);
    win::testing::TextRecorder recorder;
    DrawFull();
    EXPECT_EQ((std::vector<std::string> { "N", "E", "S", "W" }), TextsOf(recorder.Texts()));
    EXPECT_EQ(0, CountPixels(kRed));
    const POINT centre { 110, 110 };
    const int tip = (kDrawWidth - 2 - 2 * (kMargin + 16) - kMargin) / 2;
    const POINT last = meter.GetLastTip();
    EXPECT_EQ(centre.y, last.y) << "the tip lies on the centre's row";
    EXPECT_EQ(centre.x + tip, last.x);
    EXPECT_EQ(kNeedle, image.GetPixel(centre.x + tip / 2, centre.y));
    EXPECT_TRUE(Near(POINT { centre.x - tip / 2, centre.y }, kNeedle)) << "the arrow runs through the dial";
    EXPECT_EQ(kNeedle, image.GetPixel(centre.x + tip - 3, centre.y + 1)) << "its head is filled";
}

TEST_F(MeterDrawing, AManualIntervalOfZeroBecomesTenAndIsSavedSo)
{
    meter.AutoCheck = 0;
    meter.ScaleSpan = 0;
    win::testing::TextRecorder recorder;
    DrawFull();
    const auto texts = TextsOf(recorder.Texts());
    ASSERT_EQ(12u, texts.size());
    EXPECT_EQ("10", texts[1]);
    EXPECT_EQ("100", texts[10]);
    EXPECT_EQ(10, meter.ScaleSpan);
    const std::string saved = zmotest::SavedText(meter);
    EXPECT_NE(std::string::npos, saved.find("ScaleSpan=10\r\n")) << saved;
}

TEST_F(MeterDrawing, AValueAboveTheScalePinsTheNeedleAtItsEndWhileTheReadoutShowsIt)
{
    app.SetValue(0, 150);
    win::testing::TextRecorder recorder;
    DrawFull();
    const Panel panel = PanelGeometry();
    EXPECT_EQ(" 150.00 U1", recorder.Texts().back().text);
    const int tip = (panel.width - kMargin / 2) / 2;
    const POINT end = At(panel.centre, 30, tip);
    EXPECT_EQ(end.x, meter.GetLastTip().x);
    EXPECT_EQ(end.y, meter.GetLastTip().y);
    EXPECT_TRUE(Near(At(panel.centre, 30, 40), kNeedle));
}

TEST_F(MeterDrawing, AValueWithoutDataOrNotANumberDrawsNoNeedleAndStarsInTheReadout)
{
    for (double value : { 1e30, std::nan("") }) {
        image.Fill(kPage);
        app.SetValue(0, value);
        win::testing::TextRecorder recorder;
        DrawFull();
        const Panel panel = PanelGeometry();
        EXPECT_EQ("  ***** U1", recorder.Texts().back().text) << value;
        EXPECT_EQ(0, CountPixels(kNeedle)) << value;
        EXPECT_EQ(kLightGrey, image.GetPixel(panel.centre.x, panel.centre.y)) << "the hub stays";
        EXPECT_EQ(-1, meter.GetLastTip().x);
    }
}

TEST_F(MeterDrawing, AChannelOutsideTheConditionDrawsOnlyTheLightGreyOutline)
{
    for (int channel : { -1, 2 }) {
        image.Fill(kPage);
        meter.Channel = channel;
        win::testing::TextRecorder recorder;
        DrawFull();
        EXPECT_TRUE(recorder.Texts().empty());
        EXPECT_EQ(kLightGrey, image.GetPixel(kPlace.left, kPlace.top)) << channel;
        EXPECT_EQ(kLightGrey, image.GetPixel(kPlace.left, 100)) << channel;
        EXPECT_EQ(kPage, image.GetPixel(110, 110)) << channel;
        EXPECT_EQ(0, CountPixels(kBack)) << channel;
    }
}

TEST_F(MeterDrawing, TheRoundMeterFillsItsRedZoneBetweenTheTickRadii)
{
    meter.MeterType = CMeterObject::kRound;
    meter.RedZoneDisp = 1;
    meter.RedZoneValu = 80;
    app.SetValue(0, 10);
    DrawFull();
    const POINT centre { 110, 110 };
    const int width = kDrawWidth - 2 - 2 * kMargin;
    const int middle = width / 2 - 2;
    // 240 degrees from 210 over 0 to 100: 80 lies at 18, the end at -30.
    for (double inside : { 14.0, 0.0, -26.0 })
        EXPECT_EQ(kRed, image.GetPixel(At(centre, inside, middle).x, At(centre, inside, middle).y)) << inside;
    for (double outside : { 22.0, 90.0, -34.0 })
        EXPECT_NE(kRed, image.GetPixel(At(centre, outside, middle).x, At(centre, outside, middle).y)) << outside;
    EXPECT_NE(kRed, image.GetPixel(At(centre, 0, width / 2 - 20).x, At(centre, 0, width / 2 - 20).y))
        << "inside the inner edge";
}

TEST_F(MeterDrawing, AScaleOfMoreThanAThousandDivisionsDrawsNoMarksAndSaysSoOnce)
{
    meter.AutoCheck = 0;
    meter.ScaleSpan = 0.001;
    meter.RedZoneDisp = 1;
    meter.RedZoneValu = 50;
    meter.MeterType = CMeterObject::kRound;
    win::testing::TextRecorder recorder;
    DrawFull();
    WriteLog("another line\n");
    meter.Draw(&dc, nullptr, kUpdate);
    EXPECT_EQ((std::vector<std::string> { "  50.00 U1", "  50.00 U1" }), TextsOf(recorder.Texts()));
    EXPECT_EQ(0, CountPixels(kRed));
    EXPECT_EQ(0, CountPixels(kScale));
    EXPECT_NE(-1, meter.GetLastTip().x) << "the needle is drawn";
    const std::string log = ReadFileBytes(GetLogFilePath());
    const std::string line = "メーターの目盛り間隔 0.001 は細かすぎるため目盛りとレッドゾーンを描きません";
    EXPECT_EQ(log.find(line), log.rfind(line)) << log;
    EXPECT_NE(std::string::npos, log.find(line)) << log;
}

TEST_F(MeterDrawing, AnUpdatePaintsTheOldNeedleOverAndLooksLikeAFullPaintWithAndWithoutBackground)
{
    for (int transparent : { 0, 1 }) {
        meter.NonBackColor = transparent;
        const COLORREF erase = transparent ? kPage : kBack;
        for (int kind : { CMeterObject::kPanel, CMeterObject::kRound, CMeterObject::kCompass }) {
            meter.MeterType = kind;
            image.Fill(kPage);
            app.SetValue(0, 50);
            DrawFull();
            EXPECT_EQ(erase, meter.GetEraseColor()) << transparent << " " << kind;
            const POINT oldTip = meter.GetLastTip();
            const POINT oldTail = meter.GetLastTail();
            const POINT between { (oldTip.x * 3 + oldTail.x) / 4, (oldTip.y * 3 + oldTail.y) / 4 };
            ASSERT_TRUE(Near(between, kNeedle)) << transparent << " " << kind;

            app.SetValue(0, kind == CMeterObject::kCompass ? 200 : 20);
            meter.Draw(&dc, nullptr, kUpdate);
            EXPECT_FALSE(Near(between, kNeedle)) << transparent << " " << kind;
            EXPECT_EQ(erase, image.GetPixel(between.x, between.y)) << transparent << " " << kind;
            EXPECT_NE(oldTip.x, meter.GetLastTip().x);
            const win::Image updated = image;

            image.Fill(kPage);
            DrawFull();
            EXPECT_TRUE(SameAs(updated)) << "update and full paint differ: " << transparent << " " << kind;
        }
    }
}

// The scale numbers are drawn on every update too: a run of updates over needles that cross them leaves each
// number as one full paint draws it, not darkened at its smoothed edges by the draws over it.
TEST_F(MeterDrawing, UpdatesLeaveTheScaleNumbersAsAFullPaintDrawsThemWithAndWithoutBackground)
{
    meter.RedZoneDisp = 1;
    meter.RedZoneValu = 80;
    for (int transparent : { 0, 1 }) {
        meter.NonBackColor = transparent;
        for (int kind : { CMeterObject::kPanel, CMeterObject::kRound, CMeterObject::kCompass }) {
            SCOPED_TRACE(std::to_string(transparent) + " " + std::to_string(kind));
            meter.MeterType = kind;
            image.Fill(kPage);
            app.SetValue(0, 0);
            DrawFull();
            for (double value : { 10.0, 40.0, 90.0, 55.0, 100.0, 5.0, 60.0 }) {
                app.SetValue(0, kind == CMeterObject::kCompass ? value * 3.6 : value);
                meter.Draw(&dc, nullptr, kUpdate);
            }
            const win::Image updated = image;
            image.Fill(kPage);
            DrawFull();
            EXPECT_TRUE(SameAs(updated)) << "the updates left other pixels than a full paint draws";
        }
    }
}

// Without background nothing of the meter's own covers what it drew before: after a Prepare, and after the
// draws of layout-change mode that keep no needle, the old needle and read-out go before the new ones come.
// A long read-out followed by a short one leaves nothing of the long one, with background or without.
TEST_F(MeterDrawing, NoOldNeedleOrReadoutStaysBehindAfterAPrepareALayoutEditOrAShorterValue)
{
    meter.NonScaleVal = 1;
    for (int kind : { CMeterObject::kPanel, CMeterObject::kRound, CMeterObject::kCompass }) {
        meter.MeterType = kind;
        const double other = kind == CMeterObject::kCompass ? 200 : 20;
        meter.NonBackColor = 1;
        image.Fill(kPage);
        app.SetValue(0, 50);
        DrawFull();
        const POINT tip = meter.GetLastTip();
        const POINT tail = meter.GetLastTail();
        const POINT between { (tip.x * 3 + tail.x) / 4, (tip.y * 3 + tail.y) / 4 };
        ASSERT_TRUE(Near(between, kNeedle)) << kind;

        struct Step {
            const char* name;
            bool layoutChange;
            double value;
            bool needleAtFifty;
        } steps[] = {
            { "after a Prepare", false, other, false },
            { "in layout-change mode", true, 50, true },
            { "leaving layout-change mode", false, other, false },
        };
        for (const Step& step : steps) {
            SCOPED_TRACE(std::string(step.name) + " " + std::to_string(kind));
            app.SetLayoutChangeMode(step.layoutChange ? TRUE : FALSE);
            Prepare();
            app.SetValue(0, step.value);
            meter.Draw(&dc, nullptr, kUpdate);
            EXPECT_EQ(step.needleAtFifty, Near(between, kNeedle));
        }
        app.SetLayoutChangeMode(FALSE);

        for (int transparent : { 1, 0 }) {
            SCOPED_TRACE(transparent);
            meter.NonBackColor = transparent;
            image.Fill(kPage);
            app.SetValue(0, 50);
            DrawFull();
            app.SetValue(0, 123456789.0);
            meter.Draw(&dc, nullptr, kUpdate);
            app.SetValue(0, other);
            meter.Draw(&dc, nullptr, kUpdate);
            const win::Image updated = image;
            image.Fill(kPage);
            DrawFull();
            EXPECT_TRUE(SameAs(updated)) << "the short read-out shows more than a fresh paint: " << kind;
        }
    }
}

TEST_F(MeterDrawing, APrepareMakesTheNextDrawAFullPaint)
{
    DrawFull();
    const POINT mark { 15, 15 };
    image.SetPixel(mark.x, mark.y, kRed);
    meter.Draw(&dc, nullptr, kUpdate);
    EXPECT_EQ(kRed, image.GetPixel(mark.x, mark.y)) << "an update leaves the background";
    Prepare();
    EXPECT_EQ(-1, meter.GetLastTip().x);
    meter.Draw(&dc, nullptr, kUpdate);
    EXPECT_EQ(kBack, image.GetPixel(mark.x, mark.y)) << "after Prepare the background is painted again";

    app.SetLayoutChangeMode(TRUE);
    meter.Draw(&dc, nullptr, kUpdate);
    EXPECT_EQ(-1, meter.GetLastTip().x) << "while the layout is edited every draw is a full one";
    image.SetPixel(mark.x, mark.y, kRed);
    meter.Draw(&dc, nullptr, kUpdate);
    EXPECT_EQ(kBack, image.GetPixel(mark.x, mark.y));
    app.SetLayoutChangeMode(FALSE);
}

TEST_F(MeterDrawing, APrintedCopyScalesBothFontsAndDrawsTheReadoutTransparentlyWithoutTouchingTheErase)
{
    app.SetPrintArea(RECT { 0, 0, 1600, 1200 });
    app.SetPrintPageRect(RECT { 0, 0, 800, 600 });
    DrawFull();
    CMeterObject copy;
    copy.CopyFrom(meter);
    win::CPdfDocument page;
    ASSERT_GT(page.StartDoc(zmotest::TestFolder() + "/meter.pdf"), 0);
    ASSERT_GT(page.StartPage(), 0);
    const RECT printed { 20, 20, 420, 420 };
    copy.Prepare(&printed, &page);
    EXPECT_EQ(CDisplayObjectInfo::kPrinter, copy.DcKind);
    win::testing::TextRecorder recorder;
    copy.Draw(&page, nullptr, kFull);
    const auto texts = recorder.Texts();
    ASSERT_EQ(7u, texts.size());
    for (const DrawnText& text : texts)
        EXPECT_EQ(-32, text.font.lfHeight) << text.text;
    EXPECT_EQ(TRANSPARENT, texts.back().backMode) << "the read-out on paper";
    const int top = texts.back().rect.top;
    EXPECT_EQ(top + 48, texts.back().rect.bottom);
    EXPECT_EQ(-16, meter.LogFont.lfHeight) << "the screen's object keeps its fonts";
    EXPECT_EQ(-16, meter.ScaleLogFont.lfHeight);
    page.EndPage();
    page.EndDoc();
}
