#include "ui/controls/CScale.h"

#include "core/DrawUtility.h"
#include "win/painting/CDC.h"
#include "win/painting/CFont.h"
#include "win/painting/CPen.h"
#include "win/painting/CRgn.h"
#include "win/painting/Image.h"
#include "win/testing/TextRecorder.h"

#include "support/CaseNames.h"
#include "support/ImageProbes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ctime>
#include <string>
#include <vector>

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlue = RGB(0, 0, 200);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kYellow = RGB(255, 255, 0);
constexpr int kFont = 12;
constexpr UINT kLabel = DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX;

LOGFONT ScaleFont()
{
    LOGFONT font;
    font.lfHeight = kFont;
    font.lfCharSet = 1;
    font.lfPitchAndFamily = 1;
    win::SetFaceName(font, GetDefaultFontFace());
    return font;
}

int TextWidth(const std::string& text)
{
    win::Image image(10, 10);
    win::CDC dc(image);
    win::CFont font;
    const LOGFONT description = ScaleFont();
    font.CreateFontIndirect(&description);
    dc.SelectObject(&font);
    return dc.GetTextExtent(text).cx;
}

// The pixels of area in the drawing are those of the text alone drawn in rect, in the scale's font and colour.
::testing::AssertionResult ShowsText(
    const win::Image& drawn, const std::string& text, const RECT& rect, UINT align, RECT area = RECT { 0, 0, -1, -1 })
{
    if (area.right < 0)
        area = rect;
    win::Image expected(drawn.Width(), drawn.Height());
    {
        win::CDC dc(expected);
        win::CFont font;
        const LOGFONT description = ScaleFont();
        font.CreateFontIndirect(&description);
        dc.SelectObject(&font);
        dc.SetBkMode(TRANSPARENT);
        dc.SetTextColor(kBlue);
        RECT box = rect;
        dc.DrawText(text, &box, align | kLabel);
    }
    bool inked = false;
    for (int y = std::max<int>(area.top, 0); y < std::min<int>(area.bottom, drawn.Height()); ++y)
        for (int x = std::max<int>(area.left, 0); x < std::min<int>(area.right, drawn.Width()); ++x) {
            inked = inked || expected.GetPixel(x, y) != kWhite;
            if (drawn.GetPixel(x, y) != expected.GetPixel(x, y))
                return ::testing::AssertionFailure() << "\"" << text << "\" differs at (" << x << ", " << y << ")";
        }
    if (!inked)
        return ::testing::AssertionFailure() << "\"" << text << "\" leaves no ink in the area";
    return ::testing::AssertionSuccess();
}

bool IsInk(const win::Image& image, int x, int y)
{
    return image.GetPixel(x, y) != kWhite;
}

win::Image Render(CScale& scale, int width, int height, int options = 0)
{
    win::Image image(width, height);
    win::CDC dc(image);
    scale.Draw(&dc, options);
    return image;
}

CScale SetUpScale(SCALEINFO info, const RECT& axis, int timeOptions, int decimals, const char* unit = nullptr)
{
    CScale scale;
    scale.Setup(info, kFont, unit, timeOptions, decimals);
    scale.SetColor(kBlue);
    scale.SetAxisRect(axis);
    return scale;
}

SCALEINFO Range(std::uint32_t flags, double lower, double upper, int divisions, double fixedStep = 0)
{
    SCALEINFO info;
    info.Flags = flags;
    info.Lower = lower;
    info.Upper = upper;
    info.Divisions = divisions;
    info.FixedStep = fixedStep;
    return info;
}

// Right-aligned label rectangle of a vertical axis on the left of its line (n: characters + 1).
RECT LeftLabel(int axisX, int top, int bottom, int n)
{
    return RECT { axisX - kFont * n, top, axisX - kFont / 2, bottom };
}

