// A page of 20 round meters (5 columns of 4, each 200 x 200, value text shown) on a 1000 x 800 surface: a full
// paint of the page and a refresh after a new scan, against a plain BitBlt of the same 20 rectangles from a
// memory context on the same surface. Every meter must hold its background cache and move its needle on the
// refresh before either side is timed.
// First, as ratios timed interleaved in one run: the full paint against plain QPainter drawing the same dials,
// needles and values, and the refresh against a copy of each dial's picture under the needle and value with the
// needle and value drawn on it; both sides must give the same pixels after a full paint and after a refresh.

#include "MeterBenchApp.h"
#include "objects/meters/CMeterObjectNew.h"
#include "core/RectGeometry.h"
#include "core/TextUtility.h"
#include "support/BenchmarkMain.h"
#include "support/InterleavedRatios.h"
#include "win/painting/CBitmap.h"
#include "win/painting/CDC.h"
#include "win/painting/Image.h"
#include "win/testing/ReferenceMeters.h"

#include <cmath>
#include <cstdio>

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

constexpr int kColumns = 5;
constexpr int kRows = 4;
constexpr int kMeters = kColumns * kRows;
constexpr int kSide = 200;

struct Fixture {
    Fixture()
        : image(kColumns * kSide, kRows * kSide)
        , dc(image)
        , meters(kMeters)
    {
        SetValues(0);
        for (int i = 0; i < kMeters; ++i) {
            CMeterObjectNew& meter = meters[i];
            meter.SetTypeName("メーター２");
            meter.TagNo = "T" + std::to_string(i + 1);
            meter.Touka = 0;
            meter.Texts[round_meter::kValue].Enable = 1;
            meter.Zones[0].Enable = 1;
            meter.Zones[0].StartValue = 80;
            const RECT place = Place(i);
            meter.Prepare(&place, &dc);
        }
        source.CreateCompatibleDC(&dc);
        sourceBitmap.CreateCompatibleBitmap(&dc, image.Width(), image.Height());
        source.SelectObject(&sourceBitmap);
    }

    static RECT Place(int i)
    {
        return RECT { (i % kColumns) * kSide, (i / kColumns) * kSide, (i % kColumns + 1) * kSide - 1,
            (i / kColumns + 1) * kSide - 1 };
    }

    // A new scan: every needle moves by a few degrees.
    void SetValues(int round)
    {
        for (int i = 0; i < kMeters; ++i)
            app.scan.SetChannelValue(i, 10.0 + i * 4 + (round % 10) * 0.7);
    }

    void Paint(BYTE flag)
    {
        for (CMeterObjectNew& meter : meters)
            meter.Draw(&dc, nullptr, flag);
    }

    void PaintBaseline()
    {
        for (int i = 0; i < kMeters; ++i) {
            const RECT place = Place(i);
            dc.BitBlt(place.left, place.top, kSide, kSide, &source, place.left, place.top, SRCCOPY);
        }
    }

    MeterBenchApp app { kMeters };
    win::Image image;
    win::CDC dc;
    std::vector<CMeterObjectNew> meters;
    win::CDC source;
    win::CBitmap sourceBitmap;
};

bool ChangedWithin(const win::Image& before, const win::Image& after, const RECT& place)
{
    for (int y = place.top; y < place.bottom; ++y)
        for (int x = place.left; x < place.right; ++x)
            if (before.GetPixel(x, y) != after.GetPixel(x, y))
                return true;
    return false;
}

// After a full paint every meter holds its cache, and a refresh after a new scan redraws every needle.
bool RefreshesMoveEveryNeedle(benchmark::State& state, Fixture& f)
{
    f.Paint(0);
    for (const CMeterObjectNew& meter : f.meters) {
        if (!meter.HasBackgroundCache()) {
            state.SkipWithError("a meter has no cache after its full paint");
            return false;
        }
    }
    const win::Image before = f.image;
    f.SetValues(5);
    f.Paint(1);
    for (int i = 0; i < kMeters; ++i) {
        if (!ChangedWithin(before, f.image, Fixture::Place(i))) {
            state.SkipWithError("a refresh left a needle where it was");
            return false;
        }
    }
    return true;
}

