#include "objects/trend/CTrendV4Draw.h"

#include "FakeDataStore.h"
#include "model/CHisMsgInfo.h"
#include "objects/trend/TrendPaintFlags.h"
#include "support/ImageProbes.h"
#include "win/painting/CDC.h"
#include "win/painting/Image.h"
#include "win/testing/TextRecorder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using trendtest::FakeDataStore;

namespace {

constexpr int kStart = 1700000000;
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kTrace = RGB(255, 0, 0);
constexpr COLORREF kGrid = RGB(0, 0, 255);
constexpr int kPlain = TREND_PAINT_FULL | TREND_PAINT_NO_FRAME;

// One channel from data column 0 over the whole plot, the window starting at kStart.
void SetUpOne(CTrendV4Draw& draw, RECT plot, RECT band, SCALE_RANGE span, double seconds, COLORREF back = kWhite)
{
    const SCALE_RANGE window { kStart + seconds, static_cast<double>(kStart), 0 };
    draw.Setup({ 0 }, window, { span }, plot, { plot }, { band }, back, kStart);
    draw.SetLinePen(0, PS_SOLID, 1, kTrace);
    draw.SetChannelVisible(0, 1);
}

std::vector<int> RowsOf(const win::Image& image, int x, COLORREF color)
{
    std::vector<int> rows;
    for (int y = 0; y < image.Height(); ++y)
        if (image.GetPixel(x, y) == color)
            rows.push_back(y);
    return rows;
}

void AddAt(FakeDataStore& store, double seconds, double value, DWORD statusWord = 0)
{
    const INT64 ms = std::llround(seconds * 1000.0);
    store.Add(kStart + static_cast<int>(ms / 1000), static_cast<int>(ms % 1000), { value }, statusWord);
}

} // namespace

// 600 s on 600 pixels: five records 200 ms apart share each column; each
// column is one stroke from the smallest to the largest y, the largest included.
TEST(CTrendV4Draw, DenseRecordsDrawOneStrokePerColumn)
{
    const RECT plot { 10, 10, 610, 210 };
    CTrendV4Draw draw;
    SetUpOne(draw, plot, plot, SCALE_RANGE { 100, 0, 0 }, 600);
    FakeDataStore store;
    const double values[] = { 50, 20, 80, 40, 60 };
    for (int column = 1; column < 599; ++column)
        for (int j = 0; j < 5; ++j)
            AddAt(store, column + (j - 2) * 0.2, values[j]);

    win::Image image(620, 220);
    win::CDC dc(image);
    draw.Paint(&dc, &store, -1, -1, kPlain, FALSE);

    std::vector<int> stroke;
    for (int y = 50; y <= 170; ++y)
        stroke.push_back(y);
    for (int column : { 2, 100, 597 })
        EXPECT_EQ(stroke, RowsOf(image, plot.left + column, kTrace)) << "column " << column;
    POINT last {};
    ASSERT_TRUE(draw.GetLastPoint(0, last));
    EXPECT_EQ(plot.left + 598, last.x);
    EXPECT_EQ(210 - 2 * 60, last.y);
}

TEST(CTrendV4Draw, StepTracesAndSegmentStarts)
{
    struct Case {
        const char* name;
        int flags;
        DWORD secondStatus;
        std::vector<POINT> inked;
        std::vector<POINT> blank;
    };
    // Records at 100, 200 and 300 s; y 170, 50, 170.
    const Case cases[] = {
        { "diagonal", kPlain, 0, { { 160, 110 }, { 260, 110 } }, { { 160, 170 } } },
        { "steps", kPlain | TREND_PAINT_STEPS, 0, { { 160, 170 }, { 210, 100 }, { 260, 50 } }, { { 160, 110 } } },
        { "segment", kPlain, 0x8000, { { 260, 110 } }, { { 160, 110 }, { 135, 140 } } },
    };
    for (const Case& c : cases) {
        const RECT plot { 10, 10, 610, 210 };
        CTrendV4Draw draw;
        SetUpOne(draw, plot, plot, SCALE_RANGE { 100, 0, 0 }, 600);
        FakeDataStore store;
        AddAt(store, 100, 20);
        AddAt(store, 200, 80, c.secondStatus);
        AddAt(store, 300, 20);
        win::Image image(620, 220);
        win::CDC dc(image);
        draw.Paint(&dc, &store, -1, -1, c.flags, FALSE);
        for (POINT p : c.inked)
            EXPECT_EQ(kTrace, image.GetPixel(p.x, p.y)) << c.name << " " << p.x << "," << p.y;
        for (POINT p : c.blank)
            EXPECT_EQ(kWhite, image.GetPixel(p.x, p.y)) << c.name << " " << p.x << "," << p.y;
    }
}