TEST(ScaleDraw, VerticalLabelsSitOnTheirTicksAndTheEndsInside)
{
    const RECT axis { 100, 20, 100, 220 };
    CScale scale = SetUpScale(Range(0, 0, 100, 5), axis, 0, 1);
    const win::Image image = Render(scale, 200, 260);
    EXPECT_TRUE(ShowsText(image, "0.0", LeftLabel(100, 220 - kFont, 220, 4), DT_RIGHT));
    EXPECT_TRUE(ShowsText(image, "20.0", LeftLabel(100, 180 - kFont, 180 + kFont, 5), DT_RIGHT));
    EXPECT_TRUE(ShowsText(image, "60.0", LeftLabel(100, 100 - kFont, 100 + kFont, 5), DT_RIGHT));
    EXPECT_TRUE(ShowsText(image, "80.0", LeftLabel(100, 60 - kFont, 60 + kFont, 5), DT_RIGHT));
    EXPECT_TRUE(ShowsText(image, "100.0", LeftLabel(100, 21, 21 + kFont, 6), DT_RIGHT));
    // Ticks 6 pixels long, the end ones 12; the line leaves out its end point.
    for (int y : { 20, 220 }) {
        EXPECT_TRUE(IsInk(image, 100 - 11, y)) << y;
        EXPECT_FALSE(IsInk(image, 100 - 12, y)) << y;
    }
    for (int y : { 60, 100, 140, 180 }) {
        EXPECT_TRUE(IsInk(image, 100 - 5, y)) << y;
        EXPECT_FALSE(IsInk(image, 100 - 6, y)) << y;
    }
    EXPECT_EQ(image.GetPixel(100, 120), kBlue);
    EXPECT_FALSE(IsInk(image, 101, 120));
}

TEST(ScaleDraw, AFixedStepPastTheUpperBoundEndsOnTheTopWithTheUpperLabel)
{
    const RECT axis { 100, 20, 100, 220 };
    CScale scale = SetUpScale(Range(SCALE_FIXED_STEP_UPPER_LABEL, 0, 100, 0, 30), axis, 0, -1);
    const win::Image image = Render(scale, 200, 260);
    // Rows above 34 also hold the top label.
    EXPECT_TRUE(ShowsText(image, "90", LeftLabel(100, 40 - kFont, 40 + kFont, 3), DT_RIGHT, LeftLabel(100, 34, 52, 3)));
    EXPECT_TRUE(ShowsText(image, "100", LeftLabel(100, 21, 21 + kFont, 4), DT_RIGHT));
    EXPECT_TRUE(IsInk(image, 100 - 11, 20));
    EXPECT_TRUE(IsInk(image, 100 - 5, 40));
    EXPECT_FALSE(IsInk(image, 100 - 6, 40));
}

TEST(ScaleDraw, HorizontalLabelsAreCentredBelowTheirTicksAndTheUnitFollowsTheAxis)
{
    // 8 pixels a unit from x = 20, ticks every 10 units.
    const RECT axis { 20, 10, 420, 10 };
    CScale scale = SetUpScale(Range(SCALE_HORIZONTAL, 0, 50, 5), axis, 0, 1, "mm");
    const win::Image image = Render(scale, 520, 40);
    const int top = 10 + kFont / 2;
    const char* labels[] = { "0.0", "10.0", "20.0", "30.0", "40.0", "50.0" };
    for (int i = 0; i <= 5; ++i) {
        const int width = TextWidth(labels[i]);
        const int x = 20 + 80 * i;
        EXPECT_TRUE(ShowsText(image, labels[i], RECT { x - width / 2, top, x + width / 2, top + kFont }, DT_CENTER))
            << i;
        EXPECT_TRUE(IsInk(image, x, 15)) << i;
    }
    // From one font height past the end, as wide as a font height per byte after the first.
    EXPECT_TRUE(ShowsText(image, "mm", RECT { 420 + kFont, top, 420 + 2 * kFont, top + kFont }, DT_LEFT));
}

TEST(ScaleDraw, WithoutTextsTheLinesComeAloneAsTheyComeWithThem)
{
    const RECT axis { 20, 10, 420, 10 };
    CScale scale = SetUpScale(Range(SCALE_HORIZONTAL, 0, 50, 5), axis, 0, 1, "mm");
    const win::Image whole = Render(scale, 520, 40);
    win::testing::TextRecorder recorder;
    const win::Image lines = Render(scale, 520, 40, SCALE_DRAW_WITHOUT_TEXTS);
    EXPECT_TRUE(recorder.Texts().empty());
    int inked = 0;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 520; ++x) {
            if (IsInk(lines, x, y)) {
                ++inked;
                EXPECT_EQ(whole.GetPixel(x, y), lines.GetPixel(x, y)) << x << "," << y;
            }
        }
    EXPECT_GT(inked, 400) << "the axis line and the ticks";
    for (int i = 0; i <= 5; ++i)
        EXPECT_TRUE(IsInk(lines, 20 + 80 * i, 15)) << i;
}