void BM_RoundMeterFullPaint(benchmark::State& state)
{
    Fixture f;
    if (!RefreshesMoveEveryNeedle(state, f))
        return;
    for (auto _ : state)
        f.Paint(0);
}
BENCHMARK(BM_RoundMeterFullPaint)->Unit(benchmark::kMicrosecond);

void BM_RoundMeterRefresh(benchmark::State& state)
{
    Fixture f;
    if (!RefreshesMoveEveryNeedle(state, f))
        return;
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        f.SetValues(++round);
        state.ResumeTiming();
        f.Paint(1);
    }
}
BENCHMARK(BM_RoundMeterRefresh)->Unit(benchmark::kMicrosecond);

void BM_BitBltOfTheMeterRectangles(benchmark::State& state)
{
    Fixture f;
    if (!RefreshesMoveEveryNeedle(state, f))
        return;
    for (auto _ : state)
        f.PaintBaseline();
}
BENCHMARK(BM_BitBltOfTheMeterRectangles)->Unit(benchmark::kMicrosecond);

using win::testing::ReferenceMeters;

ReferenceMeters::Ticks ReferenceTicksOf(const CMeterObjectNew& meter,
    const std::vector<round_meter::TickSegment>& segments, UINT length, UINT width, COLORREF color)
{
    const LONG inset = static_cast<LONG>(length + meter.ScaleLineWidth);
    ReferenceMeters::Ticks ticks { RectGeometry::Inflated(meter.GetDialRect(), -inset, -inset),
        static_cast<float>(width), color, {} };
    for (const round_meter::TickSegment& segment : segments)
        ticks.segments.push_back({ segment.from, segment.to });
    return ticks;
}

ReferenceMeters::Needle ReferenceNeedleOf(const CMeterObjectNew& meter, double value)
{
    const RECT& dial = meter.GetDialRect();
    const round_meter::Needle needle = round_meter::NeedleAt(
        meter.GetCentre(), RectGeometry::Width(dial) / 2, round_meter::SettingAngleOf(value, meter), meter);
    const round_meter::MeterText& text = meter.Texts[round_meter::kValue];
    ReferenceMeters::Needle reference;
    reference.polygon = needle.polygon;
    reference.color = meter.NeedleColor;
    reference.cap = meter.GetCapBox();
    reference.capColor = meter.NeedleCenterColor;
    reference.value = ReferenceMeters::Text { meter.GetTextBox(round_meter::kValue), FormatText(" %.*f", 2, value),
        text.Font, text.Color, text.Touka != 0, text.BackColor, ReferenceMeters::Alignment::Right };
    reference.box = RectGeometry::Inflated(RectGeometry::UnionOf(needle.box, meter.GetCapBox()), 2, 2);
    return reference;
}