TEST(CTrendV4Draw, LogGridHasNineLinesPerDecadeAndItsLastAtTheBandTop)
{
    const RECT plot { 10, 10, 110, 350 };
    const RECT band { 10, 40, 110, 340 };
    CTrendV4Draw draw;
    SetUpOne(draw, plot, band, SCALE_RANGE { 1000, 1, SCALE_RANGE::kLogarithmic }, 100);
    draw.SetGridPen(0, 1, PS_SOLID, 1, kGrid);
    draw.SetValueGrid(0, 1, 3);
    EXPECT_EQ(40u, draw.GetValueGridY(0).size()) << "three decades and the one above, ten lines each";

    win::Image image(120, 360);
    win::CDC dc(image);
    FakeDataStore none;
    draw.Paint(&dc, &none, -1, -1, kPlain, FALSE);
    for (int k = 2; k <= 10; ++k)
        EXPECT_EQ(kGrid, image.GetPixel(60, 340 - static_cast<int>(std::log10(k) * 100))) << k;
    EXPECT_EQ(kGrid, image.GetPixel(60, 40)) << "decade 3 at the band top";
    EXPECT_EQ(kGrid, image.GetPixel(60, 340)) << "band bottom";
    EXPECT_EQ(kWhite, image.GetPixel(60, 339));
    EXPECT_EQ(kWhite, image.GetPixel(60, 41));
}

TEST(CTrendV4Draw, LinearGridSkipsTheBandBottomAndDrawsItsLastEntryAtTheBandTop)
{
    struct Case {
        double step;
        std::vector<int> listed;
        std::vector<int> drawn;
        std::vector<int> blank;
    };
    const Case cases[] = {
        { 20, { 250, 210, 170, 130, 90, 50 }, { 210, 170, 130, 90, 50 }, { 249, 51 } },
        { 30, { 250, 190, 130, 70 }, { 190, 130, 50 }, { 70 } },
    };
    for (const Case& c : cases) {
        const RECT plot { 10, 10, 110, 250 };
        const RECT band { 10, 50, 110, 250 };
        CTrendV4Draw draw;
        SetUpOne(draw, plot, band, SCALE_RANGE { 100, 0, 0 }, 100);
        draw.SetGridPen(0, 1, PS_SOLID, 1, kGrid);
        draw.SetValueGrid(0, c.step, 100);
        EXPECT_EQ(c.listed, draw.GetValueGridY(0)) << c.step;
        win::Image image(120, 260);
        win::CDC dc(image);
        FakeDataStore none;
        draw.Paint(&dc, &none, -1, -1, kPlain, FALSE);
        for (int y : c.drawn)
            EXPECT_EQ(kGrid, image.GetPixel(60, y)) << c.step << " y " << y;
        for (int y : c.blank)
            EXPECT_EQ(kWhite, image.GetPixel(60, y)) << c.step << " y " << y;
    }
}

TEST(CTrendV4Draw, TimeGridLeavesOutBothEdges)
{
    struct Case {
        double seconds;
        std::vector<int> xs;
    };
    const Case cases[] = {
        { 60, { 120, 220, 320, 420, 520 } },
        { 65, { 112, 205, 297, 389, 482 } },
    };
    for (const Case& c : cases) {
        const RECT plot { 20, 10, 620, 110 };
        CTrendV4Draw draw;
        SetUpOne(draw, plot, plot, SCALE_RANGE { 100, 0, 0 }, c.seconds);
        draw.SetGridPen(0, 1, PS_SOLID, 1, kGrid);
        draw.SetTimeGridInterval(10);
        EXPECT_EQ(c.xs, draw.GetTimeGridX()) << c.seconds;
        win::Image image(640, 120);
        win::CDC dc(image);
        FakeDataStore none;
        draw.Paint(&dc, &none, -1, -1, kPlain, FALSE);
        for (int x : c.xs) {
            EXPECT_EQ(kGrid, image.GetPixel(x, 60)) << c.seconds << " x " << x;
            EXPECT_EQ(kWhite, image.GetPixel(x, 10)) << "from the row below the plot top";
            EXPECT_EQ(kGrid, image.GetPixel(x, 11));
        }
        EXPECT_EQ(kWhite, image.GetPixel(20, 60));
    }
}