// The drawn labels' rectangles in the order drawn.
std::vector<RECT> DrawnLabelRects(CScale& scale, int width, int height)
{
    win::testing::TextRecorder recorder;
    Render(scale, width, height);
    std::vector<RECT> rects;
    for (const win::testing::DrawnText& drawn : recorder.Texts())
        rects.push_back(drawn.rect);
    return rects;
}

TEST(ScaleDraw, HorizontalLabelsThatDoNotFitAreThinnedNeverPrintedOverEachOther)
{
    // 10 units a division on 100 pixels: "100.0" is wider than the 10 pixels between ticks.
    const RECT axis { 20, 10, 120, 10 };
    CScale scale = SetUpScale(Range(SCALE_HORIZONTAL, 0, 100, 10), axis, 0, 1);
    const win::Image image = Render(scale, 160, 40);
    for (int i = 0; i <= 10; ++i)
        EXPECT_TRUE(IsInk(image, 20 + 10 * i, 15)) << "every tick stays " << i;
    const std::vector<RECT> labels = DrawnLabelRects(scale, 160, 40);
    ASSERT_GE(labels.size(), 2u);
    EXPECT_LT(labels.size(), 11u);
    const int first = TextWidth("0.0");
    EXPECT_EQ(20 - first / 2, labels.front().left) << "the first label is always drawn";
    for (std::size_t i = 1; i < labels.size(); ++i)
        EXPECT_LE(labels[i - 1].right + 2, labels[i].left) << i;
}

TEST(ScaleDraw, VerticalLabelsThatDoNotFitAreThinnedNeverPrintedOverEachOther)
{
    // 20 divisions on 60 pixels: three pixels between ticks, a label is twelve high.
    const RECT axis { 60, 10, 60, 70 };
    CScale scale = SetUpScale(Range(0, 0, 20, 20), axis, 0, 0);
    const std::vector<RECT> labels = DrawnLabelRects(scale, 100, 90);
    ASSERT_GE(labels.size(), 2u);
    EXPECT_LT(labels.size(), 21u);
    for (std::size_t i = 1; i < labels.size(); ++i) {
        const int before = (labels[i - 1].top + labels[i - 1].bottom) / 2;
        const int after = (labels[i].top + labels[i].bottom) / 2;
        EXPECT_GE(std::abs(before - after), kFont) << i;
    }
}

std::time_t LocalTime(int year, int month, int day, int hour)
{
    std::tm parts {};
    parts.tm_year = year - 1900;
    parts.tm_mon = month - 1;
    parts.tm_mday = day;
    parts.tm_hour = hour;
    parts.tm_isdst = -1;
    return std::mktime(&parts);
}

TEST(ScaleDraw, ClockLabelsCarryTheDateFirstAndOnEachNewDay)
{
    const double start = static_cast<double>(LocalTime(2026, 12, 14, 10));
    const RECT axis { 40, 10, 1000, 10 };
    CScale scale = SetUpScale(
        Range(SCALE_HORIZONTAL | SCALE_TIME | SCALE_FIXED_STEP_UPPER_LABEL, start, start + 172800, 0, 21600), axis, 0,
        -1);
    const win::Image image = Render(scale, 1100, 40);
    // Hours are "%2d": 4 o'clock has a leading space.
    const char* labels[] = { "10:00:00(12/14)", "16:00:00", "22:00:00", " 4:00:00(12/15)", "10:00:00", "16:00:00",
        "22:00:00", " 4:00:00(12/16)", "10:00:00" };
    const int top = 10 + kFont / 2;
    for (int i = 0; i <= 8; ++i) {
        const int width = TextWidth(labels[i]);
        const int x = 40 + 120 * i;
        RECT rect { x - width / 2, top, x + width / 2, top + kFont };
        if (i == 0)
            rect = RECT { 40 - kFont, top, 40 - kFont + width, top + kFont };
        if (i == 8)
            rect = RECT { 1000 + kFont - width, top, 1000 + kFont, top + kFont };
        EXPECT_TRUE(ShowsText(image, labels[i], rect, DT_CENTER)) << i;
        EXPECT_TRUE(IsInk(image, x, 10 + 5)) << i;
    }
}