// The fixture's meters as plain drawings: a one-pixel frame on the background, the zone bands, the numbers,
// minor and major ticks, the scale arc, then needle, cap and value.
ReferenceMeters::Dial ReferenceDialOf(const CMeterObjectNew& meter, double value)
{
    ReferenceMeters::Dial dial;
    dial.frame = meter.DrawRect;
    dial.back = meter.BackColor;
    dial.frameColor = meter.WakuColor;
    for (int z = 0; z < round_meter::kZoneCount; ++z) {
        if (!meter.Zones[z].Enable)
            continue;
        const int band = meter.GetZoneBand(z);
        dial.zones.push_back({ RectGeometry::Inflated(meter.GetDialRect(), -(band / 2), -(band / 2)),
            static_cast<float>(meter.GetZoneStart(z)), static_cast<float>(meter.GetZoneSweep(z)),
            static_cast<float>(band), meter.Zones[z].Color });
    }
    for (std::size_t i = 0; i < meter.GetNumberTexts().size(); ++i)
        dial.texts.push_back({ meter.GetNumberBoxes()[i], meter.GetNumberTexts()[i], meter.ScaleFont,
            meter.ScaleStrColor, meter.ScaleNameTouka != 0, meter.ScaleStrBackColor,
            ReferenceMeters::Alignment::Centre });
    dial.ticks.push_back(ReferenceTicksOf(
        meter, meter.GetMinorTicks(), meter.ScaleStep2LineLen, meter.ScaleStep2LineWidth, meter.ScaleStep2LineColor));
    dial.ticks.push_back(ReferenceTicksOf(
        meter, meter.GetMajorTicks(), meter.ScaleStepLineLen, meter.ScaleStepLineWidth, meter.ScaleStepLineColor));
    dial.scale = { meter.GetDialRect(), static_cast<float>(meter.ScaleStart + 180),
        static_cast<float>(std::abs(meter.ScaleEnd - meter.ScaleStart)), static_cast<float>(meter.ScaleLineWidth),
        meter.ScaleLineColor };
    dial.needle = ReferenceNeedleOf(meter, value);
    return dial;
}

struct ReferencePage {
    explicit ReferencePage(Fixture& f)
        : fixture(f)
        , meters(f.image.Width(), f.image.Height(), Dials(f))
    {
    }

    static std::vector<ReferenceMeters::Dial> Dials(const Fixture& f)
    {
        std::vector<ReferenceMeters::Dial> dials;
        for (int i = 0; i < kMeters; ++i)
            dials.push_back(ReferenceDialOf(f.meters[i], f.app.scan.GetChannelValue(i)));
        return dials;
    }

    void SetNeedles()
    {
        for (int i = 0; i < kMeters; ++i)
            meters.SetNeedle(i, ReferenceNeedleOf(fixture.meters[i], fixture.app.scan.GetChannelValue(i)));
    }

    Fixture& fixture;
    ReferenceMeters meters;
};

long DifferingPixels(const win::Image& image, const ReferenceMeters& reference)
{
    long differing = 0;
    for (int y = 0; y < image.Height(); ++y)
        for (int x = 0; x < image.Width(); ++x)
            if (image.GetPixel(x, y) != reference.GetPixel(x, y))
                ++differing;
    return differing;
}

bool SamePixels(const char* what, const win::Image& image, const ReferenceMeters& reference)
{
    const long differing = DifferingPixels(image, reference);
    if (differing != 0)
        std::printf("%s: %ld pixels differ from the plain drawing\n", what, differing);
    return differing == 0;
}

bool ReportRatiosAgainstPlainDrawing()
{
    Fixture f;
    ReferencePage reference(f);
    f.Paint(0);
    reference.meters.PaintFull();
    if (!SamePixels("full paint", f.image, reference.meters))
        return false;
    f.SetValues(5);
    reference.SetNeedles();
    f.Paint(1);
    reference.meters.PaintRefresh();
    if (!SamePixels("refresh", f.image, reference.meters))
        return false;
    int round = 0;
    std::vector<zmobench::InterleavedPair> pairs {
        { "full paint of 20 meters", [&f] { f.Paint(0); }, [&reference] { reference.meters.PaintFull(); } },
        { "refresh of 20 meters",
            [&f, &round] {
                f.SetValues(++round);
                f.Paint(1);
            },
            [&f, &reference, &round] {
                f.SetValues(++round);
                reference.SetNeedles();
                reference.meters.PaintRefresh();
            } },
    };
    zmobench::ReportInterleavedRatios("Round meters against plain QPainter drawing", pairs);
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    return zmobench::RunInBenchmarkFolder(
        argc, argv, zmobench::HasBenchmarkFilter(argc, argv) ? nullptr : ReportRatiosAgainstPlainDrawing);
}