TEST(CTrendV4Draw, ValuesBeyondTheSpanAndLogValuesAtOrBelowZero)
{
    const RECT band { 0, 100, 10, 400 };
    CTrendV4Draw draw;
    SetUpOne(draw, RECT { 0, 0, 10, 500 }, band, SCALE_RANGE { 1000, 10, SCALE_RANGE::kLogarithmic }, 100);
    EXPECT_EQ(400, draw.ValueToY(0, 0)) << "at the linear lower bound";
    EXPECT_EQ(400, draw.ValueToY(0, -5));
    EXPECT_EQ(250, draw.ValueToY(0, 100));
    EXPECT_EQ(-200, draw.ValueToY(0, HUGE_VAL)) << "one band height above the band";

    FakeDataStore store;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        double value;
        int status;
        int y;
    };
    const Case cases[] = { { 100, 0, 250 }, { 100, 2, 410 }, { 100, 1, 90 }, { 100, 4, 90 }, { nan, 0, 90 } };
    for (const Case& c : cases)
        store.Add(kStart, 0, { c.value }, 0, { c.status });
    for (std::size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(cases[i].y, draw.RecordToY(store, static_cast<INT64>(i), 0)) << i;
}

TEST(CTrendV4Draw, FirstRecordBeyondTheCountDrawsTheLayersButNoTrace)
{
    const RECT plot { 10, 10, 210, 110 };
    const COLORREF back = RGB(255, 255, 200);
    CTrendV4Draw draw;
    SetUpOne(draw, plot, plot, SCALE_RANGE { 100, 0, 0 }, 100, back);
    draw.SetGridPen(0, 1, PS_SOLID, 1, kGrid);
    draw.SetTimeGridInterval(10);
    FakeDataStore store;
    for (int i = 0; i < 3; ++i)
        AddAt(store, i * 10, 50);

    win::Image image(220, 120);
    win::CDC dc(image);
    draw.Paint(&dc, &store, 3, -1, kPlain, FALSE);
    EXPECT_EQ(0, zmotest::CountOfColour(image, kTrace));
    EXPECT_EQ(back, image.GetPixel(15, 50));
    EXPECT_EQ(kGrid, image.GetPixel(30, 50));

    draw.Paint(&dc, &store, 1, 99, kPlain, FALSE);
    EXPECT_EQ(kTrace, image.GetPixel(40, 60)) << "a last record beyond the count traces to the last record";
    EXPECT_EQ(back, image.GetPixel(15, 60)) << "from the first record asked for";
}

// Live updates continue each trace from its last point on the kept
// off-screen picture, which must equal one full repaint of the whole range.
TEST(CTrendV4Draw, IncrementalPaintsJoinWithoutSeams)
{
    const RECT plot { 10, 10, 310, 110 };
    const auto fill = [](FakeDataStore& store, int from, int to) {
        for (int i = from; i < to; ++i)
            AddAt(store, i * 0.2, 50 + 45 * std::sin(i / 37.0) * std::cos(i / 11.0));
    };
    const auto paint = [&](const std::vector<int>& splits) {
        CTrendV4Draw draw;
        SetUpOne(draw, plot, plot, SCALE_RANGE { 100, 0, 0 }, 150);
        auto image = std::make_unique<win::Image>(320, 120);
        win::CDC dc(*image);
        EXPECT_TRUE(draw.PrepareOffscreen(&dc, FALSE));
        FakeDataStore store;
        int painted = 0;
        for (int split : splits) {
            fill(store, painted, split);
            draw.Paint(&dc, &store, painted == 0 ? -1 : painted, -1, painted == 0 ? TREND_PAINT_FULL : 0, TRUE);
            painted = split;
        }
        return image;
    };
    const auto whole = paint({ 700 });
    const auto pieces = paint({ 333, 334, 512, 700 });
    EXPECT_EQ(0, zmotest::DifferingPixels(*whole, *pieces));
    EXPECT_GT(zmotest::CountOfColour(*whole, kTrace), 300);
}