// A clock-time axis shorter than a label, as a narrow trend gets: its one label would lie over the unit that
// follows the axis, and is left out; on a long axis every label shows beside the unit, as without one.
TEST(ScaleDraw, ATimeLabelThatWouldLieOverTheUnitIsLeftOut)
{
    const double start = static_cast<double>(LocalTime(2026, 12, 15, 10));
    struct Case {
        const char* name;
        LONG axisRight;
        int timeOptions;
        std::size_t leftOut;
    } cases[] = {
        { "long axis", 440, 0, 0 },
        { "long axis without seconds", 440, SCALE_TIME_NO_SECONDS, 0 },
        { "axis much shorter than a label", 45, 0, 1 },
    };
    const auto drawnTexts = [&](const Case& c, const char* unit) {
        const RECT axis { 40, 10, c.axisRight, 10 };
        CScale scale = SetUpScale(Range(SCALE_HORIZONTAL | SCALE_TIME, start, start + 600, c.axisRight > 100 ? 4 : 1),
            axis, c.timeOptions, -1, unit);
        win::testing::TextRecorder recorder;
        Render(scale, 560, 40);
        return recorder.Texts();
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::size_t withoutUnit = drawnTexts(c, nullptr).size();
        ASSERT_GE(withoutUnit, 1u);
        std::vector<RECT> labels;
        RECT unit {};
        for (const win::testing::DrawnText& drawn : drawnTexts(c, " 時間")) {
            if (drawn.text == " 時間")
                unit = drawn.rect;
            else
                labels.push_back(drawn.rect);
        }
        ASSERT_LT(unit.left, unit.right) << "the unit shows";
        EXPECT_EQ(withoutUnit - c.leftOut, labels.size());
        if (!labels.empty()) {
            EXPECT_LE(labels.back().right, unit.left + TextWidth(" ") + kFont / 4)
                << "the last label ends at the unit's letters";
        }
    }
}

struct RelativeCase {
    const char* name;
    int options;
    std::vector<std::string> labels;
    friend void PrintTo(const RelativeCase& c, std::ostream* os) { *os << c.name; }
};

class RelativeLabels : public ::testing::TestWithParam<RelativeCase> { };

TEST_P(RelativeLabels, ReadAsSignedElapsedTimes)
{
    const RECT axis { 40, 10, 440, 10 };
    CScale scale = SetUpScale(Range(SCALE_HORIZONTAL | SCALE_TIME, -3600, 3600, 4), axis, GetParam().options, -1);
    const win::Image image = Render(scale, 500, 40);
    const int top = 10 + kFont / 2;
    for (int i = 0; i <= 4; ++i) {
        const std::string& text = GetParam().labels[i];
        const int width = TextWidth(text);
        const int x = 40 + 100 * i;
        RECT rect { x - width / 2, top, x + width / 2, top + kFont };
        if (i == 0)
            rect = RECT { 40 - kFont, top, 40 - kFont + width, top + kFont };
        if (i == 4)
            rect = RECT { 440 + kFont - width, top, 440 + kFont, top + kFont };
        EXPECT_TRUE(ShowsText(image, text, rect, DT_CENTER)) << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Options, RelativeLabels,
    ::testing::Values(RelativeCase { "HoursMinutesSeconds", SCALE_TIME_RELATIVE,
                          { "-1:00:00", "-0:30:00", "0:00:00", "0:30:00", "1:00:00" } },
        RelativeCase {
            "HoursMinutes", SCALE_TIME_RELATIVE | SCALE_TIME_NO_SECONDS, { "-1:00", "-0:30", "0:00", "0:30", "1:00" } },
        RelativeCase {
            "SecondsCounted", SCALE_TIME_RELATIVE | SCALE_TIME_COUNT, { "-3600", "-1800", "0", "1800", "3600" } },
        RelativeCase { "MinutesCounted", SCALE_TIME_RELATIVE | SCALE_TIME_NO_SECONDS | SCALE_TIME_COUNT,
            { "-60", "-30", "0", "30", "60" } }),
    zmotest::CaseName());

TEST(ScaleDraw, LogarithmicExponentLabelsAndNineTicksPerDecade)
{
    const RECT axis { 100, 20, 100, 320 };
    CScale scale = SetUpScale(Range(SCALE_LOGARITHMIC | SCALE_EXPONENT_LABELS, 1, 1000, 10), axis, 0, -1);
    const win::Image image = Render(scale, 200, 360);
    EXPECT_TRUE(ShowsText(image, "1E+0", LeftLabel(100, 320 - kFont, 320, 5), DT_RIGHT));
    EXPECT_TRUE(ShowsText(image, "1E+1", LeftLabel(100, 220 - kFont, 220 + kFont, 5), DT_RIGHT));
    EXPECT_TRUE(ShowsText(image, "1E+2", LeftLabel(100, 120 - kFont, 120 + kFont, 5), DT_RIGHT));
    EXPECT_TRUE(ShowsText(image, "1E+3", LeftLabel(100, 21, 21 + kFont, 5), DT_RIGHT));
    // 2 to 10 times the decade's first value: log10(2) = 0.301 decades is 30 pixels up.
    for (int y : { 320 - 30, 320 - 47, 320 - 95, 220 - 30, 120 - 69 }) {
        EXPECT_TRUE(IsInk(image, 100 - 5, y)) << y;
        EXPECT_FALSE(IsInk(image, 100 - 6, y)) << y;
    }
    EXPECT_FALSE(IsInk(image, 100 - 5, 320 - 20));
}

struct MarkCase {
    const char* name;
    double lower;
    double upper;
    CScale::Marks marks;
    std::vector<std::pair<int, COLORREF>> rows;
    friend void PrintTo(const MarkCase& c, std::ostream* os) { *os << c.name; }
};

class MarkBand : public ::testing::TestWithParam<MarkCase> { };

TEST_P(MarkBand, NarrowerBandsLieOnTheWiderOnes)
{
    const RECT axis { 100, 20, 100, 220 };
    CScale scale = SetUpScale(Range(SCALE_RIGHT_SIDE, GetParam().lower, GetParam().upper, 5), axis, 0, -1);
    scale.SetMarks(GetParam().marks, 6);
    const win::Image image = Render(scale, 260, 260);
    // Band columns 101 to 106, its closing line at 106; ticks every 40 rows from 20 lie over it.
    for (const auto& [y, color] : GetParam().rows) {
        EXPECT_EQ(image.GetPixel(101, y), color) << y;
        EXPECT_EQ(image.GetPixel(105, y), color) << y;
    }
    EXPECT_EQ(image.GetPixel(106, 150), kBlue);
}

// 2 pixels a unit from the bottom at 220: 30 at 160, 50 at 120, 70 at 80, 90 at 40.
INSTANTIATE_TEST_SUITE_P(Marks, MarkBand,
    ::testing::Values(
        MarkCase { "ToTheUpperEnd", 0, 100,
            { SCALEMARK { 1, 90, kRed }, SCALEMARK { 1, 70, kYellow }, SCALEMARK {}, SCALEMARK {} },
            { { 19, kWhite }, { 21, kRed }, { 39, kRed }, { 40, kYellow }, { 79, kYellow }, { 80, kWhite } } },
        MarkCase { "FromTheLowerEnd", 0, 100,
            { SCALEMARK { 2, 30, kRed }, SCALEMARK { 2, 50, kYellow }, SCALEMARK {}, SCALEMARK {} },
            { { 119, kWhite }, { 120, kYellow }, { 159, kYellow }, { 160, kRed }, { 219, kRed }, { 221, kWhite } } },
        // 100 at the bottom, 0 at the top: 10 at 40, 30 at 80.
        MarkCase { "ToTheUpperEndOfAReversedAxis", 100, 0,
            { SCALEMARK { 1, 10, kRed }, SCALEMARK { 1, 30, kYellow }, SCALEMARK {}, SCALEMARK {} },
            { { 21, kRed }, { 39, kRed }, { 40, kYellow }, { 79, kYellow }, { 80, kWhite } } }),
    zmotest::CaseName());

struct MinorCase {
    const char* name;
    int enable;
    double interval;
    bool drawn;
    friend void PrintTo(const MinorCase& c, std::ostream* os) { *os << c.name; }
};

class MinorTicks : public ::testing::TestWithParam<MinorCase> { };

TEST_P(MinorTicks, FallWithinEachDivisionUpToTheNextMajorTick)
{
    // 8 pixels a unit from x = 20; majors every 10 units (80 pixels) up to 420.
    const RECT axis { 20, 10, 420, 10 };
    CScale scale = SetUpScale(Range(SCALE_HORIZONTAL, 0, 50, 5), axis, 0, -1);
    scale.SetMinorTicks(GetParam().enable, GetParam().interval);
    const win::Image image = Render(scale, 520, 40);
    for (int division = 0; division < 5; ++division) {
        const int major = 20 + 80 * division;
        EXPECT_TRUE(IsInk(image, major, 15)) << major;
        for (int k = 1; k <= 4; ++k) {
            const int x = major + 16 * k;
            EXPECT_EQ(IsInk(image, x, 12), GetParam().drawn) << x;
            EXPECT_FALSE(IsInk(image, x, 14)) << x;
            EXPECT_FALSE(IsInk(image, x - 8, 12)) << x;
        }
    }
    EXPECT_FALSE(IsInk(image, 420 + 16, 12));
}

INSTANTIATE_TEST_SUITE_P(Intervals, MinorTicks,
    ::testing::Values(MinorCase { "Drawn", 1, 2, true }, MinorCase { "Disabled", 0, 2, false },
        MinorCase { "ZeroInterval", 1, 0, false }, MinorCase { "NegativeInterval", 1, -2, false },
        MinorCase { "IntervalOfAWholeDivision", 1, 10, false }),
    zmotest::CaseName());

TEST(ScaleDraw, AVerticalUnitShowsAtMostItsFirstSixBytes)
{
    const RECT axis { 150, 40, 150, 240 };
    CScale scale = SetUpScale(Range(0, 0, 100, 5), axis, 0, -1, "ABCDEFGH");
    const win::Image image = Render(scale, 200, 260);
    // Above the top end, right-aligned 2 pixels (0.2 of the height) left of the line.
    EXPECT_TRUE(ShowsText(image, "ABCDEF", RECT { 148 - 8 * kFont, 40 - 18, 148, 40 }, DT_RIGHT));
}

struct UnitCase {
    const char* name;
    double span;
    const char* unit;
    friend void PrintTo(const UnitCase& c, std::ostream* os) { *os << c.name; }
};

class TimeUnit : public ::testing::TestWithParam<UnitCase> { };

TEST_P(TimeUnit, ALongTimeAxisNamesItsUnit)
{
    const RECT axis { 150, 40, 150, 240 };
    const double start = static_cast<double>(LocalTime(2026, 1, 1, 0));
    CScale scale = SetUpScale(Range(SCALE_TIME, start, start + GetParam().span, 10), axis, 0, -1, "s");
    const win::Image image = Render(scale, 200, 260);
    const std::string unit = GetParam().unit;
    EXPECT_TRUE(ShowsText(image, unit, RECT { 148 - kFont * int(unit.size()), 40 - 18, 148, 40 }, DT_RIGHT));
}

INSTANTIATE_TEST_SUITE_P(Spans, TimeUnit,
    ::testing::Values(UnitCase { "YearInMonths", 31104000, "月" }, UnitCase { "MonthInDays", 2592000, "日" },
        UnitCase { "DayInTheAxisUnit", 86400, "s" }),
    zmotest::CaseName());

TEST(ScaleDraw, TheDrawingStateIsRestoredAndTheClipRemoved)
{
    win::Image image(300, 300);
    win::CDC dc(image);
    win::CPen pen(PS_SOLID, 3, kRed);
    win::CFont font;
    font.CreatePointFont(200, "");
    dc.SelectObject(&pen);
    dc.SelectObject(&font);
    dc.SetTextColor(kRed);
    dc.SetBkMode(OPAQUE);
    dc.IntersectClipRect(10, 10, 290, 290);

    CScale scale = SetUpScale(Range(0, 0, 100, 5), RECT { 100, 20, 100, 220 }, 0, 1, "mm");
    scale.Draw(&dc, 0);

    EXPECT_EQ(dc.GetCurrentPen(), &pen);
    EXPECT_EQ(dc.GetCurrentFont(), &font);
    EXPECT_EQ(dc.GetTextColor(), kRed);
    EXPECT_EQ(dc.GetBkMode(), OPAQUE);
    RECT box;
    dc.GetClipBox(&box);
    EXPECT_EQ(box.left, 0);
    EXPECT_EQ(box.top, 0);
    EXPECT_EQ(box.right, 300);
    EXPECT_EQ(box.bottom, 300);
}

TEST(ScaleDraw, TheLabelsAreClippedToTheirArea)
{
    // The label area of a vertical axis on the left ends one pixel right of the line.
    const RECT axis { 100, 40, 100, 240 };
    CScale scale = SetUpScale(Range(0, 0, 100, 5), axis, 0, -1);
    scale.SetMarks(CScale::Marks { SCALEMARK { 1, 50, kRed } }, 6);
    const win::Image image = Render(scale, 200, 300);
    EXPECT_EQ(zmotest::InkBox(image).right, 101);
}

TEST(ScaleDraw, EraseFillsTheLabelAreaWithTheBackgroundColour)
{
    const RECT axis { 100, 40, 100, 240 };
    CScale scale = SetUpScale(Range(0, 0, 100, 5), axis, 0, -1);
    RECT area;
    scale.CalcLabelRect(area);
    win::Image image(200, 300, kRed);
    win::CDC dc(image);
    dc.SetBkColor(kYellow);
    scale.Draw(&dc, SCALE_DRAW_ERASE);
    EXPECT_EQ(image.GetPixel(area.left, 41), kYellow);
    EXPECT_EQ(image.GetPixel(area.left - 1, 41), kRed);
    EXPECT_EQ(image.GetPixel(area.right - 2, 239), kYellow);
    EXPECT_EQ(image.GetPixel(area.left, 240), kRed);
}

struct LineOnlyCase {
    const char* name;
    SCALEINFO info;
    RECT full;
    friend void PrintTo(const LineOnlyCase& c, std::ostream* os) { *os << c.name; }
};

class AxisLineOnly : public ::testing::TestWithParam<LineOnlyCase> { };

TEST_P(AxisLineOnly, WhenNoPositionCanBeTaken)
{
    const LineOnlyCase& c = GetParam();
    SCALEINFO info = c.info;
    info.AxisRect = RECT { 100, 40, 100, 240 };
    info.FullAxisRect = c.full;
    CScale scale;
    scale.Setup(info, kFont, nullptr, 0, -1);
    scale.SetColor(kBlue);
    const win::Image image = Render(scale, 200, 300);
    // Nothing but the line from the top to the bottom of the full segment.
    const RECT ink = zmotest::InkBox(image);
    EXPECT_GE(ink.left, c.full.left);
    EXPECT_LE(ink.right, c.full.left + 1);
    EXPECT_EQ(IsInk(image, c.full.left, c.full.top), c.full.bottom > c.full.top);
}

INSTANTIATE_TEST_SUITE_P(Cases, AxisLineOnly,
    ::testing::Values(LineOnlyCase { "EqualBounds", Range(0, 5, 5, 10), RECT { 100, 40, 100, 240 } },
        LineOnlyCase { "FixedStepZero", Range(SCALE_FIXED_STEP, 0, 100, 10, 0), RECT { 100, 40, 100, 240 } },
        LineOnlyCase {
            "FullSegmentWithoutLength", Range(SCALE_FIXED_STEP, 0, 100, 10, 10), RECT { 100, 90, 100, 90 } }),
    zmotest::CaseName());

} // namespace