TEST(CTrendV4Draw, PointLabelsAndMessageLines)
{
    struct Case {
        int linesShown;
        COLORREF messageColumn;
    };
    const COLORREF green = RGB(0, 160, 0);
    const COLORREF grey = RGB(128, 128, 128);
    for (const Case& c : { Case { 0, kTrace }, Case { 1, grey } }) {
        const RECT plot { 10, 10, 310, 110 };
        CTrendV4Draw draw;
        SetUpOne(draw, plot, plot, SCALE_RANGE { 100, 0, 0 }, 300);
        CTrendV4Draw::PointList points;
        points.push_back(std::make_unique<CTrendV4PointInfo>());
        CTrendV4PointInfo& mark = *points.back();
        mark.TimeMs = (kStart + 100) * 1000LL;
        mark.MarkFlags = CTrendV4PointInfo::kLine | CTrendV4PointInfo::kPlotLabel;
        mark.PenColor = green;
        mark.Label = "P1";
        mark.LabelTextColor = RGB(0, 0, 128);
        mark.LabelBackColor = RGB(255, 255, 0);
        draw.SetPointInfos(&points);
        CHisMsgInfo messages;
        CHisMsgDat message;
        message.TimeMil = (kStart + 200) * 1000LL;
        message.Option = static_cast<int>(0x80000000u);
        message.PenColor = static_cast<int>(kTrace);
        messages.AddCopy(message);
        draw.SetMessageList(&messages);
        draw.SetMessageLineVisible(c.linesShown);

        win::testing::TextRecorder recorder;
        win::Image image(320, 120);
        win::CDC dc(image);
        draw.Paint(&dc, nullptr, -1, -1, kPlain, FALSE);
        const auto texts = recorder.Texts();
        ASSERT_EQ(1u, texts.size());
        EXPECT_EQ("P1", texts[0].text);
        EXPECT_TRUE(texts[0].inRect);
        EXPECT_EQ(110, texts[0].rect.left);
        EXPECT_EQ(10, texts[0].rect.top);
        EXPECT_EQ(0x825u, texts[0].format);
        EXPECT_EQ(RGB(0, 0, 128), texts[0].textColor);
        EXPECT_EQ(RGB(255, 255, 0), texts[0].backColor);
        EXPECT_EQ(12, texts[0].font.lfHeight);
        EXPECT_EQ(green, image.GetPixel(110, 100));
        EXPECT_EQ(green, image.GetPixel(110, texts[0].rect.bottom)) << "the label's outline";
        EXPECT_EQ(c.messageColumn, image.GetPixel(210, 60));
        EXPECT_EQ(c.messageColumn, image.GetPixel(210, 10));
    }
}

// A plot without width, a window without length and an empty band leave the
// channel out instead of dividing by zero.
TEST(CTrendV4Draw, DegenerateGeometryDrawsNoTrace)
{
    struct Case {
        const char* name;
        RECT plot;
        RECT band;
        double seconds;
    };
    const Case cases[] = {
        { "no width", { 10, 10, 10, 110 }, { 10, 10, 10, 110 }, 100 },
        { "no length", { 10, 10, 210, 110 }, { 10, 10, 210, 110 }, 0 },
        { "empty band", { 10, 10, 210, 110 }, { 10, 60, 210, 60 }, 100 },
    };
    for (const Case& c : cases) {
        CTrendV4Draw draw;
        SetUpOne(draw, c.plot, c.band, SCALE_RANGE { 100, 0, 0 }, c.seconds);
        draw.SetGridPen(0, 1, PS_SOLID, 1, kGrid);
        draw.SetTimeGridInterval(10);
        draw.SetValueGrid(0, 10, 100);
        FakeDataStore store;
        for (int i = 0; i < 10; ++i)
            AddAt(store, i * 10, 50);
        win::Image image(220, 120);
        win::CDC dc(image);
        draw.Paint(&dc, &store, -1, -1, kPlain, FALSE);
        EXPECT_EQ(0, zmotest::CountOfColour(image, kTrace)) << c.name;
    }
}

// Steps from a file can ask for more lines than pixels: the list stays empty.
TEST(CTrendV4Draw, GridsFinerThanAPixelAreLeftOut)
{
    const RECT plot { 0, 0, 600, 200 };
    CTrendV4Draw draw;
    SetUpOne(draw, plot, plot, SCALE_RANGE { 100, 0, 0 }, 2.0e9);
    draw.SetTimeGridInterval(1);
    EXPECT_TRUE(draw.GetTimeGridX().empty());
    draw.SetValueGrid(0, 1e-9, 100);
    EXPECT_TRUE(draw.GetValueGridY(0).empty());
    draw.SetValueGrid(0, 0.5, 100);
    EXPECT_EQ(201u, draw.GetValueGridY(0).size()) << "one line a pixel is still drawn";
}
